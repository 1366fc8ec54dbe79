// Land masses from TopoJSON: rings that cross the date line must not streak across the map,
// and a ring round a pole must fill to the pole.

#include "skin/CWorldLand.h"
#include "skin/SkinStyle.h"

#include <gtest/gtest.h>

namespace {

using atlasbuild::skin::CWorldLand;

TEST(CWorldLand, DateLineAndPoleRingsFillTheRightSide)
{
    CWorldLand land;
    std::string error;
    ASSERT_TRUE(land.Load(std::string(ATLAS_SOURCE_DIR) + "/tests/skin/fixtures/land.json", error))
        << error;
    const struct {
        double lon, lat;
        bool land;
    } points[] = {
        { 10, 0, true }, // the square from -20..40 by -30..30
        { -25, 0, false },
        { 175, 60, true }, // the square from 170 to 190 (-170) by 50..70, both sides of 180
        { -175, 60, true },
        { 0, 60, false }, // no streak between its two halves
        { -100, 60, false },
        { 0, -85, true }, // the ring round the south pole reaches the pole
        { 120, -89, true },
        { 0, -60, false }, // and stops at its coast
        { 0, 80, false },
    };
    for (const auto& p : points)
        EXPECT_EQ(land.Coverage(p.lon, p.lat) > 0.5, p.land) << p.lon << ", " << p.lat;
    atlasbuild::skin::ReleaseDrawingCaches();
}

TEST(CWorldLand, MalformedTopologiesAreRefused)
{
    const char* cases[] = {
        "",
        "[]",
        R"({"type":"Topology","arcs":[],"objects":{}})",
        R"({"type":"Topology","arcs":[[[0,0],[1,1],[0,1]]],"objects":{"land":{"type":"Polygon","arcs":[[3]]}}})",
        R"({"type":"Topology","arcs":[[[0,0],"x"]],"objects":{"land":{"type":"Polygon","arcs":[[0]]}}})",
        R"({"type":"Topology","transform":{"scale":[1]},"arcs":[],"objects":{"land":{"type":"Polygon","arcs":[]}}})",
    };
    for (const char* c : cases) {
        CWorldLand land;
        std::string error;
        EXPECT_FALSE(land.Parse(c, error)) << c;
        EXPECT_FALSE(error.empty()) << c;
    }
}

} // namespace
