#pragma once

// The window tree and the state the whole user interface shares: focus, activation, capture,
// the cursor and its confinement, and the keyboard's state. Everything here runs on the
// user-interface thread; only the message queue is reached from other threads.

#include "platform/window/CWindow.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::window {

class CWindowManager {
public:
    static CWindowManager& Get();

    CWindow* Find(HWND hwnd);
    CWindow* Desktop() { return &m_desktop; }

    // Makes a window object linked under `parent` (at the top of the z-order for top-level
    // windows, at the bottom for children, where a new child goes); the caller fills it in.
    CWindow* Allocate(CWindow* parent);
    // Unlinks and deletes the object; the handle stays invalid for good.
    void Free(CWindow* w);
    void Unlink(CWindow* w);
    // Links `w` under its m_parent: before `above` (z-order position), or at the top or bottom.
    void LinkAt(CWindow* w, size_t index);

    const CWindowClass* RegisterClass(const WNDCLASS& wc);
    bool UnregisterClass(LPCSTR name);
    const CWindowClass* FindClass(LPCSTR nameOrAtom) const;

    // Geometry in screen coordinates.
    static POINT ClientOrigin(const CWindow* w);
    static RECT ScreenWindowRect(const CWindow* w);
    static RECT ScreenClientRect(const CWindow* w);
    // Visible on the screen: the window and all its ancestors have WS_VISIBLE.
    static bool IsVisible(const CWindow* w);
    CWindow* TopLevel(CWindow* w);
    // The first top-level window of this process with the class (letter case ignored) and the
    // text given; a null one matches any.
    HWND FindTopLevel(LPCSTR className, LPCSTR windowName);
    bool IsDescendant(const CWindow* ancestor, const CWindow* w) const;

    // Windows in painting order: parents before their children, and among siblings the bottom
    // one first, so a window paints after everything beneath it.
    template <typename Fn> bool VisitPaintOrder(CWindow* w, Fn&& fn);

    HWND m_focus = nullptr;
    HWND m_active = nullptr;
    HWND m_capture = nullptr;
    bool m_clipOn = false;
    RECT m_clip {};
    POINT m_cursorPos {};
    HCURSOR m_cursor = nullptr;
    int m_cursorShowCount = 0;
    BYTE m_keys[256] = {};
    UINT m_doubleClickTime = 500;
    // Windows that need a WM_PAINT; kept so an idle queue finds none at once.
    int m_paintPending = 0;

private:
    CWindowManager();

    CWindow m_desktop;
    std::unordered_map<HWND, std::unique_ptr<CWindow>> m_windows;
    std::vector<std::unique_ptr<CWindowClass>> m_classes;
    uintptr_t m_nextHandle = 0x10000;
};

template <typename Fn> bool CWindowManager::VisitPaintOrder(CWindow* w, Fn&& fn)
{
    if (!fn(w))
        return false;
    // Copy: a visit may change the tree.
    std::vector<CWindow*> children(w->m_children.rbegin(), w->m_children.rend());
    for (CWindow* c : children)
        if (!VisitPaintOrder(c, fn))
            return false;
    return true;
}

} // namespace platform::window
