/*
 * Runs the real application object and its main frame on the headless screen and checks start-up,
 * settings, and the commands and messages the frame answers. The tests share g_app, so each must
 * leave it ready for another start: SetUp writes a data set into the test's own folder, Start
 * initialises the application and pumps its messages, and TearDown takes the frame down. Expected
 * values rest on that data set, above all on the installed settings in shelltest::kInstalledIni.
 */
#include "app/CAtlasApp.h"

#include "PeerThread.h"
#include "ShellFixture.h"
#include "app/AppAccess.h"
#include "app/CMainFrame.h"
#include "app/CSuitcaseLink.h"
#include "framework/Afx.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/remote/CRemoteClient.h"
#include "resource.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

CAtlasApp g_app;

// Notes the calls the application makes on its suitcase link and does nothing else, so a test can
// compare their number and order.
class CRecordingSuitcase : public CSuitcaseLink {
public:
    void ReadSection() override { ++reads; }
    void WriteSection() override { ++writes; }
    void RunItem(int module, int item) override { items.push_back({ module, item }); }
    void AddMenuButtons(CDropMenu&) override { }
    void OpenSuitcase(CWnd&, CDropMenu*) override { }
    int reads = 0;
    int writes = 0;
    std::vector<std::pair<int, int>> items;
};

// Stands in front of the map host window's procedure and notes the commands that reach it.
struct CHostRecorder {
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        // Handing every message on keeps the host working beneath the recorder, so previous must
        // hold the procedure that was replaced.
        return ::CallWindowProc(previous, hwnd, msg, wParam, lParam);
    }
    // Static, as a window procedure is given no object to keep it in.
    static inline std::vector<UINT> commands;
    static inline WNDPROC previous = nullptr;
};

class CAtlasAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL); }
    static void TearDownTestSuite() { g_app.ExitInstance(); }
    void SetUp() override { shelltest::WriteDataSet(folder); }
    void TearDown() override
    {
        // Not as the main window, so that no quit message is left for the next test.
        CWnd* frame = g_app.m_pMainWnd;
        g_app.m_pMainWnd = nullptr;
        // A test may have made no frame, or one whose window is already gone.
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        g_app.SetSuitcaseLink(nullptr);
    }
    // Returns null when the start fails, so callers assert on the result first. The pump lets
    // messages posted during the start be handled before a test looks at the frame.
    CMainFrame* Start()
    {
        if (!g_app.InitInstance())
            return nullptr;
        shelltest::Pump();
        return g_app.GetMainFrame();
    }

    shelltest::CScratchFolder folder { "app" };
};

TEST_F(CAtlasAppTest, AMissingRequiredFileStopsTheStartWithTheReinstallMessage)
{
    const char* files[] = { "graphics/title.bmp", "gazette/content.db", "map/world.map" };
    // The message spells the path as the settings do, with the backslash from "graphics\", while
    // the files on disk are reached with a slash.
    const char* shown[] = { "graphics\\title.bmp", "gazette\\content.db", "map\\world.map" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(files[i]);
        // Puts back the file removed in the previous round, so that just one is missing each time.
        shelltest::WriteDataSet(folder);
        std::filesystem::remove(folder.Path() / files[i]);
        // The count runs on across starts, so only its growth shows that this start opened exactly
        // one box.
        const int boxes = platform::headless::MessageBoxCount();
        EXPECT_FALSE(g_app.InitInstance());
        EXPECT_EQ(g_app.m_pMainWnd, nullptr);
        ASSERT_EQ(platform::headless::MessageBoxCount(), boxes + 1);
        EXPECT_EQ(std::string(platform::headless::LastMessageBoxText()),
            std::string("Failed to locate the following file\n\"") + shown[i]
                + "\".\nYou may need to reinstall the Atlas");
        EXPECT_STREQ(platform::headless::LastMessageBoxCaption(), "ORB");
    }
}

TEST_F(CAtlasAppTest, ThePaletteComesFromBitmap130)
{
    ASSERT_TRUE(g_app.CreateAppPalette());
    PALETTEENTRY entries[256] {};
    // The return value is the number of entries copied, so 256 also shows that the palette is full
    // size.
    ASSERT_EQ(::GetPaletteEntries(g_app.GetAppPalette(), 0, 256, entries), 256u);
    struct Case {
        int index;
        BYTE r, g, b;
    } cases[] = {
        { 0, 0, 0, 0 },
        { 7, 192, 192, 192 },
        { 10, 25, 25, 25 },
        { 22, 235, 235, 235 },
        { 96, 114, 178, 229 },
        { 246, 255, 251, 240 },
        { 255, 255, 255, 255 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entries[c.index].peRed, c.r) << c.index;
        EXPECT_EQ(entries[c.index].peGreen, c.g) << c.index;
        EXPECT_EQ(entries[c.index].peBlue, c.b) << c.index;
        EXPECT_EQ(entries[c.index].peFlags, 0) << c.index;
    }
}

TEST_F(CAtlasAppTest, TheFrameIsTitledCentredAndHoldsTheMapHost)
{
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    CRect outer;
    frame->GetWindowRect(&outer);
    // A 640 × 480 frame in the middle of a 1024 × 768 screen: (1024 - 640) / 2 = 192 and (768 -
    // 480) / 2 = 144.
    EXPECT_EQ(outer, CRect(192, 144, 832, 624));
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ(title, "The KESTREL Interactive World Atlas");
    // The mask keeps the general window styles and drops the low 16 bits, whose meaning depends on
    // the window class.
    EXPECT_EQ(frame->GetStyle() & 0xFFFF0000,
        WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE);
    CRect client, host;
    frame->GetClientRect(&client);
    ASSERT_NE(frame->MapHost().m_hWnd, nullptr);
    frame->MapHost().GetWindowRect(&host);
    // GetWindowRect answers in screen coordinates; the host must be brought into the frame's
    // client coordinates before the two can be compared.
    frame->ScreenToClient(&host);
    EXPECT_EQ(host, client);
    CString hostName;
    frame->MapHost().GetWindowText(hostName);
    EXPECT_STREQ(hostName, "AtlasFrm");
    EXPECT_EQ(frame->MapHost().GetStyle() & 0xFFFF0000, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE);
}

// Answering FALSE to WM_NCCREATE makes the window's creation fail and return no handle.
LRESULT CALLBACK RefusingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return msg == WM_NCCREATE ? FALSE : ::DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(CAtlasAppTest, AFrameThatCannotBeMadeStopsTheStart)
{
    // The frame's window class swapped for one that refuses every window: the frame has
    // ended itself by the time LoadFrame answers, and the start stops without touching it.
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    char name[96] = {};
    ASSERT_GT(::GetClassName(frame->m_hWnd, name, sizeof name), 0);
    WNDCLASS own {};
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), name, &own));
    // The class is registered twice more under this name, so the buffer it points to has to last
    // to the end of the test.
    own.lpszClassName = name;
    // A class cannot be unregistered while a window of it exists, so the frame goes first. The
    // fixture calls TearDown again after the test, for the frame made by the last start.
    TearDown();
    ASSERT_TRUE(::UnregisterClass(name, AfxGetInstanceHandle()));
    WNDCLASS refusing = own;
    refusing.lpfnWndProc = RefusingProc;
    ASSERT_TRUE(::RegisterClass(&refusing));
    EXPECT_FALSE(g_app.InitInstance());
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
    // The class given back, the next start makes its frame as before.
    ASSERT_TRUE(::UnregisterClass(name, AfxGetInstanceHandle()));
    ASSERT_TRUE(::RegisterClass(&own));
    EXPECT_NE(Start(), nullptr);
}

TEST_F(CAtlasAppTest, SettingsReadAtStartUpAndTheSavedPosition)
{
    // The user's file holds no paths or position, so the graphic path and coordinates checked
    // below come from the installed file.
    folder.Write("config/kestrel-atlas/orb.ini", std::string("[Settings]\nVolume=80\nMiles=0\n"));
    g_app.ReadSettings();
    EXPECT_EQ(g_app.Volume(), 80);
    EXPECT_EQ(g_app.Miles(), 0);
    EXPECT_STREQ(g_app.GetGraphicPath(), "graphics\\");
    double lon = 0, lat = 0, extent = 0;
    ASSERT_TRUE(app::GetSavedPosition(lon, lat, extent));
    EXPECT_DOUBLE_EQ(lon, 12.5);
    EXPECT_DOUBLE_EQ(lat, -3.25);
    EXPECT_DOUBLE_EQ(extent, 800);
    // Replaces the installed file with one that has no latitude and an extent of -0, which is not
    // a position to return to.
    folder.Write("orb.ini", std::string("[Position]\nLongitude=4\nExtent=-0\n"));
    g_app.ReadSettings();
    EXPECT_FALSE(app::GetSavedPosition(lon, lat, extent));
    // A refused position leaves the outputs alone: lon keeps 12.5 although the file now says 4.
    EXPECT_DOUBLE_EQ(lon, 12.5);
}

// The user's own values, 0 included, come back from an exit as they went in, and the exit
// replaces the file once, so that one cut short leaves the old settings or the new, not a mix.
TEST_F(CAtlasAppTest, AnExitSavesTheUsersZerosInOneReplacement)
{
    // The installed volume of 70 would show through at the end if the user's 0 were lost or taken
    // as absent.
    folder.Write("orb.ini", std::string(shelltest::kInstalledIni) + "[Settings]\nVolume=70\n");
    folder.Write("config/kestrel-atlas/orb.ini",
        std::string("[Settings]\nMiles=0\nKilometres=1\nQuickStart=0\nVolume=0\n"));
    g_app.ReadSettings();
    // Non-blocking, so that the read loop below ends once the queue is empty and does not wait for
    // more events.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Both halves of a rename, or the queue folds repeated arrivals into one.
    ASSERT_GE(::inotify_add_watch(
                  watch, folder.UserIni().parent_path().c_str(), IN_MOVED_FROM | IN_MOVED_TO),
        0);
    EXPECT_TRUE(g_app.WriteSettings());
    int replacements = 0;
    // The events are read in place through a cast pointer, so the buffer needs their alignment.
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (char* at = events; at < events + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            replacements += (event->mask & IN_MOVED_TO) && std::string(event->name) == "orb.ini";
            // Events vary in length: the fixed part is followed by len bytes of name, so the step
            // must count both.
            at += sizeof(inotify_event) + event->len;
        }
    ::close(watch);
    EXPECT_EQ(replacements, 1);
    g_app.ReadSettings();
    EXPECT_EQ(g_app.Miles(), 0);
    EXPECT_EQ(g_app.Volume(), 0);
    EXPECT_EQ(g_app.Kilometres(), 1);
}

TEST_F(CAtlasAppTest, ModuleCommandsReachTheirModuleItem)
{
    CRecordingSuitcase suitcase;
    g_app.SetSuitcaseLink(&suitcase);
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    // Ids count from 10000, ten items to a module: 10023 leaves 23, which is module 2, item 3, and
    // 10999 leaves 999, which is module 99, item 9.
    for (UINT id : { 10023u, 10000u, 10999u })
        frame->SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(suitcase.items, (std::vector<std::pair<int, int>> { { 2, 3 }, { 0, 0 }, { 99, 9 } }));
    // The one read belongs to the start; the commands cause no more.
    EXPECT_EQ(suitcase.reads, 1);
}

TEST_F(CAtlasAppTest, CommandsGoToTheMapHost)
{
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    HWND host = frame->MapHost().m_hWnd;
    // Swaps in the recorder and keeps the host's own procedure, which is put back before the
    // results are checked.
    CHostRecorder::previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CHostRecorder::Proc)));
    // About (32814) opens its dialog; the user closes it.
    shelltest::CUserScript closeAbout(
        { [] { ::PostMessage(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); } });
    // Sending 32814 does not return until the dialog closes, so the script that closes it has to
    // be in place before this loop.
    for (UINT id : { 32772u, 32777u, 32781u, UINT(ID_PAN_FIRST), UINT(ID_PAN_LAST), 32814u,
             UINT(ID_CLOSE_FLOATER), UINT(ID_OPTIONS), 32810u })
        frame->SendMessage(WM_COMMAND, id, 0);
    ::SetWindowLongPtr(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CHostRecorder::previous));
    // ID_OPTIONS and 32810 are sent as well but must not reach the host, so they are absent here.
    EXPECT_EQ(CHostRecorder::commands,
        (std::vector<UINT> {
            32772, 32777, 32781, ID_PAN_FIRST, ID_PAN_LAST, 32814, ID_CLOSE_FLOATER }));
}

TEST_F(CAtlasAppTest, TheExitCommandAsksTheFrameToClose)
{
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    MSG msg {};
    // The close request is waiting in the queue, which shows that it was posted. Taking it out
    // keeps a later pump from acting on it.
    ASSERT_TRUE(::PeekMessage(&msg, frame->m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_FALSE(frame->CloseConfirmed());
}

TEST_F(CAtlasAppTest, ModuleMessageCodes)
{
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    const UINT message = CMainFrame::ModuleMessage();
    EXPECT_EQ(message, ::RegisterWindowMessage("KestrelWorldAtlas"));
    RECT rect {};
    double view[3] = { 1, 2, 3 };
    HWND host = frame->MapHost().m_hWnd;
    struct Case {
        WPARAM code;
        LPARAM argument;
        int shadows;
    } cases[] = {
        { 4, 0, 0 },
        { 4, reinterpret_cast<LPARAM>(&rect), 0 },
        { 0, 0, 0 },
        { 0, reinterpret_cast<LPARAM>(host), 1 },
        { 0, reinterpret_cast<LPARAM>(host), 1 },
        { 6, reinterpret_cast<LPARAM>(host), 1 },
        { 3, reinterpret_cast<LPARAM>(view), 1 },
        { 9, reinterpret_cast<LPARAM>(host), 1 },
        { 1, reinterpret_cast<LPARAM>(host), 0 },
        { 0, 0x7fff1234, 0 },
    };
    for (const Case& c : cases) {
        // Only the compass rectangle, given somewhere to go, answers 1.
        const LRESULT answer = c.code == 4 && c.argument ? 1 : 0;
        EXPECT_EQ(frame->SendMessage(message, c.code, c.argument), answer) << c.code;
        EXPECT_EQ(frame->Shadows().GetCount(), c.shadows) << c.code;
    }
    // Code 3 was given the array's address and must leave its first value unchanged.
    EXPECT_EQ(view[0], 1.0);
}

TEST_F(CAtlasAppTest, OtherProgramsReachTheFrameThroughTheModuleMessageByValue)
{
    remotetest::CRuntimeFolder runtime;
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    const UINT message = CMainFrame::ModuleMessage();
    RECT here {}, there {};
    ASSERT_EQ(frame->SendMessage(message, 4, reinterpret_cast<LPARAM>(&here)), 1);
    const HWND host = frame->MapHost().m_hWnd;
    CString title;
    frame->GetWindowText(title);
    // shadow and past start at -1, so that the 0 expected of each can only come from an answer.
    LRESULT compass = 0, shadow = -1, past = -1;
    DWORD pastError = 0;
    // The lambda only stores its results; they are checked after AsPeer returns.
    remotetest::AsPeer([&] {
        const HWND atlas = platform::remote::CRemoteClient::Get().Find(nullptr, title);
        compass = ::SendMessage(atlas, message, 4, reinterpret_cast<LPARAM>(&there));
        shadow = ::SendMessage(atlas, message, 0, reinterpret_cast<LPARAM>(host));
        ::SetLastError(ERROR_SUCCESS);
        past = ::SendMessage(atlas, message, 9, 1);
        // Read straight after the send, before another call can change it.
        pastError = ::GetLastError();
    });
    // The compass rectangle comes back filled, as it does here.
    EXPECT_EQ(compass, 1);
    // Two rectangles left empty would also be equal, so this one is first shown to be filled.
    EXPECT_FALSE(::IsRectEmpty(&here));
    EXPECT_TRUE(::EqualRect(&here, &there));
    // A handle from another program names no window of this one.
    EXPECT_EQ(shadow, 0);
    EXPECT_EQ(frame->Shadows().GetCount(), 0);
    EXPECT_EQ(past, 0);
    // The frame answers 0 to code 9 within the program too, so the answer alone would not show a
    // refusal; the error does.
    EXPECT_EQ(pastError, ERROR_INVALID_PARAMETER) << "no tenth code to send";
}

TEST_F(CAtlasAppTest, OnlyRestoringOrMaximisingResizesTheMapHost)
{
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    CRect before, after;
    frame->MapHost().GetClientRect(&before);
    // Minimising reports a size of 0 × 0; a host that followed it would shrink to nothing.
    frame->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    frame->MapHost().GetClientRect(&after);
    EXPECT_EQ(after, before);
    // Only the message is sent and the frame itself is not resized, so 300 × 200 shows that the
    // host takes its size from the message.
    frame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    frame->MapHost().GetClientRect(&after);
    EXPECT_EQ(after, CRect(0, 0, 300, 200));
}

} // namespace
