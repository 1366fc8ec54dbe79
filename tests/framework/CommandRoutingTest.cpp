/*
 * Commands, notifications, closing and the message loop are tested on a frame window with an
 * application object behind it. A WM_COMMAND sent to the frame is looked up in its own table, then
 * in its base's, and goes on to the application if neither takes it. Handlers write to one shared
 * log, which the tests compare. The fixture builds a new frame for each test and takes it down
 * again, while the application object stays the same throughout.
 */
#include "framework/Afx.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "platform/WinBase.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

// One instance serves all the tests, so its fields keep their values from one to the next; a test
// sets those it depends on.
class CTestApp : public CWinApp {
public:
    CTestApp()
        : CWinApp("Routing")
    {
    }
    BOOL allowClose = TRUE;
    std::vector<LONG> idleCounts;

    BOOL SaveAllModified() override { return allowClose; }
    BOOL OnIdle(LONG lCount) override
    {
        idleCounts.push_back(lCount);
        CWinApp::OnIdle(lCount);
        // TRUE for counts 0 and 1, FALSE for 2, so 0, 1 and 2 are recorded before the loop waits.
        return lCount < 2; // three rounds of idle work, then wait
    }

protected:
    void OnAppCommand() { g_log.push_back("app 900"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(900, OnAppCommand)
END_MESSAGE_MAP()

CTestApp g_app;

class CBaseFrame : public CFrameWnd {
protected:
    void OnBase() { g_log.push_back("base 100"); }
    void OnShared() { g_log.push_back("base 300"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseFrame, CFrameWnd)
ON_COMMAND(100, OnBase)
ON_COMMAND(300, OnShared)
END_MESSAGE_MAP()

class CTestFrame : public CBaseFrame {
public:
    ~CTestFrame() override { g_log.push_back("frame deleted"); }

protected:
    void OnRange(UINT nID) { g_log.push_back("range " + std::to_string(nID)); }
    void OnClicked() { g_log.push_back("clicked 200"); }
    void OnChanged() { g_log.push_back("changed 200"); }
    // Declines, so the command goes on to the base class's entry.
    BOOL OnSharedEx(UINT nID)
    {
        g_log.push_back("declined " + std::to_string(nID));
        return FALSE;
    }
    BOOL OnNeedText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
    {
        g_log.push_back(
            "notify " + std::to_string(nID) + " from " + std::to_string(pNMHDR->idFrom));
        *pResult = 5;
        // TRUE ends the search, and the 5 stored above becomes the result of SendMessage.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// NMHDR::code is unsigned, while this code is written as a negative number. The cast wraps it to
// 4294966776, so that the table entry and the header compare equal.
constexpr UINT kNeedText = static_cast<UINT>(-520);

BEGIN_MESSAGE_MAP(CTestFrame, CBaseFrame)
ON_COMMAND_RANGE(10000, 10999, OnRange)
ON_CONTROL(CN_COMMAND, 200, OnClicked)
ON_CONTROL(5, 200, OnChanged)
ON_COMMAND_EX(300, OnSharedEx)
ON_NOTIFY_EX(kNeedText, 0, OnNeedText)
END_MESSAGE_MAP()

// Handles what is waiting (a paint is only taken off the queue by painting); answers whether
// WM_QUIT came.
bool DrainQueue()
{
    MSG msg {};
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            return true;
        ::DispatchMessage(&msg);
    }
    return false;
}

class CommandRoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
        g_log.clear();
        // Made with new and not deleted by the fixture, because the frame deletes itself when its
        // window is destroyed.
        frame = new CTestFrame;
        ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
        g_app.m_pMainWnd = frame;
    }
    void TearDown() override
    {
        // Null after the closing test, whose frame is already gone.
        if (g_app.m_pMainWnd)
            g_app.m_pMainWnd->DestroyWindow();
        // Destroying the main frame posts WM_QUIT; left in the queue, it would end the next test's
        // loop early.
        DrainQueue();
    }
    CTestFrame* frame = nullptr;
};

TEST_F(CommandRoutingTest, CommandsFindTheirEntriesAlongTheRoute)
{
    const HWND control = reinterpret_cast<HWND>(1); // only its being non-null matters here
    // The high word of wParam selects an entry only when lParam names a control: 5 then reaches
    // OnChanged and 6 finds nothing, while an accelerator's 1 is passed over. The range includes
    // both its ends, so 10999 matches and 11000 does not.
    struct Case {
        WPARAM wParam;
        LPARAM lParam;
        const char* expected; // nullptr: nobody handles it
    } cases[] = {
        { 100, 0, "base 100" },
        { MAKEWPARAM(100, 1), 0, "base 100" }, // an accelerator's code
        { 10000, 0, "range 10000" },
        { 10023, 0, "range 10023" },
        { 10999, 0, "range 10999" },
        { 11000, 0, nullptr },
        { MAKEWPARAM(200, 0), reinterpret_cast<LPARAM>(control), "clicked 200" },
        { MAKEWPARAM(200, 5), reinterpret_cast<LPARAM>(control), "changed 200" },
        { MAKEWPARAM(200, 6), reinterpret_cast<LPARAM>(control), nullptr },
        { 900, 0, "app 900" },
    };
    for (const Case& c : cases) {
        g_log.clear();
        frame->SendMessage(WM_COMMAND, c.wParam, c.lParam);
        if (c.expected) {
            EXPECT_EQ(g_log, std::vector<std::string> { c.expected }) << c.wParam;
        } else {
            EXPECT_TRUE(g_log.empty()) << c.wParam;
        }
    }
    g_log.clear();
    frame->SendMessage(WM_COMMAND, 300, 0);
    EXPECT_EQ(g_log, (std::vector<std::string> { "declined 300", "base 300" }));
}

TEST_F(CommandRoutingTest, NotificationsCarryTheirResult)
{
    NMHDR header { nullptr, 1234, kNeedText };
    EXPECT_EQ(frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 5);
    EXPECT_EQ(g_log, std::vector<std::string> { "notify 0 from 1234" });
    // No table entry has this code, so the result is 0.
    header.code = kNeedText - 1;
    EXPECT_EQ(frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_EQ(frame->SendMessage(WM_NOTIFY, 0, 0), 0);
}

TEST_F(CommandRoutingTest, ClosingTheMainFrameEndsTheLoopAndTheObject)
{
    // The application may refuse: the frame stays.
    g_app.allowClose = FALSE;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_app.m_pMainWnd, frame);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
    EXPECT_TRUE(g_log.empty());

    g_app.allowClose = TRUE;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
    EXPECT_EQ(g_log, std::vector<std::string> { "frame deleted" });
    EXPECT_TRUE(DrainQueue());
}

// Posts WM_QUIT with code 3 the first time the loop would wait.
void QuitWhenIdle(void*)
{
    ::PostQuitMessage(3);
    platform::headless::SetIdleHandler(nullptr, nullptr);
}

TEST_F(CommandRoutingTest, TheLoopRunsIdleWorkThenEndsWithTheQuitCode)
{
    // Posted rather than sent, so it waits in the queue until Run fetches it.
    frame->PostMessage(WM_COMMAND, 100);
    g_app.idleCounts.clear();
    platform::headless::SetIdleHandler(&QuitWhenIdle, nullptr);
    // Run handles the queued command, does three rounds of idle work and then would wait; at that
    // point the idle handler posts the quit code 3, which Run returns.
    EXPECT_EQ(g_app.Run(), 3);
    EXPECT_EQ(g_log, std::vector<std::string> { "base 100" });
    EXPECT_EQ(g_app.idleCounts, (std::vector<LONG> { 0, 1, 2 }));
}

} // namespace
