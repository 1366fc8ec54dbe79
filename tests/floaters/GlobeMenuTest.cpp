/*
 * Drives a compass menu that can carry a turning globe, and checks its frames, its
 * point-to-coordinate arithmetic, its dragging and the commands it sends. The fixture paints a
 * different palette value into the compass and into each globe frame, so one pixel of the composed
 * face tells which picture is on top. Time comes from the headless clock and moves only through
 * Advance, which makes the spin timer exact. Commands travel through the message queue to a
 * stand-alone main window, so the queue has to be pumped before they are read.
 */
#include "../app/ShellTestSupport.h"
#include "floaters/CGlobeMenu.h"
#include "framework/CWinApp.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

CWinApp g_app("globe");

namespace hl = platform::headless;

constexpr UINT kGlobeCommand = 32795;
constexpr UINT kCentreItem = 32794;
constexpr int kSize = 119; // the compass cell
// 119 / 2 gives 59, where the centre of a 40 × 40 globe cell falls when the cell is centred on the
// compass: (119 - 40) / 2 + 20 = 59.
constexpr int kCentre = kSize / 2;
constexpr uint8_t kCompass = 50;
constexpr uint8_t kTransparent = 1;

// Frame n of the 6 × 4 grid of 40 × 40 cells is a disc painted 100 + n on the transparent
// index; the turning frames 0-17 fill the cell, the appearing ones 18-23 grow from radius 3.
uint8_t GlobePixel(int x, int y)
{
    // The cell's row times six plus its column: x = 130, y = 50 lies in row 1, column 3, which is
    // frame 9. The radius below is 20 for frame 9, 3 for frame 18 and 18 for frame 23.
    const int n = (y / 40) * 6 + x / 40;
    const int dx = x % 40 - 20;
    const int dy = y % 40 - 20;
    const int r = n < 18 ? 20 : 3 + 3 * (n - 18);
    return dx * dx + dy * dy < r * r ? uint8_t(100 + n) : kTransparent;
}

// The main window: keeps the commands that reach it.
class CMainWindow : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The whole wParam is kept, not just its low word. A comparison with a bare command ID
        // therefore also requires the notification code in the high word to be zero.
        commands.push_back(UINT(wParam));
        return TRUE;
    }
};

class GlobeMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("globe18.bmp", shelltest::MakeBmp(240, 160, GlobePixel));
        ASSERT_TRUE(main.CreateEx(
            0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        // g_app outlives the fixture, whose main window is a member created afresh for each test.
        // TearDown clears this pointer before the windows go, so that it is never left pointing at
        // a destroyed one.
        g_app.m_pMainWnd = &main;
        ASSERT_TRUE(compass.Create(WS_CHILD | WS_VISIBLE | CPictureMenu::kSizeToCell
                | CPictureMenu::kPressedImage | CPictureMenu::kCheckedImage,
            CRect(10, 10, 11, 11), &main, 7));
        // Three cells side by side, painted 50, 51 and 52. The second is the one the face shows
        // while an item is pressed, so a pressed centre reads as kCompass + 1.
        CDib strip;
        ASSERT_TRUE(strip.Create(8, 3 * kSize, kSize));
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < 3 * kSize; ++x)
                strip.Row(y)[x] = BYTE(kCompass + x / kSize);
        compass.SetBitmap(strip);
        // The first item surrounds the compass centre and so lies under the globe disc; the second
        // sits in the corner, clear of it. Tests use the pair to tell whether a point reaches the
        // globe or an item.
        static constexpr CPictureMenu::ItemDef kItems[]
            = { { kCentreItem, { 40, 40, 80, 80 } }, { 32781, { 0, 0, 20, 20 } } };
        compass.SetItems(kItems, 2);
        compass.SetGlobeCommand(kGlobeCommand);
        compass.SetTransparentIndex(kTransparent);
        shelltest::Pump();
    }
    void TearDown() override
    {
        g_app.m_pMainWnd = nullptr;
        compass.DestroyWindow();
        main.DestroyWindow();
    }
    // Four rows of six frames, of which the first 18 turn; one turning frame therefore stands for
    // 360 / 18 = 20 degrees. SetUp does not call this, so a test can also look at the compass
    // without a globe.
    void Globe() { compass.SetGlobe((folder.Path() / "globe18.bmp").string().c_str(), 4, 6, 18); }
    void Advance(DWORD ms)
    {
        hl::AdvanceClock(ms);
        shelltest::Pump();
    }
    int Face(int x, int y) const { return compass.GetFace().PixelAt(x, y); }
    void Mouse(UINT message, int x, int y, WPARAM flags = MK_LBUTTON)
    {
        // The message goes straight to the compass, with client coordinates, and the pump then
        // delivers whatever it posted. Releases have to pass 0 for flags, because the default
        // claims that the left button is down.
        compass.SendMessage(message, flags, MAKELPARAM(x, y));
        shelltest::Pump();
    }
    std::vector<UINT> Commands()
    {
        shelltest::Pump();
        // Taking the list and leaving it empty means that a later call reports only what arrived
        // since this one.
        return std::exchange(main.commands, {});
    }

    shelltest::CScratchFolder folder { "globe" };
    CMainWindow main;
    CGlobeMenu compass;
};

TEST_F(GlobeMenuTest, TheGlobeAppearsTurnsAndVanishesOnTheSpinTimer)
{
    Globe();
    // Spinning starts from the smallest frame. Going forward, the appearing frames lead up to 23
    // and then into frame 0 of the turn; going backward, frame 0 leads to 23 and down to 18.
    compass.DrawFrame(18);
    EXPECT_EQ(Face(kCentre, kCentre), 118);
    // Where the full globe of frame 0 lay, the smallest frame shows the compass again.
    EXPECT_EQ(Face(kCentre + 10, kCentre), kCompass);
    compass.SetSpin(TRUE);
    const int forward[] = { 19, 20, 21, 22, 23, 0, 1, 2 };
    for (int frame : forward) {
        // Stopping one millisecond short of the period shows that the frame changes at 100 ms and
        // not earlier.
        Advance(99);
        EXPECT_NE(compass.CurrentFrame(), frame);
        Advance(1);
        EXPECT_EQ(compass.CurrentFrame(), frame);
        EXPECT_EQ(Face(kCentre, kCentre), 100 + frame);
    }
    compass.SetSpin(FALSE);
    const int backward[] = { 1, 0, 23, 22, 21, 20, 19, 18 };
    for (int frame : backward) {
        Advance(100);
        EXPECT_EQ(compass.CurrentFrame(), frame);
    }
    EXPECT_EQ(Face(kCentre + 10, kCentre), kCompass); // the shrinking globe leaves nothing
    // One more tick after frame 18 removes the globe: the frame count falls to zero, the timer
    // stops and the bare compass is back.
    Advance(100);
    EXPECT_EQ(compass.FrameCount(), 0);
    EXPECT_FALSE(compass.IsSpinTimerRunning());
    EXPECT_EQ(Face(kCentre, kCentre), kCompass);
    Advance(1000);
    EXPECT_EQ(Face(kCentre, kCentre), kCompass);
}

TEST_F(GlobeMenuTest, PointsGiveTheFramesLongitudeAndATiltedLatitude)
{
    Globe();
    struct Case {
        int frame {};
        CPoint point;
        double longitude {}, latitude {};
    } cases[] = {
        { 3, { kCentre, kCentre }, 60, 0 },
        { 3, { kCentre, kCentre - 20 }, 60, 90 }, // a = 90, + 25, limited
        { 3, { kCentre, kCentre + 20 }, 60, -90 },
        { 3, { kCentre + 10, kCentre }, 105, 0 }, // half of the half chord: 45 degrees
        { 17, { kCentre + 10, kCentre }, 25, 0 }, // 340 + 45 wraps
        { 9, { kCentre + 10, kCentre }, -135, 0 },
        { 9, { kCentre, kCentre }, 180, 0 },
        { 3, { 0, kCentre }, -30, 0 }, // outside: the limits
        { 3, { kSize - 1, kCentre }, 150, 0 },
        { 3, { 5, 5 }, -30, 90 },
        { 3, { kCentre, kSize - 1 }, 60, -90 },
    };
    // The frame supplies the longitude of the centre, 20 degrees per frame, and the distance from
    // the centre adds up to 90 either way. Ten of the twenty pixels give 45, so frame 3 yields 60
    // + 45 = 105, and frame 9 yields 180 + 45 = 225, which wraps to -135.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " at " << c.point.x << "," << c.point.y);
        compass.DrawFrame(c.frame);
        EXPECT_DOUBLE_EQ(compass.LongitudeAt(c.point), c.longitude);
        EXPECT_DOUBLE_EQ(compass.LatitudeAt(c.point), c.latitude);
    }
    // Half way up: asin(1/2) = 30, then 30 × 5 / 18 more.
    EXPECT_NEAR(compass.LatitudeAt({ kCentre, kCentre - 10 }), 30 + 30 * 0.2777777777777778, 1e-9);
    // The tilt makes the halves unequal: ten pixels below the centre give -30 + 6.67 = -23.33,
    // against 38.33 for ten pixels above.
    EXPECT_NEAR(compass.LatitudeAt({ kCentre, kCentre + 10 }), -30 + 60 / 9.0, 1e-9);
}

TEST_F(GlobeMenuTest, DraggingTurnsTheGrabbedLongitudeUnderTheCursor)
{
    Globe();
    // Frame 0 has longitude 0 at its centre, so the press below grabs longitude 0 and the expected
    // frames follow from the cursor's offset alone.
    compass.DrawFrame(0);
    compass.SetSpin(TRUE);
    Mouse(WM_LBUTTONDOWN, kCentre, kCentre);
    EXPECT_TRUE(compass.IsDragging());
    EXPECT_FALSE(compass.IsSpinTimerRunning());
    Mouse(WM_MOUSEMOVE, kCentre + 10, kCentre); // 45 degrees east of the grab
    EXPECT_EQ(compass.CurrentFrame(), 15); // (0 - 45 + 360) / 20
    // The grabbed longitude stays under the cursor, to a frame's turn.
    EXPECT_LE(std::abs(compass.GetGlobeLongitude()), 20);
    // Ending outside the globe: the outside values stand.
    Mouse(WM_MOUSEMOVE, 0, kCentre);
    // Left of the globe the offset is held at -90, so the frame is (0 + 90) / 20 = 4.5, cut to 4.
    // Its centre is at 80, which gives the 80 - 90 = -10 expected after the release.
    EXPECT_EQ(compass.CurrentFrame(), 4);
    Mouse(WM_LBUTTONUP, 0, kCentre, 0);
    EXPECT_FALSE(compass.IsDragging());
    EXPECT_DOUBLE_EQ(compass.GetGlobeLongitude(), 80 - 90);
    EXPECT_DOUBLE_EQ(compass.GetGlobeLatitude(), 0);
    // The spin stays stopped after a drag, and nothing was commanded.
    Advance(500);
    EXPECT_EQ(compass.CurrentFrame(), 4);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(GlobeMenuTest, ADoubleClickOnTheGlobeAsksToGoThereOrWithTheRightButtonSpins)
{
    Globe();
    compass.DrawFrame(2);
    // The order in which Windows reports a double click: down, up, double click, up. Exactly one
    // command must come of it, and not the one of the item under the globe.
    Mouse(WM_LBUTTONDOWN, kCentre + 5, kCentre - 5);
    Mouse(WM_LBUTTONUP, kCentre + 5, kCentre - 5, 0);
    Mouse(WM_LBUTTONDBLCLK, kCentre + 5, kCentre - 5);
    Mouse(WM_LBUTTONUP, kCentre + 5, kCentre - 5, 0);
    EXPECT_EQ(Commands(), std::vector<UINT> { kGlobeCommand });
    // Frame 2 is centred on longitude 40, and the point lies right of and above the centre, so
    // both values must exceed the centre's.
    EXPECT_GT(compass.GetGlobeLongitude(), 40);
    EXPECT_GT(compass.GetGlobeLatitude(), 0);
    EXPECT_FALSE(compass.IsSpinTimerRunning());
    Mouse(WM_LBUTTONDBLCLK, kCentre, kCentre, MK_LBUTTON | MK_RBUTTON);
    EXPECT_TRUE(compass.IsSpinTimerRunning());
    EXPECT_TRUE(Commands().empty());
}

TEST_F(GlobeMenuTest, WithoutAGlobePictureTheCompassIsAPlainPictureMenu)
{
    compass.SetGlobe("missing.bmp", 4, 6, 18);
    EXPECT_EQ(compass.FrameCount(), 0);
    // With no frames loaded a request to spin must not start the timer.
    compass.SetSpin(TRUE);
    EXPECT_FALSE(compass.IsSpinTimerRunning());
    EXPECT_EQ(compass.GetGlobeLongitude(), 0);
    EXPECT_EQ(compass.GetGlobeLatitude(), 0);
    EXPECT_EQ(Face(kCentre, kCentre), kCompass);
    // The centre is the item beneath: pressed and released, it commands.
    Mouse(WM_LBUTTONDOWN, kCentre, kCentre);
    EXPECT_FALSE(compass.IsDragging());
    EXPECT_EQ(Face(kCentre, kCentre), kCompass + 1);
    Mouse(WM_LBUTTONUP, kCentre, kCentre, 0);
    EXPECT_EQ(Commands(), std::vector<UINT> { kCentreItem });
}

TEST_F(GlobeMenuTest, TheGlobeHidesTheItemToolBeneathIt)
{
    TOOLINFO info {};
    EXPECT_EQ(compass.OnToolHitTest(CPoint(kCentre, kCentre), &info), INT_PTR(kCentreItem));
    Globe();
    EXPECT_NE(compass.OnToolHitTest(CPoint(kCentre, kCentre), &info), INT_PTR(kCentreItem));
    // The corner point lies outside the disc, so its item still answers while the globe is shown.
    EXPECT_EQ(compass.OnToolHitTest(CPoint(5, 5), &info), 32781);
}

} // namespace
