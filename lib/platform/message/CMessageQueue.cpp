/*
 * Keeps posted messages in order, with the quit request held apart as a flag and a code. Post
 * refuses a window that AddWindow has not announced, and RemoveWindow withdraws the handle and its
 * messages under one lock.
 */
#include "platform/message/CMessageQueue.h"

#include "platform/backend/Backend.h"

#include <algorithm>

namespace platform::message {

bool Filter::Matches(HWND h, UINT msg) const
{
    // The handle -1 selects only messages without a window; a null handle selects them all.
    if (hwnd == reinterpret_cast<HWND>(-1)) {
        if (h)
            return false;
    } else if (hwnd && h != hwnd) {
        return false;
    }
    return (min == 0 && max == 0) || (msg >= min && msg <= max);
}

CMessageQueue& CMessageQueue::Get()
{
    static CMessageQueue queue;
    return queue;
}

bool CMessageQueue::Post(const MSG& msg)
{
    {
        // Checking and queueing share one lock, or the window could be removed in between and its
        // message left behind.
        std::lock_guard<std::mutex> guard(m_lock);
        if (msg.hwnd && !m_live.count(msg.hwnd))
            return false;
        m_posted.push_back(msg);
    }
    backend::Active().Wake();
    return true;
}

std::optional<MSG> CMessageQueue::Take(const Filter& filter, bool remove)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        // Messages that do not match keep their place and order.
        if (!filter.Matches(it->hwnd, it->message))
            continue;
        MSG msg = *it;
        if (remove)
            m_posted.erase(it);
        return msg;
    }
    return std::nullopt;
}

void CMessageQueue::PostQuit(int code)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_quit = true;
        m_quitCode = code;
    }
    backend::Active().Wake();
}

std::optional<MSG> CMessageQueue::TakeQuit(const Filter& filter, bool remove)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Quit is matched as a windowless message, so a filter for a particular window, or a range
    // without WM_QUIT, does not see it.
    if (!m_quit || !filter.Matches(nullptr, WM_QUIT))
        return std::nullopt;
    if (remove)
        m_quit = false;
    MSG msg {};
    msg.message = WM_QUIT;
    msg.wParam = static_cast<WPARAM>(m_quitCode);
    return msg;
}

void CMessageQueue::AddWindow(HWND hwnd)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_live.insert(hwnd);
}

void CMessageQueue::RemoveWindow(HWND hwnd)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_live.erase(hwnd);
    m_posted.erase(std::remove_if(m_posted.begin(), m_posted.end(),
                       [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
        m_posted.end());
}

bool CMessageQueue::IsLive(HWND hwnd)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_live.count(hwnd) != 0;
}

} // namespace platform::message
