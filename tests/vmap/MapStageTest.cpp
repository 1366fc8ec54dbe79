#include "map/CGshhgRivers.h"
#include "map/CPlaceList.h"
#include "map/CPn2File.h"
#include "map/CWorldBuilder.h"
#include "map/Geometry.h"
#include "map/MapStyle.h"
#include "vmap/CMapFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <netcdf.h>
#include <set>
#include <unistd.h>

namespace {

using namespace atlasbuild::map;
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(ATLAS_SOURCE_DIR) / "tests/fixtures/map";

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
    const auto& ring = file.Features()[0].paths[0];
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_NEAR(ring[1].lat, 121.0 / 120, 1e-12);
    EXPECT_NEAR(ring[2].lon, 241.0 / 120, 1e-12); // relative to the node, not to the last step
    EXPECT_EQ(file.Features()[0].kinds[0], CPn2File::kOuter);
    EXPECT_NEAR(file.Features()[1].paths[0][0].lat, -1.0, 1e-12);
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(file.Parse(std::span(bytes.data(), n))) << n;
    bytes.push_back(0); // trailing bytes mean a misread
    EXPECT_FALSE(file.Parse(bytes));
}

class WorldBuildTest : public ::testing::Test {
protected:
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
    const auto& world = m_model.levels.back();
    uint32_t france = 0, germany = 0;
    std::set<uint32_t> lineClasses;
    for (const auto& f : world.features) {
        if (f.code == 1000)
            france = f.cls;
        if (f.code == 1100)
            germany = f.cls;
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
    if (nc_create(path.c_str(), NC_CLOBBER, &nc) != NC_NOERR)
        return false;
    const size_t bins = 18 * 9, segments = 2, points = 4;
    int dBins = 0, dSeg = 0, dPts = 0, dOne = 0;
    nc_def_dim(nc, "bins", bins, &dBins);
    nc_def_dim(nc, "segments", segments, &dSeg);
    nc_def_dim(nc, "points", points, &dPts);
    nc_def_dim(nc, "one", 1, &dOne);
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
    int size = 1200, across = 18;
    std::vector<int> firstSeg(bins, 0);
    std::vector<short> segs(bins, 0);
    segs[18 * 2 + 3] = 1;
    segs[18 * 2 + 10] = 1;
    firstSeg[18 * 2 + 10] = 1;
    short pts[] = { 2, 2 }, levels[] = { 1, 4 };
    int firstPt[] = { 0, firstPointOfSecond };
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
    EXPECT_NEAR(a.line[1].lat, 40, 1e-3);
    const auto& b = rivers.Rivers()[1];
    EXPECT_EQ(b.level, 4);
    EXPECT_NEAR(b.line[0].lon, -160, 1e-9);
    EXPECT_NEAR(b.line[1].lat, 50, 1e-9);
    // a segment whose points run past the file is refused, not read
    ASSERT_TRUE(WriteRivers(path, 3));
    EXPECT_FALSE(rivers.Load(path));
    EXPECT_FALSE(rivers.Load(path.string() + ".missing"));
    fs::remove(path);
}

} // namespace
