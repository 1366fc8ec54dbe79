// A message box on a real display does not hold up the end of the session: it goes as if
// dismissed, and the loop then ends the session.

#include "platform/Windows.h"
#include "platform/backend/Backend.h"
#include "platform/message/CSessionEnd.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// The processes this thread has started that still run.
int ChildCount(pid_t tid)
{
    const std::string path = "/proc/self/task/" + std::to_string(tid) + "/children";
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return -1;
    int count = 0;
    long pid = 0;
    while (std::fscanf(f, "%ld", &pid) == 1)
        ++count;
    std::fclose(f);
    return count;
}

TEST(MessageBoxEndTest, AShowingMessageBoxEndsWithTheSession)
{
    const char* display = std::getenv("ATLAS_TEST_DISPLAY");
    if (!display || !*display) {
        // Reason: the message box is a real X window; ./test starts an X server and names it,
        // a plain ctest run has none to show it on.
        GTEST_SKIP() << "no X server for this run (ATLAS_TEST_DISPLAY is not set)";
    }
    setenv("DISPLAY", display, 1);
    const pid_t ui = static_cast<pid_t>(::gettid());
    if (ChildCount(ui) < 0) {
        // Reason: the test tells the box's process by the thread's children in /proc, which
        // some kernels do not list; without them there is nothing to watch.
        GTEST_SKIP() << "this kernel does not list a thread's child processes";
    }

    // Opening the display may start helper processes of its own; the box's comes after them.
    platform::backend::Active();
    const int before = ChildCount(ui);
    std::atomic<bool> requested { false };
    std::thread session([&] {
        // The box is up once the process that shows it runs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ChildCount(ui) <= before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        requested = true;
        platform::message::CSessionEnd::Get().Request();
    });
    const auto start = std::chrono::steady_clock::now();
    const int answer = MessageBox(nullptr, "Nobody will answer this.", "Session", MB_YESNO);
    const auto waited = std::chrono::steady_clock::now() - start;
    session.join();
    EXPECT_TRUE(requested);
    EXPECT_EQ(answer, IDYES); // the box's default, as if dismissed
    EXPECT_LT(waited, std::chrono::seconds(5));

    MSG msg {};
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
}

} // namespace
