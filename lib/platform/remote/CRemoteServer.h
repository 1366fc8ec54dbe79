#pragma once

// The serving end: a listening socket in the private runtime folder and one thread that reads
// frames from up to 16 peers of the same user. Everything a frame asks of the windows runs on
// the user-interface thread, between its messages (CCrossThreadSends), so window procedures
// never see another thread; the socket thread only reads, checks and answers.

#include "platform/remote/CRemoteFrame.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace platform::remote {

class CRemoteServer {
public:
    static CRemoteServer& Get();

    [[nodiscard]] bool Start();
    void Stop();
    // Empty while not serving.
    const std::string& SocketPath() const { return m_path; }

    // What a request gets: its answer, or kRefused for anything not described or not here.
    static CRemoteFrame Answer(const CRemoteFrame& request);

private:
    struct Connection {
        int fd = -1;
        std::vector<uint8_t> pending;
    };

    bool Listen(const std::string& folder);
    void Loop();
    void Accept();
    // False when the connection is to go: its end, a bad frame, an answer it does not take.
    bool Serve(Connection& connection);

    int m_listen = -1;
    int m_wake = -1;
    std::string m_path;
    std::vector<Connection> m_connections;
    std::thread m_thread;
    std::atomic<bool> m_stopping { false };
    std::atomic<bool> m_finished { false };
};

} // namespace platform::remote
