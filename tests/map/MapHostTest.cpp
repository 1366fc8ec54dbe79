// The map host and its map view, started as the program starts them: the application object
// reads a small installed data set (a two-island map, skin pictures drawn here) and makes the
// frame, which makes the host with its view and panels. Time is the headless clock.

#include "../app/ShellTestSupport.h"
#include "../vmap/TestMaps.h"
#include "app/AppAccess.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "dbms/CDocumentWriter.h"
#include "dbms/Schema.h"
#include "engines/Mci.h"
#include "framework/Afx.h"
#include "gazetteer/CGazetteerDialog.h"
#include "map/CMapLayer.h"
#include "map/WindowExists.h"
#include "multimedia/AudioCommands.h"
#include "multimedia/CMMFloatProfile.h"
#include "multimedia/CMMFloatText.h"
#include "multimedia/SoundFile.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// One application object serves all the tests in this program: Start runs InitInstance on it again
// and TearDown removes its frame, so whatever it keeps carries over between tests.
CAtlasApp g_app;

using shelltest::MakeBmp;
namespace headless = platform::headless;

constexpr int kWholeWorld = 2; // the test map's levels: 500, 5000 and 40000 km

// The paths are relative to the data folder. The extra text follows directly after the [PathNames]
// keys, so it must open with a section header of its own or its keys would join that section.
std::string Ini(const std::string& extra)
{
    return "[PathNames]\nGraphicPath=graphics\\\nGazettePath=gazette\\\nGazetteName=content.db\n"
           "MapDataPath=map\\\nMapDataName=world.map\n"
        + extra;
}

// SetUp lays out the files but starts nothing, so a test can replace or remove some of them before
// it calls Start, which is when the program reads them.
class MapHostTest : public ::testing::Test {
protected:
    // Runs before the first test of a suite. MarkerTest inherits this pair, so the start and the
    // ExitInstance below happen once for that suite as well.
    static void SetUpTestSuite() { AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL); }
    static void TearDownTestSuite() { g_app.ExitInstance(); }

    void SetUp() override
    {
        folder.Write("orb.ini", Ini(""));
        // Not a readable database, so the program has to come up without one; MarkerTest puts a
        // real one in its place.
        folder.Write("gazette/content.db", std::string("not a database"));
        std::filesystem::create_directories(folder.Path() / "map");
        // Two islands with a class of multimedia markers.
        vmap::MapModel world = vmaptest::TwoIslands();
        // Appended last, so the indices of the map's own classes stay as they were.
        world.classes.push_back({ "Map Pin Media", 2, vmap::ClassKind::Symbol, 2, true, true, 0, 0,
            0x000000ff, 0, 1, 0 });
        ASSERT_TRUE(vmap::CMapWriter::WriteFile(world, (folder.Path() / "map/world.map").string()));
        // A title of palette index 200 and no playable sound.
        folder.Write("graphics/title.bmp", MakeBmp(8, 8, [](int, int) { return 200; }));
        // A sound that cannot be played leaves the title to its timer, which the tests control
        // through the headless clock.
        folder.Write("graphics/title.wav", std::string("RIFF but not a sound"));
        // Panels: one face per state, side by side unless the style stacks them.
        Skin("compass.bmp", 360, 120);
        Skin("showbox.bmp", 357, 95);
        Skin("helpbox.bmp", 238, 76);
        // The menu bar's face is 367 pixels wide, and the slide test counts its steps from that
        // number.
        Skin("menubar.bmp", 367, 82);
        Skin("optnmenu.bmp", 198, 187);
        for (const char* face : { "locator.bmp", "longlat.bmp", "legend.bmp", "scale.bmp" })
            Skin(face, 256, 120);
        // Symbol 1 is a square of index 9 with a transparent (index 0) border.
        folder.Write("graphics/gazpins.bmp", MakeBmp(7 * 16, 16, [](int x, int y) {
            // The strip holds 7 symbols of 16 pixels. At x = 20 the symbol is 20 / 16 = 1 and its
            // column is 4, the first opaque one.
            const int cx = x % 16;
            return uint8_t(x / 16 == 1 && cx >= 4 && cx < 12 && y >= 4 && y < 12 ? 9 : 0);
        }));
    }

    // Must bear being called twice and after a failed start, since the quick start test calls it
    // in mid-test and the framework calls it again. Clearing the main window pointer first makes
    // the second call skip the frame.
    void TearDown() override
    {
        CWnd* frame = g_app.m_pMainWnd;
        g_app.m_pMainWnd = nullptr;
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        // Handles what the destroyed windows left in the queue, so that it does not reach the next
        // test's windows.
        shelltest::Pump();
        // Key state lives in the headless backend and outlasts the frame; a test that stopped
        // between press and release would otherwise leave a modifier down for the next one.
        for (int key : { VK_SHIFT, VK_CONTROL })
            headless::ReleaseKey(key);
    }

    // The stripes use indices 30 to 36, so no pixel has index 0, which is the transparent one in
    // the symbol strip.
    void Skin(const char* name, int w, int h)
    {
        folder.Write(std::string("graphics/") + name,
            MakeBmp(w, h, [](int x, int) { return uint8_t(30 + x % 7); }));
    }

    // Starts the program; the title is waited out unless asked not to.
    CMapLayer* Start(bool dismissTitle = true)
    {
        // A null result means that the program refused to start or made no frame; the tests assert
        // on it before using the host.
        if (!g_app.InitInstance())
            return nullptr;
        shelltest::Pump();
        CMainFrame* frame = g_app.GetMainFrame();
        if (!frame)
            return nullptr;
        CMapLayer* host = &frame->MapHost();
        if (dismissTitle && host->MapView().IsTitleShown()) {
            // Moves the clock by the title's full time and pumps, so the timer fires without real
            // waiting.
            headless::AdvanceClock(CWinGAtlasBox::kTitleMilliseconds);
            shelltest::Pump();
        }
        return host;
    }

    // The outputs are left unset when the view has no position. The ASSERT records that failure
    // but ends this helper alone.
    static void View(CMapLayer* host, double& lon, double& lat, double& extent)
    {
        ASSERT_TRUE(host->MapView().GetPosition(&lon, &lat, &extent));
    }
    // The width in degrees is the measure for pans, which move by fractions of the view; it has to
    // be read again after a zoom.
    static double ViewWidthDegrees(CMapLayer* host)
    {
        double w = 0, n = 0, e = 0, s = 0;
        host->MapView().GetBounds(&w, &n, &e, &s);
        return e - w;
    }
    // Headless mouse moves and pixel reads take screen coordinates, while the tests think in the
    // view's own.
    static POINT Screen(CWnd& window, int x, int y)
    {
        POINT p { x, y };
        window.ClientToScreen(&p);
        return p;
    }
    // Sent as a menu would send it, with the identifier in the low word and no control in lParam.
    // The pump then lets the resulting drawing finish before the caller looks.
    static void Command(CMapLayer* host, UINT id)
    {
        host->SendMessage(WM_COMMAND, id, 0);
        shelltest::Pump();
    }
    // One jump of the clock and one pump. Win32 timers do not queue up missed periods, so a test
    // that wants several steps calls this several times.
    static void Tick(DWORD ms)
    {
        headless::AdvanceClock(ms);
        shelltest::Pump();
    }

    shelltest::CScratchFolder folder { "maphost" };
};

// Checks both sides of the limit: a millisecond before it the title is still there, and the next
// millisecond removes it.
TEST_F(MapHostTest, TheTitleStaysFiveSecondsWithoutASoundThenTheMapIsPainted)
{
    CMapLayer* host = Start(false);
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    ASSERT_TRUE(view.IsTitleShown());
    const POINT middle = Screen(view, 300, 200);
    // The grey table gives index 200 the same red, green and blue, and 200 is 0xC8.
    const uint32_t titleColour = 0xC8C8C8; // index 200 of the picture's grey colour table
    EXPECT_EQ(headless::Pixel(middle.x, middle.y), titleColour);
    Tick(CWinGAtlasBox::kTitleMilliseconds - 1);
    EXPECT_TRUE(view.IsTitleShown());
    Tick(1);
    EXPECT_FALSE(view.IsTitleShown());
    // The sea and the islands, neither the title nor black.
    const POINT sea = Screen(view, 20, 30);
    EXPECT_EQ(headless::Pixel(sea.x, sea.y), 0x72B2E5u);
    EXPECT_NE(headless::Pixel(middle.x, middle.y), titleColour);
    EXPECT_NE(headless::Pixel(middle.x, middle.y), 0u);
}

// The click that dismisses the title is used up by it, so the extent must not change. A second
// click reaches the map and zooms in, which makes the extent smaller.
TEST_F(MapHostTest, ADoubleClickDismissesTheTitleAtOnceWithoutZooming)
{
    CMapLayer* host = Start(false);
    ASSERT_NE(host, nullptr);
    double lon0, lat0, extent0, lon, lat, extent;
    View(host, lon0, lat0, extent0);
    host->MapView().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(100, 100));
    shelltest::Pump();
    EXPECT_FALSE(host->MapView().IsTitleShown());
    View(host, lon, lat, extent);
    EXPECT_EQ(extent, extent0);
    // The map's double click zooms again from now on.
    host->MapView().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(300, 200));
    shelltest::Pump();
    View(host, lon, lat, extent);
    EXPECT_LT(extent, extent0);
}

// The outcome of the sound arrives in wParam. A sound that is superseded, aborted or failed leaves
// the title up for its timer; a sound played to its end takes it down at once.
TEST_F(MapHostTest, OnlyTheSoundsSuccessfulEndDismissesTheTitle)
{
    CMapLayer* host = Start(false);
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    ASSERT_TRUE(view.IsTitleShown());
    for (WPARAM other : { MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_ABORTED, MCI_NOTIFY_FAILURE }) {
        view.SendMessage(MM_MCINOTIFY, other, 0);
        EXPECT_TRUE(view.IsTitleShown()) << other;
    }
    view.SendMessage(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0);
    EXPECT_FALSE(view.IsTitleShown());
    // The five seconds then change nothing.
    Tick(CWinGAtlasBox::kTitleMilliseconds);
    EXPECT_FALSE(view.IsTitleShown());
}

// Places 4 pixels from an edge lie in that edge's band. A corner lies in two bands at once and
// counts as neither. At the whole world level the bands set no cursor, so whatever the mouse had
// before remains.
TEST_F(MapHostTest, BandCursorsShowWhereThePanCanGo)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    const HINSTANCE resources = AfxGetResourceHandle();
    // LoadCursor gives the same shared handle for the same resource, so handles can be compared
    // directly.
    auto cursor = [&](UINT id) { return ::LoadCursor(resources, MAKEINTRESOURCE(id)); };
    const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    const int w = view.Buffer().Width(), h = view.Buffer().Height();
    struct Case {
        int level, x, y;
        HCURSOR want;
    } cases[] = {
        { 1, w / 2, 4, cursor(160) }, // north
        { 1, w / 2, h - 4, cursor(161) }, // south
        { 1, w - 4, h / 2, cursor(158) }, // east
        { 1, 4, h / 2, cursor(159) }, // west
        { 1, 4, 4, arrow }, // a corner belongs to no band
        { 1, w / 2, h / 2, arrow }, // the middle
        { kWholeWorld, w / 2, h / 2, cursor(104) }, // the port's text marker
        { kWholeWorld, w / 2, 4, arrow }, // no pan at the whole world: left as it was
        { kWholeWorld, w - 4, h / 2, arrow },
    };
    for (const Case& c : cases) {
        // The answer is not checked, since a view that is already there is refused as no change.
        view.GoToLevel(0, 0, c.level);
        shelltest::Pump();
        // From the open sea, where the cursor is the arrow.
        const POINT middle = Screen(view, w / 4, h / 4), p = Screen(view, c.x, c.y);
        // The rows that expect the cursor left alone depend on this stop: without it they would
        // see the previous case's cursor.
        headless::MoveMouse(middle.x, middle.y);
        shelltest::Pump();
        headless::MoveMouse(p.x, p.y);
        shelltest::Pump();
        EXPECT_EQ(::GetCursor(), c.want) << c.level << " " << c.x << "," << c.y;
    }
}

// The press itself pans half a view and each full period adds another half while the mouse is in
// the band, so the distances run 0.5, 1, 1 while outside, then 1.5 widths.
TEST_F(MapHostTest, EdgeBandsPanOnceASecondWhileTheMouseStaysInTheBand)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    ASSERT_TRUE(view.GoToLevel(0, 0, 1));
    shelltest::Pump();
    double lon0, lat0, extent0, lon, lat, extent;
    View(host, lon0, lat0, extent0);
    const double width = ViewWidthDegrees(host);
    const POINT east = Screen(view, view.Buffer().Width() - 4, 200);
    // The mouse is in place before the button goes down, since the press decides between panning
    // and dragging.
    headless::MoveMouse(east.x, east.y);
    headless::PressButton(0);
    shelltest::Pump();
    EXPECT_TRUE(view.IsAutoPanning());
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon - lon0, width / 2, 1e-6);
    Tick(CWinGAtlasBox::kPanMilliseconds);
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon - lon0, width, 1e-6);
    // Out of the band the map waits; back in, it goes on.
    const POINT inside = Screen(view, 300, 200);
    headless::MoveMouse(inside.x, inside.y);
    // A full period passes with the button still down but the mouse outside, and the distance
    // stays at one width.
    Tick(CWinGAtlasBox::kPanMilliseconds);
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon - lon0, width, 1e-6);
    headless::MoveMouse(east.x, east.y);
    Tick(CWinGAtlasBox::kPanMilliseconds);
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon - lon0, 1.5 * width, 1e-6);
    headless::ReleaseButton(0);
    shelltest::Pump();
    EXPECT_FALSE(view.IsAutoPanning());
    // One more period after the release shows that no timer is still moving the map.
    Tick(CWinGAtlasBox::kPanMilliseconds);
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon - lon0, 1.5 * width, 1e-6);
}

TEST_F(MapHostTest, ANorthBandPressAtTheWholeWorldLevelDoesNotPan)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    // GoToLevel answers FALSE when the view is already at the whole world, so either outcome will
    // do.
    ASSERT_TRUE(view.GoToLevel(0, 0, kWholeWorld) || view.GetZoomLevel() == kWholeWorld);
    shelltest::Pump();
    double lon0, lat0, extent0, lon, lat, extent;
    View(host, lon0, lat0, extent0);
    const POINT north = Screen(view, 300, 4);
    headless::MoveMouse(north.x, north.y);
    headless::PressButton(0);
    shelltest::Pump();
    EXPECT_FALSE(view.IsAutoPanning());
    headless::ReleaseButton(0);
    shelltest::Pump();
    View(host, lon, lat, extent);
    EXPECT_EQ(lat, lat0);
}

TEST_F(MapHostTest, PanningNorthStopsAtThePole)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    ASSERT_TRUE(view.GoToLevel(0, 0, 1));
    shelltest::Pump();
    // Put the north edge at 80 degrees.
    double w, n, e, s;
    ASSERT_TRUE(view.GetBounds(&w, &n, &e, &s));
    double lon, lat, extent;
    View(host, lon, lat, extent);
    // Moving the centre by 80 - n moves the north edge by the same amount: with the edge at 20 and
    // the centre at 0, the centre goes to 60 and the edge to 80.
    ASSERT_TRUE(view.SetPosition(lon, lat + 80 - n, extent));
    shelltest::Pump();
    ASSERT_TRUE(view.GetBounds(&w, &n, &e, &s));
    ASSERT_NEAR(n, 80, 1e-6);
    const double centre0 = (n + s) / 2;
    // A whole view is more than the 10 degrees left above the edge, so the pan is cut short: the
    // centre moves by at most 10 and the edge stops on 90.
    view.Pan(CWinGAtlasBox::kNorth, CWinGAtlasBox::kWholeView);
    shelltest::Pump();
    ASSERT_TRUE(view.GetBounds(&w, &n, &e, &s));
    EXPECT_LE((n + s) / 2 - centre0, 10 + 1e-6);
    EXPECT_GT((n + s) / 2 - centre0, 0);
    EXPECT_NEAR(n, 90, 1e-6);
}

// A plain pan step is half a view, Shift makes it a whole one and Control a quarter. The fraction
// applies to the width for a step west, and the extent does not change.
TEST_F(MapHostTest, PanStepsFollowTheModifierKeys)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    struct Case {
        int key;
        double fraction;
    } cases[] = { { 0, 0.5 }, { VK_SHIFT, 1.0 }, { VK_CONTROL, 0.25 } };
    for (const Case& c : cases) {
        // Every case starts from the middle, so steps of the earlier cases do not add up towards
        // the date line.
        host->MapView().SetPosition(0, 0, 5000);
        shelltest::Pump();
        double lon0, lat0, extent0, lon, lat, extent;
        View(host, lon0, lat0, extent0);
        const double width = ViewWidthDegrees(host);
        if (c.key)
            headless::PressKey(c.key);
        // The key press is handled before the command arrives, because the step is chosen by the
        // keys held at that moment.
        shelltest::Pump();
        // The four pan commands are consecutive identifiers, the direction being added to the
        // first.
        Command(host, CMapLayer::kPanFirst + CWinGAtlasBox::kWest);
        if (c.key)
            headless::ReleaseKey(c.key);
        shelltest::Pump();
        View(host, lon, lat, extent);
        EXPECT_NEAR(lon0 - lon, width * c.fraction, 1e-6) << c.key;
        EXPECT_EQ(extent, extent0);
    }
}

// Level 0 is the closest and kWholeWorld the farthest, and a command at either end changes
// nothing. Zooming out keeps the centre near (20, 10) until the whole world is reached, where it
// becomes (0, 0).
TEST_F(MapHostTest, ZoomCommandsStepOneLevelAndOutToTheWorldCentreOnZero)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    ASSERT_TRUE(view.GoToLevel(20, 10, 0));
    shelltest::Pump();
    double lon0, lat0, extent0, lon, lat, extent;
    View(host, lon0, lat0, extent0);
    Command(host, CMapLayer::kZoomIn); // already closest
    View(host, lon, lat, extent);
    EXPECT_EQ(extent, extent0);
    Command(host, CMapLayer::kZoomOut);
    EXPECT_EQ(view.GetZoomLevel(), 1);
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon, 20, 1.0);
    Command(host, CMapLayer::kZoomOut);
    EXPECT_EQ(view.GetZoomLevel(), kWholeWorld);
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon, 0, 1e-9);
    EXPECT_NEAR(lat, 0, 1e-9);
    Command(host, CMapLayer::kZoomOut); // no further
    EXPECT_EQ(view.GetZoomLevel(), kWholeWorld);
    Command(host, CMapLayer::kZoomIn);
    EXPECT_EQ(view.GetZoomLevel(), 1);
}

TEST_F(MapHostTest, TheWheelZoomsAboutThePointUnderTheCursor)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    ASSERT_TRUE(view.GoToLevel(0, 0, 1));
    shelltest::Pump();
    double lonAt = 0, latAt = 0, lon = 0, lat = 0;
    ASSERT_TRUE(view.PointToLonLat(450, 120, &lonAt, &latAt));
    const POINT p = Screen(view, 450, 120);
    // A wheel message carries screen coordinates, unlike the button messages, hence the converted
    // point. The high word is the turn: 120 is one notch away from the user, which zooms in by one
    // level.
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(120)), MAKELPARAM(p.x, p.y));
    shelltest::Pump();
    EXPECT_EQ(view.GetZoomLevel(), 0);
    ASSERT_TRUE(view.PointToLonLat(450, 120, &lon, &lat));
    EXPECT_NEAR(lon, lonAt, 0.1);
    EXPECT_NEAR(lat, latAt, 0.1);
    // The cast keeps the bits of -120 in 16 bits, 0xFF88, which the receiver reads back as a
    // signed number.
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), MAKELPARAM(p.x, p.y));
    shelltest::Pump();
    EXPECT_EQ(view.GetZoomLevel(), 1);
}

TEST_F(MapHostTest, ArrowKeysPanAndPlusMinusZoom)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    ASSERT_TRUE(view.GoToLevel(0, 0, 1));
    shelltest::Pump();
    // Keys go to the window with the focus, so the steps below mean something only if the view
    // took it at the start.
    EXPECT_EQ(::GetFocus(), view.m_hWnd);
    double lon0, lat0, extent0, lon, lat, extent;
    View(host, lon0, lat0, extent0);
    const double width = ViewWidthDegrees(host);
    headless::PressKey(VK_RIGHT);
    headless::ReleaseKey(VK_RIGHT);
    shelltest::Pump();
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon - lon0, width / 2, 1e-6);
    // The pan has left the centre away from zero, but the zoom out from level 1 still ends at the
    // whole world level.
    headless::TypeText("-");
    shelltest::Pump();
    EXPECT_EQ(view.GetZoomLevel(), kWholeWorld);
    headless::TypeText("+");
    shelltest::Pump();
    EXPECT_EQ(view.GetZoomLevel(), 1);
}

// The bar starts with no width and grows by one step per timer period. A second menu command
// during the slide jumps to the full width; given when the bar is fully out, the same command
// slides it back in.
TEST_F(MapHostTest, MenuTwiceQuicklyCompletesTheSlide)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CDropMenu& bar = host->MenuBar();
    CRect face, r;
    ASSERT_TRUE(bar.GetFaceRect(&face));
    ASSERT_EQ(face.Width(), 367);
    // Also refreshes r, which the check against the compass reads later.
    auto barWidth = [&] {
        bar.GetWindowRect(&r);
        return r.Width();
    };
    EXPECT_EQ(barWidth(), 0);
    Command(host, CMapLayer::kMenu);
    Tick(CMapLayer::kSlideMilliseconds);
    EXPECT_EQ(barWidth(), CMapLayer::kSlideStep);
    Command(host, CMapLayer::kMenu);
    EXPECT_FALSE(host->IsSliding());
    EXPECT_EQ(barWidth(), 367);
    // Its right edge stays on the compass.
    CRect compass;
    host->Compass().GetWindowRect(&compass);
    // The bar grows to the left, so its right edge must still touch the compass after the jump to
    // full width.
    EXPECT_EQ(r.right, compass.left);
    // Sliding back in takes steps of 10 and ends at nothing.
    Command(host, CMapLayer::kMenu);
    for (int i = 0; i < 36; ++i)
        Tick(CMapLayer::kSlideMilliseconds);
    EXPECT_TRUE(host->IsSliding());
    // 36 steps of 10 take 360 from 367 and leave 7. The next step is larger than the rest and must
    // stop at 0, where the slide ends.
    EXPECT_EQ(barWidth(), 7);
    Tick(CMapLayer::kSlideMilliseconds);
    EXPECT_FALSE(host->IsSliding());
    EXPECT_EQ(barWidth(), 0);
}

// Opening one box hides the other, and repeating a box's command hides it again. The steps cover
// both the switch from one to the other and the plain toggle.
TEST_F(MapHostTest, ShowAndHelpBoxesTakeTurnsAboveTheCompass)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    struct Step {
        UINT command;
        bool show, help;
    } steps[] = {
        { CMapLayer::kShow, true, false },
        { CMapLayer::kHelp, false, true },
        { CMapLayer::kHelp, false, false },
        { CMapLayer::kShow, true, false },
        { CMapLayer::kShow, false, false },
    };
    for (const Step& s : steps) {
        Command(host, s.command);
        EXPECT_EQ(bool(host->ShowBox().IsWindowVisible()), s.show) << s.command;
        EXPECT_EQ(bool(host->HelpBox().IsWindowVisible()), s.help) << s.command;
    }
    CRect compass, box;
    host->Compass().GetWindowRect(&compass);
    // The box is hidden again by now, but a hidden window keeps its rectangle.
    host->ShowBox().GetWindowRect(&box);
    EXPECT_EQ(box.bottom, compass.top);
    EXPECT_EQ(box.left, compass.left);
    CRect client;
    host->GetClientRect(&client);
    // Brings the host's client area to screen coordinates, the same as those of GetWindowRect, so
    // the margins can be subtracted.
    host->ClientToScreen(&client);
    EXPECT_EQ(client.right - compass.right, CMapLayer::kCompassMargin);
    EXPECT_EQ(client.bottom - compass.bottom, CMapLayer::kCompassMargin);
}

// The floater objects belong to the view and outlive their windows: a command creates the window,
// the same command again destroys it, and a null handle tells which. The item's check mark has to
// follow.
TEST_F(MapHostTest, ToolFloatersComeAndGoWithTheirShowBoxItems)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    struct Case {
        UINT command;
        CFloater* floater;
    } cases[] = {
        { CMapLayer::kLocator, &view.LocatorFloater() },
        { CMapLayer::kLongLat, &view.PositionFloater() },
        { CMapLayer::kLegend, &view.LegendFloater() },
        { CMapLayer::kScale, &view.ScaleFloater() },
    };
    for (const Case& c : cases) {
        Command(host, c.command);
        ASSERT_NE(c.floater->m_hWnd, nullptr) << c.command;
        EXPECT_TRUE(c.floater->IsWindowVisible()) << c.command;
        // The mask leaves out the item's other state bits.
        EXPECT_EQ(host->ShowBox().GetItemState(c.command, 0) & CPictureMenu::kChecked,
            int(CPictureMenu::kChecked));
    }
    EXPECT_EQ(view.LegendFloater().GetMapWindow(), &view);
    // All four are open at this point, so closing one is tried with the others still there.
    for (const Case& c : cases) {
        Command(host, c.command);
        EXPECT_EQ(c.floater->m_hWnd, nullptr) << c.command;
        EXPECT_EQ(host->ShowBox().GetItemState(c.command, 0) & CPictureMenu::kChecked, 0);
    }
}

// The notifications are called directly, as the engine would. Code 0 starts a drawing and checks
// the compass's help item; code 5 ends it and clears the item.
TEST_F(MapHostTest, TheBusySignShowsWhileTheMapIsDrawn)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    host->MapView().OnDrawNotify(0, 0, 0, 0, 0);
    EXPECT_EQ(host->Compass().GetItemState(CMapLayer::kHelp, 0), int(CPictureMenu::kChecked));
    host->MapView().OnDrawNotify(5, 0, 0, 10, 10);
    EXPECT_EQ(host->Compass().GetItemState(CMapLayer::kHelp, 0), 0);
}

// A non-zero answer means that some of the symbol was drawn. The cases need a loop in order,
// because the pixel checks after it look at what the first two left in the buffer.
TEST_F(MapHostTest, PlaceSymbolsAreCopiedClippedAndTransparent)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    const CDib& buffer = view.Buffer();
    ASSERT_TRUE(buffer.IsValid());
    const int w = buffer.Width(), h = buffer.Height();
    // Read before drawing, to be compared with a pixel under the symbol's transparent border.
    const int under = buffer.PixelAt(100, 100);
    struct Case {
        int x, y, symbol;
        bool drawn;
    } cases[] = {
        { 96, 96, 1, true },
        { w - 8, h - 8, 1, true }, // half outside: the inner half is drawn
        { w, 10, 1, false }, // wholly outside
        { -16, 10, 1, false },
        { 96, 96, 7, false }, // beyond the strip's count
        { 96, 96, -1, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.OnSymbolNotify(0, c.x, c.y, c.symbol) != 0, c.drawn) << c.x << "," << c.y;
    // The symbol at 96 has its opaque square from 96 + 4 = 100, so (100, 100) is the square's
    // first pixel.
    EXPECT_EQ(buffer.PixelAt(100, 100), 9);
    EXPECT_EQ(buffer.PixelAt(96, 96), under); // the transparent border left the map
    // At w - 8 half of the 16 columns fit. The opaque ones begin at w - 8 + 4 = w - 4, so this
    // pixel is inside and drawn.
    EXPECT_EQ(buffer.PixelAt(w - 4, h - 4), 9);
}

// A size with one side of 0 must not replace the pixel buffer, because the program's shared map
// buffer refers to the same bits.
TEST_F(MapHostTest, ASizeOfNothingKeepsTheBuffer)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    const int width = view.Buffer().Width();
    ASSERT_GT(width, 0);
    for (LPARAM size : { MAKELPARAM(0, 200), MAKELPARAM(300, 0) }) {
        view.SendMessage(WM_SIZE, SIZE_RESTORED, size);
        shelltest::Pump();
        ASSERT_TRUE(view.Buffer().IsValid());
        EXPECT_EQ(view.Buffer().Width(), width);
        // Compares the addresses: the shared buffer still points at the view's pixels and not at
        // released ones.
        EXPECT_EQ(app::GetMapBuffer().GetBits(), view.Buffer().GetBits());
    }
}

// The marker class starts visible with its item checked. The command switches the class and the
// check mark together and leaves the other classes alone, for which Land stands here.
TEST_F(MapHostTest, MultimediaSwitchesTheMarkerClassesAlone)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    // Found by name, so the test does not depend on the order of classes in the list. The -1 stays
    // if a name is missing and is caught below.
    int pins = -1, land = -1;
    for (int i = 0; i < view.GetObjectCount(); ++i) {
        if (std::string(view.GetObjectName(i)) == "Map Pin Media")
            pins = i;
        if (std::string(view.GetObjectName(i)) == "Land")
            land = i;
    }
    ASSERT_GE(pins, 0);
    ASSERT_GE(land, 0);
    EXPECT_EQ(host->ShowBox().GetItemState(CMapLayer::kMultimedia, 0), int(CPictureMenu::kChecked));
    Command(host, CMapLayer::kMultimedia);
    EXPECT_EQ(view.GetObjectVisible(pins), 0);
    EXPECT_NE(view.GetObjectVisible(land), 0);
    EXPECT_EQ(host->ShowBox().GetItemState(CMapLayer::kMultimedia, 0), 0);
    Command(host, CMapLayer::kMultimedia);
    EXPECT_NE(view.GetObjectVisible(pins), 0);
}

TEST_F(MapHostTest, LocationGoesToTheGlobesPlaceAtTheLocatorLevel)
{
    // Replaces the settings before Start reads them; the level given here is the one the location
    // command goes to.
    folder.Write("orb.ini", Ini("[ZoomLevel]\nLevel-1=1\n"));
    // 24 globe frames of 20 x 20 in 4 rows of 6.
    folder.Write("graphics/globe18.bmp", MakeBmp(120, 80, [](int, int) { return 50; }));
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->MapView().GoToLevel(40, 30, kWholeWorld)
        || host->MapView().GetZoomLevel() == kWholeWorld);
    shelltest::Pump();
    // Turns the globe on, and the same command at the end turns it off. Its place is read before
    // the move, so the view is compared with what the globe said at the time.
    Command(host, CMapLayer::kGlobe);
    EXPECT_EQ(host->Compass().GetItemState(CMapLayer::kGlobe, 0), int(CPictureMenu::kChecked));
    const double lon = host->Compass().GetGlobeLongitude(),
                 lat = host->Compass().GetGlobeLatitude();
    Command(host, CMapLayer::kLocation);
    EXPECT_EQ(host->MapView().GetZoomLevel(), 1);
    double vlon, vlat, extent;
    View(host, vlon, vlat, extent);
    EXPECT_NEAR(vlon, lon, 1e-6);
    // Before any press on the globe its place is the limit above it: the pole, which the view
    // reaches with its north edge.
    EXPECT_EQ(lat, 90);
    double w, n, e, s;
    ASSERT_TRUE(host->MapView().GetBounds(&w, &n, &e, &s));
    EXPECT_NEAR(n, 90, 1e-6);
    EXPECT_LT(vlat, 90);
    Command(host, CMapLayer::kGlobe);
    EXPECT_EQ(host->Compass().GetItemState(CMapLayer::kGlobe, 0), 0);
}

// Quick start opens the gazetteer; the user closes it with Esc.
int g_gazetteersClosed = 0;
// A timer callback, since no statement of the test body can run while Start is in progress. It
// does nothing until the active window is a gazetteer dialog; a null window fails the cast too.
void CloseGazetteer(HWND, UINT, UINT_PTR, DWORD)
{
    CWnd* active = CWnd::FromHandlePermanent(::GetActiveWindow());
    if (!dynamic_cast<CGazetteerDialog*>(active))
        return;
    ++g_gazetteersClosed;
    headless::PressKey(VK_ESCAPE);
    headless::ReleaseKey(VK_ESCAPE);
}

TEST_F(MapHostTest, QuickStartMovesToTheSavedPositionOnlyWhenThereIsOne)
{
    CWnd closer;
    // The timer hangs on a window of its own, which stays when TearDown destroys the program's
    // frame between the two starts.
    ASSERT_TRUE(closer.CreateEx(0, nullptr, "closer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    ::SetTimer(closer.m_hWnd, 1, 50, &CloseGazetteer);
    folder.Write("orb.ini", Ini("[Settings]\nQuickStart=1\n"));
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    double lon, lat, extent;
    View(host, lon, lat, extent);
    const double freshExtent = extent;
    // Closes the first run while keeping the data folder, so the second start sees the same files
    // with new settings.
    TearDown();
    folder.Write("orb.ini",
        Ini("[Settings]\nQuickStart=1\n[Position]\nLongitude=3\nLatitude=2\nExtent=700\n"));
    host = Start();
    ASSERT_NE(host, nullptr);
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon, 3, 1e-6);
    EXPECT_NEAR(extent, 700, 1e-6);
    // The first run had another extent, so the 700 really came from the saved position.
    EXPECT_NE(freshExtent, 700);
    // The count stays at one over both starts: the gazetteer opened once, in the start without a
    // saved position.
    EXPECT_EQ(g_gazetteersClosed, 1);
    ::KillTimer(closer.m_hWnd, 1);
    closer.DestroyWindow();
}

TEST_F(MapHostTest, MissingPiecesLeaveTheProgramRunning)
{
    // No place symbols, no symbol font, an unreadable map: the panels still work.
    std::filesystem::remove(folder.Path() / "graphics/gazpins.bmp");
    folder.Write("map/world.map", std::string("not a map"));
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    // The data folder holds no symbol font, and that must not stop the start.
    EXPECT_FALSE(host->FontAdded());
    EXPECT_EQ(view.OnSymbolNotify(0, 10, 10, 1), 0);
    EXPECT_EQ(view.GetZoomLevelCount(), 0);
    // With no map loaded there are no levels to go to, so zoom, pan and legend commands must pass
    // harmlessly. The panels do not depend on the map, and the show box is open afterwards.
    for (UINT id : { CMapLayer::kZoomIn, CMapLayer::kZoomOut, CMapLayer::kPanFirst,
             CMapLayer::kLegend, CMapLayer::kShow, CMapLayer::kMenu })
        Command(host, id);
    Tick(1000);
    EXPECT_TRUE(host->ShowBox().IsWindowVisible());
    EXPECT_TRUE(::IsWindow(host->m_hWnd));
}

TEST_F(MapHostTest, TheFrameGivesTheCompassRectangleAndTheView)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CMainFrame* frame = g_app.GetMainFrame();
    RECT rect {};
    const UINT message = CMainFrame::ModuleMessage();
    // A wParam of 4 asks for the compass rectangle, which is written through the pointer in lParam
    // and answered with 1. It comes in the host's client coordinates, hence the conversion below.
    EXPECT_EQ(frame->SendMessage(message, 4, reinterpret_cast<LPARAM>(&rect)), 1);
    CRect compass;
    host->Compass().GetWindowRect(&compass);
    host->ScreenToClient(&compass);
    EXPECT_EQ(CRect(rect), compass);
    // Without a rectangle to fill the answer is 0.
    EXPECT_EQ(frame->SendMessage(message, 4, 0), 0);
    double lon = 0, lat = 0, extent = 0;
    // The frame passes positions on to the map view, so what is set through it can be read back
    // through it.
    ASSERT_TRUE(frame->SetPosition(5, 1, 3000));
    ASSERT_TRUE(frame->GetPosition(lon, lat, extent));
    EXPECT_NEAR(lon, 5, 1e-6);
    EXPECT_NEAR(extent, 3000, 1e-6);
}

} // namespace

// The bands do not pan at this level, so the press counts as an ordinary drag and the view takes
// the mouse capture. The bare CAtlasBox of AtlasBoxTest, by contrast, starts no drag at the whole
// world.
TEST_F(MapHostTest, ANorthBandPressAtTheWholeWorldLevelStartsADrag)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    ASSERT_TRUE(view.GoToLevel(0, 0, kWholeWorld) || view.GetZoomLevel() == kWholeWorld);
    shelltest::Pump();
    double lon0, lat0, extent0, lon, lat, extent;
    View(host, lon0, lat0, extent0);
    const POINT from = Screen(view, 300, 4), to = Screen(view, 200, 4);
    headless::MoveMouse(from.x, from.y);
    headless::PressButton(0);
    shelltest::Pump();
    EXPECT_FALSE(view.IsAutoPanning());
    EXPECT_EQ(::GetCapture(), view.m_hWnd);
    // No pump between move and release, so the drag is completed from the two messages together.
    headless::MoveMouse(to.x, to.y);
    headless::ReleaseButton(0);
    shelltest::Pump();
    // The map follows the mouse 100 pixels east.
    View(host, lon, lat, extent);
    // Pulling the map 100 pixels to the left brings the view 100 pixels east, turned into degrees
    // by the view's width in degrees over its width in pixels.
    EXPECT_NEAR(lon - lon0, 100 * ViewWidthDegrees(host) / view.Buffer().Width(), 1.0);
    EXPECT_EQ(extent, extent0);
}

// The last four characters decide, without regard to case. A longer ending such as .wave does not
// count and gets the extension after it, and an empty name becomes the extension alone.
TEST(PronunciationFile, TheWaveExtensionIsAddedOnlyWhenMissing)
{
    const struct {
        const char *name, *want;
    } cases[] = {
        { "HELLO", "HELLO.wav" },
        { "HELLO.WAV", "HELLO.WAV" },
        { "hello.Wav", "hello.Wav" },
        { "hello.wave", "hello.wave.wav" },
        { "", ".wav" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(multimedia::WithWaveExtension(c.name), c.want) << c.name;
}

namespace {

// Marker codes of the marker test map: place number x 100 + kinds.
constexpr DWORD kTextMarker = 108; // a text article
// Place 2 with kinds 12 = 8 + 4, text and picture. The database holds them as separate rows with
// codes 208 and 204.
constexpr DWORD kTextAndPicture = 212; // a pin menu of two
// Place 3 with kind 32; no row of the database has this code.
constexpr DWORD kPronunciation = 332;
// The code is below 100, so the place number is 0 and the whole code is the kind 8.
constexpr DWORD kNoPlaceText = 8; // place part 0
// Place 7 with the text kind, for which ContentDocument writes no row, so the lookup finds
// nothing.
constexpr DWORD kNoRow = 708;
// Place 9 with kind 1: a row that has a position but no article linked to it.
constexpr DWORD kPlaceOnly = 901; // a place row: the map moves
// Place 10 with kind 16, whose row in the database is of kind CP.
constexpr DWORD kProfile = 1016; // a country profile

// Writes the small database behind the markers and returns an empty string on success. On failure
// the space added to the error keeps the result from being empty even if the writer gave no
// message.
std::string ContentDocument(const std::string& path)
{
    using dbms::FieldList;
    dbms::CDocumentWriter writer;
    writer.DefineField(4, "PLACE_ID", dbms::schema::kFieldItems);
    writer.DefineField(2, "NAME", dbms::schema::kFieldWords);
    // The index in the list is the field's tag. All rows share longitude 2.5 in field 5 and
    // latitude 1.25 in field 6, a place no marker stands on, so a view found there was moved by a
    // row. Field 8 stays empty for a row without a kind.
    auto row = [&](const char* view, const char* code, const char* kind, const char* name) {
        FieldList fields(21);
        fields[0] = { "W0F0", view };
        fields[1] = { "0" };
        fields[2] = { name };
        fields[4] = { code };
        fields[5] = { "2.5" };
        fields[6] = { "1.25" };
        if (*kind)
            fields[8] = { kind };
        fields[10] = { std::string("The article of ") + name + "." };
        return writer.AddRecord(fields);
    };
    // A place has one row without a kind and a second with the material itself. The first is
    // listed in W0F0 and linked to the second, so both record numbers are kept.
    const int32_t island = row("W0TX", "108", "", "Kestrel Island");
    const int32_t islandText = row("W0TX", "108", "TX", "Kestrel Island");
    const int32_t bayText = row("W0TX", "208", "TX", "Kestrel Bay");
    const int32_t bay = row("W0TX", "208", "", "Kestrel Bay");
    const int32_t bayPicture = row("W0IM", "204", "", "Kestrel Bay");
    const int32_t bayImage = row("W0IM", "204", "IM", "Kestrel Bay");
    // The row for code 8 borrows the island's article through its link.
    const int32_t unnamed = row("W0TX", "8", "", "Nowhere");
    const int32_t place = row("W0F0", "901", "", "Kestrel Point");
    const int32_t profile = row("W0F0", "1016", "CP", "Kestrel Land");
    std::string error;
    // The chain stops at the first step that fails, with the reason in error. Write comes last, so
    // no file is written from an incomplete set of views and links.
    const bool ok = writer.AddView("W0F0", { island, bay, bayPicture, unnamed, place, profile })
        && writer.AddView("W0TX", { islandText, bayText }) && writer.AddView("W0IM", { bayImage })
        && writer.AddLink(island, "W0TX", islandText) && writer.AddLink(bay, "W0TX", bayText)
        && writer.AddLink(bayPicture, "W0IM", bayImage)
        && writer.AddLink(unnamed, "W0TX", islandText) && writer.Write(path, error);
    return ok ? std::string() : error + " ";
}

} // namespace

// The markers over the islands at the closest level, and a database behind them.
class MarkerTest : public MapHostTest {
protected:
    // Runs the base SetUp first, then overwrites its map and its unreadable database with working
    // ones.
    void SetUp() override
    {
        MapHostTest::SetUp();
        vmap::MapModel world = vmaptest::TwoIslands();
        world.classes.push_back({ "Map Pin Media", 2, vmap::ClassKind::Symbol, 2, true, true, 0, 0,
            0x000000ff, 0, 1, 0 });
        // The marker class was appended last, so its index is the size less one.
        const int pins = int(world.classes.size()) - 1;
        const struct {
            DWORD code;
            float lon, lat;
        } markers[] = { { kTextMarker, -1, 1 }, { kTextAndPicture, 1, 1 },
            { kPronunciation, 1, -1 }, { kNoPlaceText, -1, -1 }, { kNoRow, 0, 1.2f },
            { kPlaceOnly, 0, -1.2f }, { kProfile, -1.5f, 0 } };
        // The markers go into all levels, within 1.5 degrees of (0, 0), where they are inside the
        // closest view.
        for (vmap::MapLevel& level : world.levels)
            for (const auto& m : markers)
                level.points.push_back({ uint32_t(pins), m.code, m.lon, m.lat, "", 2 });
        ASSERT_TRUE(vmap::CMapWriter::WriteFile(world, (folder.Path() / "map/world.map").string()));
        // The comparison with an empty string prints the writer's message when it fails.
        ASSERT_EQ(ContentDocument((folder.Path() / "gazette/content.db").string()), "");
        // Seven rows of 19 pixels, normal and pressed side by side.
        folder.Write("graphics/pinmenu.bmp",
            MakeBmp(238, 7 * 19 + 3, [](int, int y) { return uint8_t(40 + y / 19); }));
        Skin("mmtext.bmp", 360, 130);
        Skin("mmpict.bmp", 360, 200);
    }

    // The view at the closest level over the markers, and a marker's middle on the screen.
    CWinGAtlasBox& Closest(CMapLayer* host)
    {
        // Either call may answer FALSE when the view is already there, so the position is read
        // back and checked instead. The 1s it starts from cannot pass for the zeros wanted.
        CWinGAtlasBox& view = host->MapView();
        view.GoToLevel(0, 0, 0);
        view.SetPosition(0, 0, view.GetZoomLevelExtent(0));
        shelltest::Pump();
        double lon = 1, lat = 1, extent = 0;
        EXPECT_TRUE(view.GetPosition(&lon, &lat, &extent));
        EXPECT_NEAR(lon, 0, 1e-9);
        EXPECT_NEAR(lat, 0, 1e-9);
        return view;
    }
    // In the view's client coordinates, and valid for the present view only, so it has to be asked
    // again after a move.
    static CPoint Middle(CWinGAtlasBox& view, DWORD code)
    {
        RECT r {};
        EXPECT_TRUE(view.GetObjectRect(code, &r)) << code;
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Press and release are both queued before the pump, so the view sees a click without movement
    // between them.
    void Click(CWinGAtlasBox& view, CPoint at)
    {
        const POINT p = Screen(view, at.x, at.y);
        headless::MoveMouse(p.x, p.y);
        headless::PressButton(0);
        headless::ReleaseButton(0);
        shelltest::Pump();
    }
};

// A single text or profile kind opens its floater, several kinds open the pin menu, and a plain
// place row just moves the map. A code without a row does nothing.
TEST_F(MarkerTest, AClickOpensWhatTheMarkersKindsSay)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = Closest(host);
    const CRuntimeClass* text = RUNTIME_CLASS(CMMFloatText);
    const struct {
        DWORD code;
        const CRuntimeClass* floater; // null: none opens
        int pinEntries;
        bool moves;
    } cases[] = {
        { kTextMarker, text, 0, true }, // the article's place is where the map goes
        { kTextAndPicture, nullptr, 2, false }, { kPronunciation, nullptr, 0, false },
        { kNoPlaceText, text, 0, true }, { kNoRow, nullptr, 0, false },
        { kPlaceOnly, nullptr, 0, true },
        { kProfile, RUNTIME_CLASS(CMMFloatProfile), 0, true }, // on the profile's place
    };
    for (const auto& c : cases) {
        // Takes away what the previous case opened and returns to the middle, since that case may
        // have moved the map. The marker's pixel is asked for after that.
        view.CloseMediaFloater();
        view.ClosePinMenu();
        Closest(host);
        const CPoint at = Middle(view, c.code);
        double lon0, lat0, extent0, lon, lat, extent;
        View(host, lon0, lat0, extent0);
        Click(view, at);
        CMMFloater* floater = view.MediaFloater();
        EXPECT_EQ(floater ? floater->GetRuntimeClass() : nullptr, c.floater) << c.code;
        if (c.floater && floater) {
            EXPECT_TRUE(floater->IsWindowVisible());
            EXPECT_EQ(floater->GetParent(), &view);
        }
        // The menu is asked for its count only while its window exists.
        EXPECT_EQ(map::Exists(view.PinMenu()) ? view.PinMenu().GetItemCount() : 0, c.pinEntries)
            << c.code;
        View(host, lon, lat, extent);
        // The view is centred on the rows' shared place exactly when a row moved it.
        EXPECT_EQ(std::fabs(lon - 2.5) < 1e-6 && std::fabs(lat - 1.25) < 1e-6, c.moves)
            << c.code << " " << lon << "," << lat;
    }
}

TEST_F(MarkerTest, ThePinMenuOpensAtTheClickAndItsEntriesOpenTheirKind)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = Closest(host);
    const CPoint at = Middle(view, kTextAndPicture);
    Click(view, at);
    CPictureMenu& pin = view.PinMenu();
    ASSERT_TRUE(map::Exists(pin));
    ASSERT_TRUE(pin.IsWindowVisible());
    // Entries are listed in the order of their identifiers, text first and then picture, for the
    // kinds 8 and 4 of this marker.
    EXPECT_EQ(pin.GetItemID(0), CWinGAtlasBox::kPinText);
    EXPECT_EQ(pin.GetItemID(1), CWinGAtlasBox::kPinText + 1);
    // Its bottom-left corner at the click.
    CRect rect;
    pin.GetWindowRect(&rect);
    view.ScreenToClient(&rect);
    EXPECT_EQ(rect.left, at.x);
    EXPECT_EQ(rect.bottom, at.y);
    EXPECT_EQ(rect.Height(), 2 * CWinGAtlasBox::kPinRowHeight + 3);
    // The text entry takes the menu away and opens the place's article.
    RECT text {};
    ASSERT_TRUE(pin.GetItemRect(0, CPictureMenu::kByPosition, &text));
    // The item's rectangle is relative to the menu, so the menu's corner is added to reach the
    // view's coordinates that Click expects.
    Click(view,
        CPoint(rect.left + (text.left + text.right) / 2, rect.top + (text.top + text.bottom) / 2));
    EXPECT_FALSE(map::Exists(pin));
    ASSERT_NE(view.MediaFloater(), nullptr);
    EXPECT_TRUE(view.MediaFloater()->IsKindOf(RUNTIME_CLASS(CMMFloatText)));
    // A press anywhere else takes a shown menu away; the close command the floater.
    view.ShowPinMenu(at.x, at.y, 12);
    ASSERT_TRUE(map::Exists(pin));
    Click(view, CPoint(20, 30));
    EXPECT_FALSE(map::Exists(pin));
    Command(host, CMapLayer::kCloseMediaFloater);
    EXPECT_EQ(view.MediaFloater(), nullptr);
}

TEST_F(MarkerTest, ThePinMenuStaysInsideTheViewNearItsEdges)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = Closest(host);
    const int w = view.Buffer().Width(), h = view.Buffer().Height();
    // The picture holds the normal and pressed faces side by side, so the window is half as wide.
    // The kinds 8, 4 and 1 make three rows.
    const int menuW = CWinGAtlasBox::kPinMenuWidth / 2,
              menuH = 3 * CWinGAtlasBox::kPinRowHeight + 3;
    const struct {
        int x, y;
        int left, top;
    } cases[] = {
        { 100, 200, 100, 200 - menuH }, // up and to the right of the point
        { w - 50, 200, w - 50 - menuW, 200 - menuH }, // near the right edge: to the left
        { 100, 20, 100, 20 }, // near the top: below
        { w - 50, 20, w - 50 - menuW, 20 }, // the top right corner: both
        { 100, h - 5, 100, h - 5 - menuH }, // the bottom: above as ever
    };
    // The menu opens above and to the right of the point unless it would leave the view. With rows
    // of 19 it is 3 * 19 + 3 = 60 high, so from y = 20 it would begin at -40 and is put below the
    // point.
    for (const auto& c : cases) {
        view.ClosePinMenu();
        view.ShowPinMenu(c.x, c.y, 8 | 4 | 1);
        ASSERT_TRUE(map::Exists(view.PinMenu()));
        CRect rect;
        view.PinMenu().GetWindowRect(&rect);
        view.ScreenToClient(&rect);
        EXPECT_EQ(rect.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(rect.top, c.top) << c.x << "," << c.y;
        EXPECT_EQ(rect.Width(), menuW);
        EXPECT_EQ(rect.Height(), menuH);
    }
}

TEST_F(MarkerTest, ANewRequestClosesTheOpenFloaterFirst)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = Closest(host);
    view.ShowPlaceMedia(kTextMarker);
    shelltest::Pump();
    ASSERT_NE(view.MediaFloater(), nullptr);
    // The handle is kept because the floater itself is gone after the next request; IsWindow then
    // tells whether its window was destroyed and not just hidden.
    const HWND first = view.MediaFloater()->m_hWnd;
    view.ShowPlaceMedia(kNoPlaceText);
    shelltest::Pump();
    ASSERT_NE(view.MediaFloater(), nullptr);
    EXPECT_FALSE(::IsWindow(first));
    // A place row closes it and opens nothing in its stead.
    const HWND second = view.MediaFloater()->m_hWnd;
    view.ShowPlaceMedia(kPlaceOnly);
    shelltest::Pump();
    EXPECT_EQ(view.MediaFloater(), nullptr);
    EXPECT_FALSE(::IsWindow(second));
}

TEST_F(MarkerTest, CursorsTellAPronunciationFromOtherMaterial)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = Closest(host);
    const HINSTANCE resources = AfxGetResourceHandle();
    auto cursor = [&](UINT id) { return ::LoadCursor(resources, MAKEINTRESOURCE(id)); };
    const struct {
        DWORD code;
        HCURSOR want;
    } cases[] = {
        { kTextMarker, cursor(104) }, { kTextAndPicture, cursor(104) },
        { kPronunciation, cursor(162) },
        { kNoPlaceText, ::LoadCursor(nullptr, IDC_ARROW) }, // place part 0: no marker cursor
    };
    // Each marker is approached from the open sea, so a cursor left by the previous marker cannot
    // satisfy the check.
    for (const auto& c : cases) {
        const POINT sea = Screen(view, 20, 30);
        headless::MoveMouse(sea.x, sea.y);
        shelltest::Pump();
        const CPoint at = Middle(view, c.code);
        const POINT p = Screen(view, at.x, at.y);
        headless::MoveMouse(p.x, p.y);
        shelltest::Pump();
        EXPECT_EQ(::GetCursor(), c.want) << c.code;
    }
}

TEST_F(MarkerTest, TooltipsNameTheMarkersKindsAndTheBandsWay)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = Closest(host);
    const struct {
        CPoint at;
        const char* want = nullptr; // null: no tool
    } cases[] = {
        { Middle(view, kTextMarker), "Text" },
        { Middle(view, kTextAndPicture), "Multimedia" },
        { Middle(view, kPronunciation), "Pronounciation" },
        { Middle(view, kNoPlaceText), nullptr }, // place part 0
        { CPoint(view.Buffer().Width() / 2, 4), "North" },
        { CPoint(20, 30), nullptr },
    };
    for (const auto& c : cases) {
        TOOLINFO ti {};
        // Answers -1 where there is no tool; otherwise ti receives the window, the rectangle and
        // the identifier that the text request needs.
        const INT_PTR id = view.OnToolHitTest(c.at, &ti);
        if (!c.want) {
            EXPECT_EQ(id, -1) << c.at.x << "," << c.at.y;
            continue;
        }
        ASSERT_NE(id, -1) << c.want;
        EXPECT_EQ(ti.hwnd, view.m_hWnd);
        EXPECT_TRUE(::PtInRect(&ti.rect, c.at)) << c.want;
        // Asks for the text as a tooltip control would, with the identifier from the hit test. A
        // marker with more than one kind is named Multimedia, and a band by its direction.
        TOOLTIPTEXT request {};
        request.hdr.hwndFrom = view.m_hWnd;
        request.hdr.idFrom = ti.uId;
        request.hdr.code = TTN_NEEDTEXT;
        view.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
        EXPECT_STREQ(request.lpszText, c.want);
    }
}

namespace {

// The text of a PDF file as the poppler tools read it, or "" when they cannot.
std::string PdfText(const std::filesystem::path& pdf)
{
    const std::filesystem::path text = pdf.string() + ".txt";
    // The quotes keep a path with spaces together as one argument for the shell.
    const std::string command = "pdftotext -q '" + pdf.string() + "' '" + text.string() + "'";
    // A missing tool or an unreadable PDF gives a non-zero result and so an empty text, which
    // fails the searches for wanted words.
    if (std::system(command.c_str()) != 0)
        return "";
    std::ifstream in(text);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(text);
    return all;
}

} // namespace

TEST_F(MarkerTest, PrintingGivesTheOpenArticleElseTheMapWithItsNotice)
{
    // Printing needs a default printer in the system profile, which the test writes. Without a
    // settings folder of its own it would change the user's.
    ASSERT_NE(std::getenv("XDG_CONFIG_HOME"), nullptr) << "the test's own settings folder";
    const std::filesystem::path pdf = folder.Path() / "printed.pdf";
    ASSERT_TRUE(::WriteProfileString("windows", "device", ("Atlas,PDF," + pdf.string()).c_str()));
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = Closest(host);
    // Opens the article, which takes precedence over the map when printing.
    Click(view, Middle(view, kTextMarker));
    ASSERT_NE(view.MediaFloater(), nullptr);
    Command(host, CMapLayer::kPrint);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::string text = PdfText(pdf);
    EXPECT_NE(text.find("The article of Kestrel Island."), std::string::npos) << text;
    // Removed so that the next existence check speaks for the next print alone.
    std::filesystem::remove(pdf);
    // With the floater closed the map is printed, signed with the notice.
    Command(host, CMapLayer::kCloseMediaFloater);
    ASSERT_EQ(view.MediaFloater(), nullptr);
    Command(host, CMapLayer::kPrint);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    text = PdfText(pdf);
    EXPECT_NE(text.find("Printed from The KESTREL Interactive World Atlas"), std::string::npos)
        << text;
    // The article's text must be absent, which tells the map's page from another print of the
    // article.
    EXPECT_EQ(text.find("Kestrel Island"), std::string::npos);
    // No default printer: nothing is printed.
    std::filesystem::remove(pdf);
    // An empty device entry means no default printer. The PDF was removed just before, so a file
    // found here could only be a new print.
    ASSERT_TRUE(::WriteProfileString("windows", "device", ""));
    Command(host, CMapLayer::kPrint);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}
