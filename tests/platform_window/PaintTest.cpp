// The painting model where windows overlap: erase before paint, parents before children,
// transparent windows after what lies beneath them, clipping of children and siblings, and the
// repaint a move or a hide causes, checked on messages and on the presented pixels.

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

using namespace wintest;
namespace hl = platform::headless;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The presented pixel as a COLORREF.
COLORREF At(int x, int y)
{
    uint32_t p = hl::Pixel(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

std::vector<HWND> PaintOrder()
{
    std::vector<HWND> order;
    for (const Logged& l : Only({ WM_PAINT }))
        order.push_back(l.hwnd);
    return order;
}

} // namespace

class PaintTest : public ::testing::Test {
protected:
    void TearDown() override { Cleanup(); }
};

TEST_F(PaintTest, EraseIsSentFromBeginPaintAndDefaultEraseIsReported)
{
    ResetLog();
    HWND w = MakeTop(10, 10, 40, 40);
    static BOOL eraseLeft = TRUE;
    Handlers()[w] = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps {};
        BeginPaint(hwnd, &ps);
        eraseLeft = ps.fErase;
        EndPaint(hwnd, &ps);
        return 0;
    };
    hl::PumpMessages();
    auto got = Only({ WM_ERASEBKGND, WM_PAINT });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].msg, WM_PAINT); // BeginPaint sends the erase from inside WM_PAINT
    EXPECT_EQ(got[1].msg, WM_ERASEBKGND);
    EXPECT_FALSE(eraseLeft);
    EXPECT_EQ(At(20, 20), RGB(255, 255, 255)); // the class brush
    RECT r {};
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
}

// Parents paint before their children, and among siblings the one beneath paints first, so a
// transparent window always paints over what lies under it.
TEST_F(PaintTest, PaintOrderIsParentThenSiblingsFromTheBottomUp)
{
    HWND parent = MakeTop(0, 0, 100, 100);
    HWND glass = MakeChild(parent, 10, 10, 50, 50, WS_CHILD | WS_VISIBLE, WS_EX_TRANSPARENT);
    HWND below = MakeChild(parent, 20, 20, 50, 50);
    hl::PumpMessages();
    ResetLog();
    InvalidateRect(parent, nullptr, TRUE);
    hl::PumpMessages();
    std::vector<HWND> expected { parent, below, glass };
    EXPECT_EQ(PaintOrder(), expected);
}

TEST_F(PaintTest, MovingAChildRepaintsItsOldPlaceFromBeneathAndItsNewPlace)
{
    HWND parent = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = MakeChild(parent, 10, 10, 30, 30);
    Handlers()[parent] = PaintSolid(kRed);
    Handlers()[child] = PaintSolid(kGreen);
    hl::PumpMessages();
    ASSERT_EQ(At(20, 20), kGreen);
    MoveWindow(child, 100, 100, 30, 30, TRUE);
    RECT parentUpdate {}, childUpdate {};
    ASSERT_TRUE(GetUpdateRect(parent, &parentUpdate, FALSE));
    ASSERT_TRUE(GetUpdateRect(child, &childUpdate, FALSE));
    RECT old { 10, 10, 40, 40 };
    RECT whole { 0, 0, 30, 30 };
    EXPECT_TRUE(EqualRect(&parentUpdate, &old));
    EXPECT_TRUE(EqualRect(&childUpdate, &whole));
    hl::PumpMessages();
    EXPECT_EQ(At(20, 20), kRed);
    EXPECT_EQ(At(110, 110), kGreen);
    EXPECT_EQ(At(99, 99), kRed);

    MoveWindow(child, 150, 150, 30, 30, FALSE);
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE)); // no repaint asked for
}

struct ClipCase {
    const char* name;
    DWORD parentStyle;
    bool childRepaints;
};

class ClipChildrenTest : public PaintTest, public ::testing::WithParamInterface<ClipCase> { };

// A parent that clips its children never paints over them, so they need no repaint; one that
// does not clip them passes its invalidation on, and they paint over it afterwards.
TEST_P(ClipChildrenTest, ParentRepaintKeepsChildPixels)
{
    const ClipCase& c = GetParam();
    HWND parent = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | c.parentStyle);
    HWND child = MakeChild(parent, 20, 20, 30, 30);
    Handlers()[parent] = PaintSolid(kRed);
    Handlers()[child] = PaintSolid(kGreen);
    hl::PumpMessages();
    ResetLog();
    InvalidateRect(parent, nullptr, FALSE);
    hl::PumpMessages();
    auto order = PaintOrder();
    EXPECT_EQ(std::count(order.begin(), order.end(), child), c.childRepaints ? 1 : 0);
    EXPECT_EQ(At(30, 30), kGreen);
    EXPECT_EQ(At(10, 10), kRed);
}

INSTANTIATE_TEST_SUITE_P(Styles, ClipChildrenTest,
    ::testing::Values(ClipCase { "clips", WS_CLIPCHILDREN, false }, ClipCase { "shares", 0, true }),
    [](const auto& info) { return info.param.name; });

TEST_F(PaintTest, ClippedSiblingBeneathNeverPaintsOverTheOneAbove)
{
    HWND parent = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND above = MakeChild(parent, 50, 50, 60, 60, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND beneath = MakeChild(parent, 20, 20, 60, 60, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    Handlers()[parent] = PaintSolid(kRed);
    Handlers()[above] = PaintSolid(kBlue);
    Handlers()[beneath] = PaintSolid(kGreen);
    hl::PumpMessages();
    ResetLog();
    InvalidateRect(beneath, nullptr, TRUE);
    hl::PumpMessages();
    std::vector<HWND> expected { beneath };
    EXPECT_EQ(PaintOrder(), expected);
    EXPECT_EQ(At(60, 60), kBlue); // the overlap stays the upper window's
    EXPECT_EQ(At(30, 30), kGreen); // the rest of the lower one is its own
}

// A transparent window shows what lies beneath it; repainting it alone first repaints what is
// beneath, so its own drawing lands on fresh pixels.
TEST_F(PaintTest, TransparentChildShowsItsParentAndRepaintsOverFreshPixels)
{
    HWND parent = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND glass = MakeChild(parent, 40, 40, 100, 100, WS_CHILD | WS_VISIBLE, WS_EX_TRANSPARENT);
    Handlers()[parent] = PaintSolid(kRed);
    Handlers()[glass] = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_ERASEBKGND)
            return 1; // nothing: the parent shows through
        if (msg != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps {};
        HDC dc = BeginPaint(hwnd, &ps);
        RECT dot { 40, 40, 60, 60 };
        HBRUSH b = CreateSolidBrush(kBlue);
        FillRect(dc, &dot, b);
        DeleteObject(b);
        EndPaint(hwnd, &ps);
        return 0;
    };
    hl::PumpMessages();
    EXPECT_EQ(At(50, 50), kRed);
    EXPECT_EQ(At(90, 90), kBlue);
    ResetLog();
    InvalidateRect(glass, nullptr, TRUE);
    hl::PumpMessages();
    std::vector<HWND> expected { parent, glass };
    EXPECT_EQ(PaintOrder(), expected);
    EXPECT_EQ(At(90, 90), kBlue);
    EXPECT_EQ(At(139, 139), kRed);
}

TEST_F(PaintTest, HidingAWindowRepaintsWhatItCovered)
{
    HWND parent = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = MakeChild(parent, 10, 10, 30, 30);
    Handlers()[parent] = PaintSolid(kRed);
    Handlers()[child] = PaintSolid(kGreen);
    hl::PumpMessages();
    ShowWindow(child, SW_HIDE);
    hl::PumpMessages();
    EXPECT_EQ(At(20, 20), kRed);
    DestroyWindow(parent);
    hl::PumpMessages();
    EXPECT_EQ(At(50, 50), GetSysColor(COLOR_DESKTOP)); // the desktop repaints where the window was
    EXPECT_EQ(At(1000, 700), GetSysColor(COLOR_DESKTOP));
}

TEST_F(PaintTest, ValidationAndRedrawFlags)
{
    HWND w = MakeTop(0, 0, 100, 100);
    hl::PumpMessages();
    RECT part { 10, 10, 20, 20 };
    InvalidateRect(w, &part, FALSE);
    ValidateRect(w, &part);
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    ResetLog();
    RedrawWindow(w, &part, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(PaintOrder().size(), 1u); // painted before returning
    ResetLog();
    RedrawWindow(w, nullptr, nullptr, RDW_INTERNALPAINT);
    hl::PumpMessages();
    EXPECT_EQ(PaintOrder().size(), 1u);
}

// Drawing is shown after a frame's time even while the queue never runs empty.
TEST_F(PaintTest, BusyQueueStillPresentsEveryFrame)
{
    HWND w = MakeTop(0, 0, 40, 40);
    hl::PumpMessages();
    int before = hl::PresentCount();
    HDC dc = GetDC(w);
    RECT r { 0, 0, 10, 10 };
    HBRUSH b = CreateSolidBrush(kBlue);
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(w, dc);
    PostMessage(w, WM_USER, 0, 0);
    PostMessage(w, WM_USER, 0, 0);
    MSG msg {};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(hl::PresentCount(), before); // within the frame: not yet
    hl::AdvanceClock(16);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(hl::PresentCount(), before + 1);
    EXPECT_EQ(At(5, 5), kBlue);
}
