#pragma once

// Turns the backend's input events into mouse and keyboard messages when the queue is read, so
// that the window a message goes to is decided at that moment (after the previous message has
// set or released the capture, say): the capture window gets every mouse message, otherwise the
// window under the cursor as WM_NCHITTEST finds it (HTTRANSPARENT passes the point on to what
// lies beneath), after a WM_SETCURSOR. Double clicks are made for classes with CS_DBLCLKS.

#include "platform/backend/Backend.h"
#include "platform/message/CMessageQueue.h"
#include "platform/window/CWindow.h"

#include <deque>
#include <optional>

namespace platform::window {

class CInputRouter {
public:
    static CInputRouter& Get();

    std::optional<MSG> Next(const message::Filter& filter, bool remove);
    // An event made by the program itself (SetCursorPos), handled like the backend's.
    void Inject(const backend::Event& event);
    // A message that must come before any other input (the characters TranslateMessage makes).
    void PushFront(const MSG& msg);

    // The window under `screen` as the mouse would find it, with its hit-test code. With `within`
    // (the top-level window a desktop reported the event for) only that window's tree is
    // searched: on a real desktop the top-level windows may stack differently from ours.
    HWND HitTest(POINT screen, int* hit, HWND within = nullptr);

private:
    struct LastPress {
        HWND hwnd = nullptr;
        int button = -1;
        DWORD time = 0;
        POINT pt {};
        bool wasDouble = false;
    };

    bool Convert(const backend::Event& e);
    void ConvertMouse(const backend::Event& e);
    void ConvertKey(const backend::Event& e);
    bool ClickActivate(HWND target, int hit, UINT msg);
    bool IsDoubleClick(HWND target, int button, POINT pt, DWORD now);
    void Push(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    WPARAM MouseKeys() const;

    std::deque<MSG> m_pending;
    std::deque<backend::Event> m_injected;
    LastPress m_last;
};

} // namespace platform::window
