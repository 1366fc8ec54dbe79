/*
 * Finds windows of other processes by asking each socket in a private folder, and sends messages
 * to them over the connection that found them. A successful find adds a proxy to m_proxies, and
 * the handle given out encodes its index there. Send looks the proxy up, has CRemoteCodes say how
 * the argument travels, then writes one frame and reads one answer. m_lock guards the list, while
 * each proxy's own lock guards its connection.
 */
#include "platform/remote/CRemoteClient.h"

#include "platform/WinBase.h"
#include "platform/message/CCrossThreadSends.h"
#include "platform/remote/CRemoteCodes.h"
#include "platform/remote/CRemoteServer.h"
#include "platform/remote/Sockets.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::remote {

namespace {

constexpr uintptr_t kFirstProxy = 0x40000002;
constexpr int kFindTimeoutMs = 2000;
// A busy program (a map being drawn, a dialog opening) answers late, not never.
constexpr int kSendTimeoutMs = 5000;

std::vector<std::string> SocketsIn(const std::string& folder)
{
    // This process's own server would need this very thread to answer.
    const std::string own = message::CCrossThreadSends::Get().IsUiThread()
        ? CRemoteServer::Get().SocketPath()
        : std::string();
    std::vector<std::string> paths;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return paths;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string path = folder + "/" + entry->d_name;
        struct stat st { };
        if (path.ends_with(".sock") && ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)
            && st.st_uid == ::geteuid() && path != own)
            paths.push_back(path);
    }
    ::closedir(dir);
    // readdir promises no order; sorting fixes which program is asked first when several have a
    // match.
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

CRemoteClient& CRemoteClient::Get()
{
    static CRemoteClient client;
    return client;
}

bool CRemoteClient::IsProxy(HWND hwnd)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(hwnd);
    return value >= kFirstProxy && (value & 3) == 2;
}

CRemoteClient::Proxy* CRemoteClient::ProxyOf(HWND hwnd)
{
    if (!IsProxy(hwnd))
        return nullptr;
    // Handle 0x4000000E is 12 past the first proxy, so its index is 3.
    const size_t index = (reinterpret_cast<uintptr_t>(hwnd) - kFirstProxy) / 4;
    std::lock_guard<std::mutex> guard(m_lock);
    // The pointer outlives the lock: a proxy sits on the heap and is never taken off the list.
    return index < m_proxies.size() ? m_proxies[index].get() : nullptr;
}

HWND CRemoteClient::Find(LPCSTR className, LPCSTR windowName)
{
    const std::string folder = SocketFolder();
    if (!IsPrivateFolder(folder))
        return nullptr;
    for (const std::string& path : SocketsIn(folder))
        if (HWND found = AskAt(path, className, windowName))
            return found;
    return nullptr;
}

HWND CRemoteClient::AskAt(const std::string& path, LPCSTR className, LPCSTR windowName)
{
    CRemoteFrame request;
    request.type = FrameType::kFind;
    // A null name stays absent in the frame, which is not the same as an empty one.
    if (className)
        request.className = className;
    if (windowName)
        request.title = windowName;
    auto proxy = std::make_unique<Proxy>();
    proxy->fd = ConnectTo(path);
    if (proxy->fd < 0)
        return nullptr;
    CRemoteFrame answer;
    if (!WriteFrame(proxy->fd, request, kFindTimeoutMs)
        || !ReadFrame(proxy->fd, proxy->pending, answer, kFindTimeoutMs)
        || answer.type != FrameType::kFound || answer.window == 0) {
        ::close(proxy->fd);
        return nullptr;
    }
    proxy->window = answer.window;
    // Taken only after the exchange, so a slow peer does not hold up lookups of other proxies.
    std::lock_guard<std::mutex> guard(m_lock);
    m_proxies.push_back(std::move(proxy));
    return reinterpret_cast<HWND>(kFirstProxy + 4 * (m_proxies.size() - 1));
}

bool CRemoteClient::Connected(HWND hwnd)
{
    Proxy* proxy = ProxyOf(hwnd);
    if (!proxy)
        return false;
    // Send holds this lock for a whole exchange, so the caller may have to wait for one to finish.
    std::lock_guard<std::mutex> guard(proxy->lock);
    return proxy->fd >= 0;
}

LRESULT CRemoteClient::Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Proxy* proxy = ProxyOf(hwnd);
    const std::optional<CRemoteCodes::Description> description = CRemoteCodes::Get().ByMessage(msg);
    // wParam is the code, an index into the described codes; one past the end is refused before
    // anything is sent.
    if (!proxy || !description || wParam >= description->codes.size()) {
        SetLastError(proxy ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const REMOTECODE code = description->codes[wParam];
    const bool bytes = code.kind == REMOTEARG_IN || code.kind == REMOTEARG_INOUT;
    if (bytes && lParam == 0)
        return 0; // no argument to carry, so nothing for the receiver to do
    CRemoteFrame request;
    request.type = FrameType::kSend;
    request.message = description->name;
    request.wParam = wParam;
    // An address means nothing in another process, so the bytes travel in `argument` and lParam
    // goes as 0.
    request.lParam = bytes ? 0 : uint64_t(lParam);
    if (bytes) {
        const auto* from = reinterpret_cast<const uint8_t*>(lParam);
        request.argument.assign(from, from + code.bytes);
    }
    // Held from request to answer: two threads sharing the connection could otherwise read each
    // other's answers.
    std::lock_guard<std::mutex> guard(proxy->lock);
    request.window = proxy->window;
    CRemoteFrame answer;
    if (proxy->fd < 0 || !WriteFrame(proxy->fd, request, kSendTimeoutMs)
        || !ReadFrame(proxy->fd, proxy->pending, answer, kSendTimeoutMs)) {
        // Out of step or gone: the connection is not used again.
        if (proxy->fd >= 0)
            ::close(proxy->fd);
        // A late answer left on the connection would be taken for the reply to the next message.
        proxy->fd = -1;
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (answer.type != FrameType::kAnswer) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    // An answer of another size leaves the caller's buffer as it was, though the result is still
    // returned.
    if (code.kind == REMOTEARG_INOUT && answer.argument.size() == code.bytes)
        std::memcpy(reinterpret_cast<void*>(lParam), answer.argument.data(), code.bytes);
    return LRESULT(answer.result);
}

} // namespace platform::remote
