#pragma once

// Window and thread timers. A timer that falls due yields one WM_TIMER, made only when nothing
// else is waiting; it is due again one interval after that message was made, so a busy program
// gets fewer timer messages, never a backlog.

#include "platform/WinUser.h"
#include "platform/message/CMessageQueue.h"

#include <optional>
#include <vector>

namespace platform::message {

class CTimerList {
public:
    static CTimerList& Get();

    UINT_PTR Set(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, DWORD now);
    bool Kill(HWND hwnd, UINT_PTR id);
    void KillWindow(HWND hwnd);
    std::optional<MSG> TakeDue(const Filter& filter, bool remove, DWORD now);
    // Milliseconds until the next timer falls due (0 when one is due), or kInfinite.
    DWORD TimeToNext(DWORD now) const;

private:
    struct Timer {
        HWND hwnd;
        UINT_PTR id;
        UINT interval;
        DWORD due;
        TIMERPROC proc;
    };
    std::vector<Timer> m_timers;
    UINT_PTR m_nextThreadId = 1;
};

} // namespace platform::message
