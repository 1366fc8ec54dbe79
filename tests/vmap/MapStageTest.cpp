#include "map/CGshhgRivers.h"
#include "map/CPlaceList.h"
#include "map/CPn2File.h"
#include "map/CWorldBuilder.h"
#include "map/Geometry.h"
#include "map/MapStyle.h"
#include "vmap/CGdiGlyphSource.h"
#include "vmap/CMapFile.h"
#include "vmap/CMapRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <netcdf.h>
#include <set>
#include <unistd.h>

namespace {

using namespace atlasbuild::map;
using vmap::CMapRenderer;
using vmap::DrawnObject;
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(ATLAS_SOURCE_DIR) / "tests/fixtures/map";

// Even-odd over rings of vertices (any range of ranges of vmap::Vertex).
template <typename Rings> bool Inside(const Rings& rings, double lon, double lat)
{
    bool in = false;
    for (const auto& ring : rings)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            if ((ring[i].lat > lat) != (ring[j].lat > lat)
                && lon < (ring[j].lon - ring[i].lon) * (lat - ring[i].lat)
                            / (ring[j].lat - ring[i].lat)
                        + ring[i].lon)
                in = !in;
    return in;
}

double Width(const Path& p)
{
    return Bounds(p).east - Bounds(p).west;
}

TEST(MapGeometry, DateLineSplitsLinesAndRings)
{
    auto lines = SplitLineAtDateLine({ { 170, 0 }, { 179, 1 }, { -179, 3 }, { -170, 4 } });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].back().lon, 180);
    EXPECT_EQ(lines[1].front().lon, -180);
    EXPECT_NEAR(lines[0].back().lat, 2, 1e-9);
    EXPECT_EQ(lines[0].back().lat, lines[1].front().lat);
    // an island across the date line comes back as two pieces, each inside -180..180
    auto island = SplitRingAtDateLine({ { 175, -20 }, { -175, -20 }, { -175, -10 }, { 175, -10 } });
    ASSERT_EQ(island.size(), 2u);
    double area = 0;
    for (const Path& piece : island) {
        Box b = Bounds(piece);
        EXPECT_GE(b.west, -180);
        EXPECT_LE(b.east, 180);
        area += RingArea(piece);
    }
    EXPECT_NEAR(area, 100, 1e-9);
    // a band once around the world (Antarctica) is closed over its pole
    auto band = SplitRingAtDateLine({ { 30, -60 }, { 150, -60 }, { -150, -60 }, { -30, -60 } });
    double bandArea = 0;
    for (const Path& piece : band)
        bandArea += RingArea(piece);
    EXPECT_NEAR(bandArea, 360 * 30, 1e-6);
    // an outline that runs exactly from -180 to 180 (Antarctica at 1:110m) never leaves the
    // map, yet goes once around it: it is closed over the pole too, not along its own edge
    auto edge = SplitRingAtDateLine({ { -180, -80 }, { 0, -80 }, { 180, -80 } });
    double edgeArea = 0;
    for (const Path& piece : edge)
        edgeArea += RingArea(piece);
    EXPECT_NEAR(edgeArea, 360 * 10, 1e-6);
    // a ring that does not cross is kept as it is
    Path plain { { 0, 0 }, { 1, 0 }, { 1, 1 } };
    EXPECT_EQ(SplitRingAtDateLine(plain), std::vector<Path> { plain });
}

TEST(MapGeometry, ClippingAndSimplifying)
{
    Path square { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    EXPECT_NEAR(RingArea(ClipRing(square, { 5, -5, 20, 5 })), 25, 1e-9);
    EXPECT_TRUE(ClipRing(square, { 20, 20, 30, 30 }).empty());
    auto pieces
        = ClipLine({ { -5, 5 }, { 15, 5 }, { 15, 15 }, { 5, 15 }, { 5, 5 } }, { 0, 0, 10, 10 });
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(Width(pieces[0]), 10, 1e-9);
    // nearly straight runs collapse; corners and the ends stay
    Path wiggly { { 0, 0 }, { 1, 0.001 }, { 2, -0.001 }, { 3, 0 }, { 3, 5 } };
    Path simple = Simplify(wiggly, 0.01);
    EXPECT_EQ(simple, (Path { { 0, 0 }, { 3, 0 }, { 3, 5 } }));
    EXPECT_EQ(Simplify(wiggly, 0.0001).size(), wiggly.size());
}

TEST(MapGeometry, ThePoleOfInaccessibilityHasTheMostRoom)
{
    const Path square { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
    struct Case {
        const char* name;
        std::vector<Path> rings;
        bool (*good)(Pt);
    } cases[] = {
        { "a square: its centre", { square },
            [](Pt p) { return std::hypot(p.lon - 5, p.lat - 5) < 0.1; } },
        // A wide foot 6 high and a thin leg: the box's centre lies outside the L; the pole is
        // anywhere along the middle of the foot, 3 from its edges.
        { "an L: the middle of its thick arm",
            { { { 0, 0 }, { 0, 20 }, { 2, 20 }, { 2, 6 }, { 20, 6 }, { 20, 0 } } },
            [](Pt p) { return std::abs(p.lat - 3) < 0.1 && p.lon > 2.9 && p.lon < 17.1; } },
        // A hole at the centre: the pole lies in the ring around it, 1.5 from both edges.
        { "a hole at the centre", { square, { { 3, 3 }, { 7, 3 }, { 7, 7 }, { 3, 7 } } },
            [](Pt p) {
                double d = std::min({ p.lon, p.lat, 10 - p.lon, 10 - p.lat });
                bool inHole = p.lon > 3 && p.lon < 7 && p.lat > 3 && p.lat < 7;
                return !inHole && d > 1.3;
            } },
    };
    for (const Case& c : cases) {
        Pt p = PoleOfInaccessibility(c.rings);
        EXPECT_TRUE(c.good(p)) << c.name << ": " << p.lon << "," << p.lat;
    }
}

std::vector<uint8_t> SmallPn2()
{
    return { 2, 0, 0, 0, 2, 1, // version, two paths, with colour indices
        2, 0, 0, 0, 1, 5, // outer ring of feature 1, colour 5
        0, 0, 0, 1, // one absolute node
        0, 120, 0, 240, 0, 2, // at 1 N 2 E, two steps
        1, 0, 1, 1, // steps relative to the node
        4, 0, 0, 0, 2, 6, 1, // feature 2, colour 6: a multi-geometry of one line
        0, 0, 0, 0, 2, 0, 0, 0, 1, 255, 136, 0, 0, 0, 0 };
}

TEST(MapPn2, ReadsRingsLinesAndStepsAndRefusesTruncation)
{
    CPn2File file;
    auto bytes = SmallPn2();
    ASSERT_TRUE(file.Parse(bytes));
    ASSERT_EQ(file.Features().size(), 2u);
    // This reference points into the parsed features, so the checks that use it come before the
    // same object parses anything else.
    const auto& ring = file.Features()[0].paths[0];
    ASSERT_EQ(ring.size(), 3u);
    // A step is 1/120 of a degree: one step north of 1 N is 120/120 + 1/120.
    EXPECT_NEAR(ring[1].lat, 121.0 / 120, 1e-12);
    EXPECT_NEAR(ring[2].lon, 241.0 / 120, 1e-12); // relative to the node, not to the last step
    EXPECT_EQ(file.Features()[0].kinds[0], CPn2File::kOuter);
    EXPECT_NEAR(file.Features()[1].paths[0][0].lat, -1.0, 1e-12);
    // Each shorter prefix, the empty one included, must fail, so the parser has to check the
    // remaining length wherever the data could end.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(file.Parse(std::span(bytes.data(), n))) << n;
    bytes.push_back(0); // trailing bytes mean a misread
    EXPECT_FALSE(file.Parse(bytes));
}

class WorldBuildTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so no test sees changes another made to the
    // model. A failed assertion here keeps the test body from running on a half-built model.
    void SetUp() override
    {
        WorldSources sources;
        sources.worldAtlas = kFixtures / "world";
        sources.countries = kFixtures / "world/countries.json";
        sources.places = kFixtures / "places.tsv";
        CWorldBuilder builder(nullptr);
        ASSERT_TRUE(builder.Build(sources, m_model));
    }
    vmap::MapModel m_model;
};

TEST_F(WorldBuildTest, NeighboursDifferInColourAndArcsBecomeCoastsOrBorders)
{
    ASSERT_EQ(m_model.levels.size(), size_t(kLevelCount));
    // Levels run from the closest view at the front to the whole world at the back.
    const auto& world = m_model.levels.back();
    // Both start at the same value, so the inequality below also fails when neither country is
    // found.
    uint32_t france = 0, germany = 0;
    std::set<uint32_t> lineClasses;
    for (const auto& f : world.features) {
        if (f.code == 1000)
            france = f.cls;
        if (f.code == 1100)
            germany = f.cls;
        // The graticule is made of lines too, and is left out so that the set can be compared
        // exactly with coastlines and borders.
        if (m_model.classes[f.cls].kind == vmap::ClassKind::Line && f.cls != kGraticule)
            lineClasses.insert(f.cls);
        for (const auto& part : f.parts)
            for (const auto& v : part)
                EXPECT_TRUE(v.lon >= -180 && v.lon <= 180 && v.lat >= -90 && v.lat <= 90);
    }
    EXPECT_LT(france, uint32_t(kCountryColours));
    EXPECT_LT(germany, uint32_t(kCountryColours));
    EXPECT_NE(france, germany);
    EXPECT_EQ(lineClasses, (std::set<uint32_t> { kCoastlines, kBorders }));
    // the shared arc at 10 E is the one border
    for (const auto& f : world.features) {
        if (f.cls != kBorders)
            continue;
        for (const auto& v : f.parts[0])
            EXPECT_FLOAT_EQ(v.lon, 10);
    }
}

TEST_F(WorldBuildTest, PlacesBecomeSymbolsLabelsAndMarkersWithTheirCodes)
{
    const auto& closest = m_model.levels.front();
    auto find = [&](uint32_t cls, uint32_t code) {
        return std::any_of(closest.points.begin(), closest.points.end(),
            [&](const vmap::MapPoint& p) { return p.cls == cls && p.code == code; });
    };
    EXPECT_TRUE(find(kCapitals, 2000)); // Paris
    EXPECT_TRUE(find(kCityNames, 2000));
    EXPECT_TRUE(find(kPinMultimedia, 2012)); // text and picture
    EXPECT_TRUE(find(kPinPronunciation, 2232));
    EXPECT_TRUE(find(kPinMedia, 2802));
    EXPECT_TRUE(find(kCountryNames, 1000));
    for (uint32_t c : { kPinMedia, kPinMultimedia, kPinPronunciation })
        EXPECT_EQ(m_model.classes[c].name.rfind("Map Pin", 0), 0u);
    // towns are left out of the whole-world level; oceans are named there
    const auto& world = m_model.levels.back();
    for (const auto& p : world.points)
        EXPECT_NE(p.code, 2800u);
    EXPECT_TRUE(std::any_of(world.points.begin(), world.points.end(),
        [](const vmap::MapPoint& p) { return p.cls == kOceanNames; }));
}

// Where a country's name and marker go: on the country's largest part (cut at the date line),
// where it has the most room, whatever point the place list gives (the fixture's France row
// lies outside the fixture's France, and its Fiji straddles the date line).
TEST_F(WorldBuildTest, CountryNamesAndTheirMarkersStandOnTheirCountry)
{
    int checked = 0;
    for (const auto& level : m_model.levels)
        for (const auto& name : level.points) {
            if (name.cls != kCountryNames)
                continue;
            SCOPED_TRACE(name.text);
            EXPECT_TRUE(std::any_of(
                level.features.begin(), level.features.end(), [&](const vmap::MapFeature& f) {
                    return f.code == name.code && Inside(f.parts, name.lon, name.lat);
                }));
            for (const auto& marker : level.points)
                if (marker.code / 100 == name.code / 100 && marker.code % 100 != 0) {
                    EXPECT_EQ(marker.lon, name.lon);
                    EXPECT_EQ(marker.lat, name.lat);
                }
            ++checked;
            EXPECT_NE(name.code, 1400u) << "Italy's area is unknown (-1): it is not named";
        }
    EXPECT_GT(checked, 0);
}

// Symbols take their place's rank, so better-ranked names may cover them; capitals come
// before every other city at every level.
TEST_F(WorldBuildTest, SymbolsAndNamesAreRankedByCapitalThenPopulation)
{
    // The fixture's places 20 to 24 are capitals, 25 to 29 other cities.
    auto isCapital = [](uint32_t code) { return code >= 2000 && code < 2500; };
    for (const auto& level : m_model.levels) {
        uint16_t worstCapital = 0, bestCity = 65535;
        for (const auto& p : level.points) {
            if (p.cls == kCityNames && isCapital(p.code))
                worstCapital = std::max(worstCapital, p.rank);
            else if (p.cls == kCityNames)
                bestCity = std::min(bestCity, p.rank);
            if (p.cls < kCapitals || p.cls > kVillages)
                continue;
            for (const auto& name : level.points)
                if (name.cls == kCityNames && name.code == p.code) {
                    EXPECT_EQ(p.rank, name.rank) << name.text;
                }
        }
        EXPECT_LT(worstCapital, bestCity);
    }
}

TEST_F(WorldBuildTest, TheWrittenFileOpens)
{
    auto path = fs::temp_directory_path() / "vmap-stage-test.map";
    ASSERT_TRUE(vmap::CMapWriter::WriteFile(m_model, path.string()));
    vmap::CMapFile file;
    ASSERT_TRUE(file.Open(path.string())) << file.Error();
    EXPECT_EQ(file.Levels().size(), size_t(kLevelCount));
    EXPECT_EQ(file.LevelFor(40000), size_t(kLevelCount - 1));
    EXPECT_EQ(file.LevelFor(10), 0u);
    fs::remove(path);
}

// Even-odd: whether any part of the feature holds the point.
bool Holds(const vmap::MapFeature& f, double lon, double lat)
{
    bool inside = false;
    for (const auto& part : f.parts)
        for (size_t i = 0, j = part.size() - 1; i < part.size(); j = i++)
            if ((part[i].lat > lat) != (part[j].lat > lat)
                && lon < part[j].lon
                        + (lat - part[j].lat) * (part[i].lon - part[j].lon)
                            / (part[i].lat - part[j].lat))
                inside = !inside;
    return inside;
}

// Antarctica at the whole-world levels, from the fetched 1:110m outlines: its land reaches the
// pole all the way round, and no coast is drawn along the edges that close it there.
TEST(MapRealSources, AntarcticaReachesThePoleAtTheWorldLevels)
{
    const fs::path sourcesRoot = fs::path(ATLAS_SOURCE_DIR) / "build/sources";
    const fs::path outlines = sourcesRoot / "npm/world-atlas/countries-110m.json";
    if (!fs::exists(outlines)) {
        // ./test fetches the sources first; only without a reachable package registry are
        // they absent, and then there is nothing to check against.
        GTEST_SKIP() << "sources not fetched (scripts/fetch-sources)";
    }
    // The world levels' resolution alone: the builder stands it in for the finer ones.
    const fs::path folder
        = fs::temp_directory_path() / ("antarctica-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(outlines, folder / outlines.filename(), fs::copy_options::overwrite_existing);
    WorldSources sources;
    sources.worldAtlas = folder;
    sources.countries = sourcesRoot / "npm/world-countries/countries.json";
    vmap::MapModel model;
    const bool built = CWorldBuilder(nullptr).Build(sources, model);
    fs::remove_all(folder);
    ASSERT_TRUE(built);
    for (int level = 0; level < kLevelCount; ++level) {
        if (std::string(kLevels[level].source) != "110m")
            continue;
        const auto& features = model.levels[level].features;
        for (double lon = -179.5; lon < 180; lon += 1) {
            const bool land = std::any_of(features.begin(), features.end(), [&](const auto& f) {
                return f.cls < kCountryColour1 + kCountryColours && Holds(f, lon, -89.5);
            });
            EXPECT_TRUE(land) << "level " << level << ": sea at " << lon << ", -89.5";
        }
        for (const auto& f : features) {
            if (f.cls != kCoastlines)
                continue;
            for (const auto& line : f.parts)
                for (size_t i = 0; i + 1 < line.size(); ++i) {
                    const auto &a = line[i], &b = line[i + 1];
                    const bool alongPole = a.lat < -85.7 && b.lat < -85.7;
                    const bool alongEdge = std::fabs(a.lon) == 180 && a.lon == b.lon
                        && a.lat != b.lat && std::min(a.lat, b.lat) < -84;
                    EXPECT_FALSE(alongPole || alongEdge)
                        << "level " << level << ": coast from " << a.lon << ", " << a.lat << " to "
                        << b.lon << ", " << b.lat;
                }
        }
    }
}

TEST(MapPlaces, ReadsByColumnNamesAndSkipsBrokenLines)
{
    CPlaceList list;
    ASSERT_TRUE(list.Load(kFixtures / "places.tsv"));
    auto it = std::find_if(
        list.Places().begin(), list.Places().end(), [](const Place& p) { return p.number == 29; });
    ASSERT_NE(it, list.Places().end());
    EXPECT_EQ(it->label, "Z\xfcrichsee"); // Windows-1252 from the hex column
    EXPECT_FALSE(list.Load(kFixtures / "missing.tsv"));
}

// A river file of 20-degree bins holding one line in the bin at row 2, column 3 (south-west
// corner 60 E 30 N) and one in the bin at row 2, column 10 (200 E, that is 160 W).
bool WriteRivers(const fs::path& path, int firstPointOfSecond)
{
    int nc = 0;
    // NC_CLOBBER replaces an existing file, which lets the rivers test write its second variant to
    // the same path.
    if (nc_create(path.c_str(), NC_CLOBBER, &nc) != NC_NOERR)
        return false;
    const size_t bins = 18 * 9, segments = 2, points = 4;
    int dBins = 0, dSeg = 0, dPts = 0, dOne = 0;
    nc_def_dim(nc, "bins", bins, &dBins);
    nc_def_dim(nc, "segments", segments, &dSeg);
    nc_def_dim(nc, "points", points, &dPts);
    nc_def_dim(nc, "one", 1, &dOne);
    // Defines a variable over a single dimension and returns its id. Definitions must come before
    // nc_enddef, and the values are written after it.
    auto def = [&](const char* name, nc_type type, int dim) {
        int v = 0;
        nc_def_var(nc, name, type, 1, &dim, &v);
        return v;
    };
    int vSize = def("Bin_size_in_minutes", NC_INT, dOne);
    int vAcross = def("N_bins_in_360_longitude_range", NC_INT, dOne);
    int vFirstSeg = def("Id_of_first_segment_in_a_bin", NC_INT, dBins);
    int vSegs = def("N_segments_in_a_bin", NC_SHORT, dBins);
    int vPts = def("N_points_for_a_segment", NC_SHORT, dSeg);
    int vLevel = def("Hierarchial_level_of_a_segment", NC_SHORT, dSeg);
    int vFirstPt = def("Id_of_first_point_in_a_segment", NC_INT, dSeg);
    int vLon = def("Relative_longitude_from_SW_corner_of_bin", NC_SHORT, dPts);
    int vLat = def("Relative_latitude_from_SW_corner_of_bin", NC_SHORT, dPts);
    nc_enddef(nc);
    // 1200 minutes are 20 degrees, so 18 bins go around the world and 9 rows reach from pole to
    // pole.
    int size = 1200, across = 18;
    std::vector<int> firstSeg(bins, 0);
    std::vector<short> segs(bins, 0);
    // Bins are numbered row by row from the north: row 2 spans 50 N down to 30 N, and column 3
    // starts at 3 x 20 = 60 E.
    segs[18 * 2 + 3] = 1;
    segs[18 * 2 + 10] = 1;
    firstSeg[18 * 2 + 10] = 1;
    short pts[] = { 2, 2 }, levels[] = { 1, 4 };
    // The second segment has two points and the file holds four, numbered 0 to 3. Starting at 2
    // uses the last two; starting at 3 would need a point 4.
    int firstPt[] = { 0, firstPointOfSecond };
    // The offsets are unsigned 16-bit values stored in signed shorts. 65535 spans the whole bin,
    // 20 degrees, and -32768 stands for 32768, about half of it.
    short lon[] = { 0, -1, 0, 0 }, lat[] = { 0, -32768, 0, -1 }; // -1 is 65535 steps
    nc_put_var_int(nc, vSize, &size);
    nc_put_var_int(nc, vAcross, &across);
    nc_put_var_int(nc, vFirstSeg, firstSeg.data());
    nc_put_var_short(nc, vSegs, segs.data());
    nc_put_var_short(nc, vPts, pts);
    nc_put_var_short(nc, vLevel, levels);
    nc_put_var_int(nc, vFirstPt, firstPt);
    nc_put_var_short(nc, vLon, lon);
    nc_put_var_short(nc, vLat, lat);
    return nc_close(nc) == NC_NOERR;
}

TEST(MapRivers, BinnedLinesComeOutInDegreesWithTheirClasses)
{
    auto path = fs::temp_directory_path() / "vmap-rivers.nc";
    ASSERT_TRUE(WriteRivers(path, 2));
    CGshhgRivers rivers;
    ASSERT_TRUE(rivers.Load(path));
    ASSERT_EQ(rivers.Rivers().size(), 2u);
    const auto& a = rivers.Rivers()[0];
    EXPECT_EQ(a.level, 1);
    EXPECT_NEAR(a.line[0].lon, 60, 1e-9);
    EXPECT_NEAR(a.line[0].lat, 30, 1e-9);
    EXPECT_NEAR(a.line[1].lon, 80, 1e-9);
    // 32768 / 65535 of 20 degrees is slightly more than 10, hence the wider tolerance.
    EXPECT_NEAR(a.line[1].lat, 40, 1e-3);
    const auto& b = rivers.Rivers()[1];
    EXPECT_EQ(b.level, 4);
    // The bin starts at 200 E, which has to come out as 200 - 360 = -160.
    EXPECT_NEAR(b.line[0].lon, -160, 1e-9);
    EXPECT_NEAR(b.line[1].lat, 50, 1e-9);
    // a segment whose points run past the file is refused, not read
    ASSERT_TRUE(WriteRivers(path, 3));
    EXPECT_FALSE(rivers.Load(path));
    EXPECT_FALSE(rivers.Load(path.string() + ".missing"));
    fs::remove(path);
}

// The atlas's own map, built from the fetched sources and the content stage's place list, seen
// in views a reader knows: capitals named, sea names on the sea, country names on the country.
class RealMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const fs::path root = ATLAS_SOURCE_DIR;
        WorldSources sources;
        sources.worldAtlas = root / "build/sources/npm/world-atlas";
        sources.countries = root / "build/sources/npm/world-countries/countries.json";
        sources.places = root / "build/staging/content/places.tsv";
        if (!fs::exists(sources.worldAtlas / "countries-10m.json") || !fs::exists(sources.places))
            return;
        s_model = std::make_unique<vmap::MapModel>();
        CWorldBuilder builder(nullptr);
        if (builder.Build(sources, *s_model))
            s_bytes = vmap::CMapWriter::Serialise(*s_model);
        else
            s_model.reset();
    }
    static void TearDownTestSuite() { s_model.reset(); }

    void SetUp() override
    {
        if (!s_model)
            GTEST_SKIP() << "sources not fetched or the content stage not run "
                            "(build/sources, build/staging/content/places.tsv)";
        m_storage.assign((s_bytes.size() + 7) / 8, 0);
        std::memcpy(m_storage.data(), s_bytes.data(), s_bytes.size());
        ASSERT_TRUE(m_file.Attach(m_storage.data(), s_bytes.size())) << m_file.Error();
        for (const auto& c : m_file.Classes())
            m_classes.push_back({ c.fillColour, c.lineColour, c.visible != 0 });
        const uint32_t colours[] = { 0, 0xffffff, 0xe5b272 };
        m_palette.SetPalette(colours, 3);
        m_glyphs.SetSource(m_glyphSource.AsSource());
        // Opaque 16-pixel cells, as the program's symbol strip has.
        m_strip.assign(7 * 16 * 16, 1);
    }

    const std::vector<DrawnObject>& Draw(double lon, double lat, double extent)
    {
        CMapRenderer::Setup s;
        s.file = &m_file;
        s.classes = m_classes;
        s.palette = &m_palette;
        s.view = vmap::CViewTransform(lon, lat, extent, 640, 480);
        s.level = m_file.LevelFor(extent);
        s.target = { m_pixels.data(), 640, 480, 640 };
        s.background = 0xe5b272;
        s.symbols = { m_strip.data(), 7 * 16, 16, 7 * 16 };
        s.symbolCount = 7;
        s.glyphs = &m_glyphs;
        m_view = s.view;
        m_renderer.DrawAll(s);
        return m_renderer.Objects();
    }

    std::string Name(const DrawnObject& o, size_t level) const
    {
        for (const auto& p : m_file.LevelPoints(level))
            if (p.cls == o.cls && p.code == o.code)
                return std::string(m_file.Text(p.text));
        return {};
    }

    static std::unique_ptr<vmap::MapModel> s_model;
    static std::vector<uint8_t> s_bytes;
    std::vector<double> m_storage;
    vmap::CMapFile m_file;
    std::vector<vmap::ClassState> m_classes;
    vmap::CPaletteMatcher m_palette;
    vmap::CGdiGlyphSource m_glyphSource;
    vmap::CGlyphCache m_glyphs;
    std::vector<uint8_t> m_strip;
    std::vector<uint8_t> m_pixels = std::vector<uint8_t>(640 * 480);
    vmap::CViewTransform m_view;
    CMapRenderer m_renderer;
};

std::unique_ptr<vmap::MapModel> RealMapTest::s_model;
std::vector<uint8_t> RealMapTest::s_bytes;

TEST_F(RealMapTest, ViewsNameTheirCapitalsAndSetSeaAndCountryNamesOnTheirPoints)
{
    struct View {
        const char* name;
        double lon, lat, extent;
        std::vector<std::string> named; // each must be drawn
    } views[] = {
        { "western Europe", 2, 47, 2000,
            { "Rome", "Paris", "Bristol Channel", "English Channel" } },
        { "Japan", 137, 36, 2000, { "Tokyo", "Seto naikai", "Japan" } },
        { "the Skagerrak", 10, 57, 2000,
            { "Skagerrak", "Kattegat, Sund and Belts", "Oslo", "Copenhagen" } },
        { "Fiji", 178, -17, 1000, { "Fiji", "Suva" } },
        { "the North Atlantic", -40, 35, 15000, { "North Atlantic Ocean" } },
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        const auto& objects = Draw(v.lon, v.lat, v.extent);
        const size_t level = m_file.LevelFor(v.extent);
        std::set<std::string> drawn;
        for (const DrawnObject& o : objects) {
            if (m_file.Classes()[o.cls].kind != uint8_t(vmap::ClassKind::Text))
                continue;
            const std::string name = Name(o, level);
            drawn.insert(name);
            if (o.cls != kOceanNames && o.cls != kCountryNames)
                continue;
            // The name's box holds its point.
            for (const auto& p : m_file.LevelPoints(level))
                if (p.cls == o.cls && p.code == o.code) {
                    auto at = m_view.ToScreenNearest(p.lon, p.lat);
                    EXPECT_TRUE(o.rect.left <= at.x && at.x < o.rect.right && o.rect.top <= at.y
                        && at.y < o.rect.bottom)
                        << name;
                }
        }
        for (const std::string& name : v.named)
            EXPECT_TRUE(drawn.count(name)) << name << " is not named";
    }
}

// Every country name at every level stands on its own country's land, where the country has
// land of its own (an overseas department is drawn as part of its state).
TEST_F(RealMapTest, CountryNamesStandOnTheirCountry)
{
    for (size_t level = 0; level < m_file.Levels().size(); ++level) {
        const auto features = m_file.LevelFeatures(level);
        for (const auto& p : m_file.LevelPoints(level)) {
            if (p.cls != kCountryNames)
                continue;
            bool onLand = false, hasLand = false;
            for (const auto& f : features) {
                hasLand = hasLand || f.code == p.code;
                if (f.code != p.code || p.lon < f.west || p.lon > f.east || p.lat < f.south
                    || p.lat > f.north)
                    continue;
                std::vector<std::span<const vmap::Vertex>> rings;
                for (const auto& part : m_file.Parts().subspan(f.firstPart, f.partCount))
                    rings.push_back(m_file.Vertices().subspan(part.firstVertex, part.vertexCount));
                onLand = onLand || Inside(rings, p.lon, p.lat);
            }
            EXPECT_TRUE(onLand || !hasLand) << m_file.Text(p.text) << " at level " << level << " ("
                                            << p.lon << ", " << p.lat << ")";
        }
    }
}

} // namespace
