/*
 * Draws small maps into a 640 x 480 buffer of palette indices, then checks the pixels and what the
 * renderer reports about objects, hits and the legend. The fixture serialises a model, attaches a
 * CMapFile to the bytes and keeps the class states, palette and glyphs that a setup refers to. A
 * test that changes the model loads it again before making a setup and drawing. Pixels are read
 * from one shared buffer, so the setup used to turn degrees into pixels must match the one drawn
 * last.
 */
#include "TestMaps.h"
#include "vmap/CMapFile.h"
#include "vmap/CMapRenderer.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace vmap;
using vmaptest::TestClass;

constexpr uint32_t kSea = 0x00e5b272;
// The pixel values the tests expect are positions in this table: land is 1, the lake 2, the river
// 3, and the sea 4 because kSea stands fifth. Moving an entry shifts those expectations.
const uint32_t kColours[]
    = { 0x000000, 0x00a0c0a0, 0x00e0b070, 0x00ff0000, kSea, 0x0000ff, 0xffffff, 0x000001 };

// Every glyph is a solid 5 x 8 block on the baseline with an advance of 6.
bool BlockGlyphs(int, bool, unsigned char ch, GlyphBitmap& g)
{
    if (ch == ' ')
        return false;
    // The block fills the eight rows above the baseline, and the advance, one more than the width,
    // leaves a blank column between letters. A name of four letters advances 24 pixels whatever
    // the first two arguments say, so the label tests do not depend on installed fonts.
    g.width = 5;
    g.height = 8;
    g.top = -8;
    g.advance = 6;
    // One byte for each pixel, 5 x 8 = 40, so this number changes along with the width and height.
    g.coverage.assign(40, 255);
    return true;
}

class MapRendererTest : public ::testing::Test {
protected:
    void SetUp() override { Load(vmaptest::TwoIslands()); }

    // Replaces the map that SetUp loaded. It returns void because ASSERT_TRUE leaves by a bare
    // return; a failure there ends Load, not the test that called it.
    void Load(const MapModel& model)
    {
        auto bytes = CMapWriter::Serialise(model);
        m_storage.assign((bytes.size() + 7) / 8, 0);
        std::memcpy(m_storage.data(), bytes.data(), bytes.size());
        ASSERT_TRUE(m_file.Attach(m_storage.data(), bytes.size()));
        // Load can run twice in one test, and the states must line up with the file's classes by
        // index, so the old ones go first.
        m_classes.clear();
        for (const auto& c : m_file.Classes())
            m_classes.push_back({ c.fillColour, c.lineColour, c.visible != 0 });
        m_palette.SetPalette(kColours, 8);
        m_glyphs.SetSource(BlockGlyphs);
    }

    // The setup points at the fixture's own file, palette, glyphs and pixels, so it can be used as
    // long as the fixture lives. Changes to m_classes belong before this call, so that the setup
    // is made from the new states.
    CMapRenderer::Setup MakeSetup(double lon, double lat, double extent, size_t level)
    {
        CMapRenderer::Setup s;
        s.file = &m_file;
        s.classes = m_classes;
        s.palette = &m_palette;
        s.view = CViewTransform(lon, lat, extent, 640, 480);
        s.level = level;
        s.target = { m_pixels, 640, 480, 640 };
        s.background = kSea;
        s.glyphs = &m_glyphs;
        return s;
    }

    // The place must lie within the view, because the result indexes m_pixels directly: column 5
    // of row 2 is 2 * 640 + 5 = 1285.
    uint8_t At(const CMapRenderer::Setup& s, double lon, double lat)
    {
        auto p = s.view.ToScreenNearest(lon, lat);
        return m_pixels[int(p.y) * 640 + int(p.x)];
    }

    // Members are destroyed in reverse order, so the bytes, declared before m_file, outlive the
    // file attached to them.
    std::vector<double> m_storage;
    CMapFile m_file;
    std::vector<ClassState> m_classes;
    CPaletteMatcher m_palette;
    CGlyphCache m_glyphs;
    uint8_t m_pixels[640 * 480] {};
};

TEST_F(MapRendererTest, DrawsSeaAreasHolesAndHiddenClasses)
{
    CMapRenderer r;
    auto s = MakeSetup(0, 0, 5000, 1);
    r.DrawAll(s);
    EXPECT_EQ(At(s, 4, -1), 1); // land
    EXPECT_EQ(At(s, 0.5, 0.5), 2); // the lake fills the hole in the land
    EXPECT_EQ(At(s, 10, 10), 4); // sea
    EXPECT_EQ(At(s, -3.5, 3), 3); // the river
    m_classes[vmaptest::kLake].visible = false;
    m_classes[vmaptest::kHidden].visible = true;
    r.DrawAll(MakeSetup(10, 10, 40000, 2));
    // Takes the same arguments as the setup just drawn, so that At converts degrees with the view
    // now in the buffer and not with the earlier one.
    s = MakeSetup(10, 10, 40000, 2);
    EXPECT_EQ(At(s, 0.5, 0.5), 4); // without the lake the hole shows the sea
    EXPECT_EQ(At(s, 25, 25), 5); // the switched-on class
}

TEST_F(MapRendererTest, AViewAcrossTheDateLineDrawsBothSides)
{
    CMapRenderer r;
    // Seen from a centre of 180, longitude -177 is the same meridian as 183, 3 degrees to the
    // right, while 177 is 3 degrees to the left. A plain subtraction would put -177 at 357 degrees
    // from the centre.
    auto s = MakeSetup(180, 0, 5000, 1);
    r.DrawAll(s);
    EXPECT_EQ(At(s, 177, 0), 1);
    EXPECT_EQ(At(s, -177, 0), 1);
    EXPECT_EQ(At(s, 170, 0), 4);
    uint32_t code = 0;
    auto east = s.view.ToScreenNearest(-177, 0);
    ASSERT_TRUE(r.HitTest(int(east.x), int(east.y), code));
    EXPECT_EQ(code, 1300u);
    // the world view centred on the date line shows the island at (0, 0) on its edges' far side
    auto world = MakeSetup(180, 0, 40000, 2);
    r.DrawAll(world);
    // Longitude 3 is 177 degrees from the centre, just short of the 180 at which two copies of a
    // place are equally near.
    EXPECT_EQ(At(world, 3, 0), 1);
}

TEST_F(MapRendererTest, HitTestsSymbolsAreasAndNothingOverHoles)
{
    CMapRenderer r;
    auto s = MakeSetup(0, 0, 5000, 1);
    r.DrawAll(s);
    struct Case {
        double lon, lat;
        bool hit;
        uint32_t code;
    } cases[] = {
        { 4, 1, true, 1200 }, // the island
        { 0.5, 0.5, false, 0 }, // the lake has no code, and the island does not reach into it
        { 3, -3.5, true, 4508 }, // the city symbol comes before the island under it
        { 25, 25, false, 0 }, // a hidden class is not hit
        { 60, 0, false, 0 }, // the sea
    };
    for (const Case& c : cases) {
        auto p = s.view.ToScreenNearest(c.lon, c.lat);
        // Starts at 0 for each case, so that the code of an earlier hit cannot pass for the result
        // of a miss.
        uint32_t code = 0;
        EXPECT_EQ(r.HitTest(int(p.x), int(p.y), code), c.hit) << c.lon << "," << c.lat;
        EXPECT_EQ(code, c.code);
    }
    RECT rect {};
    ASSERT_TRUE(r.ObjectRect(4508, rect));
    auto city = s.view.ToScreenNearest(3, -3.5);
    EXPECT_TRUE(
        rect.left <= city.x && city.x < rect.right && rect.top <= city.y && city.y < rect.bottom);
    ASSERT_TRUE(r.ObjectRect(1200, rect));
    // The island is 10 degrees wide from its western edge at -5. The tolerance of two pixels
    // leaves room for rounding at both edges.
    EXPECT_NEAR(rect.right - rect.left, 10 * s.view.PixelsPerDegreeLon(), 2);
    EXPECT_FALSE(r.ObjectRect(999, rect));
}

TEST_F(MapRendererTest, LegendListsTheListedClassesDrawnInTheView)
{
    CMapRenderer r;
    r.DrawAll(MakeSetup(0, 0, 5000, 1));
    EXPECT_EQ(r.LegendClasses(), (std::vector<uint32_t> { 0, 1, 2, 3 }));
    // The same renderer draws again, so the classes of the first view have to be dropped and not
    // added to.
    r.DrawAll(MakeSetup(-60, 0, 500, 0)); // open sea
    EXPECT_TRUE(r.LegendClasses().empty());
}

TEST_F(MapRendererTest, DrawsInThreePartsAndAsksForSymbolsFirst)
{
    CMapRenderer r;
    auto s = MakeSetup(0, 0, 5000, 1);
    std::vector<uint16_t> asked;
    // Returning true says that the caller has drawn the symbol itself. The lambda holds asked by
    // reference, so the drawing has to finish while asked is in scope.
    s.symbolNotify = [&](uint32_t cls, int, int, uint16_t symbol) {
        EXPECT_EQ(cls, uint32_t(vmaptest::kCity));
        asked.push_back(symbol);
        return true;
    };
    r.Begin(s);
    int parts = 0;
    // Step returns true for each part it has drawn and false once nothing is left, which makes the
    // number of rounds the number of parts.
    while (r.Step())
        ++parts;
    EXPECT_EQ(parts, 3);
    EXPECT_TRUE(r.Done());
    EXPECT_EQ(asked, (std::vector<uint16_t> { 3 }));
    // the program drew the symbol, so the engine's dot is not there
    EXPECT_NE(At(s, 3, -3.5), 5);
}

TEST_F(MapRendererTest, LabelsNeverOverlap)
{
    MapModel m = vmaptest::TwoIslands();
    MapLevel& level = m.levels[1];
    level.points.clear();
    // Nine cities on top of one another, and one far away.
    for (int i = 0; i < 9; ++i) {
        // The nine places lie within 0.08 degree, so their symbols all but coincide. The last
        // field of a point is its rank; the names run from 0 to 8, which settles the order in
        // which they choose a side.
        level.points.push_back({ vmaptest::kCity, 0, 3.0f + 0.01f * i, -3.5f, "", 0 });
        level.points.push_back(
            { vmaptest::kCityName, 0, 3.0f + 0.01f * i, -3.5f, "Name", uint16_t(i) });
    }
    level.points.push_back({ vmaptest::kCityName, 0, -10, 10, "Far", 0 });
    Load(m);
    CMapRenderer r;
    r.DrawAll(MakeSetup(0, 0, 5000, 1));
    std::vector<RECT> labels;
    for (const auto& o : r.Objects())
        if (o.cls == vmaptest::kCityName)
            labels.push_back(o.rect);
    // The first label takes the right of the symbols, the next the left, above and below;
    // the rest find no room. The far one is always placed.
    EXPECT_EQ(labels.size(), 5u);
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const RECT &a = labels[i], &b = labels[j];
            // The comparisons are strict, so boxes that merely share an edge, one ending at 40 and
            // the next starting at 40, do not overlap. Five labels make 10 pairs.
            EXPECT_FALSE(
                a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom);
        }
}

// Where a label may go when the symbols of lesser places crowd its own: a capital with a town
// on each of the four sides its name could take.
TEST_F(MapRendererTest, ACapitalsNameCoversTheSymbolsOfPlacesRankedAfterIt)
{
    struct Case {
        uint16_t townRank;
        bool labelled;
        const char* why;
    } cases[] = {
        { 0, false, "rank 0 symbols (files before symbols were ranked) keep every label off" },
        { 1, false, "a place ranked with the capital keeps its symbol clear" },
        { 9, true, "towns ranked after the capital yield; its name takes the first side" },
    };
    for (const Case& c : cases) {
        MapModel m = vmaptest::TwoIslands();
        MapLevel& level = m.levels[1];
        level.points.clear();
        const float lon = 0, lat = 3;
        level.points.push_back({ vmaptest::kCity, 700, lon, lat, "", 1 });
        level.points.push_back({ vmaptest::kCityName, 700, lon, lat, "Capital", 1 });
        // Offsets in degrees to the right, left, above and below, so that a town's symbol stands
        // in the way on whichever side the name tries.
        const float around[4][2] = { { 0.7f, 0 }, { -0.7f, 0 }, { 0, 0.9f }, { 0, -0.9f } };
        for (int i = 0; i < 4; ++i)
            level.points.push_back({ vmaptest::kCity, uint32_t(800 + 100 * i), lon + around[i][0],
                lat + around[i][1], "", c.townRank });
        Load(m);
        CMapRenderer r;
        auto s = MakeSetup(0, 0, 5000, 1);
        r.DrawAll(s);
        const RECT* label = nullptr;
        for (const auto& o : r.Objects())
            if (o.cls == vmaptest::kCityName)
                label = &o.rect;
        ASSERT_EQ(label != nullptr, c.labelled) << c.why;
        if (label) {
            auto at = s.view.ToScreen(lon, lat);
            // A town stands 0.7 degree to the right, so a name placed on this side is one that was
            // allowed to cover a symbol.
            EXPECT_GT(label->left, at.x) << "beside its symbol, on the right";
            EXPECT_TRUE(label->top < at.y && at.y < label->bottom);
        }
    }
}

TEST_F(MapRendererTest, AMinorPlaceOnABetterRankedSymbolIsLeftOutWithItsName)
{
    struct Case {
        float offset; // degrees east of the capital
        uint16_t rank;
        bool shown;
        const char* why;
    } cases[] = {
        { 0.2f, 9, false, "a suburb on the capital's symbol gives way, name and all" },
        { 2.0f, 9, true, "a town clear of it keeps its place" },
        { 0.2f, 0, true, "unranked symbols (older files) are all drawn" },
    };
    for (const Case& c : cases) {
        MapModel m = vmaptest::TwoIslands();
        m.classes[vmaptest::kCity].flags = kClassFlagYield;
        // Read before the push, so it is the index the copy is about to get. The copy is taken
        // after the yield flag was set and then has it cleared: the capital looks like a city but
        // does not give way.
        const uint32_t kCapital = static_cast<uint32_t>(m.classes.size());
        m.classes.push_back(m.classes[vmaptest::kCity]);
        m.classes.back().flags = 0;
        MapLevel& level = m.levels[1];
        level.points.clear();
        level.points.push_back({ kCapital, 700, 0, 3, "", c.rank ? uint16_t(1) : uint16_t(0) });
        level.points.push_back({ vmaptest::kCityName, 700, 0, 3, "Capital", 1 });
        level.points.push_back({ vmaptest::kCity, 800, c.offset, 3, "", c.rank });
        level.points.push_back({ vmaptest::kCityName, 800, c.offset, 3, "Suburb", c.rank });
        Load(m);
        CMapRenderer r;
        r.DrawAll(MakeSetup(0, 0, 5000, 1));
        int suburb = 0;
        // The symbol and the name share code 800, so a sum of 0 means that both are gone; a name
        // left behind without its symbol would still be counted.
        for (const auto& o : r.Objects())
            suburb += o.code == 800;
        EXPECT_EQ(suburb > 0, c.shown) << c.why;
        RECT rect {};
        EXPECT_TRUE(r.ObjectRect(700, rect)) << "the capital is always drawn";
    }
}

TEST_F(MapRendererTest, SeaNamesAreCentredOnTheirPointWithTheirMarkerAboveOrUnder)
{
    struct Case {
        float lat;
        bool markerAbove;
        const char* why;
    } cases[] = {
        { 0, true, "room above the name: the sea's marker stands on it" },
        { 15.8f, false, "no room above within the view: the marker stays under the name" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MapModel m = vmaptest::TwoIslands();
        const uint32_t kSeaName = static_cast<uint32_t>(m.classes.size());
        m.classes.push_back({ "Sea Names", 2, ClassKind::Text, 3, false, true, 0, 13, kSea,
            0x00000001, 0, kClassFlagCentred });
        MapLevel& level = m.levels[1];
        // The sea's marker (place 51 with kind 64) stands on its point, as in the atlas's data;
        // a second name ranked after the first at the same point has nowhere to go.
        level.points.push_back({ vmaptest::kCity, 5164, -20, c.lat, "", 0 });
        level.points.push_back({ kSeaName, 5100, -20, c.lat, "Open Sea", 0 });
        level.points.push_back({ kSeaName, 5200, -20, c.lat, "Inner Sea", 1 });
        Load(m);
        CMapRenderer r;
        auto s = MakeSetup(0, 0, 5000, 1);
        r.DrawAll(s);
        std::vector<DrawnObject> names, markers;
        // Integer division drops the last two digits: 5164 and 5100 both give 51, and 5200 gives
        // 52. The class then separates the names from the marker.
        for (const auto& o : r.Objects())
            if (o.code / 100 == 51 || o.code / 100 == 52)
                (o.cls == kSeaName ? names : markers).push_back(o);
        ASSERT_EQ(names.size(), 1u) << "a centred name is left out rather than moved off its point";
        const RECT& box = names[0].rect;
        auto at = s.view.ToScreen(-20, c.lat);
        EXPECT_EQ(names[0].code, 5100u);
        // Box edges are whole pixels, so a box from 10 to 15 has its centre at 12.5. One pixel of
        // tolerance allows for that.
        EXPECT_NEAR((box.left + box.right) / 2.0, at.x, 1.0);
        EXPECT_NEAR((box.top + box.bottom) / 2.0, at.y, 1.0);
        ASSERT_EQ(markers.size(), 1u);
        const RECT& pin = markers[0].rect;
        // Screen y grows downwards, so a marker above the name has a bottom no greater than the
        // name's top.
        EXPECT_EQ(pin.bottom <= box.top, c.markerAbove);
        EXPECT_NEAR((pin.left + pin.right) / 2.0, at.x, 1.0);
        uint32_t code = 0;
        ASSERT_TRUE(r.HitTest(int(at.x), int(at.y), code));
        EXPECT_EQ(code, c.markerAbove ? 5100u : 5164u) << "a marker under its name stays clickable";
        // The marker's own centre has to answer with the marker's code in both cases, whether it
        // stands clear of the name or lies beneath it.
        ASSERT_TRUE(r.HitTest((pin.left + pin.right) / 2, (pin.top + pin.bottom) / 2, code));
        EXPECT_EQ(code, 5164u);
    }
}

} // namespace
