#include "platform/message/CSessionEnd.h"

#include "platform/backend/Backend.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform::message {

namespace {

constexpr int kSignals[] = { SIGTERM, SIGINT, SIGHUP };

// Written once before the handlers are installed, read by them.
int g_wakePipe[2] = { -1, -1 };

extern "C" void OnSessionSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = ::write(g_wakePipe[1], &byte, 1);
    errno = saved;
}

void WatchPipe(CSessionEnd* session)
{
    char bytes[16];
    for (;;) {
        const ssize_t got = ::read(g_wakePipe[0], bytes, sizeof bytes);
        if (got > 0)
            session->Request();
        else if (got == 0 || errno != EINTR)
            return;
    }
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> windows;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        windows.push_back(h);
    return windows;
}

} // namespace

CSessionEnd& CSessionEnd::Get()
{
    static CSessionEnd session;
    return session;
}

bool CSessionEnd::CatchSignals()
{
    if (m_catching)
        return true;
    if (::pipe2(g_wakePipe, O_CLOEXEC) != 0)
        return false;
    // The handler must never block, whatever the watcher is doing.
    ::fcntl(g_wakePipe[1], F_SETFL, ::fcntl(g_wakePipe[1], F_GETFL) | O_NONBLOCK);
    // The watcher wakes the backend, which must exist before any other thread can touch it.
    backend::Active();
    std::thread(WatchPipe, this).detach();
    struct sigaction action { };
    action.sa_handler = OnSessionSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        if (::sigaction(s, &action, nullptr) != 0)
            return false;
    m_catching = true;
    return true;
}

void CSessionEnd::Request()
{
    m_pending.store(true);
    backend::Active().InterruptMessageBox();
    backend::Active().Wake();
}

std::optional<MSG> CSessionEnd::Fetch(int handlerDepth)
{
    if (!m_pending.load())
        return std::nullopt;
    if (handlerDepth > 0) {
        // The loop that takes this posts the quit again as it ends, so the loop outside it
        // ends too; the request stays until the outermost loop delivers it.
        MSG quit {};
        quit.message = WM_QUIT;
        return quit;
    }
    Deliver();
    return std::nullopt;
}

void CSessionEnd::Deliver()
{
    if (!m_pending.exchange(false))
        return;
    const std::vector<HWND> windows = TopLevelWindows();
    // A logoff ends the program whatever the windows answer: nobody is left to ask.
    for (HWND h : windows)
        if (IsWindow(h))
            SendMessage(h, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    for (HWND h : windows)
        if (IsWindow(h))
            SendMessage(h, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    PostQuitMessage(0);
}

} // namespace platform::message
