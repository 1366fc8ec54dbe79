/*
 * Passes work from other threads to the user-interface thread. Run queues a Call, wakes the
 * backend and sleeps until RunPending has run it and set `done`. m_lock guards the queue and each
 * call's outcome.
 */
#include "platform/message/CCrossThreadSends.h"

#include "platform/backend/Backend.h"
#include "platform/window/CWindowManager.h"

namespace platform::message {

CCrossThreadSends& CCrossThreadSends::Get()
{
    static CCrossThreadSends sends;
    return sends;
}

void CCrossThreadSends::NoteUiThread()
{
    if (m_uiKnown.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    // Checked again under the lock, so two threads cannot both claim the role.
    if (!m_uiKnown) {
        m_ui = std::this_thread::get_id();
        m_uiKnown.store(true, std::memory_order_release);
    }
}

bool CCrossThreadSends::IsUiThread()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return !m_uiKnown || m_ui == std::this_thread::get_id();
}

LRESULT CCrossThreadSends::Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Run([=] {
        // Looked up when the call runs, so a window destroyed meanwhile gives 0.
        window::CWindow* w = window::CWindowManager::Get().Find(hwnd);
        return w && w->m_proc ? CallWindowProc(w->m_proc, hwnd, msg, wParam, lParam) : 0;
    });
}

LRESULT CCrossThreadSends::Run(std::function<LRESULT()> work)
{
    // Queued by address; this stays valid because Run returns only once `done` is set.
    Call call { std::move(work) };
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.push_back(&call);
        ++m_waiting;
    }
    backend::Active().Wake();
    std::unique_lock<std::mutex> lock(m_lock);
    m_finished.wait(lock, [&call] { return call.done; });
    return call.result;
}

bool CCrossThreadSends::RunPending()
{
    if (m_waiting.load() == 0)
        return false;
    bool any = false;
    for (;;) {
        Call* call = nullptr;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_calls.empty())
                return any;
            call = m_calls.front();
            m_calls.pop_front();
            --m_waiting;
        }
        any = true;
        // Runs without the lock, so the work may itself reach functions here that take it.
        const LRESULT result = call->work();
        {
            std::lock_guard<std::mutex> guard(m_lock);
            call->result = result;
            call->done = true;
        }
        // `call` may already be gone here, as its owner can return once `done` is set.
        m_finished.notify_all();
    }
}

} // namespace platform::message
