/*
 * Checks that a view given by its centre, its width in kilometres and its size in pixels converts
 * consistently between pixels and degrees. The first two tests compare ToLonLat, ToScreen, Bounds
 * and the requested extent with one another at several latitudes. The other two cover longitudes
 * past the date line and inputs that strain the arithmetic: a pole, a zero extent and extents far
 * wider than the world.
 */
#include "vmap/CViewTransform.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using vmap::CViewTransform;

TEST(ViewTransform, ExtentIsExactAcrossTheCentreLatitude)
{
    for (double lat : { 0.0, 47.0, -60.0 }) {
        CViewTransform view(10, lat, 2000, 640, 480);
        auto west = view.ToLonLat(0, 240), east = view.ToLonLat(640, 240);
        // A degree of longitude shrinks with the cosine of the latitude, so the span of the middle
        // row is scaled by it before it is compared with the 2000 km asked for.
        double km = (east.lon - west.lon) * vmap::kKmPerDegree * std::cos(lat * M_PI / 180);
        EXPECT_NEAR(km, 2000.0, 1e-6) << lat;
        // north-south distances are kept at the same scale
        auto north = view.ToLonLat(320, 0), south = view.ToLonLat(320, 480);
        // 480 rows against 640 columns give 2000 * 480 / 640 = 1500 km.
        EXPECT_NEAR((north.lat - south.lat) * vmap::kKmPerDegree, 1500.0, 1e-6) << lat;
    }
}

TEST(ViewTransform, PointsBoundsAndDegreesAgree)
{
    struct Case {
        double lon, lat, extent;
    } cases[] = { { 0, 0, 40000 }, { 178, -17, 1000 }, { 4, 47, 2000 }, { -150, 80, 150 } };
    for (const Case& c : cases) {
        CViewTransform view(c.lon, c.lat, c.extent, 640, 480);
        for (int x : { 0, 1, 319, 320, 639 })
            for (int y : { 0, 240, 479 }) {
                auto ll = view.ToLonLat(x, y);
                auto back = view.ToScreen(ll.lon, ll.lat);
                EXPECT_NEAR(back.x, x, 1e-6);
                EXPECT_NEAR(back.y, y, 1e-6);
            }
        auto b = view.Bounds();
        EXPECT_NEAR(view.ToScreen(b.west, b.north).x, 0, 1e-6);
        EXPECT_NEAR(view.ToScreen(b.east, b.south).x, 640, 1e-6);
        EXPECT_NEAR(view.ToScreen(b.east, b.south).y, 480, 1e-6);
        EXPECT_NEAR((b.west + b.east) / 2, c.lon, 1e-9);
        EXPECT_NEAR((b.north + b.south) / 2, c.lat, 1e-9);
    }
}

TEST(ViewTransform, LongitudesWrapAcrossTheDateLine)
{
    CViewTransform fiji(179, -17, 2000, 640, 480);
    auto b = fiji.Bounds();
    EXPECT_GT(b.east, 180.0); // bounds reach past the date line, unwrapped
    // -179 is drawn two degrees east of the centre, not 358 degrees west of it
    EXPECT_NEAR(fiji.ToScreenNearest(-179, -17).x, fiji.ToScreen(181, -17).x, 1e-9);
    // 200 and -160 are the same meridian, 360 degrees apart.
    EXPECT_NEAR(fiji.ToScreenNearest(200, 0).x, fiji.ToScreenNearest(-160, 0).x, 1e-9);
    int first = 0, last = 0;
    fiji.WrapRange(first, last);
    // This view crosses 180 degrees, so the range takes in a second turn; the one over Europe
    // needs only turn 0.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    CViewTransform europe(4, 47, 2000, 640, 480);
    europe.WrapRange(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
}

TEST(ViewTransform, APoleOrAZeroExtentStaysFinite)
{
    // The cosine of the latitude is practically zero here, so a width in kilometres divided by it
    // would span a huge number of degrees.
    CViewTransform pole(0, 90, 500, 640, 480);
    auto b = pole.Bounds();
    EXPECT_TRUE(std::isfinite(b.west) && std::isfinite(b.east));
    int first = 0, last = 0;
    pole.WrapRange(first, last);
    EXPECT_LE(last - first, 8);
    CViewTransform zero(0, 0, 0, 640, 480);
    EXPECT_TRUE(std::isfinite(zero.ToLonLat(0, 0).lon));
    EXPECT_EQ(zero.Extent(), vmap::kMinExtent);
    // far wider than the world, as a map file's level may claim: a few turns, no overflow
    for (double extent : { 1e12, 1e300 }) {
        CViewTransform huge(179, 10, extent, 64, 48);
        huge.WrapRange(first, last);
        EXPECT_LE(first, last) << extent;
        EXPECT_LE(last - first, 8) << extent;
    }
}

} // namespace
