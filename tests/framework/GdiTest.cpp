/*
 * Checks the GDI wrappers by drawing and then reading back pixels, region boxes and object types.
 * The fixture makes a 64 by 48 popup at (40, 30) and pumps the queue, so the first painting is
 * over before a test draws. Drawing goes either through the window's own paint handler or through
 * a client context opened by the test. The ownership tests turn on the difference between
 * permanent wrappers, which a handle leads back to, and temporary ones, which are discarded after
 * each test.
 */
#include "framework/CClientDC.h"
#include "framework/CPaintDC.h"
#include "framework/CWaitCursor.h"
#include "framework/CWnd.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Paints its client area red through a CPaintDC.
class CRedWindow : public CWnd {
public:
    int paints = 0;

protected:
    void OnPaint()
    {
        // Constructing the paint context begins the paint and validates the update region; without
        // it the window would keep receiving WM_PAINT.
        CPaintDC dc(this);
        ++paints;
        CRect client;
        GetClientRect(client);
        dc.FillSolidRect(client, kRed);
    }
    // Claims the background is already erased, so the red pixels can come only from OnPaint.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRedWindow, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

uint32_t ScreenPixel(int x, int y)
{
    // The mask drops the top byte. What is left reads as 0xRRGGBB, the reverse of a COLORREF: red
    // is 0xff0000 here, while RGB(255, 0, 0) is 0x0000ff.
    return platform::headless::Pixel(x, y) & 0xffffff;
}

class GdiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateEx(
            0, nullptr, "", WS_POPUP | WS_VISIBLE, 40, 30, 64, 48, nullptr, nullptr));
        platform::headless::PumpMessages();
    }
    void TearDown() override { framework::DeleteTemporaryWrappers(); }
    CRedWindow window;
};

TEST_F(GdiTest, PaintingThroughThePaintContextValidatesAndDraws)
{
    window.Invalidate();
    window.UpdateWindow();
    // At least one, because the window may already have painted during SetUp.
    EXPECT_GE(window.paints, 1);
    CRect update;
    EXPECT_FALSE(window.GetUpdateRect(update));
    platform::headless::PumpMessages();
    EXPECT_EQ(ScreenPixel(40, 30), 0xff0000u);
    // The last pixel inside the window: offsets run to 63 and 47 because the right and bottom
    // edges are exclusive.
    EXPECT_EQ(ScreenPixel(40 + 63, 30 + 47), 0xff0000u);
}

TEST_F(GdiTest, ThreeDimensionalFramesOwnTheirCorners)
{
    CClientDC dc(&window);
    ASSERT_NE(dc.m_hDC, nullptr);
    // A black ground makes any pixel the frame did not touch recognisable.
    dc.FillSolidRect(0, 0, 64, 48, RGB(0, 0, 0));
    dc.Draw3dRect(CRect(2, 2, 12, 10), kRed, kBlue);
    // The rectangle (2, 2, 12, 10) covers columns 2 to 11 and rows 2 to 9. The corners (11, 2) and
    // (2, 9), where the two colours meet, belong to the second one.
    struct Case {
        int x, y;
        COLORREF expected;
    } cases[] = {
        { 2, 2, kRed }, { 10, 2, kRed }, { 11, 2, kBlue }, // top edge up to the last column
        { 2, 8, kRed }, { 2, 9, kBlue }, // left edge down to the last row
        { 11, 9, kBlue }, { 6, 9, kBlue }, { 11, 5, kBlue }, // right and bottom edges
        { 12, 2, RGB(0, 0, 0) }, { 2, 10, RGB(0, 0, 0) }, // right and bottom are exclusive
        { 6, 5, RGB(0, 0, 0) }, // the inside is left alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(dc.GetPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(GdiTest, SelectObjectHandsBackWhatItReplaced)
{
    CClientDC dc(&window);
    CPen red(PS_SOLID, 1, kRed);
    CPen blue(PS_SOLID, 1, kBlue);
    CPen* original = dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    EXPECT_NE(original, &red);
    EXPECT_EQ(dc.SelectObject(&blue), &red); // the permanent wrapper, not a copy
    // The original pen goes back before the test's pens are destroyed; they are declared after the
    // context and so die before it, and must not still be selected then.
    EXPECT_EQ(dc.SelectObject(original), &blue);
    dc.MoveTo(0, 20);
    dc.LineTo(10, 20);
    EXPECT_NE(dc.GetPixel(5, 20), kBlue);

    CBrush brush(kBlue);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(20, 20, 30, 30);
    EXPECT_EQ(dc.GetPixel(25, 25), kBlue);
    // The same rule holds for the brush, which also dies before the context.
    dc.SelectObject(oldBrush);
}

TEST_F(GdiTest, WrappersOwnWhatTheyMadeAndNothingElse)
{
    HGDIOBJ made = nullptr;
    {
        CBrush brush(kRed);
        // The bare handle is kept so that the object can still be queried after its wrapper is
        // gone.
        made = brush.m_hObject;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(CGdiObject::FromHandle(made), &brush);
        EXPECT_EQ(CBrush::FromHandle(static_cast<HBRUSH>(made)), &brush);
    }
    EXPECT_EQ(::GetObjectType(made), 0u); // deleted with its wrapper
    EXPECT_EQ(CGdiObject::FromHandle(made), nullptr);

    HGDIOBJ kept = nullptr;
    {
        CPen pen(PS_SOLID, 1, kRed);
        // Detach hands the object to the caller: the destructor leaves it alone and the test has
        // to delete it.
        kept = pen.Detach();
    }
    EXPECT_EQ(::GetObjectType(kept), static_cast<DWORD>(OBJ_PEN));
    ::DeleteObject(kept);

    // A second Create replaces the first object and frees it.
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, kRed));
    const HGDIOBJ first = pen.m_hObject;
    ASSERT_TRUE(pen.CreatePen(PS_DOT, 1, kBlue));
    EXPECT_EQ(::GetObjectType(first), 0u);

    // Stock objects are shared: a wrapper lets them be.
    {
        CBrush stock;
        ASSERT_TRUE(stock.CreateStockObject(WHITE_BRUSH));
    }
    EXPECT_EQ(::GetObjectType(::GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));

    // A temporary wrapper never deletes the object it wraps.
    CBrush owned(kBlue);
    CBrush* temporary = CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ASSERT_NE(temporary, nullptr);
    // The pointer in temporary is dead after this call; only the stock object's handle may still
    // be used.
    framework::DeleteTemporaryWrappers();
    EXPECT_EQ(::GetObjectType(::GetStockObject(BLACK_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
}

TEST_F(GdiTest, RegionsAndPalettes)
{
    CRgn a, b, both;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 15, 15));
    // CombineRgn writes into an existing region, so the target is created first, even if empty.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    // The overlap of (0, 0, 10, 10) and (5, 5, 15, 15) is the single rectangle (5, 5, 10, 10),
    // hence a simple region.
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    both.GetRgnBox(box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    EXPECT_TRUE(both.PtInRegion(5, 5));
    EXPECT_FALSE(both.PtInRegion(10, 10));
    EXPECT_EQ(both.CombineRgn(&a, nullptr, RGN_AND), ERROR);

    // LOGPALETTE ends in an array of one entry. The two entries placed right behind it make up the
    // three that the header announces.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[2];
    } logical { { 0x300, 3, { { 10, 20, 30, 0 } } }, { { 200, 0, 0, 0 }, { 0, 0, 200, 0 } } };
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&logical.header));
    EXPECT_EQ(palette.GetEntryCount(), 3);
    // Entry 1, (200, 0, 0), differs by 10 in each channel; entry 0 is 180 away in red alone, and
    // entry 2 is 190 away in both red and blue.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(190, 10, 10)), 1u);
    EXPECT_EQ(CPalette().GetEntryCount(), 0);
}

TEST_F(GdiTest, HandlesThatNameNothingAreNotWrapped)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
    // Saved first, because destroying the window clears m_hWnd.
    const HWND gone = other.m_hWnd;
    other.DestroyWindow();
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandle(gone), nullptr);
    EXPECT_EQ(CWnd::FromHandle(reinterpret_cast<HWND>(0x7777)), nullptr);
    EXPECT_EQ(CDC::FromHandle(reinterpret_cast<HDC>(0x7777)), nullptr);
    EXPECT_EQ(CPen::FromHandle(reinterpret_cast<HPEN>(0x7777)), nullptr);
}

TEST_F(GdiTest, WaitCursorPutsThePreviousCursorBack)
{
    const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    {
        CWaitCursor wait;
        EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
        {
            CWaitCursor nested;
            ::SetCursor(arrow);
            nested.Restore();
            EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
        }
        // The inner object puts back the cursor it found when it was made, the wait cursor, not
        // the arrow set during its life.
        EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
    }
    EXPECT_EQ(::GetCursor(), arrow);
}

} // namespace
