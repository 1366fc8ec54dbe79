// Regions are checked against a plain pixel-set model: any sequence of operations must give
// the same pixels as the model and stay in canonical banded form.

#include "platform/gdi/WinGdi.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

// Expands regions and rectangles into sets of single pixels, so that the region calls can be
// compared with plain set logic. The random test feeds each operation to a region and to a set,
// compares the two, then checks the form of the region's rectangle list. The remaining tests pin
// fixed answers for point and rectangle hits, boxes, moves, equality, refused handles and modes,
// and a small ellipse.
constexpr int kGrid = 24;
using PixelSet = std::set<std::pair<int, int>>;

// Right and bottom edges are exclusive, so an empty region gives an empty set. Overlapping
// rectangles would vanish in the set, which is why ExpectCanonical looks at the list itself.
PixelSet Pixels(HRGN region)
{
    PixelSet set;
    for (const RECT& r : platform::gdi::RegionRects(region))
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                set.insert({ x, y });
    return set;
}

// Needs ordered edges: a rectangle such as (10,10)-(0,0) yields no pixels here, while the region
// calls sort its corners. Callers swap first.
PixelSet RectPixels(const RECT& r)
{
    PixelSet set;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            set.insert({ x, y });
    return set;
}

// A mode other than AND, OR or XOR is taken as difference, a without b.
PixelSet Apply(const PixelSet& a, const PixelSet& b, int mode)
{
    PixelSet out;
    // The window runs from -24 to 47, one grid beyond the 0 to 24 coordinates on either side. A
    // pixel outside it would drop out of the model.
    for (int y = -kGrid; y < 2 * kGrid; ++y)
        for (int x = -kGrid; x < 2 * kGrid; ++x) {
            const bool ia = a.count({ x, y }) > 0, ib = b.count({ x, y }) > 0;
            const bool in = mode == RGN_AND ? ia && ib
                : mode == RGN_OR            ? ia || ib
                : mode == RGN_XOR           ? ia != ib
                                            : ia && !ib;
            if (in)
                out.insert({ x, y });
        }
    return out;
}

// Banded order, no overlaps, no touching neighbours in a band, merged equal bands.
void ExpectCanonical(HRGN region)
{
    const std::vector<RECT> rects = platform::gdi::RegionRects(region);
    for (size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        ASSERT_LT(r.left, r.right);
        ASSERT_LT(r.top, r.bottom);
        if (i == 0)
            continue;
        const RECT& p = rects[i - 1];
        // An equal top means the same band. The gap must be real: spans 0-4 and 4-8 have to be
        // stored as one span 0-8.
        if (p.top == r.top) {
            ASSERT_EQ(p.bottom, r.bottom);
            ASSERT_LT(p.right, r.left) << "touching or overlapping rectangles in a band";
        } else {
            ASSERT_GE(r.top, p.bottom);
        }
    }
    // Two vertically touching bands must differ in their spans.
    size_t bandStart = 0;
    std::vector<std::pair<size_t, size_t>> bands;
    // Runs one past the last rectangle so that the final band is closed too; the size test comes
    // first and keeps the index in range. An empty list makes no bands.
    for (size_t i = 1; i <= rects.size(); ++i)
        if (i == rects.size() || rects[i].top != rects[bandStart].top) {
            bands.push_back({ bandStart, i });
            bandStart = i;
        }
    for (size_t b = 1; b < bands.size(); ++b) {
        const auto [s0, e0] = bands[b - 1];
        const auto [s1, e1] = bands[b];
        // Bands with a gap between them, or with different numbers of spans, could not be merged,
        // so they need no comparison.
        if (rects[s0].bottom != rects[s1].top || e0 - s0 != e1 - s1)
            continue;
        bool same = true;
        for (size_t k = 0; k < e0 - s0; ++k)
            same = same && rects[s0 + k].left == rects[s1 + k].left
                && rects[s0 + k].right == rects[s1 + k].right;
        ASSERT_FALSE(same) << "equal bands left unmerged";
    }
}

TEST(Region, RandomCombinesMatchPixelModel)
{
    // The fixed seed repeats the same sequence on each run, so a reported step can be reached
    // again.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(0, kGrid);
    // Relies on RGN_AND, RGN_OR, RGN_XOR and RGN_DIFF being consecutive values.
    std::uniform_int_distribution<int> mode(RGN_AND, RGN_DIFF);
    HRGN acc = CreateRectRgn(0, 0, 0, 0);
    PixelSet model;
    HRGN operand = CreateRectRgn(0, 0, 0, 0);
    for (int step = 0; step < 400; ++step) {
        const RECT r { coord(random), coord(random), coord(random), coord(random) };
        SetRectRgn(operand, r.left, r.top, r.right, r.bottom);
        // The region gets the raw corners and the model a sorted copy, so SetRectRgn's own
        // ordering is tested as well. Equal edges give an empty operand on both sides.
        RECT n = r;
        if (n.left > n.right)
            std::swap(n.left, n.right);
        if (n.top > n.bottom)
            std::swap(n.top, n.bottom);
        // Starts with four unions, since intersecting with or subtracting from an empty region
        // would leave it empty.
        const int m = step < 4 ? RGN_OR : mode(random);
        // Combining into one of the sources must work as well as into a third region.
        const int kind = CombineRgn(acc, acc, operand, m);
        model = Apply(model, RectPixels(n), m);
        ASSERT_EQ(Pixels(acc), model) << "step " << step;
        ExpectCanonical(acc);
        const size_t count = platform::gdi::RegionRects(acc).size();
        ASSERT_EQ(kind, count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION);
    }
    DeleteObject(operand);
    DeleteObject(acc);
}

TEST(Region, Queries)
{
    // An L shape: (0,0)-(10,4) plus (0,4)-(4,10).
    HRGN l = CreateRectRgn(0, 0, 10, 4);
    HRGN leg = CreateRectRgn(0, 4, 4, 10);
    ASSERT_EQ(CombineRgn(l, l, leg, RGN_OR), COMPLEXREGION);

    struct Point {
        int x, y;
        BOOL inside;
    };
    // Right and bottom edges lie outside: (9,3) is in the bar, (10,3) is not. (9,4) falls in the
    // notch below the bar.
    for (const Point& p : { Point { 0, 0, TRUE }, Point { 9, 3, TRUE }, Point { 10, 3, FALSE },
             Point { 9, 4, FALSE }, Point { 3, 9, TRUE }, Point { 4, 9, FALSE },
             Point { 3, 10, FALSE }, Point { -1, 0, FALSE } })
        EXPECT_EQ(PtInRegion(l, p.x, p.y), p.inside) << p.x << "," << p.y;

    struct Rect {
        RECT r;
        BOOL hits;
    };
    // (4,4)-(9,9) only touches the inner corner and misses; starting at (3,3) it overlaps. The
    // reversed rectangle lies in the notch, so sorting its corners gives no hit either.
    for (const Rect& c : { Rect { { 5, 5, 9, 9 }, FALSE }, Rect { { 4, 4, 9, 9 }, FALSE },
             Rect { { 3, 3, 9, 9 }, TRUE }, Rect { { 9, 9, 5, 5 }, FALSE },
             Rect { { 10, 0, 12, 4 }, FALSE }, Rect { { 3, 9, 4, 10 }, TRUE } })
        EXPECT_EQ(RectInRegion(l, &c.r), c.hits);

    RECT box {};
    EXPECT_EQ(GetRgnBox(l, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 10);

    // The L now covers (5,-2)-(15,2) and (5,2)-(9,8).
    EXPECT_EQ(OffsetRgn(l, 5, -2), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(l, 5, -2));
    EXPECT_FALSE(PtInRegion(l, 0, 0));

    // Equality is of pixels: the same L built from other rectangles compares equal.
    HRGN other = CreateRectRgn(5, -2, 9, 8);
    HRGN arm = CreateRectRgn(9, -2, 15, 2);
    CombineRgn(other, other, arm, RGN_OR);
    EXPECT_TRUE(EqualRgn(l, other));
    // RGN_COPY reads the first source alone, so the second may be null; the arm's old shape is
    // replaced.
    CombineRgn(arm, other, nullptr, RGN_COPY);
    EXPECT_TRUE(EqualRgn(arm, l));

    for (HRGN r : { l, leg, other, arm })
        EXPECT_TRUE(DeleteObject(r));
}

TEST(Region, BadHandlesAndDegenerateInput)
{
    HRGN empty = CreateRectRgn(5, 5, 5, 9);
    // Filled with ones so that the zero expected below proves the box is written for an empty
    // region too.
    RECT box { 1, 1, 1, 1 };
    EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
    EXPECT_EQ(box.right, 0);
    HRGN swapped = CreateRectRgn(10, 10, 0, 0);
    EXPECT_EQ(GetRgnBox(swapped, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, 10);

    EXPECT_EQ(CombineRgn(empty, swapped, swapped, 99), ERROR);
    EXPECT_EQ(CombineRgn(nullptr, swapped, swapped, RGN_OR), ERROR);
    EXPECT_TRUE(DeleteObject(swapped));
    // A deleted region's handle is dead even after its slot is reused.
    HRGN reused = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(CombineRgn(empty, swapped, reused, RGN_OR), ERROR);
    EXPECT_FALSE(DeleteObject(swapped));
    EXPECT_TRUE(platform::gdi::RegionRects(swapped).empty());
    // Handles survive a trip through 32 bits, and nothing else passes for one.
    const auto value = reinterpret_cast<uintptr_t>(reused);
    EXPECT_EQ(value >> 32, 0u);
    const DWORD stored = static_cast<DWORD>(value);
    EXPECT_TRUE(PtInRegion(reinterpret_cast<HRGN>(static_cast<uintptr_t>(stored)), 0, 0));
    // The low 32 bits still match a live handle, so a lookup that merely cut the value down would
    // wrongly accept it.
    EXPECT_FALSE(PtInRegion(reinterpret_cast<HRGN>(value | (uintptr_t(1) << 40)), 0, 0));
    DeleteObject(reused);
    DeleteObject(empty);
}

TEST(Region, EllipseStaysInsideItsBox)
{
    HRGN e = CreateEllipticRgn(0, 0, 9, 5);
    RECT box {};
    EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 9);
    EXPECT_EQ(box.bottom, 5);
    // Column 4 is the middle of nine and row 2 the middle of five, where the curve reaches the
    // box; the corner stays out.
    EXPECT_TRUE(PtInRegion(e, 4, 0));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    EXPECT_TRUE(PtInRegion(e, 0, 2));
    ExpectCanonical(e);
    DeleteObject(e);
}

} // namespace
