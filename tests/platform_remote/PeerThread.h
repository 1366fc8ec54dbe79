#pragma once

// What the tests of messages between programs share: a private runtime folder of their own,
// and a peer's part run on a thread while this thread runs the message loop, as a second
// program would, so that what the peer asks of the windows runs here between messages.

#include "platform/Windows.h"
#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace remotetest {

// $XDG_RUNTIME_DIR for as long as it lives.
class CRuntimeFolder {
public:
    CRuntimeFolder()
    {
        std::string pattern
            = (std::filesystem::temp_directory_path() / "remote-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        ::setenv("XDG_RUNTIME_DIR", m_path.c_str(), 1);
    }
    ~CRuntimeFolder()
    {
        ::unsetenv("XDG_RUNTIME_DIR");
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    CRuntimeFolder(const CRuntimeFolder&) = delete;
    CRuntimeFolder& operator=(const CRuntimeFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline void AsPeer(const std::function<void()>& peer)
{
    std::atomic<bool> done { false };
    std::thread other([&] {
        peer();
        done = true;
        platform::backend::Active().Wake();
    });
    while (!done) {
        platform::headless::PumpMessages();
        ::WaitMessage();
    }
    other.join();
}

} // namespace remotetest
