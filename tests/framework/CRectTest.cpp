/*
 * Pins down the rectangle arithmetic of CRect together with CPoint and CSize: hit tests,
 * intersection, union, subtraction, moving and resizing. The larger tests walk a table of operands
 * and compare both the return value and the stored rectangle, because a call that reports FALSE
 * still has to leave a defined result. The last test instead carries one rectangle through a chain
 * of calls, so each step there depends on the one before it.
 */
#include "framework/CRect.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const RECT& r, LONG l, LONG t, LONG rt, LONG b)
{
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rt);
    EXPECT_EQ(r.bottom, b);
}

TEST(CRectTest, RightAndBottomAreExclusive)
{
    const CRect r(10, 20, 30, 40);
    struct Case {
        POINT p;
        BOOL inside;
    } cases[] = {
        { { 10, 20 }, TRUE },
        { { 29, 39 }, TRUE },
        { { 30, 20 }, FALSE },
        { { 10, 40 }, FALSE },
        { { 9, 25 }, FALSE },
        { { 15, 19 }, FALSE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.PtInRect(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(CRect(5, 5, 6, 6).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    // Bottom 4 lies above top 5, so the height is -1; a negative extent counts as empty just as a
    // zero one does.
    EXPECT_TRUE(CRect(5, 5, 9, 4).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 5).PtInRect(CPoint(5, 5)));
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 30));
}

TEST(CRectTest, IntersectAndUnion)
{
    struct Case {
        CRect a, b;
        BOOL meets {};
        CRect intersection;
        CRect unionRect;
    } cases[] = {
        { { 0, 0, 10, 10 }, { 5, 5, 15, 15 }, TRUE, { 5, 5, 10, 10 }, { 0, 0, 15, 15 } },
        // Touching edges do not overlap.
        { { 0, 0, 10, 10 }, { 10, 0, 20, 10 }, FALSE, { 0, 0, 0, 0 }, { 0, 0, 20, 10 } },
        { { 0, 0, 10, 10 }, { 20, 20, 30, 30 }, FALSE, { 0, 0, 0, 0 }, { 0, 0, 30, 30 } },
        // An empty operand adds nothing to a union, wherever it lies.
        { { 0, 0, 10, 10 }, { 50, 50, 50, 60 }, FALSE, { 0, 0, 0, 0 }, { 0, 0, 10, 10 } },
        { { -5, -5, -5, 0 }, { 2, 2, 4, 4 }, FALSE, { 0, 0, 0, 0 }, { 2, 2, 4, 4 } },
    };
    for (const Case& c : cases) {
        CRect i, u;
        // The stored result is compared on a miss too: FALSE must come with an all-zero rectangle,
        // not with crossed edges such as left 20, right 10.
        EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.meets);
        EXPECT_EQ(i, c.intersection);
        // Holds for each row because at least one operand has an area; two empty operands are
        // tried below.
        EXPECT_TRUE(u.UnionRect(&c.a, &c.b));
        EXPECT_EQ(u, c.unionRect);
        EXPECT_EQ(c.a & c.b, c.intersection);
        EXPECT_EQ(c.a | c.b, c.unionRect);
    }
    CRect none;
    // The first operand has no size and the second is inverted, so the union is refused and zeroed
    // instead of spanning 1 to 3.
    EXPECT_FALSE(none.UnionRect(CRect(1, 1, 1, 1), CRect(3, 3, 2, 2)));
    EXPECT_TRUE(none.IsRectNull());

    // The result may be one of the operands.
    CRect a(0, 0, 10, 10);
    // Both operands must be read before the result is written. Left and top become 2 and 3, while
    // right and bottom stay at 10.
    a.IntersectRect(&a, CRect(2, 3, 20, 20));
    EXPECT_EQ(a, CRect(2, 3, 10, 10));
}

TEST(CRectTest, SubtractLeavesARectangleOrTheOriginal)
{
    const CRect src(0, 0, 10, 10);
    struct Case {
        // Only a cut that spans the full width or height and reaches an edge can leave one
        // rectangle.
        CRect cut;
        CRect result;
    } cases[] = {
        { { 0, 0, 10, 4 }, { 0, 4, 10, 10 } }, // top strip
        { { -5, 6, 15, 20 }, { 0, 0, 10, 6 } }, // bottom strip wider than the source
        { { 0, 0, 3, 10 }, { 3, 0, 10, 10 } }, // left strip
        { { 8, -1, 12, 11 }, { 0, 0, 8, 10 } }, // right strip
        { { 2, 2, 5, 5 }, { 0, 0, 10, 10 } }, // a hole is not a rectangle
        { { 0, 4, 10, 6 }, { 0, 0, 10, 10 } }, // nor is a band through the middle
        { { 20, 20, 30, 30 }, { 0, 0, 10, 10 } }, // no overlap
        { { -1, -1, 11, 11 }, { 0, 0, 0, 0 } }, // all of it
    };
    for (const Case& c : cases) {
        CRect r;
        EXPECT_EQ(r.SubtractRect(&src, &c.cut), !c.result.IsRectEmpty());
        EXPECT_EQ(r, c.result) << c.cut.left << "," << c.cut.top;
    }
}

TEST(CRectTest, MovingAndResizing)
{
    CRect r(10, 10, 20, 20);
    r.OffsetRect(-10, 5);
    ExpectRect(r, 0, 15, 10, 25);
    r.InflateRect(2, 3);
    ExpectRect(r, -2, 12, 12, 28);
    // The four-argument form takes each side separately: -2+1, 12+2, 12-3 and 28-4 give (-1, 14,
    // 9, 24).
    r.DeflateRect(1, 2, 3, 4);
    ExpectRect(r, -1, 14, 9, 24);
    r += CPoint(1, -14);
    ExpectRect(r, 0, 0, 10, 10);
    r = CRect(9, 8, 1, 2);
    r.NormalizeRect();
    ExpectRect(r, 1, 2, 9, 8);
    ExpectRect(CRect(CPoint(3, 4), CSize(5, 6)), 3, 4, 8, 10);
    // The low word holds 0xFFFD and must be sign-extended; read as unsigned, x would be 65533.
    EXPECT_EQ(CPoint(MAKELPARAM(static_cast<WORD>(-3), 7)), CPoint(-3, 7));
    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
}

} // namespace
