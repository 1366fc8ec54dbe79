#pragma once

// SendMessage from another thread: the call waits while the user-interface thread runs the
// window procedure the next time it looks at its queue, so window procedures only ever run on
// that one thread. A thread calling while the user-interface thread waits on it deadlocks, as
// it always has; the user-interface thread is the one that first made a window or read the queue.

#include "platform/WinUser.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::message {

class CCrossThreadSends {
public:
    static CCrossThreadSends& Get();

    // Claims the calling thread as the user-interface thread if none is yet.
    void NoteUiThread();
    bool IsUiThread();
    // From another thread: queues the call, wakes the user-interface thread and waits.
    LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // The same for any work that touches windows: it runs on the user-interface thread.
    LRESULT Run(std::function<LRESULT()> work);
    // On the user-interface thread: runs every call waiting. Answers whether there were any.
    bool RunPending();

private:
    struct Call {
        std::function<LRESULT()> work;
        LRESULT result = 0;
        bool done = false;
    };
    std::mutex m_lock;
    std::condition_variable m_finished;
    std::deque<Call*> m_calls;
    std::thread::id m_ui;
    std::atomic<bool> m_uiKnown { false };
    // Read without the lock on every message, so an empty list costs nothing.
    std::atomic<size_t> m_waiting { 0 };
};

} // namespace platform::message
