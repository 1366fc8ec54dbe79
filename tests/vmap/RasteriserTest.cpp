#include "vmap/CRasteriser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using vmap::CRasteriser;
using vmap::Raster8;
using vmap::ScreenPoint;

struct Canvas {
    int w, h;
    std::vector<uint8_t> pixels;
    Canvas(int width, int height)
        : w(width)
        , h(height)
        , pixels(size_t(width) * height, 0)
    {
    }
    Raster8 Raster() { return { pixels.data(), w, h, w }; }
    std::string Rows() const
    {
        std::string s;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                s += pixels[y * w + x] ? char('0' + pixels[y * w + x]) : '.';
            s += '\n';
        }
        return s;
    }
};

std::vector<ScreenPoint> Rect(double l, double t, double r, double b)
{
    return { { l, t }, { r, t }, { r, b }, { l, b } };
}

TEST(Rasteriser, FillsPixelCentresWithRightAndBottomExclusive)
{
    struct Case {
        std::vector<ScreenPoint> ring;
        const char* expected;
    } cases[] = {
        // whole pixels: [1, 4) x [1, 3)
        { Rect(1, 1, 4, 3), ".....\n.111.\n.111.\n.....\n" },
        // edges through pixel centres: a centre on the left edge is in, on the right edge out
        { Rect(0.5, 0.5, 2.5, 2.5), "11...\n11...\n.....\n.....\n" },
        // thinner than a pixel between centres: nothing
        { Rect(1.6, 0, 2.4, 4), ".....\n.....\n.....\n.....\n" },
        // reaching outside on every side is clipped, not wrapped
        { Rect(-10, -10, 2, 100), "11...\n11...\n11...\n11...\n" },
        // a triangle
        { { { 0, 0 }, { 5, 0 }, { 0, 4 } }, "1111.\n111..\n11...\n1....\n" },
    };
    for (const auto& c : cases) {
        Canvas canvas(5, 4);
        CRasteriser r;
        r.BeginShape(canvas.Raster());
        r.AddRing(c.ring);
        r.FillShape(1);
        EXPECT_EQ(canvas.Rows(), c.expected);
    }
}

TEST(Rasteriser, EvenOddLeavesHolesAndFillsIslandsInThem)
{
    Canvas canvas(7, 7);
    CRasteriser r;
    r.BeginShape(canvas.Raster());
    r.AddRing(Rect(0, 0, 7, 7));
    r.AddRing(Rect(1, 1, 6, 6));
    r.AddRing(Rect(3, 3, 4, 4));
    r.FillShape(2);
    EXPECT_EQ(canvas.Rows(), "2222222\n2.....2\n2.....2\n2..2..2\n2.....2\n2.....2\n2222222\n");
}

TEST(Rasteriser, LinesAreClippedAndDashed)
{
    Canvas canvas(8, 3);
    CRasteriser r;
    std::vector<ScreenPoint> across { { -20, 1.5 }, { 30, 1.5 } };
    r.Polyline(canvas.Raster(), across, 3, 1, false);
    EXPECT_EQ(canvas.Rows(), "........\n33333333\n........\n");
    Canvas dashed(10, 1);
    std::vector<ScreenPoint> line { { 0.5, 0.5 }, { 9.5, 0.5 } };
    r.Polyline(dashed.Raster(), line, 1, 1, true);
    EXPECT_EQ(dashed.Rows(), "1111...111\n");
    Canvas wide(4, 3);
    std::vector<ScreenPoint> diagonal { { 0.5, 0.5 }, { 2.5, 0.5 } };
    r.Polyline(wide.Raster(), diagonal, 1, 2, false);
    EXPECT_EQ(wide.Rows(), "1111\n111.\n....\n");
    Canvas outside(4, 3);
    std::vector<ScreenPoint> away { { -5, -5 }, { -1, 10 } };
    r.Polyline(outside.Raster(), away, 1, 1, false);
    EXPECT_EQ(outside.Rows(), "....\n....\n....\n");
}

// Polylines inside the raster: straight rows and columns, steps and turns, thin and wide, the
// wide ones stopping at the raster's right and bottom edges.
TEST(Rasteriser, PolylinesInsideDrawEveryPixelOfTheirPath)
{
    struct Case {
        std::vector<ScreenPoint> points;
        int width;
        const char* expected;
    } cases[] = {
        { { { 1.5, 1.5 }, { 4.5, 1.5 } }, 1, "......\n.1111.\n......\n......\n" },
        { { { 4.5, 1.5 }, { 1.5, 1.5 } }, 2, "......\n.11111\n.1111.\n......\n" },
        { { { 2.5, 0.5 }, { 2.5, 3.5 } }, 1, "..1...\n..1...\n..1...\n..1...\n" },
        { { { 5.5, 3.5 }, { 5.5, 1.5 } }, 2, "......\n.....1\n.....1\n.....1\n" },
        // a corner: along the top, down the right side, back along the bottom
        { { { 0.5, 0.5 }, { 3.5, 0.5 }, { 3.5, 3.5 }, { 1.5, 3.5 } }, 1,
            "1111..\n...1..\n...1..\n.111..\n" },
        { { { 0.5, 0.5 }, { 3.5, 0.5 }, { 3.5, 2.5 } }, 2, "11111.\n11111.\n...11.\n...1..\n" },
        // a step and a diagonal after a straight run
        { { { 0.5, 3.5 }, { 2.5, 3.5 }, { 5.5, 0.5 } }, 1, ".....1\n....1.\n...1..\n111...\n" },
        { { { 3.5, 2.2 }, { 3.7, 2.9 } }, 1, "......\n......\n...1..\n......\n" },
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 4);
        CRasteriser r;
        r.Polyline(canvas.Raster(), c.points, 1, c.width, false);
        EXPECT_EQ(canvas.Rows(), c.expected)
            << "from " << c.points[0].x << ", " << c.points[0].y << " width " << c.width;
    }
}

TEST(Rasteriser, BottomUpRastersFillTheSameRows)
{
    std::vector<uint8_t> pixels(4 * 3, 0);
    Raster8 bottomUp { pixels.data() + 2 * 4, 4, 3, -4 };
    CRasteriser r;
    r.BeginShape(bottomUp);
    r.AddRing(Rect(0, 0, 4, 1));
    r.FillShape(5);
    // the top row of the picture is the last row in memory
    EXPECT_EQ(pixels[8], 5);
    EXPECT_EQ(pixels[0], 0);
}

} // namespace
