#include "MapViewFixture.h"
#include "floaters/CFloater.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr BYTE kMap = 20; // a shade of the first colour ramp; its shadow is 18
constexpr UINT kLegend = 32786;

class FloaterTest : public floatertest::CMapViewFixture {
protected:
    FloaterTest()
        : CMapViewFixture("floaters", kMap)
    {
    }
    void WritePictures() override
    {
        folder.Write("face.bmp", shelltest::MakeBmp(40, 30, [](int, int) { return 7; }));
        folder.Write("wide.bmp", shelltest::MakeBmp(100, 40, [](int, int) { return 7; }));
        folder.Write("tall.bmp", shelltest::MakeBmp(40, 395, [](int, int) { return 7; }));
    }
    // How many buffer pixels of r hold `value`.
    int Count(const RECT& r, BYTE value) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += buffer.PixelAt(x, y) == value;
        return n;
    }
    bool Posted(UINT id)
    {
        MSG msg {};
        bool found = false;
        while (::PeekMessage(&msg, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            found = found || LOWORD(msg.wParam) == id;
        return found;
    }
};

TEST_F(FloaterTest, TheDarkeningTableShiftsEachRampTwoShades)
{
    const auto table = CShadowList::BuildDarkeningTable();
    // An index moves down two places but stops at the start of its ramp: 22 becomes 20, while 11
    // and 12 both end at 10. 23 starts the next ramp, so 25 stops there and does not run on into
    // the one below. Indices 0 to 9 and 205 to 255 lie outside the ramps; the samples from them
    // stay as they are.
    const int cases[][2] = { { 0, 0 }, { 9, 9 }, { 10, 10 }, { 11, 10 }, { 12, 10 }, { 22, 20 },
        { 23, 23 }, { 24, 23 }, { 25, 23 }, { 204, 202 }, { 205, 205 }, { 255, 255 } };
    for (const auto& c : cases)
        EXPECT_EQ(table[size_t(c[0])], c[1]) << c[0];
}

TEST_F(FloaterTest, ShadowStripsDarkenTheMapAndRemovingRestoresIt)
{
    CFloater floater;
    ASSERT_TRUE(
        floater.Create(0x54000007, CRect(CW_USEDEFAULT, CW_USEDEFAULT, 1, 1), &view, kLegend));
    floater.SetBitmap("face.bmp");
    CRect at;
    floater.GetWindowRect(&at);
    view.ScreenToClient(&at);
    ASSERT_EQ(at, CRect(16, 16, 56, 46));
    // The shadow is 6 pixels thick and set in by 6 at its start, so the 40 x 30 face casts 34 x 6
    // below and 6 x 30 at the right. The right strip includes the corner.
    EXPECT_EQ(Count(CRect(22, 46, 56, 52), 18), 34 * 6); // bottom strip
    EXPECT_EQ(Count(CRect(56, 22, 62, 52), 18), 6 * 30); // right strip
    // The count over the whole buffer equals the sum of the strips, so they do not overlap and
    // nothing else was darkened.
    EXPECT_EQ(Count(CRect(0, 0, 600, 400), 18), 34 * 6 + 6 * 30);
    floater.MoveBy(100, 50);
    floater.GetWindowRect(&at);
    view.ScreenToClient(&at);
    EXPECT_EQ(at, CRect(116, 66, 156, 96));
    EXPECT_EQ(Count(CRect(122, 96, 156, 102), 18), 34 * 6);
    // The total is unchanged after the move, so the old shadow was lifted and not left behind.
    EXPECT_EQ(Count(CRect(0, 0, 600, 400), 18), 34 * 6 + 6 * 30);
    floater.DestroyWindow();
    EXPECT_EQ(Count(CRect(0, 0, 600, 400), kMap), 600 * 400);
    EXPECT_FALSE(floater.GetBitmap().IsValid());
    // Shown again where it stood.
    ASSERT_TRUE(
        floater.Create(0x54000007, CRect(CW_USEDEFAULT, CW_USEDEFAULT, 1, 1), &view, kLegend));
    floater.GetWindowRect(&at);
    view.ScreenToClient(&at);
    EXPECT_EQ(at.TopLeft(), CPoint(116, 66));
}

TEST_F(FloaterTest, NarrowAndShortWindowsCastOnlyOneStrip)
{
    struct Case {
        CRect rect;
        int shadowPixels {};
    } cases[] = {
        { CRect(10, 10, 16, 40), 6 * 30 }, // 6 wide: right strip only
        { CRect(10, 10, 50, 16), 34 * 6 }, // 6 tall: bottom strip only
        { CRect(10, 10, 17, 17), 1 * 6 + 6 * 7 },
    };
    for (const Case& c : cases) {
        CWnd window;
        ASSERT_TRUE(window.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, c.rect, &view, 0));
        app::AddShadow(&window);
        EXPECT_EQ(Count(CRect(0, 0, 600, 400), 18), c.shadowPixels) << c.rect.Width();
        app::RemoveShadow(&window);
        EXPECT_EQ(Count(CRect(0, 0, 600, 400), kMap), 600 * 400);
    }
}

// A window that opens while the map is being drawn (the gazetteer of a quick start) must not
// keep strips of the half-drawn map: the drawing overwrites them, and restoring them at its end
// or on closing would paint the old pixels over the new map.
TEST_F(FloaterTest, AShadowAddedDuringADrawTakesTheFinishedMap)
{
    constexpr BYTE kNewMap = 33; // its shadow is 31
    CWnd window;
    ASSERT_TRUE(
        window.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 40), &view, 0));
    app::DiscardShadows();
    app::AddShadow(&window);
    EXPECT_EQ(Count(CRect(0, 0, 600, 400), kMap), 600 * 400) << "nothing darkened mid-draw";
    for (int y = 0; y < 400; ++y)
        std::memset(buffer.Row(y), kNewMap, 600);
    app::HideAllShadows(FALSE);
    app::ShowAllShadows(FALSE);
    EXPECT_EQ(Count(CRect(0, 0, 600, 400), 31), 34 * 6 + 6 * 30);
    app::RemoveShadow(&window);
    EXPECT_EQ(Count(CRect(0, 0, 600, 400), kNewMap), 600 * 400);
}

// Overlapping shadows, each saved over the ones before it: taking them off in any order, or
// hiding one and showing it again, leaves the map as it was with every other shadow intact.
TEST_F(FloaterTest, OverlappingShadowsComeOffInAnyOrder)
{
    const struct {
        bool firstGoesFirst;
    } cases[] = { { true }, { false } };
    for (const auto& c : cases) {
        CWnd a, b;
        ASSERT_TRUE(
            a.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &view, 0));
        ASSERT_TRUE(
            b.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(20, 20, 100, 44), &view, 0));
        app::AddShadow(&a);
        app::AddShadow(&b);
        const int both = Count(CRect(0, 0, 600, 400), 18);
        app::HideShadow(&a, TRUE);
        app::ShowShadow(&a, TRUE);
        EXPECT_EQ(Count(CRect(0, 0, 600, 400), 18), both) << "shown again over the same map";
        app::RemoveShadow(c.firstGoesFirst ? &a : &b);
        app::RemoveShadow(c.firstGoesFirst ? &b : &a);
        EXPECT_EQ(Count(CRect(0, 0, 600, 400), kMap), 600 * 400) << c.firstGoesFirst;
    }
}

// A face too tall for the room below the floater's place would hide its close corner below
// the map: the floater moves up until it fits.
TEST_F(FloaterTest, AFaceTallerThanTheRoomBelowMovesTheFloaterUp)
{
    CFloater floater;
    ASSERT_TRUE(
        floater.Create(0x54000007, CRect(CW_USEDEFAULT, CW_USEDEFAULT, 1, 1), &view, kLegend));
    floater.SetBitmap("tall.bmp");
    CRect at, area;
    floater.GetWindowRect(&at);
    view.ScreenToClient(&at);
    view.GetClientRect(&area);
    EXPECT_EQ(at.left, 16);
    EXPECT_EQ(at.bottom, area.bottom);
    EXPECT_EQ(at.Height(), 395);
}

TEST_F(FloaterTest, CloseCornerRule)
{
    // Points count from the floater's top-left. The corner covers the left 30 columns (29 closes,
    // 30 does not) and the lowest 30 rows (31 of 61 closes, 30 does not). Within it y must be
    // greater than x, so points on the diagonal such as 29,29 do not close.
    struct Case {
        int x, y, height;
        bool closes;
    } cases[] = {
        { 5, 10, 30, true },
        { 10, 5, 30, false },
        { 0, 0, 30, false },
        { 29, 29, 30, false },
        { 29, 31, 61, true },
        { 29, 60, 61, true },
        { 30, 60, 61, false },
        { 5, 30, 61, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFloater::InCloseCorner(POINT { c.x, c.y }, c.height), c.closes)
            << c.x << "," << c.y << " of " << c.height;
}

TEST_F(FloaterTest, CloseCornerAndEscPostTheCommandToTheMainWindow)
{
    CFloater floater;
    ASSERT_TRUE(floater.Create(0x5600000F, CRect(40, 40, 1, 1), &view, kLegend));
    floater.SetBitmap("face.bmp"); // 40 wide: the corner and the widening strip overlap
    // Called only to empty the queue, so that commands left from start-up cannot be taken for the
    // floater's.
    Posted(0);
    floater.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 28));
    EXPECT_TRUE(Posted(kLegend));
    // The point 20,28 lies in both areas. The close corner wins and no widening begins.
    EXPECT_EQ(floater.Mode(), CFloater::kNoDrag);
    floater.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(Posted(kLegend));
    floater.SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_FALSE(Posted(kLegend));
}

TEST_F(FloaterTest, DragsKeepTheFloaterInsideAndNoNarrowerThanItsFace)
{
    CFloater floater;
    ASSERT_TRUE(floater.Create(0x5600000F, CRect(100, 100, 1, 1), &view, kLegend));
    floater.SetBitmap("wide.bmp");
    CRect screen;
    floater.GetWindowRect(&screen);
    using namespace platform::headless;
    // Moving: pressed in the middle, dragged far past the bottom-right corner.
    MoveMouse(screen.left + 50, screen.top + 10);
    PressButton(0);
    shelltest::Pump();
    EXPECT_EQ(floater.Mode(), CFloater::kMoving);
    MoveMouse(screen.left + 2000, screen.top + 2000);
    shelltest::Pump();
    ReleaseButton(0);
    shelltest::Pump();
    CRect at;
    floater.GetWindowRect(&at);
    view.ScreenToClient(&at);
    EXPECT_EQ(at, CRect(500, 360, 600, 400));
    // Widening: narrower than the face is refused, wider stops at the parent's right edge.
    floater.MoveBy(-400, -300);
    // The floater now stands at 100,60, and the mouse positions below are worked out from its
    // edges, so they have to be read again.
    floater.GetWindowRect(&screen);
    MoveMouse(screen.right - 5, screen.top + 10);
    PressButton(0);
    shelltest::Pump();
    EXPECT_EQ(floater.Mode(), CFloater::kWidening);
    // This would leave about 45 pixels of width. The face is 100 wide, so the width stays there.
    MoveMouse(screen.right - 60, screen.top + 10);
    shelltest::Pump();
    floater.GetWindowRect(&at);
    EXPECT_EQ(at.Width(), 100);
    MoveMouse(screen.right + 2000, screen.top + 30);
    shelltest::Pump();
    ReleaseButton(0);
    shelltest::Pump();
    floater.GetWindowRect(&at);
    view.ScreenToClient(&at);
    // Only the right edge has moved, out to the view's 600. The mouse also went down 20 pixels,
    // which changes nothing in this mode.
    EXPECT_EQ(at, CRect(100, 60, 600, 100));
}

} // namespace
