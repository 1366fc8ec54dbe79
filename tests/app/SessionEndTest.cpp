// The end of the session reaches the application through the frame, also while the exit
// dialog asks: no answer is waited for, the settings are written, the frame goes and the loop
// ends. It ends the message loop, so it has a test program of its own.

#include "ShellFixture.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "framework/Afx.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/message/CSessionEnd.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

CAtlasApp g_app;

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SessionEndTest, TheSessionEndsWhileTheExitDialogAsksAndTheSettingsAreWritten)
{
    shelltest::CScratchFolder folder("session");
    shelltest::WriteDataSet(folder);
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    ASSERT_TRUE(g_app.InitInstance());
    CMainFrame* frame = g_app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    g_app.Volume(30);

    HWND asking = nullptr;
    {
        // The dialog is up and waiting for its answer when the session ends.
        shelltest::CUserScript script({ [&] {
            asking = ::GetActiveWindow();
            platform::message::CSessionEnd::Get().Request();
        } });
        frame->PostMessage(WM_CLOSE);
        EXPECT_FALSE(platform::headless::PumpMessages());
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_NE(asking, nullptr);
    EXPECT_FALSE(::IsWindow(asking));
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
    EXPECT_EQ(ReadFile(folder.UserIni()),
        "[Settings]\nMiles=1\nKilometres=1\nQuickStart=0\nVolume=30\n"
        "[Position]\nLongitude=12.500000\nLatitude=-3.250000\nExtent=800.000000\n");
    EXPECT_EQ(ReadFile(folder.Path() / "orb.ini"), shelltest::kInstalledIni);
    EXPECT_EQ(g_app.ExitInstance(), 0);
}

} // namespace
