#pragma once

// The posted-message queue of the user-interface thread. PostMessage may come from any thread
// (the engines' workers post their notifications), so the queue and the set of live window
// handles it checks against are guarded by one lock; everything else about messages runs on the
// user-interface thread.

#include "platform/WinUser.h"

#include <deque>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace platform::message {

struct Filter {
    HWND hwnd = nullptr;
    UINT min = 0;
    UINT max = 0;
    bool Matches(HWND h, UINT msg) const;
};

class CMessageQueue {
public:
    static CMessageQueue& Get();

    // False for a window that does not exist (any more); a null window is a thread message.
    [[nodiscard]] bool Post(const MSG& msg);
    std::optional<MSG> Take(const Filter& filter, bool remove);
    void PostQuit(int code);
    // The WM_QUIT message once PostQuitMessage was called; removing it clears the request.
    std::optional<MSG> TakeQuit(const Filter& filter, bool remove);

    void AddWindow(HWND hwnd);
    // Forgets the handle and drops the messages still waiting for it.
    void RemoveWindow(HWND hwnd);
    bool IsLive(HWND hwnd);

private:
    std::mutex m_lock;
    std::deque<MSG> m_posted;
    std::unordered_set<HWND> m_live;
    bool m_quit = false;
    int m_quitCode = 0;
};

} // namespace platform::message
