// The User Guide command: the data set's guide page goes to the desktop's opener (a stand-in
// xdg-open on PATH that writes down its arguments), and a message says why when there is no
// opener or no guide.

#include "ShellFixture.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "framework/Afx.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

CAtlasApp g_app;

namespace fs = std::filesystem;
namespace headless = platform::headless;

constexpr UINT kUserGuide = 32812;

class UserGuideTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL); }
    static void TearDownTestSuite() { g_app.ExitInstance(); }
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        m_path = path ? path : "";
        shelltest::WriteDataSet(folder);
        folder.Write("atlas.html", std::string("<h1>User Guide</h1>"));
        folder.Write("bin/xdg-open",
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + Recorded().string() + ".new\"\nmv \""
                + Recorded().string() + ".new\" \"" + Recorded().string() + "\"\n");
        fs::permissions(folder.Path() / "bin/xdg-open", fs::perms::owner_all);
        ::unsetenv("ATLAS_HELP_OPENER");
    }
    void TearDown() override
    {
        ::setenv("PATH", m_path.c_str(), 1);
        CWnd* frame = g_app.m_pMainWnd;
        g_app.m_pMainWnd = nullptr;
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
    }

    fs::path Recorded() const { return folder.Path() / "opened"; }
    // The opener's arguments, one a line after their count; empty when it did not run.
    std::string WaitForOpener() const
    {
        for (int i = 0; i < 500 && !fs::exists(Recorded()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Recorded());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The command as the help box's User Guide button sends it; answers the message shown.
    std::string UserGuide()
    {
        CMainFrame* frame = g_app.InitInstance() ? g_app.GetMainFrame() : nullptr;
        EXPECT_NE(frame, nullptr);
        const int before = headless::MessageBoxCount();
        if (frame)
            frame->SendMessage(WM_COMMAND, kUserGuide, 0);
        shelltest::Pump();
        return headless::MessageBoxCount() > before ? headless::LastMessageBoxText() : "";
    }

    shelltest::CScratchFolder folder { "guide" };
    std::string m_path;
};

TEST_F(UserGuideTest, TheGuidePageGoesToTheDesktopsOpener)
{
    ::setenv("PATH", ((folder.Path() / "bin").string() + ":" + m_path).c_str(), 1);
    EXPECT_EQ(UserGuide(), "");
    EXPECT_EQ(WaitForOpener(), "1\n" + (folder.Path() / "atlas.html").string() + "\n");
}

TEST_F(UserGuideTest, WithoutAnOpenerAMessageNamesTheGuidesFile)
{
    ::setenv("PATH", (folder.Path() / "empty").c_str(), 1);
    const std::string text = UserGuide();
    EXPECT_NE(text.find("no program to show web pages was found"), std::string::npos) << text;
    EXPECT_NE(text.find((folder.Path() / "atlas.html").string()), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(Recorded()));
}

TEST_F(UserGuideTest, WithoutTheGuideAMessageSaysItIsMissing)
{
    fs::remove(folder.Path() / "atlas.html");
    ::setenv("PATH", ((folder.Path() / "bin").string() + ":" + m_path).c_str(), 1);
    const std::string text = UserGuide();
    EXPECT_NE(text.find("The User Guide is not in the atlas's data folder"), std::string::npos)
        << text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(Recorded()));
}

} // namespace
