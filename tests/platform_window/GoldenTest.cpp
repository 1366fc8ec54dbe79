// The painting model on pixels, against golden images, where windows overlap: a floater over
// the map-sized 8-bit picture, a transparent child over a picture, clipped siblings, and a child
// that moves over the picture.

#include "Golden.h"

#include "Picture8.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

using namespace picture8;
namespace hl = platform::headless;

namespace {

constexpr DWORD kMain = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

} // namespace

// Each test gets a fresh 640 x 480 main window. The pictures are members, so the pointers that
// tests store in window data stay valid until TearDown has run.
class GoldenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main = CreateWindowEx(
            0, PictureClass(), "main", kMain, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { wintest::Cleanup(); }

    HWND m_main = nullptr;
    Picture8 m_map { 640, 480, 1 };
    Picture8 m_floater { 120, 90, 3 };
    Picture8 m_other { 120, 90, 5 };
};

TEST_F(GoldenTest, FloaterOverTheMapPicture)
{
    MakePicture(m_main, 200, 150, m_floater, kChild); // made first: on top
    MakePicture(m_main, 0, 0, m_map, kChild);
    hl::PumpMessages();
    // The checked area starts 10 pixels left of and above the floater's corner at (200, 150), so
    // it holds both map and floater.
    EXPECT_EQ(golden::Check("floater-over-map", { 190, 140, 250, 190 }), "");
    // The map repainting under it leaves the floater whole.
    HWND map = GetWindow(m_main, GW_CHILD);
    // The first child is the topmost one, the floater, so the map is the sibling after it.
    map = GetWindow(map, GW_HWNDNEXT);
    InvalidateRect(map, nullptr, TRUE);
    hl::PumpMessages();
    EXPECT_EQ(golden::Check("floater-over-map", { 190, 140, 250, 190 }), "");
}

TEST_F(GoldenTest, TransparentChildOverThePicture)
{
    static const Picture8* map = &m_map;
    SetWindowLongPtr(m_main, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(map));
    wintest::NextHandler() = nullptr;
    HWND glass = CreateWindowEx(WS_EX_TRANSPARENT, wintest::RecordingClass(), "",
        WS_CHILD | WS_VISIBLE, 100, 100, 80, 60, m_main, nullptr, nullptr, nullptr);
    wintest::Handlers()[glass] = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // A nonzero answer says the background is dealt with, so the picture beneath stays visible
        // between the frame and the dot.
        if (msg == WM_ERASEBKGND)
            return 1;
        if (msg != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps {};
        HDC dc = BeginPaint(hwnd, &ps);
        RECT frame { 0, 0, 80, 60 };
        RECT dot { 30, 20, 50, 40 };
        HBRUSH b = CreateSolidBrush(RGB(255, 255, 0));
        FrameRect(dc, &frame, b);
        FillRect(dc, &dot, b);
        DeleteObject(b);
        EndPaint(hwnd, &ps);
        return 0;
    };
    InvalidateRect(m_main, nullptr, TRUE);
    hl::PumpMessages();
    EXPECT_EQ(golden::Check("transparent-over-picture", { 95, 95, 155, 145 }), "");
    InvalidateRect(glass, nullptr, TRUE); // alone: the picture beneath repaints first
    hl::PumpMessages();
    EXPECT_EQ(golden::Check("transparent-over-picture", { 95, 95, 155, 145 }), "");
}

TEST_F(GoldenTest, ClippedSiblingsKeepTheirStacking)
{
    SetWindowLongPtr(m_main, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_map));
    HWND upper = MakePicture(m_main, 100, 100, m_floater, kChild);
    HWND lower = MakePicture(m_main, 160, 140, m_other, kChild);
    hl::PumpMessages();
    // The two overlap from (160, 140) to (220, 190). Repainting only the lower one must leave that
    // part to the upper one, and the checked area has a 10-pixel margin around it.
    InvalidateRect(lower, nullptr, TRUE);
    hl::PumpMessages();
    EXPECT_EQ(golden::Check("clipped-siblings", { 150, 130, 230, 200 }), "");
    // Raising the window must repaint the overlap without an explicit invalidation.
    BringWindowToTop(lower);
    hl::PumpMessages();
    EXPECT_EQ(golden::Check("clipped-siblings-raised", { 150, 130, 230, 200 }), "");
    (void)upper;
}

TEST_F(GoldenTest, MovedChildRepaintsOldAndNewPlaces)
{
    SetWindowLongPtr(m_main, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_map));
    HWND floater = MakePicture(m_main, 100, 100, m_floater, kChild);
    hl::PumpMessages();
    MoveWindow(floater, 150, 130, 120, 90, TRUE);
    hl::PumpMessages();
    // The area holds the strips the floater left, x 130 to 150 and y 110 to 130, which must show
    // the main picture again, and the floater's new corner at (150, 130).
    EXPECT_EQ(golden::Check("moved-child", { 130, 110, 200, 160 }), "");
}
