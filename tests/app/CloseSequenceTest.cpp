// The close sequence ends the message loop, so it has a test program of its own.

#include "ShellFixture.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "framework/Afx.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Has the program to itself, because a completed close ends the message loop that other tests
// would still need.
CAtlasApp g_app;

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Clicks the exit dialog's button strip at (x, y) and notes where the dialog stood.
void ClickExitDialog(int x, int y, CRect& seen)
{
    // Called from a script step while the dialog's modal loop waits, so the active window is the
    // dialog.
    HWND dialog = ::GetActiveWindow();
    ::GetWindowRect(dialog, &seen);
    // (66, 71) is the strip's corner in the dialog, so x and y count from the strip.
    shelltest::ClickClient(dialog, 66 + x, 71 + y);
}

TEST(CloseSequenceTest, OnlyTheExitDialogsOkClosesAndThenTheSettingsAreWritten)
{
    shelltest::CScratchFolder folder("close");
    shelltest::WriteDataSet(folder);
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    ASSERT_TRUE(g_app.InitInstance());
    CMainFrame* frame = g_app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    // Differs from what the files hold, so the value written at the end must come from memory.
    g_app.Volume(70);
    CRect client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);

    CRect dialog;
    {
        // A second close request while the dialog asks opens no second dialog.
        shelltest::CUserScript cancel(
            { [&] { frame->PostMessage(WM_CLOSE); }, [&] { ClickExitDialog(100, 10, dialog); } });
        // Pumping opens the dialog. At its first wait the script posts the second close, at the
        // next it clicks Cancel; a further dialog would wait again and make the script abort.
        frame->PostMessage(WM_CLOSE);
        EXPECT_TRUE(platform::headless::PumpMessages());
        EXPECT_EQ(cancel.Done(), 2u);
    }
    EXPECT_EQ(dialog.Size(), CSize(277, 110));
    // Integer halves are used as in the rectangle's own centre: 277 / 2 is 138 and 110 / 2 is 55.
    EXPECT_EQ(dialog.CenterPoint(),
        CPoint(client.left + (client.Width() - 277) / 2 + 138,
            client.top + (client.Height() - 110) / 2 + 55));
    EXPECT_EQ(g_app.m_pMainWnd, frame);
    EXPECT_FALSE(frame->CloseConfirmed());
    // Cancelling must leave no trace, so the user's settings file does not exist yet.
    EXPECT_FALSE(std::filesystem::exists(folder.UserIni()));

    {
        shelltest::CUserScript ok({ [&] { ClickExitDialog(10, 10, dialog); } });
        frame->PostMessage(WM_CLOSE);
        // False this time, since confirming the close ends the message loop; after Cancel the same
        // call returned true.
        EXPECT_FALSE(platform::headless::PumpMessages());
        EXPECT_EQ(ok.Done(), 1u);
    }
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
    EXPECT_EQ(ReadFile(folder.UserIni()),
        "[Settings]\nMiles=1\nKilometres=1\nQuickStart=0\nVolume=70\n"
        "[Position]\nLongitude=12.500000\nLatitude=-3.250000\nExtent=800.000000\n");
    // Saving creates the user's copy and leaves the installed one as it was.
    EXPECT_EQ(ReadFile(folder.Path() / "orb.ini"), shelltest::kInstalledIni);
    EXPECT_EQ(g_app.ExitInstance(), 0);
}

} // namespace
