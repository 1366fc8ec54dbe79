/*
 * Drives a map control through its public calls and through mouse messages, then compares the
 * position, bounds, colours and printed files it reports. The fixture writes a two-island map to a
 * temporary file and puts a 640 by 480 control showing it inside a plain parent window. Drawing
 * goes on in the message queue after a call returns, so tests pump the queue before they read
 * results, or hold the pump back to catch a drawing half done. A subclass of the control records
 * the drawing notifications so that drawings can be counted.
 */
#include "../vmap/TestMaps.h"
#include "framework/CHandleMap.h"
#include "map/CAtlasBox.h"
#include "platform/WinBase.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Records the engine's notifications as the map view would see them.
class CRecordingBox : public CAtlasBox {
public:
    // Codes in the order they arrive; a test clears the list once earlier drawing is pumped out,
    // so that it counts its own drawings alone.
    std::vector<int> codes;
    void OnDrawNotify(int code, int, int, int, int) override { codes.push_back(code); }
};

class AtlasBoxTest : public ::testing::Test {
protected:
    // The order matters: the map file must exist before OpenMap, and the parent window before the
    // child box. The last Pump completes the first drawing, so a test starts with an idle control.
    void SetUp() override
    {
        m_path = std::filesystem::temp_directory_path() / "atlasbox-test.map";
        ASSERT_TRUE(vmap::CMapWriter::WriteFile(vmaptest::TwoIslands(), m_path.string()));
        WNDCLASS wc {};
        wc.lpfnWndProc = ::DefWindowProc;
        // The result of registering is not checked, because under Win32 rules a second
        // registration of the same name fails while the first stays usable, as happens when
        // several tests share a process.
        wc.lpszClassName = "AtlasBoxTestParent";
        RegisterClass(&wc);
        // A bare popup has no border or caption, so its client area is the full 640 by 480 that
        // the box fills.
        m_parent = CreateWindowEx(0, "AtlasBoxTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 640,
            480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_parent);
        // Attach lends the raw handle to a wrapper because Create wants a CWnd as parent; TearDown
        // takes the handle back.
        m_parentWnd.Attach(m_parent);
        ASSERT_TRUE(m_box.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN
                | CAtlasBox::kStyleZoomByDoubleClick | CAtlasBox::kStyleDragToPan,
            CRect(0, 0, 640, 480), &m_parentWnd, 0));
        m_box.OpenMap(m_path.string().c_str());
        m_box.SetBackground(0x02E5B272);
        Pump();
    }

    void TearDown() override
    {
        // The child goes first, while its parent still exists.
        m_box.DestroyWindow();
        // Detached before the raw handle is destroyed, so the wrapper's destructor finds no window
        // left to destroy.
        m_parentWnd.Detach();
        ::DestroyWindow(m_parent);
        std::filesystem::remove(m_path);
        framework::DeleteTemporaryWrappers();
    }

    void Pump() { platform::headless::PumpMessages(); }
    // Sends straight to the box in client coordinates, then pumps, so a view change set off by the
    // message is fully drawn on return. A test that needs the drawing still in progress calls
    // SendMessage itself.
    void Send(UINT message, int x, int y, WPARAM flags = 0)
    {
        m_box.SendMessage(message, flags, MAKELPARAM(WORD(x), WORD(y)));
        Pump();
    }
    // A failed ASSERT here leaves this helper and not the calling test, which goes on with the
    // values it put in beforehand.
    void Position(double& lon, double& lat, double& extent) const
    {
        ASSERT_TRUE(m_box.GetPosition(&lon, &lat, &extent));
    }
    // Where a place lies in the window now, to a fraction of a pixel.
    void PixelOf(double lon, double lat, double& x, double& y) const
    {
        // Linear between the view's edges: with west -20 and east 20, longitude 10 lies at 30 / 40
        // * 640 = 480. Rows count downwards, so latitude is measured from the north edge. The
        // longitude must be in the same turn of 360 degrees as the bounds.
        double west = 0, north = 0, east = 0, south = 0;
        m_box.GetBounds(&west, &north, &east, &south);
        x = (lon - west) / (east - west) * 640;
        y = (north - lat) / (north - south) * 480;
    }

    std::filesystem::path m_path;
    HWND m_parent = nullptr;
    CWnd m_parentWnd;
    CRecordingBox m_box;
};

// Values already within -180 to 180 stay, so both 180 and -180 survive unchanged. Values outside
// agree with (lon + 180) mod 360 - 180: 540 gives 720 mod 360 - 180 = -180, and 725 gives 185 -
// 180 = 5. Latitudes stop at the poles and do not fold over them.
TEST(AtlasBoxNormalise, WrapsLongitudesAndClampsLatitudes)
{
    struct Case {
        double lon, lat, wantLon, wantLat;
    } cases[] = {
        { 190, 0, -170, 0 },
        { -190, 0, 170, 0 },
        { 180, 0, 180, 0 },
        { -180, 0, -180, 0 },
        { 200, 0, -160, 0 },
        { 540, 0, -180, 0 },
        { 725, 0, 5, 0 },
        { 0, 95, 0, 90 },
        { 0, -100, 0, -90 },
        { 12.5, 45, 12.5, 45 },
    };
    for (const Case& c : cases) {
        double lon = c.lon, lat = c.lat;
        CAtlasBox::NormaliseLonLat(&lon, &lat);
        EXPECT_DOUBLE_EQ(lon, c.wantLon) << c.lon;
        EXPECT_DOUBLE_EQ(lat, c.wantLat) << c.lat;
    }
    double lon = 370;
    CAtlasBox::NormaliseLonLat(&lon, nullptr); // either may be absent
    EXPECT_DOUBLE_EQ(lon, 10);
}

TEST_F(AtlasBoxTest, SetPositionNormalisesAndKeepsTheViewOffThePole)
{
    ASSERT_TRUE(m_box.SetPosition(190, 95, 5000));
    double lon = 0, lat = 0, extent = 0;
    Position(lon, lat, extent);
    EXPECT_DOUBLE_EQ(lon, -170);
    // Latitude 95 is first cut to 90, but a centre on the pole would show half a view beyond it,
    // so the centre moves south until the north edge rests on 90.
    EXPECT_LT(lat, 90);
    double west = 0, north = 0, east = 0, south = 0;
    ASSERT_TRUE(m_box.GetBounds(&west, &north, &east, &south));
    EXPECT_NEAR(north, 90, 1e-9);
    // and the same at the south pole
    ASSERT_TRUE(m_box.SetPosition(0, -89, 500));
    // The centre asked for is a degree from the pole and half the view is taller than that, so the
    // view is pushed north until its south edge is at -90.
    ASSERT_TRUE(m_box.GetBounds(&west, &north, &east, &south));
    EXPECT_NEAR(south, -90, 1e-9);
}

// With the view at (10, 10, 5000), half a degree and 10 units of extent still count as the same
// view, and SetPosition answers FALSE. At 0.6 degrees it moves. An extent of 0 is refused even
// though the longitude alone would have moved the view.
TEST_F(AtlasBoxTest, AViewWithinTheToleranceIsNotSetAgain)
{
    ASSERT_TRUE(m_box.SetPosition(10, 10, 5000));
    Pump();
    // Cleared after the pump, so the drawing of the starting position is not counted below.
    m_box.codes.clear();
    struct Case {
        double lon, lat, extent;
        bool moves;
    } cases[] = {
        { 10, 10, 5000, false },
        { 10.5, 9.5, 5010, false },
        { 10.6, 10, 5000, true },
        { 10.6, 10, 5011, true },
        { 10.6, 10, 0, false },
    };
    for (const Case& c : cases) {
        double lon = 0, lat = 0, extent = 0;
        Position(lon, lat, extent);
        EXPECT_EQ(m_box.SetPosition(c.lon, c.lat, c.extent), BOOL(c.moves))
            << c.lon << " " << c.extent;
        Pump();
        if (c.moves) {
            ASSERT_TRUE(m_box.SetPosition(10, 10, 5000)); // back for the next case
        }
        Pump();
    }
    // refused requests started no drawing
    EXPECT_EQ(std::count(m_box.codes.begin(), m_box.codes.end(), 0), 4);
}

// Levels count from the closest outwards: 0 is 501, 1 is 5001 and 2 is 40001, so -1 and 3 fall
// just outside the list.
TEST_F(AtlasBoxTest, LevelsAndPointsOfTheMap)
{
    EXPECT_EQ(m_box.GetZoomLevelCount(), 3);
    EXPECT_EQ(m_box.GetZoomLevelExtent(1), 5001.0);
    EXPECT_FALSE(m_box.GoToLevel(0, 0, -1));
    EXPECT_FALSE(m_box.GoToLevel(0, 0, 3));
    ASSERT_TRUE(m_box.GoToLevel(5, 5, 1));
    EXPECT_EQ(m_box.GetZoomLevel(), 1);
    // 200 and -160 are the same meridian, so both must give the same pixel.
    CPoint a = m_box.LonLatToPoint(200, 3), b = m_box.LonLatToPoint(-160, 3);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    double lon = 0, lat = 0;
    // (320, 240) is the middle of the 640 by 480 window, hence the longitude given to GoToLevel.
    ASSERT_TRUE(m_box.PointToLonLat(320, 240, &lon, &lat));
    EXPECT_NEAR(lon, 5, 1e-9);
    DWORD code = 0;
    EXPECT_TRUE(m_box.HitTest(4 - 360, 1, &code)); // normalised before the hit test
    EXPECT_EQ(code, 1200u);
}

TEST_F(AtlasBoxTest, DoubleClicksZoomAboutTheClickedPoint)
{
    double lon = 0, lat = 0, extent = 0;
    Position(lon, lat, extent); // a freshly opened map shows the whole world
    ASSERT_EQ(extent, 40001.0);
    // at the centre the centre stays
    Send(WM_LBUTTONDBLCLK, 320, 240);
    Position(lon, lat, extent);
    EXPECT_EQ(extent, 5001.0);
    EXPECT_NEAR(lon, 0, 1e-9);
    EXPECT_NEAR(lat, 0, 1e-9);
    // near the edges the clicked place stays under the mouse
    struct Click {
        int x, y;
    } clicks[] = { { 600, 240 }, { 320, 30 } };
    for (const Click& c : clicks) {
        // Already true before the first click, after the zoom at the centre. Before the second it
        // brings the view back from 501, which is why the extent is asserted and not the return
        // value.
        m_box.SetPosition(0, 0, 5001); // refused when the view is there already
        Position(lon, lat, extent);
        ASSERT_EQ(extent, 5001.0);
        double placeLon = 0, placeLat = 0, x = 0, y = 0;
        // The place under the mouse is taken before the zoom, and its pixel is worked out again
        // from the new bounds afterwards.
        m_box.PointToLonLat(c.x, c.y, &placeLon, &placeLat);
        Send(WM_LBUTTONDBLCLK, c.x, c.y);
        Position(lon, lat, extent);
        EXPECT_EQ(extent, 501.0);
        PixelOf(placeLon, placeLat, x, y);
        EXPECT_NEAR(x, c.x, 1.0);
        EXPECT_NEAR(y, c.y, 1.0);
    }
    // at level 0 a left double click does nothing
    Send(WM_LBUTTONDBLCLK, 100, 100);
    Position(lon, lat, extent);
    EXPECT_EQ(extent, 501.0);
}

TEST_F(AtlasBoxTest, RightDoubleClicksZoomOutAndTheWorldIsCentred)
{
    ASSERT_TRUE(m_box.SetPosition(20, 10, 501));
    Send(WM_RBUTTONDBLCLK, 320, 240);
    double lon = 0, lat = 0, extent = 0;
    Position(lon, lat, extent);
    EXPECT_EQ(extent, 5001.0);
    EXPECT_NEAR(lon, 20, 1e-9);
    // The click is off centre on purpose: zooming about it would leave another centre than (0, 0).
    Send(WM_RBUTTONDBLCLK, 100, 100); // reaching the whole world centres it on (0, 0)
    Position(lon, lat, extent);
    EXPECT_EQ(extent, 40001.0);
    EXPECT_EQ(lon, 0);
    EXPECT_EQ(lat, 0);
    Send(WM_RBUTTONDBLCLK, 100, 100); // and there it does nothing
    Position(lon, lat, extent);
    EXPECT_EQ(extent, 40001.0);
}

TEST_F(AtlasBoxTest, DraggingMovesTheMapByTheDragVector)
{
    ASSERT_TRUE(m_box.SetPosition(0, 0, 5001));
    double placeLon = 0, placeLat = 0, x = 0, y = 0;
    m_box.PointToLonLat(100, 100, &placeLon, &placeLat);
    Send(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
    // No mouse move is sent, so the release alone must carry the whole vector of (50, 20).
    Send(WM_LBUTTONUP, 150, 120);
    PixelOf(placeLon, placeLat, x, y);
    EXPECT_NEAR(x, 150, 1.0);
    EXPECT_NEAR(y, 120, 1.0);
    // at the whole-world level a drag does not start
    ASSERT_TRUE(m_box.SetPosition(0, 0, 40001));
    Send(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
    Send(WM_LBUTTONUP, 150, 120);
    // Starting from 1 shows that the zeros below were written by GetPosition and not left over.
    double lon = 1, lat = 1, extent = 0;
    Position(lon, lat, extent);
    EXPECT_EQ(lon, 0);
    EXPECT_EQ(lat, 0);
}

TEST_F(AtlasBoxTest, ADragWithCtrlAndShiftQueuesViewsWhileTheEngineDraws)
{
    ASSERT_TRUE(m_box.SetPosition(0, 0, 5001));
    Pump();
    Send(WM_LBUTTONDOWN, 300, 200, MK_LBUTTON);
    m_box.SetPosition(1, 1, 5001); // a drawing in progress, not yet pumped
    ASSERT_TRUE(m_box.IsDrawing());
    // Sent without pumping, since a pump would finish the drawing and the move would find the
    // engine idle.
    m_box.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL | MK_SHIFT, MAKELPARAM(250, 200));
    EXPECT_FALSE(m_box.QueuePosition(9, 9, 5001)); // the slot is taken by the move
    m_box.codes.clear();
    Pump();
    // the queued view was applied at the first part notification
    double lon = 0, lat = 0, extent = 0;
    Position(lon, lat, extent);
    // Past the 1 set by hand, so this view came from the queued drag.
    EXPECT_GT(lon, 1.5);
    EXPECT_TRUE(m_box.QueuePosition(9, 9, 5001)); // free again
    // Ends the drag before TearDown destroys the window.
    Send(WM_LBUTTONUP, 250, 200);
}

TEST_F(AtlasBoxTest, BindingLayerListsAndColours)
{
    EXPECT_EQ(m_box.GetLayerCount(), 2); // the layer with an empty name is left out
    EXPECT_EQ(m_box.GetLayerId(1), 2);
    EXPECT_EQ(m_box.GetLayerId(7), 7); // outside the list: passed through
    EXPECT_EQ(m_box.GetLayerName(1), CString("Places"));
    EXPECT_EQ(m_box.GetObjectCount(), 4); // the unlisted classes are left out
    EXPECT_EQ(m_box.GetObjectName(3), CString("Cities"));
    EXPECT_EQ(m_box.GetObjectLayer(3), 2);
    EXPECT_EQ(m_box.GetObjectFillColour(0), 0x02A0C0A0u);
    EXPECT_EQ(m_box.GetObjectLineColour(0), 0x02000000u); // none comes out as black
    EXPECT_EQ(m_box.GetDefaultFillColour(99), 0x02000000u);
    // A changed colour is kept apart from the loaded one: GetObjectFillColour follows the change,
    // while GetDefaultFillColour goes on giving the map's own value.
    m_box.SetObjectFillColour(0, 0x02123456);
    EXPECT_EQ(m_box.GetObjectFillColour(0), 0x02123456u);
    EXPECT_EQ(m_box.GetDefaultFillColour(0), 0x02A0C0A0u); // as loaded
    m_box.SetObjectVisible(2, 0);
    EXPECT_EQ(m_box.GetObjectVisible(2), 0);
    EXPECT_EQ(m_box.GetBackground(), 0x02E5B272u);
    // The legend is read after a completed drawing at this extent. Its first entry shows the
    // changed fill colour, not the default.
    ASSERT_TRUE(m_box.SetPosition(0, 0, 5001));
    Pump();
    ASSERT_EQ(m_box.GetLegendCount(), 3);
    EXPECT_EQ(m_box.GetLegendName(2), CString("Cities"));
    EXPECT_EQ(m_box.GetLegendStyle(2), 2);
    EXPECT_EQ(m_box.GetLegendFillColour(0), 0x02123456u);
}

TEST_F(AtlasBoxTest, PrintsOnTheGivenContextOrTheDefaultPrinter)
{
    auto pdf = std::filesystem::temp_directory_path() / "atlasbox-print.pdf";
    // A file left by an earlier run would make the existence check below pass without any
    // printing.
    std::filesystem::remove(pdf);
    // The test's own settings folder (see CMakeLists.txt) holds the system profile.
    ASSERT_TRUE(WriteProfileString("windows", "device",
        ("Map,"
         "PDF,"
            + pdf.string())
            .c_str()));
    ASSERT_TRUE(m_box.SetPosition(0, 0, 5001));
    Pump();
    EXPECT_GT(m_box.Print(nullptr, nullptr, nullptr), 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    std::filesystem::remove(pdf);
    // CreateDC takes driver, device and output in that order, while the profile entry above lists
    // the device first.
    HDC printer = CreateDC("PDF", "Map", pdf.c_str(), nullptr);
    EXPECT_GT(m_box.Print(printer, "Heading", nullptr), 0); // a missing text prints as empty
    // The test made this context and deletes it itself; the file is checked once the context is
    // closed.
    DeleteDC(printer);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    std::filesystem::remove(pdf);
}

TEST_F(AtlasBoxTest, WithoutAMapEverythingIsEmpty)
{
    m_box.OpenMap(nullptr);
    double lon = 0;
    EXPECT_FALSE(m_box.SetPosition(1, 1, 500));
    EXPECT_FALSE(m_box.GetPosition(&lon, nullptr, nullptr));
    EXPECT_EQ(m_box.GetZoomLevelExtent(0), 0.0);
    EXPECT_EQ(m_box.GetLayerCount(), 0);
    // With a map open a number outside the layer list is passed through, as 7 is in the binding
    // test; with none the answer is -1.
    EXPECT_EQ(m_box.GetLayerId(0), -1);
    EXPECT_EQ(m_box.GetObjectCount(), 0);
    EXPECT_EQ(m_box.GetLegendStyle(0), -1);
    EXPECT_EQ(m_box.LonLatToPoint(10, 10).x, 0);
    EXPECT_FALSE(m_box.IsDrawing());
    EXPECT_EQ(m_box.Print(nullptr, "a", "b"), 0);
    m_box.OpenMap((m_path.string() + ".missing").c_str()); // a file that cannot be opened
    EXPECT_EQ(m_box.GetObjectCount(), 0);
}

} // namespace
