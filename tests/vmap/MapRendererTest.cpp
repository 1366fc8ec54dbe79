#include "TestMaps.h"
#include "vmap/CMapFile.h"
#include "vmap/CMapRenderer.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace vmap;
using vmaptest::TestClass;

constexpr uint32_t kSea = 0x00e5b272;
const uint32_t kColours[]
    = { 0x000000, 0x00a0c0a0, 0x00e0b070, 0x00ff0000, kSea, 0x0000ff, 0xffffff, 0x000001 };

// Every glyph is a solid 5 x 8 block on the baseline with an advance of 6.
bool BlockGlyphs(int, bool, unsigned char ch, GlyphBitmap& g)
{
    if (ch == ' ')
        return false;
    g.width = 5;
    g.height = 8;
    g.top = -8;
    g.advance = 6;
    g.coverage.assign(40, 255);
    return true;
}

class MapRendererTest : public ::testing::Test {
protected:
    void SetUp() override { Load(vmaptest::TwoIslands()); }

    void Load(const MapModel& model)
    {
        auto bytes = CMapWriter::Serialise(model);
        m_storage.assign((bytes.size() + 7) / 8, 0);
        std::memcpy(m_storage.data(), bytes.data(), bytes.size());
        ASSERT_TRUE(m_file.Attach(m_storage.data(), bytes.size()));
        m_classes.clear();
        for (const auto& c : m_file.Classes())
            m_classes.push_back({ c.fillColour, c.lineColour, c.visible != 0 });
        m_palette.SetPalette(kColours, 8);
        m_glyphs.SetSource(BlockGlyphs);
    }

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

    uint8_t At(const CMapRenderer::Setup& s, double lon, double lat)
    {
        auto p = s.view.ToScreenNearest(lon, lat);
        return m_pixels[int(p.y) * 640 + int(p.x)];
    }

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
    s = MakeSetup(10, 10, 40000, 2);
    EXPECT_EQ(At(s, 0.5, 0.5), 4); // without the lake the hole shows the sea
    EXPECT_EQ(At(s, 25, 25), 5); // the switched-on class
}

TEST_F(MapRendererTest, AViewAcrossTheDateLineDrawsBothSides)
{
    CMapRenderer r;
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
    EXPECT_NEAR(rect.right - rect.left, 10 * s.view.PixelsPerDegreeLon(), 2);
    EXPECT_FALSE(r.ObjectRect(999, rect));
}

TEST_F(MapRendererTest, LegendListsTheListedClassesDrawnInTheView)
{
    CMapRenderer r;
    r.DrawAll(MakeSetup(0, 0, 5000, 1));
    EXPECT_EQ(r.LegendClasses(), (std::vector<uint32_t> { 0, 1, 2, 3 }));
    r.DrawAll(MakeSetup(-60, 0, 500, 0)); // open sea
    EXPECT_TRUE(r.LegendClasses().empty());
}

TEST_F(MapRendererTest, DrawsInThreePartsAndAsksForSymbolsFirst)
{
    CMapRenderer r;
    auto s = MakeSetup(0, 0, 5000, 1);
    std::vector<uint16_t> asked;
    s.symbolNotify = [&](uint32_t cls, int, int, uint16_t symbol) {
        EXPECT_EQ(cls, uint32_t(vmaptest::kCity));
        asked.push_back(symbol);
        return true;
    };
    r.Begin(s);
    int parts = 0;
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
            EXPECT_FALSE(
                a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom);
        }
}

} // namespace
