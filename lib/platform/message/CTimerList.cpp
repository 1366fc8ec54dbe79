/*
 * Keeps one list of timers and turns the earliest due one into a WM_TIMER when a fetch asks for
 * it. Set and Kill edit the list, TakeDue makes the message, and TimeToNext tells the message loop
 * how long it may sleep. A window and an identifier together name a timer. The list has no lock,
 * so two threads must not use it at once.
 */
#include "platform/message/CTimerList.h"

#include "platform/backend/Backend.h"

#include <algorithm>

namespace platform::message {

namespace {

constexpr UINT kMinimumInterval = 10;

// Clock values wrap after 49 days; compare by difference.
bool IsDue(DWORD due, DWORD now)
{
    // With due 5 and now 0xFFFFFFFF the difference is 0xFFFFFFFA, which reads as -6: not due yet,
    // though now is the larger number.
    return static_cast<int32_t>(now - due) >= 0;
}

} // namespace

CTimerList& CTimerList::Get()
{
    static CTimerList timers;
    return timers;
}

UINT_PTR CTimerList::Set(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, DWORD now)
{
    elapse = std::max(elapse, kMinimumInterval);
    if (!hwnd) {
        // Thread timers get an identifier of their own unless an existing one is named.
        auto it = std::find_if(m_timers.begin(), m_timers.end(),
            [id](const Timer& t) { return !t.hwnd && t.id == id; });
        // An unknown nonzero identifier is replaced too, so the caller must keep the returned one
        // to kill the timer.
        if (id == 0 || it == m_timers.end())
            id = m_nextThreadId++;
    }
    // Setting a timer that exists replaces it and starts its interval afresh.
    Kill(hwnd, id);
    m_timers.push_back({ hwnd, id, elapse, now + elapse, proc });
    return id == 0 ? 1 : id;
}

bool CTimerList::Kill(HWND hwnd, UINT_PTR id)
{
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
        [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == m_timers.end())
        return false;
    m_timers.erase(it);
    return true;
}

void CTimerList::KillWindow(HWND hwnd)
{
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                       [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
        m_timers.end());
}

std::optional<MSG> CTimerList::TakeDue(const Filter& filter, bool remove, DWORD now)
{
    if (!filter.Matches(
            filter.hwnd == reinterpret_cast<HWND>(-1) ? nullptr : filter.hwnd, WM_TIMER))
        return std::nullopt;
    // The earliest due timer first, so timers of different rates all get their turn.
    Timer* best = nullptr;
    for (Timer& t : m_timers)
        if (IsDue(t.due, now) && filter.Matches(t.hwnd, WM_TIMER)
            && (!best || static_cast<int32_t>(t.due - best->due) < 0))
            best = &t;
    if (!best)
        return std::nullopt;
    MSG msg {};
    msg.hwnd = best->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = best->id;
    msg.lParam = reinterpret_cast<LPARAM>(best->proc);
    msg.time = now;
    // Counted from now, not from the old due time: a 100 ms timer due at 1000 but taken at 1350 is
    // next due at 1450. A mere peek leaves it due.
    if (remove)
        best->due = now + best->interval;
    return msg;
}

DWORD CTimerList::TimeToNext(DWORD now) const
{
    DWORD best = backend::kInfinite;
    for (const Timer& t : m_timers) {
        DWORD wait = IsDue(t.due, now) ? 0 : t.due - now;
        best = std::min(best, wait);
    }
    return best;
}

} // namespace platform::message
