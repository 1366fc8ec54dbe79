// The end of the session as the message loop delivers it: nested loops end first, then the
// outermost loop sends WM_QUERYENDSESSION to every top-level window, then WM_ENDSESSION, and
// quits with status 0.

#include "platform/Windows.h"
#include "platform/message/CSessionEnd.h"
#include "platform/message/ModalLoop.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr UINT kRunNestedLoop = WM_USER + 7;

std::vector<std::string> g_log;
HWND g_windows[2] = {};

std::string Name(HWND hwnd)
{
    return hwnd == g_windows[0] ? "first" : hwnd == g_windows[1] ? "second" : "other";
}

bool NeverDone(void*)
{
    return false;
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_QUERYENDSESSION:
        g_log.push_back("query " + Name(hwnd));
        return FALSE; // refused: a session that ends by signal ends anyway
    case WM_ENDSESSION:
        g_log.push_back("end " + Name(hwnd) + (wParam ? " ending" : " cancelled"));
        return 0;
    case kRunNestedLoop: {
        platform::message::CSessionEnd::Get().Request();
        const bool ended = platform::message::RunModalLoop(hwnd, NeverDone, nullptr);
        g_log.push_back(ended ? "nested loop done" : "nested loop quit");
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

class SessionEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc {};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "SessionEndRec";
        RegisterClass(&wc);
        for (HWND& w : g_windows)
            w = CreateWindowEx(0, "SessionEndRec", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                nullptr, nullptr, nullptr);
        g_log.clear();
    }
    void TearDown() override
    {
        for (HWND w : g_windows)
            DestroyWindow(w);
        MSG msg {};
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }

    // Runs the outermost loop until it quits; answers the quit code.
    static WPARAM RunOuterLoop()
    {
        MSG msg {};
        while (GetMessage(&msg, nullptr, 0, 0))
            DispatchMessage(&msg);
        return msg.wParam;
    }
};

TEST_F(SessionEndTest, TheOutermostLoopAsksEveryWindowThenEndsThemAndQuits)
{
    platform::message::CSessionEnd::Get().Request();
    EXPECT_EQ(RunOuterLoop(), 0u);
    // Windows are asked in z-order, the one made last on top.
    const std::vector<std::string> expected
        = { "query second", "query first", "end second ending", "end first ending" };
    EXPECT_EQ(g_log, expected);
    EXPECT_FALSE(platform::message::CSessionEnd::Get().Pending());
}

TEST_F(SessionEndTest, ANestedLoopEndsBeforeAnyWindowHearsOfTheSession)
{
    ASSERT_TRUE(PostMessage(g_windows[0], kRunNestedLoop, 0, 0));
    EXPECT_EQ(RunOuterLoop(), 0u);
    const std::vector<std::string> expected = { "nested loop quit", "query second", "query first",
        "end second ending", "end first ending" };
    EXPECT_EQ(g_log, expected);
    // The owner the nested loop disabled is enabled again.
    EXPECT_TRUE(IsWindowEnabled(g_windows[0]));
}

TEST_F(SessionEndTest, WithoutARequestTheLoopRunsOn)
{
    ASSERT_TRUE(PostMessage(g_windows[1], WM_USER, 0, 0));
    MSG msg {};
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_TRUE(g_log.empty());
}

} // namespace
