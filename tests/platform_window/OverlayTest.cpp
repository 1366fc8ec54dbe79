// The debug overlay (this test runs with ATLAS_DEBUG_WINDOWS=1): window rectangles and painted
// areas are drawn over the presented picture only, never into the screen the windows paint.

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

namespace hl = platform::headless;

TEST(OverlayTest, OutlinesAreShownButNeverPainted)
{
    HWND top = wintest::MakeTop(100, 100, 200, 150);
    HWND child = wintest::MakeChild(top, 20, 20, 50, 40, WS_CHILD | WS_VISIBLE | WS_BORDER);
    wintest::Handlers()[top] = wintest::PaintSolid(RGB(0, 128, 0));
    hl::PumpMessages();
    struct Case {
        int x, y;
        uint32_t presented;
    } cases[] = {
        { 100, 100, 0xFF00FF }, // the top-level window's frame
        { 120, 120, 0xFF00FF }, // the child's frame
        { 121, 121, 0x00FFFF }, // the child's client rectangle inside its border
    };
    for (const Case& c : cases)
        EXPECT_EQ(hl::Pixel(c.x, c.y), c.presented) << c.x << "," << c.y;
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(
        GetPixel(screen, 100, 100), RGB(0, 128, 0)); // the screen keeps the window's own pixels
    ReleaseDC(nullptr, screen);
    // A repaint shows the area painted, in red, on the next presentation.
    InvalidateRect(child, nullptr, TRUE);
    hl::PumpMessages();
    EXPECT_EQ(hl::Pixel(121, 121), 0x00FFFF);
    EXPECT_EQ(hl::Pixel(130, 121), 0x00FFFF);
    EXPECT_EQ(hl::Pixel(130, 125), 0xFFFFFF); // the class brush inside
    DestroyWindow(top);
    (void)child;
}

TEST(OverlayTest, InvalidAreaIsOutlinedUntilPainted)
{
    HWND top = wintest::MakeTop(300, 300, 100, 100);
    hl::PumpMessages();
    RECT part { 10, 10, 30, 30 };
    InvalidateRect(top, &part, TRUE);
    // A frame's time later a busy queue presents without painting first.
    hl::AdvanceClock(20);
    HDC dc = GetDC(top);
    ReleaseDC(top, dc);
    PostMessage(top, WM_USER, 0, 0);
    MSG msg {};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(hl::Pixel(310, 310), 0xFFFF00u);
    hl::PumpMessages();
    EXPECT_NE(hl::Pixel(310, 310), 0xFFFF00u);
    DestroyWindow(top);
}
