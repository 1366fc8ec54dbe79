/*
 * Checks what the framework loads from string, frame and accelerator resources, and that profile
 * values survive a write and a read. The one application object supplies the name seen in captions
 * and in the profile file, and key messages are offered to it directly. Every test but the plain
 * string one calls AfxWinInit first. The resource handle belongs to the whole process, so the test
 * that switches it to the library also switches it back.
 */
#include "framework/Afx.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "platform/WinBase.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class CResourceApp : public CWinApp {
public:
    // This name comes back as the message box caption and, with ".INI" added, as the profile name.
    CResourceApp()
        : CWinApp("Atlas Test")
    {
    }
};
CResourceApp g_app;

class CAcceleratedFrame : public CFrameWnd {
public:
    int layers = 0;

protected:
    void OnLayers() { ++layers; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAcceleratedFrame, CFrameWnd)
ON_COMMAND(32772, OnLayers)
END_MESSAGE_MAP()

TEST(ResourcesTest, StringsLoadWholeOrNotAtAll)
{
    // Old content shows that a failed load empties the string.
    CString s("stale");
    EXPECT_FALSE(s.LoadString(4242));
    EXPECT_TRUE(s.IsEmpty());

    ASSERT_TRUE(s.LoadString(12011));
    EXPECT_GT(s.GetLength(), 256); // longer than the first buffer tried
    // A text cut off at a buffer's end would lose these last characters.
    EXPECT_STREQ(s.Right(4), " end");

    // The unsigned argument selects the overload that takes its format from the resources: string
    // 12010 is "%d places in %s", which gives "3 places in Europe".
    s.Format(12010U, 3, "Europe");
    EXPECT_STREQ(s, "3 places in Europe");
    s.Format(4242U, 1);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(ResourcesTest, MessageBoxesTakeTextsFromTheResources)
{
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    // The count runs on across tests, so only the difference is checked.
    const int before = platform::headless::MessageBoxCount();
    EXPECT_EQ(AfxMessageBox(12010U, MB_OK), IDOK);
    EXPECT_EQ(platform::headless::MessageBoxCount(), before + 1);
    EXPECT_STREQ(platform::headless::LastMessageBoxText(), "%d places in %s");
    EXPECT_STREQ(platform::headless::LastMessageBoxCaption(), "Atlas Test");
}

TEST(ResourcesTest, LoadFrameTakesTitleAndAcceleratorsFromItsResources)
{
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    auto* frame = new CAcceleratedFrame;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    g_app.m_pMainWnd = frame;
    CString title;
    frame->GetWindowText(title);
    // String 128 goes on after a line break; only the part before the break becomes the title.
    EXPECT_STREQ(title, "Test Frame");

    MSG key { frame->m_hWnd, WM_KEYDOWN, VK_F2, 0, 0, { 0, 0 } };
    // F2 is turned into command 32772, which runs OnLayers, and true means the message is used up.
    // F3 has no such entry and is left for normal dispatch.
    EXPECT_TRUE(g_app.PreTranslateMessage(&key));
    EXPECT_EQ(frame->layers, 1);
    MSG other { frame->m_hWnd, WM_KEYDOWN, VK_F3, 0, 0, { 0, 0 } };
    EXPECT_FALSE(g_app.PreTranslateMessage(&other));
    // While a modal dialog has the frame disabled, its shortcuts do nothing.
    frame->EnableWindow(FALSE);
    EXPECT_FALSE(g_app.PreTranslateMessage(&key));
    EXPECT_EQ(frame->layers, 1);
    frame->EnableWindow(TRUE);

    frame->DestroyWindow();
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
}

// The resource library, when the program has one, is asked first; what it lacks comes from the
// program's own resources.
TEST(ResourcesTest, TheResourceLibraryComesFirst)
{
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    const HMODULE library = ::LoadLibrary(FRAMEWORK_TEST_LIBRARY);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    AfxSetResourceHandle(library);
    EXPECT_EQ(AfxGetResourceHandle(), library);

    CString s;
    // Both the library and the program have string 128, so the text shows which one was asked
    // first.
    ASSERT_TRUE(s.LoadString(128));
    EXPECT_STREQ(s, "Library Frame");
    ASSERT_TRUE(s.LoadString(12010)); // only the program has it
    EXPECT_STREQ(s, "%d places in %s");
    EXPECT_FALSE(s.LoadString(4242));

    // Switched back before the library is freed, so that no later lookup goes to an unloaded
    // module.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    ASSERT_TRUE(s.LoadString(128));
    EXPECT_STREQ(s, "Test Frame\nwith more after the line break");
    ::FreeLibrary(library);
}

TEST(ResourcesTest, ProfileValuesRoundTrip)
{
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    EXPECT_STREQ(g_app.m_pszProfileName, "Atlas Test.INI");
    const std::string wide(700, 'w'); // longer than the first buffer tried
    ASSERT_TRUE(g_app.WriteProfileInt("Settings", "Volume", 35));
    ASSERT_TRUE(g_app.WriteProfileString("Settings", "Wide", wide.c_str()));
    // The default of 50 differs from the stored 35, so a read that fell back to it would show.
    EXPECT_EQ(g_app.GetProfileInt("Settings", "Volume", 50), 35u);
    EXPECT_EQ(g_app.GetProfileInt("Settings", "Missing", 50), 50u);
    EXPECT_STREQ(g_app.GetProfileString("Settings", "Wide"), wide.c_str());
    EXPECT_STREQ(g_app.GetProfileString("Settings", "Missing", "none"), "none");
    EXPECT_TRUE(g_app.GetProfileString("Settings", "Missing").IsEmpty());
}

} // namespace
