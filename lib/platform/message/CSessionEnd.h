#pragma once

// The end of the desktop session as this platform meets it: SIGTERM, SIGINT and SIGHUP. The
// signal handler only writes a byte to a pipe (all a handler may safely do); a watcher thread
// turns that byte into a request and wakes the user-interface thread. There the message loop
// delivers it the way a logoff reaches a program: every nested loop (modal dialogs, message
// boxes) ends first, then the outermost loop sends WM_QUERYENDSESSION and WM_ENDSESSION to
// every top-level window and the program's loop quits with status 0.

#include "platform/WinUser.h"

#include <atomic>
#include <optional>

namespace platform::message {

class CSessionEnd {
public:
    static CSessionEnd& Get();

    // Routes the three signals here for the rest of the process; false when the pipe, the
    // thread or a handler could not be set up (the signals then keep their default action).
    [[nodiscard]] bool CatchSignals();
    // Safe from any thread except inside a signal handler.
    void Request();
    bool Pending() const { return m_pending.load(); }

    // Called by every message fetch on the user-interface thread. Inside a message handler
    // (`handlerDepth` > 0) a pending end answers WM_QUIT so that the nested loop unwinds; in
    // the outermost loop it sends the session messages and posts the quit.
    std::optional<MSG> Fetch(int handlerDepth);

private:
    void Deliver();

    std::atomic<bool> m_pending { false };
    bool m_catching = false;
};

} // namespace platform::message
