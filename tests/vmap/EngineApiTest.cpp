/*
 * Exercises the vm map interface from opening a file to drawing, querying and printing, with a
 * headless screen in place of a real one. The fixture writes a small map to a temporary file,
 * opens it in a session, and ties it to a view that draws into an 8-bit bitmap whose bytes the
 * tests read directly. Setting a view only starts a drawing; pumping messages carries it through,
 * so tests pump before they look at pixels, hit tests or the legend. Notifications land in a
 * global list that is emptied before each fixture test. The closing tests pass stale, foreign and
 * null handles.
 */
#include "TestMaps.h"
#include "fif/FifApi.h"
#include "platform/WinUser.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/gdi/WinGdi.h"
#include "vmap/VMap.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Colours are held as 0x00BBGGRR, so this one is blue e5, green b2, red 72.
constexpr uint32_t kSea = 0x00e5b272;
// A colour's position here is its palette index in both the drawing buffer and the symbol strip.
// Pixel tests compare with these positions, so reordering the list changes their expected values.
const uint32_t kColours[]
    = { 0x000000, 0x00a0c0a0, 0x00e0b070, 0x00ff0000, kSea, 0x0000ff, 0xffffff, 0x000001 };

struct Notice {
    int code;
    RECT rect;
};
// The callback carries no user pointer, so what it records is kept in globals, which SetUp resets.
std::vector<Notice> g_notices;
// What a notification does, for the test that changes the view from one.
void (*g_onNotice)(HVMVIEW, int) = nullptr;

void RecordNotice(HVMVIEW view, int code, int l, int t, int r, int b)
{
    // Recorded before the hook runs: a hook that sets a new view causes further notices at once,
    // and those must come after the one that led to them.
    g_notices.push_back({ code, { l, t, r, b } });
    if (g_onNotice)
        g_onNotice(view, code);
}

std::vector<int> Codes()
{
    std::vector<int> codes;
    for (const Notice& n : g_notices)
        codes.push_back(n.code);
    return codes;
}

class EngineApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_notices.clear();
        g_onNotice = nullptr;
        m_path = std::filesystem::temp_directory_path() / "vmap-engine-test.map";
        ASSERT_TRUE(vmap::CMapWriter::WriteFile(vmaptest::TwoIslands(), m_path.string()));
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "VmTestParent";
        RegisterClass(&wc);
        m_parent = CreateWindowEx(0, "VmTestParent", "map", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
            nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_parent);
        m_session = vmOpenSession("CAtlasBox");
        RECT rect { 0, 0, 640, 480 };
        m_view = vmCreateMapWindow(m_session, m_parent, &rect, 0x46000000);
        ASSERT_TRUE(m_view);
        m_map = vmOpenMap(m_session, m_path.string().c_str());
        ASSERT_TRUE(m_map);
        vmSetWindowDrawNotify(m_view, RecordNotice);
        vmSetWindowBackground(m_view, 0x02000000 | kSea);
        // Creates m_dc, so it has to run before the buffer is handed to the view.
        MakeBuffer();
        vmSetWindowDC(m_view, m_dc);
        // Attaching the map must record no notice, since tests expect the list to start with the
        // VMN_BEGIN of their own vmSetView.
        vmSetWindowMap(m_view, m_map);
    }

    // The DC goes before the bitmap, because a bitmap can't be deleted while it is selected into a
    // DC. m_map may be null here, which vmCloseMap accepts.
    void TearDown() override
    {
        vmDestroyMapWindow(m_view);
        vmCloseMap(m_map);
        vmCloseSession(m_session);
        DestroyWindow(m_parent);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
        std::filesystem::remove(m_path);
    }

    // The program's off-screen buffer: an 8-bit top-down DIB section with the test palette.
    void MakeBuffer()
    {
        // BITMAPINFO declares room for a single colour, so this has the same layout with space for
        // a full 8-bit table.
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[256];
        } info {};
        // The negative height puts row 0 at the top, as PixelAt expects. The 8 near the end is the
        // number of colours supplied.
        info.header = { sizeof(BITMAPINFOHEADER), 640, -480, 1, 8, BI_RGB, 0, 0, 0, 8, 0 };
        for (int i = 0; i < 8; ++i)
            info.colours[i]
                = { BYTE(kColours[i] >> 16), BYTE(kColours[i] >> 8), BYTE(kColours[i]), 0 };
        m_dc = WinGCreateDC();
        void* bits = nullptr;
        m_bitmap = WinGCreateBitmap(m_dc, reinterpret_cast<BITMAPINFO*>(&info), &bits);
        ASSERT_TRUE(m_bitmap && bits);
        m_bits = static_cast<uint8_t*>(bits);
        SelectObject(m_dc, m_bitmap);
    }

    uint8_t PixelAt(double lon, double lat)
    {
        POINT p = vmLonLatToPoint(m_view, lon, lat);
        // A row is 640 bytes, already a multiple of four, so there is no padding to count. The
        // place must lie inside the view, as nothing checks the index.
        return m_bits[p.y * 640 + p.x];
    }

    std::filesystem::path m_path;
    HWND m_parent = nullptr;
    HVMSESSION m_session = nullptr;
    HVMVIEW m_view = nullptr;
    HVMMAP m_map = nullptr;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    uint8_t* m_bits = nullptr;
};

TEST_F(EngineApiTest, DrawsInPartsDrivenByTheMessageLoop)
{
    ASSERT_TRUE(vmSetView(m_view, 0, 0, 5000, 7));
    // Only the beginning is reported from within vmSetView; the parts wait for the message loop.
    EXPECT_EQ(Codes(), (std::vector<int> { VMN_BEGIN }));
    EXPECT_TRUE(vmIsDrawing(m_view));
    platform::headless::PumpMessages();
    // One beginning (0), three parts (4) and one end (5).
    EXPECT_EQ(Codes(), (std::vector<int> { 0, 4, 4, 4, 5 }));
    EXPECT_FALSE(vmIsDrawing(m_view));
    // The notice that ends a drawing covers the whole view.
    const RECT& last = g_notices.back().rect;
    EXPECT_EQ(last.right - last.left, 640);
    EXPECT_EQ(last.bottom - last.top, 480);
    // Straight into the DIB's pixels, in the indices of its colour table.
    EXPECT_EQ(PixelAt(4, 1), 1);
    EXPECT_EQ(PixelAt(0.5, 0.5), 2);
    // Index 4 is kSea, the background given to the view in SetUp.
    EXPECT_EQ(PixelAt(30, 10), 4);
    double lon = 0, lat = 0, extent = 0;
    DWORD mode = 0;
    ASSERT_TRUE(vmGetView(m_view, &lon, &lat, &extent, &mode));
    EXPECT_EQ(extent, 5000);
    EXPECT_EQ(mode, 7u);
    // The level follows the extent: 5000 selects level 1 here, while the whole world selects level
    // 2.
    EXPECT_EQ(vmGetZoomLevel(m_map), 1);
}

TEST_F(EngineApiTest, StoppingAbandonsTheDrawing)
{
    vmSetView(m_view, 0, 0, 5000, 0);
    EXPECT_TRUE(vmStopDrawing(m_view));
    EXPECT_FALSE(vmIsDrawing(m_view));
    platform::headless::PumpMessages();
    // Pumping after the stop adds neither a part nor an end, so a caller waiting for the end
    // notice would not get one.
    EXPECT_EQ(Codes(), (std::vector<int> { VMN_BEGIN }));
    EXPECT_FALSE(vmStopDrawing(m_view)); // nothing left to stop
}

TEST_F(EngineApiTest, AViewSetFromAPartNotificationReplacesTheDrawing)
{
    // Static because a lambda with captures can't become a plain function pointer. It is zeroed on
    // each run since its value outlives the test.
    static int moves;
    moves = 0;
    g_onNotice = [](HVMVIEW view, int code) {
        // Only the first part moves the view. Moving it on each part would restart the drawing
        // without end.
        if (code == VMN_PART && moves++ == 0)
            vmSetView(view, 100, 0, 600, 0);
    };
    vmSetView(m_view, 0, 0, 5000, 0);
    platform::headless::PumpMessages();
    // begin, the part that moved the view, then the new drawing from its beginning to its end
    EXPECT_EQ(Codes(), (std::vector<int> { 0, 4, 0, 4, 4, 4, 5 }));
    double lon = 0;
    // Values that aren't wanted may be passed as null.
    vmGetView(m_view, &lon, nullptr, nullptr, nullptr);
    EXPECT_EQ(lon, 100);
}

TEST_F(EngineApiTest, PointsDegreesAndBoundsAgree)
{
    vmSetView(m_view, 170, 20, 5000, 0);
    // 200 and -160 are the same meridian, 360 degrees apart, so both must land on the same pixel.
    POINT a = vmLonLatToPoint(m_view, 200, 10), b = vmLonLatToPoint(m_view, -160, 10);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    double lon = 0, lat = 0;
    // Pixel 320, 240 is the middle of the 640 x 480 view and so gives back its centre.
    ASSERT_TRUE(vmPointToLonLat(m_view, 320, 240, &lon, &lat));
    EXPECT_NEAR(lon, 170, 1e-9);
    EXPECT_NEAR(lat, 20, 1e-9);
    ASSERT_TRUE(vmPointToLonLat(m_view, 17, 401, &lon, &lat));
    POINT back = vmLonLatToPoint(m_view, lon, lat);
    EXPECT_EQ(back.x, 17);
    EXPECT_EQ(back.y, 401);
    double west = 0, north = 0, east = 0, south = 0;
    ASSERT_TRUE(vmGetViewBounds(m_view, &west, &north, &east, &south));
    vmPointToLonLat(m_view, 0, 0, &lon, &lat);
    EXPECT_NEAR(west, lon, 1e-9);
    EXPECT_NEAR(north, lat, 1e-9);
    EXPECT_GT(east, 180); // across the date line, unwrapped
    // The extent is the width along the centre's latitude. At 20 degrees one degree of longitude
    // is 111.195 * 0.9397 = 104.49, so 5000 spans about 47.85 degrees and the east edge lies near
    // 170 + 23.93 = 193.93.
    EXPECT_NEAR((east - west) * 111.19492664455873 * std::cos(20 * 3.14159265358979323846 / 180),
        5000, 1e-6);
}

TEST_F(EngineApiTest, HitTestsAndLegendFollowTheDrawing)
{
    vmSetView(m_view, 0, 0, 5000, 0);
    platform::headless::PumpMessages();
    DWORD code = 0;
    EXPECT_TRUE(vmHitTest(m_view, vmLonLatToPoint(m_view, 4, 1), &code));
    EXPECT_EQ(code, 1200u);
    EXPECT_TRUE(vmHitTest(m_view, vmLonLatToPoint(m_view, 3, -3.5), &code));
    EXPECT_EQ(code, 4508u);
    EXPECT_FALSE(vmHitTest(m_view, vmLonLatToPoint(m_view, 40, 10), &code));
    RECT r {};
    EXPECT_TRUE(vmGetObjectRect(m_view, &r, 4508));
    ASSERT_EQ(vmGetLegendCount(m_view), 4);
    EXPECT_EQ(vmGetLegendObject(m_view, 2), int(vmaptest::kRiver));
    EXPECT_EQ(vmGetLegendStyle(m_view, vmaptest::kRiver), VML_LINE);
    // Four entries are numbered 0 to 3, so 4 is one past the end and answers -1.
    EXPECT_EQ(vmGetLegendObject(m_view, 4), -1);
    // switched off, a class is neither drawn nor listed in the legend
    vmSetObjectVisible(m_map, vmaptest::kRiver, 0);
    // The class is switched off on the map, and the legend is read again only after another
    // drawing.
    vmSetView(m_view, 0, 0, 5000, 0);
    platform::headless::PumpMessages();
    EXPECT_EQ(vmGetLegendCount(m_view), 3);
}

TEST_F(EngineApiTest, LayersClassesAndColours)
{
    EXPECT_EQ(vmGetLayerCount(m_map, 0), 3);
    EXPECT_EQ(vmGetLayerNameLength(m_map, vmGetLayer(m_map, 0, 1)), 0);
    WORD layer = vmGetLayer(m_map, 0, 2);
    ASSERT_EQ(vmGetLayerNameLength(m_map, layer), 6);
    char name[16];
    EXPECT_TRUE(vmGetLayerName(m_map, layer, name, 7));
    EXPECT_STREQ(name, "Places");
    std::memset(name, 'x', sizeof name);
    // "Places" has six letters and needs seven bytes. With room for six the call fails and leaves
    // the buffer alone instead of cutting the name short.
    EXPECT_FALSE(vmGetLayerName(m_map, layer, name, 6)); // no room for the terminator
    EXPECT_EQ(name[5], 'x');
    EXPECT_EQ(vmGetObjectCount(m_map), 6);
    EXPECT_TRUE(vmIsObjectListed(m_map, vmaptest::kCity));
    EXPECT_FALSE(vmIsObjectListed(m_map, vmaptest::kCityName));
    EXPECT_EQ(vmGetObjectLayer(m_map, vmaptest::kCity), 2);
    EXPECT_TRUE(vmGetObjectName(m_map, vmaptest::kLake, name, sizeof name));
    EXPECT_STREQ(name, "Lakes");
    EXPECT_EQ(vmGetObjectFillColour(m_map, vmaptest::kLand), 0x00a0c0a0u);
    EXPECT_EQ(vmGetObjectLineColour(m_map, vmaptest::kLand), 0u);
    vmSetObjectFillColour(m_map, vmaptest::kLand, 0x02123456);
    // The top byte passed in is not part of the colour given back.
    EXPECT_EQ(vmGetObjectFillColour(m_map, vmaptest::kLand), 0x123456u);
    vmSetObjectLineColour(m_map, vmaptest::kLand, 0x02000000); // black stays a colour
    EXPECT_NE(vmGetObjectLineColour(m_map, vmaptest::kLand), 0u);
    EXPECT_EQ(vmGetObjectVisible(m_map, vmaptest::kHidden), 0);
    EXPECT_EQ(vmGetZoomLevelCount(m_map), 3);
    EXPECT_EQ(vmGetZoomLevelExtent(m_map, 2), 40000.0);
    // Three levels are numbered 0 to 2; one past the last has an extent of 0.
    EXPECT_EQ(vmGetZoomLevelExtent(m_map, 3), 0.0);
    EXPECT_EQ(vmGetWindowBackground(m_view), kSea);
}

TEST_F(EngineApiTest, ANewMapShowsTheWholeWorldAndBadFilesAreRefused)
{
    // Longitude and latitude start at 1 so that the zeros checked below must have been written by
    // the call.
    double lon = 1, lat = 1, extent = 0;
    ASSERT_TRUE(vmGetView(m_view, &lon, &lat, &extent, nullptr));
    EXPECT_EQ(lon, 0);
    EXPECT_EQ(lat, 0);
    EXPECT_EQ(vmGetZoomLevel(m_map), 2);
    auto bytes = vmap::CMapWriter::Serialise(vmaptest::TwoIslands());
    auto bad = std::filesystem::temp_directory_path() / "vmap-engine-bad.map";
    // Cuts the file to nothing, to 10 bytes, to half and to all but the last byte; even one
    // missing byte must make the open fail.
    for (size_t keep : { size_t(0), size_t(10), bytes.size() / 2, bytes.size() - 1 }) {
        FILE* f = std::fopen(bad.c_str(), "wb");
        std::fwrite(bytes.data(), 1, keep, f);
        std::fclose(f);
        EXPECT_EQ(vmOpenMap(m_session, bad.c_str()), nullptr) << keep;
    }
    std::filesystem::remove(bad);
    EXPECT_EQ(vmOpenMap(m_session, "/nonexistent/world.map"), nullptr);
    // closing the map a view shows leaves the view without one
    vmCloseMap(m_map);
    // TearDown then closes a null handle, not one already closed.
    m_map = nullptr;
    EXPECT_FALSE(vmSetView(m_view, 0, 0, 500, 0));
    EXPECT_FALSE(vmHitTest(m_view, { 320, 240 }, nullptr));
}

TEST_F(EngineApiTest, PrintsTheViewWithHeadingAndFootnoteOnAPage)
{
    vmSetView(m_view, 0, 0, 5000, 0);
    platform::headless::PumpMessages();
    auto pdf = std::filesystem::temp_directory_path() / "vmap-print-test.pdf";
    // A file left from an earlier run would make the existence check below pass without any
    // printing.
    std::filesystem::remove(pdf);
    HDC printer = CreateDC("PDF", "Map test", pdf.c_str(), nullptr);
    ASSERT_TRUE(printer);
    VMPRINTBLOCK block { 12, "Heading", "Footnote" };
    EXPECT_GT(vmPrintMapEx(printer, m_view, -1, &block), 0);
    // The context is released before the file is examined, so the document is finished by then.
    DeleteDC(printer);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    FILE* f = std::fopen(pdf.c_str(), "rb");
    // Five zeroed bytes with four read leave a terminator for the string comparison.
    char magic[5] = {};
    ASSERT_EQ(std::fread(magic, 1, 4, f), 4u);
    std::fclose(f);
    EXPECT_STREQ(magic, "%PDF");
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    std::filesystem::remove(pdf);
    EXPECT_EQ(vmPrintMap(nullptr, m_view), 0); // no context, nothing printed
}

// An 8-bit BMP strip of `count` 16 x 16 cells in the test palette; cell i is filled with index
// i + 1 except for a transparent (index 0) border.
std::vector<uint8_t> StripBmp(int count)
{
    // BMP rows are padded to a multiple of four bytes. Widths here are multiples of 16, so the
    // stride equals the width: 64 for four cells.
    int w = 16 * count, h = 16, stride = (w + 3) & ~3;
    // 54 bytes of headers (14 + 40), a table of 256 * 4 = 1024 bytes, then the pixels. Four cells
    // make 54 + 1024 + 64 * 16 = 2102 bytes.
    std::vector<uint8_t> b(54 + 1024 + size_t(stride) * h, 0);
    // BMP fields are little-endian, so the lowest byte goes first whatever the machine's own
    // order.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(b.size()));
    put32(10, 54 + 1024);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    b[26] = 1;
    b[28] = 8;
    // Entries are stored blue, green, red, zero. The header's colour count stays 0, which for 8
    // bits means a full table of 256.
    for (int i = 0; i < 8; ++i) { // the colour table: the test palette
        b[54 + 4 * i] = uint8_t(kColours[i] >> 16);
        b[55 + 4 * i] = uint8_t(kColours[i] >> 8);
        b[56 + 4 * i] = uint8_t(kColours[i]);
    }
    // BMP rows run from the bottom up, but each cell is the same either way round. For example x =
    // 50 lies in cell 3 and gets index 4.
    for (int y = 1; y < 15; ++y)
        for (int x = 0; x < w; ++x)
            if (x % 16 != 0 && x % 16 != 15)
                b[54 + 1024 + size_t(y) * stride + x] = uint8_t(x / 16 + 1);
    return b;
}

TEST_F(EngineApiTest, SymbolsComeFromTheProgramTheStripOrTheSymbolFont)
{
    auto strip = std::filesystem::temp_directory_path() / "vmap-strip.bmp";
    auto bytes = StripBmp(4);
    FILE* f = std::fopen(strip.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    EXPECT_FALSE(vmSetSymbolBitmap(m_view, m_path.c_str(), 1, 4)); // not a picture
    ASSERT_TRUE(vmSetSymbolBitmap(m_view, strip.c_str(), 1, 4));
    vmSetView(m_view, 0, 0, 5000, 0);
    platform::headless::PumpMessages();
    // Cell 3 holds index 3 + 1 = 4. The sea has index 4 as well, so it is the later check, with
    // the program drawing instead, that shows this 4 came from the strip.
    EXPECT_EQ(PixelAt(3, -3.5), 4); // the city's symbol is cell 3
    static int asked;
    asked = 0;
    vmSetWindowSymbolNotify(m_view, [](HVMVIEW, int cls, int, int, int symbol) {
        asked += cls == vmaptest::kCity && symbol == 3;
        // A nonzero answer makes the engine leave its own symbol out, so the strip's index no
        // longer appears at the city.
        return 1; // the program drew it
    });
    vmSetView(m_view, 0, 0, 5000, 0);
    platform::headless::PumpMessages();
    EXPECT_EQ(asked, 1);
    EXPECT_NE(PixelAt(3, -3.5), 4);
    std::filesystem::remove(strip);
    EXPECT_FALSE(vmSetSymbolFont(m_view, "No Such Symbol Face"));
}

// Handles that stand for nothing of the kind asked for: closed ones, ones of another kind or
// of another engine, and numbers never handed out. Each is answered as a null one would be,
// and closing through one leaves the objects it does not stand for alone.
TEST_F(EngineApiTest, StaleAndForeignHandlesAreAnsweredLikeNullOnes)
{
    RECT rect { 0, 0, 64, 48 };
    HVMSESSION closedSession = vmOpenSession("closed");
    HVMVIEW closedView = vmCreateMapWindow(m_session, m_parent, &rect, 0);
    HVMMAP closedMap = vmOpenMap(m_session, m_path.string().c_str());
    ASSERT_TRUE(closedSession && closedView && closedMap);
    vmCloseSession(closedSession);
    vmDestroyMapWindow(closedView);
    vmCloseMap(closedMap);
    HFIFDECODER decoder = nullptr;
    ASSERT_EQ(FifOpenDecoder(&decoder), FIF_OK);
    // The second argument only names the handle type to convert to; its value is not used.
    auto as = [](auto handle, auto* other) { return reinterpret_cast<decltype(other)>(handle); };
    const auto never = reinterpret_cast<void*>(uintptr_t { 0x7ffe1234 });
    struct Case {
        const char* what;
        HVMVIEW view;
        HVMMAP map;
        HVMSESSION session;
    } cases[] = {
        { "closed", closedView, closedMap, closedSession },
        { "another kind", as(m_map, HVMVIEW {}), as(m_view, HVMMAP {}), as(m_view, HVMSESSION {}) },
        { "another engine", as(decoder, HVMVIEW {}), as(decoder, HVMMAP {}),
            as(decoder, HVMSESSION {}) },
        { "never handed out", as(never, HVMVIEW {}), as(never, HVMMAP {}),
            as(never, HVMSESSION {}) },
    };
    // Each round first checks the answers to the bad handles, then closes through them and checks
    // that the fixture's own view, map and session still work.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(vmSetView(c.view, 0, 0, 1000, 0));
        EXPECT_FALSE(vmIsDrawing(c.view));
        EXPECT_EQ(vmGetWindowHandle(c.view), nullptr);
        EXPECT_EQ(vmGetLegendCount(c.view), 0);
        EXPECT_FALSE(vmSetWindowMap(c.view, m_map));
        EXPECT_EQ(vmGetZoomLevelCount(c.map), 0);
        EXPECT_EQ(vmGetObjectCount(c.map), 0);
        EXPECT_FALSE(vmIsObjectListed(c.map, vmaptest::kLand));
        // A map handle that is no map does not take the view's map away.
        EXPECT_FALSE(vmSetWindowMap(m_view, c.map));
        EXPECT_EQ(vmCreateMapWindow(c.session, m_parent, &rect, 0), nullptr);
        EXPECT_EQ(vmOpenMap(c.session, m_path.string().c_str()), nullptr);
        vmDestroyMapWindow(c.view);
        vmCloseMap(c.map);
        vmCloseSession(c.session);
        double west = 0;
        EXPECT_TRUE(vmGetViewBounds(m_view, &west, nullptr, nullptr, nullptr));
        EXPECT_EQ(vmGetZoomLevelCount(m_map), 3);
        // A new view can only be created if the session survived the closing calls above.
        HVMVIEW fresh = vmCreateMapWindow(m_session, m_parent, &rect, 0);
        EXPECT_NE(fresh, nullptr);
        vmDestroyMapWindow(fresh);
    }
    // The decoder still closes normally, so the vm calls given its handle did not close it.
    EXPECT_EQ(FifCloseDecoder(decoder), FIF_OK);
}

// Uses no fixture, so these calls must work before any session exists.
TEST(EngineApiNull, EveryOperationAcceptsNullHandles)
{
    EXPECT_EQ(vmCreateMapWindow(nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(vmOpenMap(nullptr, "x"), nullptr);
    EXPECT_FALSE(vmSetView(nullptr, 0, 0, 1, 0));
    EXPECT_FALSE(vmGetView(nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(vmIsDrawing(nullptr));
    EXPECT_FALSE(vmStopDrawing(nullptr));
    EXPECT_EQ(vmLonLatToPoint(nullptr, 10, 10).x, 0);
    EXPECT_EQ(vmGetZoomLevelCount(nullptr), 0);
    EXPECT_EQ(vmGetZoomLevelExtent(nullptr, 0), 0.0);
    EXPECT_EQ(vmGetLayerCount(nullptr, 0), 0);
    EXPECT_EQ(vmGetObjectCount(nullptr), 0);
    EXPECT_EQ(vmGetLegendCount(nullptr), 0);
    EXPECT_EQ(vmGetLegendStyle(nullptr, 0), -1);
    char name[4] = "abc";
    EXPECT_FALSE(vmGetObjectName(nullptr, 0, name, 4));
    // A failed name query leaves the caller's buffer as it was.
    EXPECT_STREQ(name, "abc");
    vmCloseMap(nullptr);
    vmDestroyMapWindow(nullptr);
    vmCloseSession(nullptr);
}

} // namespace
