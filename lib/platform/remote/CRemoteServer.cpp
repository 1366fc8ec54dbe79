#include "platform/remote/CRemoteServer.h"

#include "platform/WinUser.h"
#include "platform/message/CCrossThreadSends.h"
#include "platform/remote/CRemoteCodes.h"
#include "platform/remote/Sockets.h"
#include "platform/window/CWindowManager.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::remote {

namespace {

constexpr size_t kMostConnections = 16;
constexpr int kAnswerTimeoutMs = 1000;

CRemoteFrame Refused()
{
    return CRemoteFrame {};
}

// Windows are the user-interface thread's; before there is one, nothing else runs them.
LRESULT OnUiThread(std::function<LRESULT()> work)
{
    message::CCrossThreadSends& sends = message::CCrossThreadSends::Get();
    return sends.IsUiThread() ? work() : sends.Run(std::move(work));
}

HWND ToHandle(uint64_t value)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
}

// Sockets of servers that ended without removing theirs.
void SweepStale(const std::string& folder, const std::string& own)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string path = folder + "/" + entry->d_name;
        if (path == own || !path.ends_with(".sock"))
            continue;
        const int fd = ConnectTo(path);
        if (fd >= 0)
            ::close(fd);
        else if (errno == ECONNREFUSED)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

CRemoteFrame Find(const CRemoteFrame& request)
{
    CRemoteFrame found;
    found.type = FrameType::kFound;
    found.window = uint64_t(OnUiThread([&] {
        return LRESULT(window::CWindowManager::Get().FindTopLevel(
            request.className ? request.className->c_str() : nullptr,
            request.title ? request.title->c_str() : nullptr));
    }));
    return found;
}

CRemoteFrame Deliver(const CRemoteFrame& request, const CRemoteCodes::Description& description)
{
    const REMOTECODE code = description.codes[request.wParam];
    CRemoteFrame answer;
    answer.type = FrameType::kAnswer;
    if (code.kind == REMOTEARG_HANDLE)
        return answer; // a handle of another process names no window here
    // The bytes a pointer argument points at live here for the length of the call.
    std::vector<uint8_t> argument = request.argument;
    const bool bytes = code.kind == REMOTEARG_IN || code.kind == REMOTEARG_INOUT;
    const LPARAM lParam = bytes ? LPARAM(argument.data()) : LPARAM(request.lParam);
    bool delivered = false;
    answer.result = OnUiThread([&]() -> LRESULT {
        window::CWindowManager& windows = window::CWindowManager::Get();
        const HWND target = ToHandle(request.window);
        const window::CWindow* w = windows.Find(target);
        if (!w || w->m_parent != windows.Desktop())
            return 0;
        delivered = true;
        return ::SendMessage(target, description.message, WPARAM(request.wParam), lParam);
    });
    if (!delivered)
        return Refused();
    if (code.kind == REMOTEARG_INOUT)
        answer.argument = std::move(argument);
    return answer;
}

} // namespace

CRemoteServer& CRemoteServer::Get()
{
    static CRemoteServer server;
    return server;
}

CRemoteFrame CRemoteServer::Answer(const CRemoteFrame& request)
{
    if (request.type == FrameType::kFind)
        return Find(request);
    if (request.type != FrameType::kSend)
        return Refused();
    const std::optional<CRemoteCodes::Description> description
        = CRemoteCodes::Get().ByName(request.message);
    if (!description
        || !CRemoteCodes::Admits(*description, request.wParam, request.argument.size()))
        return Refused();
    return Deliver(request, *description);
}

bool CRemoteServer::Start()
{
    if (m_listen >= 0)
        return true;
    const std::string folder = SocketFolder();
    if (!EnsurePrivateFolder(folder) || !Listen(folder))
        return false;
    SweepStale(folder, m_path);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0) {
        Stop();
        return false;
    }
    m_stopping = false;
    m_finished = false;
    m_thread = std::thread([this] { Loop(); });
    return true;
}

bool CRemoteServer::Listen(const std::string& folder)
{
    const std::string path = folder + "/" + std::to_string(::getpid()) + ".sock";
    sockaddr_un address {};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listen < 0)
        return false;
    ::unlink(path.c_str()); // a socket left by an earlier process of the same number
    if (::bind(m_listen, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(path.c_str(), 0600) != 0 || ::listen(m_listen, 8) != 0) {
        ::close(m_listen);
        m_listen = -1;
        ::unlink(path.c_str());
        return false;
    }
    m_path = path;
    return true;
}

void CRemoteServer::Stop()
{
    if (m_thread.joinable()) {
        m_stopping = true;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
        // The thread may be waiting for this one to run a request.
        while (!m_finished)
            if (!message::CCrossThreadSends::Get().RunPending())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_thread.join();
    }
    for (Connection& c : m_connections)
        ::close(c.fd);
    m_connections.clear();
    if (m_listen >= 0)
        ::close(m_listen);
    if (m_wake >= 0)
        ::close(m_wake);
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    m_listen = m_wake = -1;
    m_path.clear();
}

void CRemoteServer::Loop()
{
    std::vector<pollfd> watched;
    while (!m_stopping) {
        watched.assign({ { m_wake, POLLIN, 0 }, { m_listen, POLLIN, 0 } });
        for (const Connection& c : m_connections)
            watched.push_back({ c.fd, POLLIN, 0 });
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
            break;
        if (watched[0].revents)
            break;
        // Connections first: the list may grow below, and the poll results follow its order.
        for (size_t i = m_connections.size(); i-- > 0;) {
            if (!watched[i + 2].revents || Serve(m_connections[i]))
                continue;
            ::close(m_connections[i].fd);
            m_connections.erase(m_connections.begin() + std::ptrdiff_t(i));
        }
        if (watched[1].revents & POLLIN)
            Accept();
    }
    m_finished = true;
}

void CRemoteServer::Accept()
{
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    // Only this user's processes, and only so many at once.
    if (!PeerIsSameUser(fd) || m_connections.size() >= kMostConnections) {
        ::close(fd);
        return;
    }
    m_connections.push_back({ fd, {} });
}

bool CRemoteServer::Serve(Connection& connection)
{
    uint8_t chunk[512];
    const ssize_t n = ::recv(connection.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
        return false; // gone, perhaps half-way through a frame: nothing of it is acted on
    if (n > 0)
        connection.pending.insert(connection.pending.end(), chunk, chunk + n);
    for (;;) {
        CRemoteFrame request;
        size_t used = 0;
        const CRemoteFrame::Status status = CRemoteFrame::Read(connection.pending, request, used);
        if (status == CRemoteFrame::Status::kIncomplete)
            return true;
        if (status == CRemoteFrame::Status::kBad) {
            // A stream out of step cannot be trusted again: refused, and closed.
            [[maybe_unused]] const bool told
                = WriteFrame(connection.fd, Refused(), kAnswerTimeoutMs);
            return false;
        }
        connection.pending.erase(
            connection.pending.begin(), connection.pending.begin() + std::ptrdiff_t(used));
        if (!WriteFrame(connection.fd, Answer(request), kAnswerTimeoutMs))
            return false;
    }
}

} // namespace platform::remote
