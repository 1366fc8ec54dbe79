/*
 * Checks four tool windows that float over the map: the position readout, the scale bar, the world
 * locator and the legend. Their arithmetic and text formatting are compared with worked values,
 * some of them without a window at all. The drawing is checked by painting small source pictures
 * in known palette values, showing the floater over the fixture's map view, and reading the
 * presented screen pixels or comparing a stored image. Painting happens in the message loop, so a
 * change must be pumped through before the screen is read.
 */
#include "../platform_window/Golden.h"
#include "../vmap/TestMaps.h"
#include "MapViewFixture.h"
#include "floaters/CFloatLegend.h"
#include "floaters/CFloatLocator.h"
#include "floaters/CFloatPosition.h"
#include "floaters/CFloatScale.h"
#include "map/CAtlasBox.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

namespace hl = platform::headless;

constexpr UINT kLocator = 32784;
constexpr UINT kPosition = 32785;
constexpr UINT kLegend = 32786;
constexpr UINT kScale = 32787;
constexpr DWORD kToolStyle = 0x54000007;
constexpr DWORD kScaleStyle = 0x5600000F;
// Leaves the place to the floater, while the face set afterwards gives the size: in FloaterTest a
// 40 × 30 face created this way ends up at 16,16 to 56,46.
const CRect kDefault(CW_USEDEFAULT, CW_USEDEFAULT, 1, 1);

// Palette values the test pictures are painted with; the legend face carries a patch of each
// symbol value, so the screen colour a symbol cell must show can be read beside it.
constexpr uint8_t kFace = 7;
constexpr uint8_t kSymbolNormal = 100;
constexpr uint8_t kSymbolSelected = 200;
constexpr uint8_t kLocatorSea = 20; // a shade of the first ramp; lightened it is 22

// Adds the tool windows' own pictures to the map view fixture. They are written from WritePictures
// because the application starts only after that hook has run.
class ToolFloatersTest : public floatertest::CMapViewFixture {
protected:
    ToolFloatersTest()
        : CMapViewFixture("toolfloaters", 30)
    {
    }
    void WritePictures() override
    {
        // The top ten rows are the reference patches: x below 10 holds the normal symbol value and
        // the rest the selected one. Everything under them is the plain face.
        folder.Write("graphics/legend.bmp", shelltest::MakeBmp(224, 272, [](int x, int y) {
            return uint8_t(y >= 10 ? kFace : x < 10 ? kSymbolNormal : kSymbolSelected);
        }));
        // Scroll cells of 17 × 17: column c, row r painted 60 + 10c + r.
        folder.Write("graphics/buttons/vswhite.bmp", shelltest::MakeBmp(51, 34, [](int x, int y) {
            return uint8_t(60 + 10 * (x / 17) + y / 17);
        }));
        // Two rows of 22 cells, 16 × 16 each. Only the legend's symbol column carries the two
        // reference values; its neighbours hold 90, so a cell taken from a wrong column matches
        // neither patch.
        folder.Write("graphics/gazsyms.bmp", shelltest::MakeBmp(352, 32, [](int x, int y) {
            return uint8_t(x / 16 != CFloatLegend::kSymbolColumn ? 90
                    : y < 16                                     ? kSymbolNormal
                                                                 : kSymbolSelected);
        }));
        // The palette value changes at x = 112, the same offset that the scale test subtracts when
        // it works out the width of the number box.
        folder.Write("graphics/scale.bmp",
            shelltest::MakeBmp(244, 34, [](int x, int) { return uint8_t(x < 112 ? 40 : 41); }));
        folder.Write(
            "graphics/longlat.bmp", shelltest::MakeBmp(212, 32, [](int, int) { return kFace; }));
        // The map area covers x 4 to 251 and y 16 to 115, which is 248 × 100 pixels inside a
        // border of the face value.
        folder.Write("graphics/locator.bmp", shelltest::MakeBmp(256, 146, [](int x, int y) {
            return uint8_t(x >= 4 && x < 252 && y >= 16 && y < 116 ? kLocatorSea : kFace);
        }));
    }
    // Shows a tool floater as the map view does.
    template <class F> void Show(F& floater, DWORD style, UINT id, const char* face)
    {
        // The window has to exist before it gets its face. It is then raised above its siblings,
        // since Screen reads whatever is on top at a point.
        ASSERT_TRUE(floater.Create(style, kDefault, &view, id));
        floater.SetBitmap(app::GetGraphicPath() + face);
        floater.Invalidate(TRUE);
        floater.BringWindowToTop();
        shelltest::Pump();
    }
    // The presented colour at a window's client point.
    static uint32_t Screen(const CWnd& w, int x, int y)
    {
        CPoint p(x, y);
        w.ClientToScreen(&p);
        // The top byte is masked off so that the comparisons see only the colour channels.
        return hl::Pixel(p.x, p.y) & 0xFFFFFF;
    }
    static CRect ScreenRect(const CWnd& w)
    {
        CRect r;
        w.GetWindowRect(&r);
        return r;
    }
    static CString Text(CWnd& w)
    {
        CString s;
        w.GetWindowText(s);
        return s;
    }
};

// ---- Position --------------------------------------------------------------------------------

TEST_F(ToolFloatersTest, PositionTextsAreDegreesAndTruncatedMinutes)
{
    // The degree sign is the single byte 176, the same one that is written as \xB0 in later
    // expectations.
    const std::string deg(1, char(176));
    struct Case {
        double value;
        bool longitude;
        std::string text;
    } cases[] = {
        { -0.5, true, "0" + deg + "30 W " },
        { 51.51, false, "51" + deg + "30 N " },
        { 90, false, "90" + deg + "00 N " },
        { 10.9999, true, "10" + deg + "59 E " }, // never rounded up to 60 or to 11 degrees
        { 0.99999999999, false, "0" + deg + "59 N " },
        { -0.0, true, "0" + deg + "00 E " },
        { 0, false, "0" + deg + "00 N " },
        { 200, true, "200" + deg + "00 E " }, // longitudes are not limited
        { -33.25, false, "33" + deg + "15 S " },
        // Decimal degrees whose doubles lie just below the exact minute still show it.
        { 10.35, true, "10" + deg + "21 E " },
        { -33.7, false, "33" + deg + "42 S " },
        { 179.95, true, "179" + deg + "57 E " },
        { 11 - 1e-13, true, "11" + deg + "00 E " },
        { -179.999, true, "179" + deg + "59 W " },
    };
    // The sign survives only in the letter, so -0.5 reads 0 degrees 30 W. Minutes are cut off, yet
    // with a tiny tolerance: 11 - 1e-13 falls 6e-12 of a minute short and counts as 11 degrees,
    // whereas 0.99999999999 falls 6e-10 short and stays at 59 minutes.
    for (const Case& c : cases) {
        const CString text = c.longitude ? CFloatPosition::FormatLongitude(c.value)
                                         : CFloatPosition::FormatLatitude(c.value);
        EXPECT_EQ(std::string(text), c.text) << c.value;
    }
}

TEST_F(ToolFloatersTest, PositionLabelsStartAtZeroAndBlankBeyondThePoles)
{
    CFloatPosition position;
    Show(position, kToolStyle, kPosition, "longlat.bmp");
    EXPECT_EQ(std::string(Text(position.LatitudeLabel())), "0.000N");
    EXPECT_EQ(std::string(Text(position.LongitudeLabel())), "0.000E");
    EXPECT_EQ(position.LatitudeLabel().GetStyle() & SS_RIGHT, SS_RIGHT);
    position.SetPosition(-3.5, 40.25);
    // The literal is split after \xB0 because a hex escape takes in all hex digits that follow it;
    // the 30 of the minutes would otherwise become part of the escape.
    EXPECT_EQ(std::string(Text(position.LongitudeLabel())),
        "3\xB0"
        "30 W ");
    EXPECT_EQ(std::string(Text(position.LatitudeLabel())),
        "40\xB0"
        "15 N ");
    struct Case {
        double longitude, latitude;
    } blanks[] = { { 10, 90.5 }, { 10, -91 }, { 10, NAN }, { INFINITY, 0 } };
    // A valid position is set before each bad one, so an empty label proves that the old text was
    // cleared. One bad coordinate blanks both labels. NaN needs its own case because it compares
    // false with any limit.
    for (const Case& c : blanks) {
        position.SetPosition(-3.5, 40.25);
        position.SetPosition(c.longitude, c.latitude);
        EXPECT_EQ(Text(position.LongitudeLabel()), "") << c.latitude;
        EXPECT_EQ(Text(position.LatitudeLabel()), "") << c.latitude;
    }
    // A value far beyond any map still prints, whole.
    position.SetPosition(1e300, 0);
    // The last seven characters run from the final degree digit to the trailing space. 1e300 is a
    // whole number, so its minutes are 00.
    EXPECT_EQ(Text(position.LongitudeLabel()).Right(7),
        std::string("0\xB0"
                    "00 E ")
            .c_str());
}

// ---- Scale -----------------------------------------------------------------------------------

TEST_F(ToolFloatersTest, ScaleNumbersDifferByTheMileFactorAndGrowWithTheWidth)
{
    CFloatScale scale;
    Show(scale, kScaleStyle, kScale, "scale.bmp");
    // An extent of 1000 over 600 map pixels. At the face's width of 244 the bar stands for 244 -
    // 143 + 28 = 129 pixels, so 129 × 1000 / 600 = 215 kilometres, and 215 × 0.62137 = 133.595
    // miles.
    scale.SetScale(1000, 600);
    shelltest::Pump();
    EXPECT_EQ(std::string(scale.KilometresBox().GetText()), "215.000");
    EXPECT_EQ(std::string(scale.MilesBox().GetText()), "133.595");
    double lastKm = 0;
    for (int width : { 244, 254, 400 }) {
        SCOPED_TRACE(width);
        scale.SizeTo(width, 34);
        shelltest::Pump();
        CRect box;
        scale.KilometresBox().GetWindowRect(&box);
        // 112 pixels to the left of the box and 31 to its right stay fixed, so widening the
        // floater widens only the box.
        EXPECT_EQ(box.Width(), width - 31 - 112);
        const double km = std::atof(scale.KilometresBox().GetText());
        const double miles = std::atof(scale.MilesBox().GetText());
        EXPECT_NEAR(km, (width - 143 + 28) * 1000.0 / 600, 0.0005);
        // The ratio is taken from texts rounded to three decimals, hence a tolerance far looser
        // than for the stored values below.
        EXPECT_NEAR(miles / km, 0.62137, 1e-5);
        // The stored values relate the other way round from the texts: dividing out the common
        // factor leaves the kilometre value equal to the miles value × 0.62137.
        EXPECT_NEAR(scale.KilometresBox().GetValue() * 0.62137,
            scale.MilesBox().GetValue() * 0.62137 * 0.62137, 1e-12);
        EXPECT_GT(km, lastKm);
        lastKm = km;
    }
    // 10 pixels wider: 10 pixels' worth of distance more.
    scale.SizeTo(254, 34);
    shelltest::Pump();
    EXPECT_EQ(std::string(scale.KilometresBox().GetText()), "231.667");
}

TEST_F(ToolFloatersTest, AZeroExtentOrWidthBlanksTheScaleAndHugeOnesKeepThreeDecimals)
{
    CFloatScale scale;
    Show(scale, kScaleStyle, kScale, "scale.bmp");
    struct Case {
        double extent;
        int width;
        const char* km;
    } cases[] = {
        { 0, 600, "" },
        { -0.0, 600, "" },
        { 1000, 0, "" },
        { 4e7, 600, "8600000.000" },
        { 0.001, 600, "0.000" },
    };
    // The first call puts numbers into both boxes, so that a blank afterwards is a real change. A
    // tiny extent is not a zero one: 0.001 × 129 / 600 rounds to 0.000 and is still printed.
    for (const Case& c : cases) {
        scale.SetScale(1000, 600);
        scale.SetScale(c.extent, c.width);
        EXPECT_EQ(std::string(scale.KilometresBox().GetText()), c.km) << c.extent;
        EXPECT_EQ(scale.MilesBox().GetText().IsEmpty(), *c.km == 0) << c.extent;
    }
}

// ---- Locator ---------------------------------------------------------------------------------

TEST(LocatorGeometry, TheLighteningTableRaisesEachRampAndKeepsItsTop)
{
    // The ramps are 13 values long, 10 to 22, 23 to 35 and so on up to 204. A shade rises by two
    // but stops one below its ramp's top, so 33 becomes 34 and not 35, while the top itself, such
    // as 22, stays. Without that stop a shade could spill into the next ramp.
    const auto table = CFloatLocator::BuildLighteningTable();
    const int cases[][2] = { { 0, 0 }, { 9, 9 }, { 10, 12 }, { 19, 21 }, { 20, 21 }, { 21, 21 },
        { 22, 22 }, { 23, 25 }, { 33, 34 }, { 192, 194 }, { 202, 203 }, { 204, 204 }, { 205, 205 },
        { 255, 255 } };
    for (const auto& c : cases)
        EXPECT_EQ(table[size_t(c[0])], c[1]) << c[0];
}

TEST(LocatorGeometry, PositionsAreWholeDegreesOnTheMapArea)
{
    struct Case {
        double longitude, latitude;
        POINT point;
    } cases[] = {
        { 0, 0, { 128, 66 } },
        { 0.9, 0.9, { 128, 66 } }, // truncated, not rounded
        { -0.9, -0.9, { 128, 66 } },
        { 90, 45, { 190, 41 } },
        { -1.5, 0, { 128, 66 } }, // -1 × 124 / 180 drops to 0
        { -2, 0, { 127, 66 } },
        { 180, 90, { 252, 16 } },
        { -180, -90, { 4, 116 } },
        { 400, -200, { 252, 116 } },
        { 1e300, -1e300, { 252, 116 } },
    };
    // Degrees are cut to whole numbers, then scaled from the centre 128,66 by 124 / 180 across and
    // 50 / 90 up: longitude 90 gives 128 + 62 = 190, latitude 45 gives 66 - 25 = 41. Values past
    // 180 or 90 land on the edge of the area. The limit has to come before the conversion to an
    // integer, which is undefined for something like 1e300.
    for (const Case& c : cases) {
        const POINT p = CFloatLocator::MapPoint(c.longitude, c.latitude);
        EXPECT_EQ(p.x, c.point.x) << c.longitude;
        EXPECT_EQ(p.y, c.point.y) << c.latitude;
    }
}

TEST(LocatorGeometry, AViewAcrossTheDateLineIsCentredOnIt)
{
    struct Case {
        double l1, t1, l2, t2;
        double centre, span, centreLatitude, spanLatitude;
    } cases[] = {
        { 170, 10, -170, -10, 180, 20, 0, 20 },
        { 179, 5, -175, -5, -178, 6, 0, 10 }, // the west corner lies farther from 180
        { 175, 0, -179, -4, 178, 6, -2, 4 },
        { -30, 60, 30, 20, 0, 60, 40, 40 },
        { -180, 90, 180, -90, 0, 360, 0, 180 },
    };
    // The first corner is the north-west one. When its longitude exceeds the second, the view
    // crosses the date line and the east side counts as 360 more: 179 to -175 becomes 179 to 185,
    // with span 6 and centre 182, which wraps to -178.
    for (const Case& c : cases) {
        // The locator is never created as a window here; SetView and the values derived from it
        // work without one.
        CFloatLocator locator;
        locator.SetView(c.l1, c.t1, c.l2, c.t2);
        EXPECT_DOUBLE_EQ(locator.CentreLongitude(), c.centre) << c.l1;
        EXPECT_DOUBLE_EQ(locator.SpanLongitude(), c.span) << c.l1;
        EXPECT_DOUBLE_EQ(locator.CentreLatitude(), c.centreLatitude) << c.l1;
        EXPECT_DOUBLE_EQ(locator.SpanLatitude(), c.spanLatitude) << c.l1;
    }
}

TEST_F(ToolFloatersTest, TheLocatorLightensTheViewAndCrossesItsCentre)
{
    CFloatLocator locator;
    Show(locator, kToolStyle, kLocator, "locator.bmp");
    const CRect at = ScreenRect(locator);
    // Before the first view: the face alone.
    EXPECT_EQ(Screen(locator, 128, 66), Screen(locator, 10, 20));
    locator.SetView(-30, 60, 30, 20);
    shelltest::Pump();
    // An empty string from the golden check means that the picture matched the stored one.
    EXPECT_EQ(golden::Check("locator-europe", at, "floaters"), "");
    // A view over the whole world lightens the whole map area; the cross-hair is at its middle.
    locator.SetView(-180, 90, 180, -90);
    shelltest::Pump();
    // A sample from the lightened area, taken away from the cross-hair. The loop compares the
    // whole map area with it and leaves out columns 128 and 129 and rows 66 and 67, where the two
    // lines run.
    const uint32_t lit = Screen(locator, 10, 20);
    EXPECT_NE(lit, Screen(locator, 2, 2));
    int unlit = 0;
    for (int y = 16; y < 116; ++y)
        for (int x = 4; x < 252; ++x)
            if (x != 128 && x != 129 && y != 66 && y != 67)
                unlit += Screen(locator, x, y) != lit;
    EXPECT_EQ(unlit, 0);
    EXPECT_EQ(Screen(locator, 128, 30), 0xFFFFFFu); // white line at the centre
    EXPECT_EQ(Screen(locator, 129, 30), 0x000000u); // black one beside it
    EXPECT_EQ(Screen(locator, 30, 66), 0xFFFFFFu);
    EXPECT_EQ(Screen(locator, 30, 67), 0x000000u);
}

// ---- Legend ----------------------------------------------------------------------------------

// The engine's small test map with one entry of each kind and one without a name. (A map file
// cannot hold a legend kind beyond the four.)
vmap::MapModel LegendMap()
{
    // The lake keeps its entry but loses its name, which tests a row with a sample and no text.
    // The city names are marked as listed so that the text kind gets a row too, for five rows in
    // all.
    vmap::MapModel m = vmaptest::TwoIslands();
    m.classes[vmaptest::kLake].name = "";
    m.classes[vmaptest::kCityName].listed = true;
    return m;
}

class LegendTest : public ToolFloatersTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it starts the application and creates the view that
        // the map and the legend become children of.
        ToolFloatersTest::SetUp();
        ASSERT_TRUE(
            vmap::CMapWriter::WriteFile(LegendMap(), (folder.Path() / "legend.map").string()));

        map.SetPalette(app::GetAppPalette());
        ASSERT_TRUE(map.Create(0x56000000, CRect(0, 0, 600, 400), &view, 0));
        // Shown after the map, which fills the whole view; the raise inside Show puts the legend
        // above it.
        Show(legend, kToolStyle, kLegend, "legend.bmp");
    }
    void OpenMap()
    {
        map.OpenMap((folder.Path() / "legend.map").string().c_str());
        map.SetPosition(0, 0, 3000);
        // Drawing proceeds while messages are pumped. The limit of 50 rounds keeps a drawing that
        // never finishes from hanging the test.
        for (int i = 0; i < 50 && map.IsDrawing(); ++i)
            shelltest::Pump();
        // Handed over only once the map is open, because the legend takes its rows from the map's
        // entries.
        legend.SetMapWindow(&map);
        shelltest::Pump();
    }
    CODListBox& List() { return legend.List(); }
    // Rows are 16 pixels high and the list is not scrolled, so y counts from the top of the given
    // row: row 3, y = 4 is client y 52.
    uint32_t Row(int row, int x, int y) { return Screen(List(), x, row * 16 + y); }
    // Whether every pixel of the row from x0 to x1 shows the row's background.
    bool Plain(int row, int x0, int x1)
    {
        // Sampled at 1,1 rather than 0,0 because the focus mark runs along the outermost pixels of
        // a row.
        const uint32_t background = Row(row, 1, 1);
        for (int y = 0; y < 16; ++y)
            for (int x = x0; x < x1; ++x)
                if (Row(row, x, y) != background)
                    return false;
        return true;
    }

    CAtlasBox map;
    CFloatLegend legend;
};

TEST_F(LegendTest, AMapWithoutEntriesGivesAnEmptyListWithOnlyTheFocusMark)
{
    legend.SetMapWindow(&map); // no map opened: no entries
    EXPECT_EQ(List().GetCount(), 0);
    const uint32_t background = Row(0, 5, 5);
    // Even without entries the focused list marks the place of row 0: a line at y = 0 and one at y
    // = 15, with the inside left as background. The two side columns are not checked by the inner
    // loop.
    List().SetFocus();
    shelltest::Pump();
    const uint32_t mark = Row(0, 0, 0);
    EXPECT_NE(mark, background);
    for (int x = 0; x < List().ClientWidth(); ++x) {
        EXPECT_EQ(Row(0, x, 0), mark) << x;
        EXPECT_EQ(Row(0, x, 15), mark) << x;
    }
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < List().ClientWidth() - 1; ++x)
            ASSERT_EQ(Row(0, x, y), background) << x << "," << y;
    List().SetFocus();
    legend.SetFocus(); // the mark goes again
    shelltest::Pump();
    EXPECT_NE(Row(0, 0, 0), mark);
}

TEST_F(LegendTest, RowsShowEachKindsSampleAndTheName)
{
    OpenMap();
    ASSERT_EQ(List().GetCount(), 5);
    // 0 land (ellipse), 1 unnamed lake, 2 river (bar), 3 cities (symbol), 4 names ("abc").
    EXPECT_NE(Row(0, 16, 8), Row(0, 1, 1));
    EXPECT_FALSE(Plain(0, 32, List().ClientWidth()));
    EXPECT_FALSE(Plain(1, 5, 27));
    // The unnamed lake leaves its text part empty although its sample is drawn.
    EXPECT_TRUE(Plain(1, 32, List().ClientWidth()));
    EXPECT_NE(Row(2, 16, 8), Row(2, 16, 3));
    EXPECT_FALSE(Plain(4, 0, 32));
    EXPECT_FALSE(Plain(4, 32, List().ClientWidth()));
    // A row past the entries gets its background alone.
    EXPECT_TRUE(Plain(5, 0, List().ClientWidth()));
}

TEST_F(LegendTest, ASelectedSymbolRowUsesTheSecondRowOfSymbolCells)
{
    OpenMap();
    // The two patches on the legend's own face give the screen colours of the symbol values, so
    // the test does not depend on what the palette holds.
    const uint32_t normal = Screen(legend, 2, 2);
    const uint32_t selected = Screen(legend, 12, 2);
    ASSERT_NE(normal, selected);
    EXPECT_EQ(Row(3, 12, 4), normal);
    List().SetCurSel(3);
    shelltest::Pump();
    EXPECT_EQ(Row(3, 12, 4), selected);
    EXPECT_NE(Row(3, 1, 1), Row(0, 1, 1)); // the selected row's own background
    // Moving the selection away must repaint row 3 as well, or it would keep the selected symbol.
    List().SetCurSel(0);
    shelltest::Pump();
    EXPECT_EQ(Row(3, 12, 4), normal);
}

TEST_F(LegendTest, TheListsScrollBarIsDrawnFromTheButtonCells)
{
    OpenMap();
    CRect window;
    List().GetWindowRect(&window);
    // The bar is the rightmost 16 pixels of the list's window rectangle, already in screen
    // coordinates, which is what both the pixel reader and the mouse functions take.
    const CRect bar(window.right - 16, window.top, window.right, window.bottom);
    EXPECT_EQ(golden::Check("legend-bar", bar, "floaters"), "");
    // Pressing the lower arrow shows its pressed cell.
    const uint32_t normal = hl::Pixel(bar.left + 8, bar.bottom - 8);
    // Half of 16 in from the left and up from the bottom is the middle of the lower arrow. The
    // pump between moving and pressing lets the move be handled first.
    hl::MoveMouse(bar.left + 8, bar.bottom - 8);
    shelltest::Pump();
    hl::PressButton(0);
    shelltest::Pump();
    EXPECT_NE(hl::Pixel(bar.left + 8, bar.bottom - 8), normal);
    hl::ReleaseButton(0);
    shelltest::Pump();
    EXPECT_EQ(hl::Pixel(bar.left + 8, bar.bottom - 8), normal);
}

} // namespace
