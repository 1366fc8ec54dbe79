// The map host and its map view, started as the program starts them: the application object
// reads a small installed data set (a two-island map, skin pictures drawn here) and makes the
// frame, which makes the host with its view and panels. Time is the headless clock.

#include "../app/ShellTestSupport.h"
#include "../vmap/TestMaps.h"
#include "app/AppAccess.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "engines/Mci.h"
#include "framework/Afx.h"
#include "gazetteer/CGazetteerDialog.h"
#include "map/CMapLayer.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

CAtlasApp g_app;

using shelltest::MakeBmp;
namespace headless = platform::headless;

constexpr int kWholeWorld = 2; // the test map's levels: 500, 5000 and 40000 km

std::string Ini(const std::string& extra)
{
    return "[PathNames]\nGraphicPath=graphics\\\nGazettePath=gazette\\\nGazetteName=content.db\n"
           "MapDataPath=map\\\nMapDataName=world.map\n"
        + extra;
}

class MapHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL); }
    static void TearDownTestSuite() { g_app.ExitInstance(); }

    void SetUp() override
    {
        folder.Write("orb.ini", Ini(""));
        folder.Write("gazette/content.db", std::string("not a database"));
        std::filesystem::create_directories(folder.Path() / "map");
        // Two islands with a class of multimedia markers.
        vmap::MapModel world = vmaptest::TwoIslands();
        world.classes.push_back({ "Map Pin Media", 2, vmap::ClassKind::Symbol, 2, true, true, 0, 0,
            0x000000ff, 0, 1, 0 });
        ASSERT_TRUE(vmap::CMapWriter::WriteFile(world, (folder.Path() / "map/world.map").string()));
        // A title of palette index 200 and no playable sound.
        folder.Write("graphics/title.bmp", MakeBmp(8, 8, [](int, int) { return 200; }));
        folder.Write("graphics/title.wav", std::string("RIFF but not a sound"));
        // Panels: one face per state, side by side unless the style stacks them.
        Skin("compass.bmp", 360, 120);
        Skin("showbox.bmp", 357, 95);
        Skin("helpbox.bmp", 238, 76);
        Skin("menubar.bmp", 367, 82);
        Skin("optnmenu.bmp", 198, 187);
        for (const char* face : { "locator.bmp", "longlat.bmp", "legend.bmp", "scale.bmp" })
            Skin(face, 256, 120);
        // Symbol 1 is a square of index 9 with a transparent (index 0) border.
        folder.Write("graphics/gazpins.bmp", MakeBmp(7 * 16, 16, [](int x, int y) {
            const int cx = x % 16;
            return uint8_t(x / 16 == 1 && cx >= 4 && cx < 12 && y >= 4 && y < 12 ? 9 : 0);
        }));
    }

    void TearDown() override
    {
        CWnd* frame = g_app.m_pMainWnd;
        g_app.m_pMainWnd = nullptr;
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        shelltest::Pump();
        for (int key : { VK_SHIFT, VK_CONTROL })
            headless::ReleaseKey(key);
    }

    void Skin(const char* name, int w, int h)
    {
        folder.Write(std::string("graphics/") + name,
            MakeBmp(w, h, [](int x, int) { return uint8_t(30 + x % 7); }));
    }

    // Starts the program; the title is waited out unless asked not to.
    CMapLayer* Start(bool dismissTitle = true)
    {
        if (!g_app.InitInstance())
            return nullptr;
        shelltest::Pump();
        CMainFrame* frame = g_app.GetMainFrame();
        if (!frame)
            return nullptr;
        CMapLayer* host = &frame->MapHost();
        if (dismissTitle && host->MapView().IsTitleShown()) {
            headless::AdvanceClock(CWinGAtlasBox::kTitleMilliseconds);
            shelltest::Pump();
        }
        return host;
    }

    static void View(CMapLayer* host, double& lon, double& lat, double& extent)
    {
        ASSERT_TRUE(host->MapView().GetPosition(&lon, &lat, &extent));
    }
    static double ViewWidthDegrees(CMapLayer* host)
    {
        double w = 0, n = 0, e = 0, s = 0;
        host->MapView().GetBounds(&w, &n, &e, &s);
        return e - w;
    }
    static POINT Screen(CWnd& window, int x, int y)
    {
        POINT p { x, y };
        window.ClientToScreen(&p);
        return p;
    }
    static void Command(CMapLayer* host, UINT id)
    {
        host->SendMessage(WM_COMMAND, id, 0);
        shelltest::Pump();
    }
    static void Tick(DWORD ms)
    {
        headless::AdvanceClock(ms);
        shelltest::Pump();
    }

    shelltest::CScratchFolder folder { "maphost" };
};

TEST_F(MapHostTest, TheTitleStaysFiveSecondsWithoutASoundThenTheMapIsPainted)
{
    CMapLayer* host = Start(false);
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    ASSERT_TRUE(view.IsTitleShown());
    const POINT middle = Screen(view, 300, 200);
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

TEST_F(MapHostTest, BandCursorsShowWhereThePanCanGo)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    const HINSTANCE resources = AfxGetResourceHandle();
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
        { kWholeWorld, w / 2, 4, arrow }, // no pan at the whole world: left as it was
        { kWholeWorld, w - 4, h / 2, arrow },
    };
    for (const Case& c : cases) {
        view.GoToLevel(0, 0, c.level);
        shelltest::Pump();
        const POINT middle = Screen(view, w / 2, h / 2), p = Screen(view, c.x, c.y);
        headless::MoveMouse(middle.x, middle.y);
        shelltest::Pump();
        headless::MoveMouse(p.x, p.y);
        shelltest::Pump();
        EXPECT_EQ(::GetCursor(), c.want) << c.level << " " << c.x << "," << c.y;
    }
}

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
    Tick(CWinGAtlasBox::kPanMilliseconds);
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon - lon0, 1.5 * width, 1e-6);
}

TEST_F(MapHostTest, ANorthBandPressAtTheWholeWorldLevelDoesNotPan)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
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
    ASSERT_TRUE(view.SetPosition(lon, lat + 80 - n, extent));
    shelltest::Pump();
    ASSERT_TRUE(view.GetBounds(&w, &n, &e, &s));
    ASSERT_NEAR(n, 80, 1e-6);
    const double centre0 = (n + s) / 2;
    view.Pan(CWinGAtlasBox::kNorth, CWinGAtlasBox::kWholeView);
    shelltest::Pump();
    ASSERT_TRUE(view.GetBounds(&w, &n, &e, &s));
    EXPECT_LE((n + s) / 2 - centre0, 10 + 1e-6);
    EXPECT_GT((n + s) / 2 - centre0, 0);
    EXPECT_NEAR(n, 90, 1e-6);
}

TEST_F(MapHostTest, PanStepsFollowTheModifierKeys)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    struct Case {
        int key;
        double fraction;
    } cases[] = { { 0, 0.5 }, { VK_SHIFT, 1.0 }, { VK_CONTROL, 0.25 } };
    for (const Case& c : cases) {
        host->MapView().SetPosition(0, 0, 5000);
        shelltest::Pump();
        double lon0, lat0, extent0, lon, lat, extent;
        View(host, lon0, lat0, extent0);
        const double width = ViewWidthDegrees(host);
        if (c.key)
            headless::PressKey(c.key);
        shelltest::Pump();
        Command(host, CMapLayer::kPanFirst + CWinGAtlasBox::kWest);
        if (c.key)
            headless::ReleaseKey(c.key);
        shelltest::Pump();
        View(host, lon, lat, extent);
        EXPECT_NEAR(lon0 - lon, width * c.fraction, 1e-6) << c.key;
        EXPECT_EQ(extent, extent0);
    }
}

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
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(120)), MAKELPARAM(p.x, p.y));
    shelltest::Pump();
    EXPECT_EQ(view.GetZoomLevel(), 0);
    ASSERT_TRUE(view.PointToLonLat(450, 120, &lon, &lat));
    EXPECT_NEAR(lon, lonAt, 0.1);
    EXPECT_NEAR(lat, latAt, 0.1);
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
    EXPECT_EQ(::GetFocus(), view.m_hWnd);
    double lon0, lat0, extent0, lon, lat, extent;
    View(host, lon0, lat0, extent0);
    const double width = ViewWidthDegrees(host);
    headless::PressKey(VK_RIGHT);
    headless::ReleaseKey(VK_RIGHT);
    shelltest::Pump();
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon - lon0, width / 2, 1e-6);
    headless::TypeText("-");
    shelltest::Pump();
    EXPECT_EQ(view.GetZoomLevel(), kWholeWorld);
    headless::TypeText("+");
    shelltest::Pump();
    EXPECT_EQ(view.GetZoomLevel(), 1);
}

TEST_F(MapHostTest, MenuTwiceQuicklyCompletesTheSlide)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CDropMenu& bar = host->MenuBar();
    CRect face, r;
    ASSERT_TRUE(bar.GetFaceRect(&face));
    ASSERT_EQ(face.Width(), 367);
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
    EXPECT_EQ(r.right, compass.left);
    // Sliding back in takes steps of 10 and ends at nothing.
    Command(host, CMapLayer::kMenu);
    for (int i = 0; i < 36; ++i)
        Tick(CMapLayer::kSlideMilliseconds);
    EXPECT_TRUE(host->IsSliding());
    EXPECT_EQ(barWidth(), 7);
    Tick(CMapLayer::kSlideMilliseconds);
    EXPECT_FALSE(host->IsSliding());
    EXPECT_EQ(barWidth(), 0);
}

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
    host->ShowBox().GetWindowRect(&box);
    EXPECT_EQ(box.bottom, compass.top);
    EXPECT_EQ(box.left, compass.left);
    CRect client;
    host->GetClientRect(&client);
    host->ClientToScreen(&client);
    EXPECT_EQ(client.right - compass.right, CMapLayer::kCompassMargin);
    EXPECT_EQ(client.bottom - compass.bottom, CMapLayer::kCompassMargin);
}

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
        EXPECT_EQ(host->ShowBox().GetItemState(c.command, 0) & CPictureMenu::kChecked,
            int(CPictureMenu::kChecked));
    }
    EXPECT_EQ(view.LegendFloater().GetMapWindow(), &view);
    for (const Case& c : cases) {
        Command(host, c.command);
        EXPECT_EQ(c.floater->m_hWnd, nullptr) << c.command;
        EXPECT_EQ(host->ShowBox().GetItemState(c.command, 0) & CPictureMenu::kChecked, 0);
    }
}

TEST_F(MapHostTest, TheBusySignShowsWhileTheMapIsDrawn)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    host->MapView().OnDrawNotify(0, 0, 0, 0, 0);
    EXPECT_EQ(host->Compass().GetItemState(CMapLayer::kHelp, 0), int(CPictureMenu::kChecked));
    host->MapView().OnDrawNotify(5, 0, 0, 10, 10);
    EXPECT_EQ(host->Compass().GetItemState(CMapLayer::kHelp, 0), 0);
}

TEST_F(MapHostTest, PlaceSymbolsAreCopiedClippedAndTransparent)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
    const CDib& buffer = view.Buffer();
    ASSERT_TRUE(buffer.IsValid());
    const int w = buffer.Width(), h = buffer.Height();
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
    EXPECT_EQ(buffer.PixelAt(100, 100), 9);
    EXPECT_EQ(buffer.PixelAt(96, 96), under); // the transparent border left the map
    EXPECT_EQ(buffer.PixelAt(w - 4, h - 4), 9);
}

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
        EXPECT_EQ(app::GetMapBuffer().GetBits(), view.Buffer().GetBits());
    }
}

TEST_F(MapHostTest, MultimediaSwitchesTheMarkerClassesAlone)
{
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CWinGAtlasBox& view = host->MapView();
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
    folder.Write("orb.ini", Ini("[ZoomLevel]\nLevel-1=1\n"));
    // 24 globe frames of 20 x 20 in 4 rows of 6.
    folder.Write("graphics/globe18.bmp", MakeBmp(120, 80, [](int, int) { return 50; }));
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->MapView().GoToLevel(40, 30, kWholeWorld)
        || host->MapView().GetZoomLevel() == kWholeWorld);
    shelltest::Pump();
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
    ASSERT_TRUE(closer.CreateEx(0, nullptr, "closer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    ::SetTimer(closer.m_hWnd, 1, 50, &CloseGazetteer);
    folder.Write("orb.ini", Ini("[Settings]\nQuickStart=1\n"));
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    double lon, lat, extent;
    View(host, lon, lat, extent);
    const double freshExtent = extent;
    TearDown();
    folder.Write("orb.ini",
        Ini("[Settings]\nQuickStart=1\n[Position]\nLongitude=3\nLatitude=2\nExtent=700\n"));
    host = Start();
    ASSERT_NE(host, nullptr);
    View(host, lon, lat, extent);
    EXPECT_NEAR(lon, 3, 1e-6);
    EXPECT_NEAR(extent, 700, 1e-6);
    EXPECT_NE(freshExtent, 700);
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
    EXPECT_FALSE(host->FontAdded());
    EXPECT_EQ(view.OnSymbolNotify(0, 10, 10, 1), 0);
    EXPECT_EQ(view.GetZoomLevelCount(), 0);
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
    EXPECT_EQ(frame->SendMessage(message, 4, reinterpret_cast<LPARAM>(&rect)), 1);
    CRect compass;
    host->Compass().GetWindowRect(&compass);
    host->ScreenToClient(&compass);
    EXPECT_EQ(CRect(rect), compass);
    EXPECT_EQ(frame->SendMessage(message, 4, 0), 0);
    double lon = 0, lat = 0, extent = 0;
    ASSERT_TRUE(frame->SetPosition(5, 1, 3000));
    ASSERT_TRUE(frame->GetPosition(lon, lat, extent));
    EXPECT_NEAR(lon, 5, 1e-6);
    EXPECT_NEAR(extent, 3000, 1e-6);
}

} // namespace
