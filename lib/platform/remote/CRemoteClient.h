#pragma once

// The sending end: windows of other processes found through their sockets, each standing here
// as a proxy handle (never a handle of this process: those are multiples of four, proxies are
// two more) that keeps its connection for the messages sent to it.

#include "platform/WinUser.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform::remote {

class CRemoteClient {
public:
    static CRemoteClient& Get();

    // A top-level window of another process of this user, or nullptr.
    HWND Find(LPCSTR className, LPCSTR windowName);
    static bool IsProxy(HWND hwnd);
    // The proxy's process is still there, as far as its last answer told.
    bool Connected(HWND hwnd);
    // SendMessage to a proxy: the message must be described, its argument travels as its code
    // says. Sets the last error when the message is refused or cannot be delivered.
    LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    struct Proxy {
        std::mutex lock;
        int fd = -1;
        uint64_t window = 0;
        std::vector<uint8_t> pending;
    };

    Proxy* ProxyOf(HWND hwnd);
    HWND AskAt(const std::string& path, LPCSTR className, LPCSTR windowName);

    std::mutex m_lock;
    std::vector<std::unique_ptr<Proxy>> m_proxies;
};

} // namespace platform::remote
