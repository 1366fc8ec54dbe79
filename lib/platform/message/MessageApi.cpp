// Getting, peeking, dispatching, sending and posting messages. The order in which a message is
// taken is the documented one: posted messages, the quit request, input, then WM_PAINT and last
// WM_TIMER, so paints and timers are made only when nothing else is waiting.

#include "platform/WinBase.h"
#include "platform/backend/Backend.h"
#include "platform/message/CCrossThreadSends.h"
#include "platform/message/CMessageQueue.h"
#include "platform/message/CRegisteredMessages.h"
#include "platform/message/CSessionEnd.h"
#include "platform/message/CTimerList.h"
#include "platform/remote/CRemoteClient.h"
#include "platform/window/CInputRouter.h"
#include "platform/window/CWindowManager.h"
#include "platform/window/Painting.h"

namespace {

using platform::message::CMessageQueue;
using platform::message::CTimerList;
using platform::message::Filter;
using platform::window::CWindowManager;

thread_local MSG t_lastMessage {};
// How many window procedures are running on this thread: a loop started inside one is nested.
thread_local int t_handlerDepth = 0;

// Raises the depth for as long as a window procedure runs; the destructor lowers it again on every
// way out, exceptions included.
struct CHandlerScope {
    CHandlerScope() { ++t_handlerDepth; }
    ~CHandlerScope() { --t_handlerDepth; }
    // A copy would lower the count twice for one raise.
    CHandlerScope(const CHandlerScope&) = delete;
    CHandlerScope& operator=(const CHandlerScope&) = delete;
};

// Asks each source in turn and stops at the first that answers, so the order of the calls is the
// priority of the messages.
std::optional<MSG> Fetch(const Filter& filter, bool remove)
{
    // Calls sent from other threads run first, as sent messages always did.
    platform::message::CCrossThreadSends& sends = platform::message::CCrossThreadSends::Get();
    sends.NoteUiThread();
    sends.RunPending();
    // A pending session end is looked at only when the filter lets WM_QUIT through. In the
    // outermost loop this call sends the session messages itself and answers nothing; the quit it
    // posts is left for TakeQuit below.
    if (filter.Matches(nullptr, WM_QUIT))
        if (auto m = platform::message::CSessionEnd::Get().Fetch(t_handlerDepth))
            return m;
    if (auto m = CMessageQueue::Get().Take(filter, remove))
        return m;
    if (auto m = CMessageQueue::Get().TakeQuit(filter, remove))
        return m;
    if (auto m = platform::window::CInputRouter::Get().Next(filter, remove))
        return m;
    if (auto m = platform::window::FindPaintMessage(filter))
        return m;
    return CTimerList::Get().TakeDue(filter, remove, platform::backend::Active().Now());
}

void Remember(const MSG& m)
{
    t_lastMessage = m;
}

} // namespace

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    std::optional<MSG> m = Fetch({ hwnd, filterMin, filterMax }, (removeFlags & PM_REMOVE) != 0);
    if (!m) {
        platform::window::PresentScreen();
        return FALSE;
    }
    // Messages built from a zeroed MSG, like the session end's WM_QUIT, come without a time and
    // get it here, before Remember keeps it for GetMessageTime.
    if (m->time == 0)
        m->time = platform::backend::Active().Now();
    platform::window::PresentIfDue();
    if (msg)
        *msg = *m;
    Remember(*m);
    return TRUE;
}

// Peeks with removal until something matches, waiting between tries. The answer is FALSE only for
// WM_QUIT, never -1, and `msg` must not be null since it is read after the peek.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    platform::backend::CBackend& backend = platform::backend::Active();
    for (;;) {
        if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE))
            return msg->message != WM_QUIT;
        // The time to the next timer bounds the wait, because a timer puts nothing in the queue
        // and is found only by fetching again.
        backend.WaitEvent(CTimerList::Get().TimeToNext(backend.Now()));
    }
}

// Waits once at most, so it can return with no message there; the caller has to peek again.
BOOL WaitMessage()
{
    platform::backend::CBackend& backend = platform::backend::Active();
    if (!PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE))
        backend.WaitEvent(CTimerList::Get().TimeToNext(backend.Now()));
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // TakeDue carries the timer's procedure in lParam. It is called directly and no window
    // procedure sees the message, so thread timers, which have no window, work too.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(
            msg->hwnd, WM_TIMER, msg->wParam, platform::backend::Active().Now());
        return 0;
    }
    platform::window::CWindow* w = CWindowManager::Get().Find(msg->hwnd);
    if (!w || !w->m_proc)
        return 0;
    CHandlerScope scope;
    return CallWindowProc(w->m_proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Takes one of three routes: to another process for a proxy handle, through the cross-thread sends
// when called off the user-interface thread, or straight into the window procedure.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (platform::remote::CRemoteClient::IsProxy(hwnd))
        return platform::remote::CRemoteClient::Get().Send(hwnd, msg, wParam, lParam);
    platform::message::CCrossThreadSends& sends = platform::message::CCrossThreadSends::Get();
    if (!sends.IsUiThread()) {
        if (!CMessageQueue::Get().IsLive(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        return sends.Send(hwnd, msg, wParam, lParam);
    }
    platform::window::CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w || !w->m_proc) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Counted like a dispatched message: a modal loop opened by this call must see a depth above
    // 0, or a session end would be delivered inside it.
    CHandlerScope scope;
    return CallWindowProc(w->m_proc, hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MSG m { hwnd, msg, wParam, lParam, platform::backend::Active().Now(), {} };
    if (!CMessageQueue::Get().Post(m)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    CMessageQueue::Get().PostQuit(exitCode);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

DWORD GetMessageTime()
{
    return t_lastMessage.time;
}

DWORD GetMessagePos()
{
    POINT p = CWindowManager::Get().m_cursorPos;
    // x goes in the low word and y in the high one, each cut to 16 bits: x = -5 becomes 0xFFFB, so
    // callers must read the words back as signed.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

BOOL InSendMessage()
{
    return FALSE; // calls from other threads run between messages, never inside one
}

UINT RegisterWindowMessage(LPCSTR name)
{
    return platform::message::CRegisteredMessages::Get().Register(name);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    if (hwnd && !CWindowManager::Get().Find(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return CTimerList::Get().Set(hwnd, id, elapseMs, proc, platform::backend::Active().Now());
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    // No waiting WM_TIMER has to be cleared away as well, since the list makes them on demand.
    return CTimerList::Get().Kill(hwnd, id);
}
