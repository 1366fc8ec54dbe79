#include "platform/remote/Sockets.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::remote {

namespace {

using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    pollfd p { fd, events, 0 };
    for (;;) {
        const int n = ::poll(&p, 1, RemainingMs(deadline));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// After a failed call: whether to try again, having waited for the socket when it was busy.
bool Retry(int fd, short events, Clock::time_point deadline)
{
    if (errno == EINTR)
        return true;
    return (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, events, deadline);
}

} // namespace

std::string SocketFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/')
        return {};
    return std::string(runtime) + "/kestrel-atlas";
}

bool IsPrivateFolder(const std::string& folder)
{
    // Someone else's folder, a link or one others may enter could hand our peers to a stranger.
    struct stat st { };
    return !folder.empty() && ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool EnsurePrivateFolder(const std::string& folder)
{
    if (folder.empty() || (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST))
        return false;
    return IsPrivateFolder(folder);
}

bool PeerIsSameUser(int fd)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer
        && peer.uid == ::geteuid();
}

int ConnectTo(const std::string& path)
{
    sockaddr_un address {};
    if (path.size() >= sizeof address.sun_path)
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || !PeerIsSameUser(fd)) {
        const int reason = errno;
        ::close(fd);
        errno = reason; // ECONNREFUSED tells a socket nobody listens on any more
        return -1;
    }
    return fd;
}

bool WriteFrame(int fd, const CRemoteFrame& frame, int timeoutMs)
{
    const std::vector<uint8_t> bytes = frame.Encode();
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t done = 0;
    while (!bytes.empty() && done < bytes.size()) {
        const ssize_t n
            = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            done += size_t(n);
        else if (n == 0 || !Retry(fd, POLLOUT, deadline))
            return false;
    }
    return !bytes.empty();
}

bool ReadFrame(int fd, std::vector<uint8_t>& pending, CRemoteFrame& frame, int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        size_t used = 0;
        switch (CRemoteFrame::Read(pending, frame, used)) {
        case CRemoteFrame::Status::kComplete:
            pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(used));
            return true;
        case CRemoteFrame::Status::kBad:
            return false;
        case CRemoteFrame::Status::kIncomplete:
            break;
        }
        uint8_t chunk[512];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0)
            pending.insert(pending.end(), chunk, chunk + n);
        else if (n == 0 || !Retry(fd, POLLIN, deadline))
            return false;
    }
}

} // namespace platform::remote
