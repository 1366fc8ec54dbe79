// Rectangles, ellipses, pattern blits and brush fills, on raster targets and printer pages.

#include "platform/WinUser.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/ScanConvert.h"

#include <algorithm>
#include <optional>

using namespace platform::gdi;

namespace {

// Maps two opposite corners and puts them in order. A mapping that flips an axis, or a caller that
// passes negative extents, can deliver them crossed, and the code below counts on left <= right
// and top <= bottom. With a one-to-one mapping, (10, 20) and (4, 5) become { 4, 5, 10, 20 }.
RECT TargetRect(CDeviceContext& dc, int left, int top, int right, int bottom)
{
    const POINT a = dc.ToTarget(left, top);
    const POINT b = dc.ToTarget(right, bottom);
    RECT r { a.x, a.y, b.x, b.y };
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// The edges may cross when `by` exceeds half the size: { 0, 0, 4, 4 } deflated by 3 is { 3, 3, 1,
// 1 }. Nothing is clamped here, since Empty treats crossed edges as no area.
RECT Deflate(RECT r, int by)
{
    return { r.left + by, r.top + by, r.right - by, r.bottom - by };
}

bool Empty(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// The pen's width in target pixels, or 0 for no outline.
int PenWidth(CDeviceContext& dc)
{
    // A real pen is kept at one pixel or more even when scaling rounds its width to 0, because
    // callers read 0 as "no outline".
    const CPen* pen = dc.SelectedPen();
    return pen && !pen->IsNull() ? std::max(1, dc.ScaleX(pen->Width())) : 0;
}

// A brush handle as FillRect takes it: a brush, or a system colour index plus one.
const CBrush* BrushArgument(HBRUSH brush, std::optional<CBrush>& scratch)
{
    // The result may point into `scratch`, so the caller must keep that object alive until it has
    // finished painting. Value 6, for example, builds a solid brush from system colour 5, while 0
    // falls outside the range and goes to the handle lookup.
    const auto value = reinterpret_cast<uintptr_t>(brush);
    if (value >= 1 && value <= COLOR_BTNHIGHLIGHT + 1) {
        scratch.emplace(LOGBRUSH { BS_SOLID, GetSysColor(static_cast<int>(value - 1)), 0 });
        return &*scratch;
    }
    return Lookup<CBrush>(brush, ObjectKind::Brush);
}

// Paints `rect` (target coordinates) with a brush, ignoring the ROP2 as FillRect does.
void FillTargetRect(CDeviceContext& dc, const RECT& rect, const CBrush* brush, int rop2)
{
    // The mix mode comes from the caller: Rectangle passes the context's own, the others
    // R2_COPYPEN. It has no effect on a printer page.
    if (Empty(rect) || !brush)
        return;
    if (CPrintDevice* printer = dc.Printer()) {
        // A page gets one flat colour per rectangle, so a pattern brush is reduced to the first
        // entry of its tile and any other brush to its lbColor.
        if (!brush->IsNull())
            printer->FillRect(rect,
                brush->Log().lbStyle == BS_PATTERN && !brush->Tile().empty()
                    ? brush->Tile().front()
                    : dc.RgbFor(brush->Log().lbColor));
        return;
    }
    Ink ink;
    if (!dc.BrushInk(brush, ink))
        return;
    ink.rop2 = rop2;
    const PixelBuffer target = dc.Target();
    CRaster(target, dc.Clip()).Rect(rect, ink);
}

// Calls fn(y, outer, inner) for each row of the ellipse in `box` and the one inside it `pen`
// pixels in: the ring between them is the outline, the inner span the interior.
template <class Fn> void EllipseRows(const RECT& box, int pen, const RECT& visible, Fn&& fn)
{
    // If the pen uses up the box, `inner` is empty and the callback receives { 0, 0 }, which makes
    // the whole row outline. Only rows inside `visible` are computed, so a large ellipse costs no
    // more than its visible part.
    const RECT inner = Deflate(box, pen);
    const int top = std::max(box.top, visible.top), bottom = std::min(box.bottom, visible.bottom);
    for (int y = top; y < bottom; ++y) {
        const Span outer = EllipseRowSpan(box, y);
        const Span in = Empty(inner) ? Span { 0, 0 } : EllipseRowSpan(inner, y);
        fn(y, outer, in);
    }
}

} // namespace

// Fills the interior first and then lays the outline around it as four strips. Fill and strips
// share no pixel on a raster target, which matters because under a mode such as XOR a pixel
// painted twice would change back.
BOOL Rectangle(HDC h, int left, int top, int right, int bottom)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return FALSE;
    const RECT box = TargetRect(*dc, left, top, right, bottom);
    const int pen = PenWidth(*dc);
    const CBrush* brush = dc->SelectedBrush();
    // Without a pen the interior grows to the outline's place but stops one pixel short on the
    // right and bottom, as documented.
    const RECT inside
        = pen ? Deflate(box, pen) : RECT { box.left, box.top, box.right - 1, box.bottom - 1 };
    FillTargetRect(*dc, inside, brush, dc->State().rop2);
    if (!pen || Empty(box))
        return TRUE;
    if (CPrintDevice* printer = dc->Printer()) {
        // The outline lies inside the box, as on the screen.
        const COLORREF rgb = dc->RgbFor(dc->SelectedPen()->Log().lopnColor);
        // Top and bottom take the corners and the sides fill the gap between them. With a box 10
        // high and a pen of 5, the sides run from 5 to 5 and are dropped as empty.
        const RECT edges[4] = { { box.left, box.top, box.right, box.top + pen },
            { box.left, box.bottom - pen, box.right, box.bottom },
            { box.left, box.top + pen, box.left + pen, box.bottom - pen },
            { box.right - pen, box.top + pen, box.right, box.bottom - pen } };
        for (const RECT& e : edges)
            if (!Empty(e))
                printer->FillRect(e, rgb);
        return TRUE;
    }
    const Ink ink = dc->PenInk();
    const PixelBuffer target = dc->Target();
    const CRaster raster(target, dc->Clip());
    // Rounding the half up lets a thick pen cover an odd size completely. A box 5 high with a pen
    // of 9 gets thickness 3: the top strip takes rows 0 to 2, and the max below starts the bottom
    // strip at row 3 instead of 2, so no row is painted twice.
    const int thickness
        = std::min({ pen, (box.right - box.left + 1) / 2, (box.bottom - box.top + 1) / 2 });
    raster.Rect({ box.left, box.top, box.right, box.top + thickness }, ink);
    raster.Rect(
        { box.left, std::max(box.top + thickness, box.bottom - thickness), box.right, box.bottom },
        ink);
    raster.Rect(
        { box.left, box.top + thickness, box.left + thickness, box.bottom - thickness }, ink);
    raster.Rect({ std::max(box.left + thickness, box.right - thickness), box.top + thickness,
                    box.right, box.bottom - thickness },
        ink);
    return TRUE;
}

// A printer receives the whole shape in one call. On a raster target, outline and interior are
// painted together row by row, each pixel once, so mix modes that read the target stay correct.
BOOL Ellipse(HDC h, int left, int top, int right, int bottom)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return FALSE;
    const RECT box = TargetRect(*dc, left, top, right, bottom);
    const int pen = PenWidth(*dc);
    const CBrush* brush = dc->SelectedBrush();
    if (CPrintDevice* printer = dc->Printer()) {
        COLORREF fill = 0;
        const bool filled = brush && !brush->IsNull();
        if (filled)
            fill = dc->RgbFor(brush->Log().lbColor);
        const COLORREF line = pen ? dc->RgbFor(dc->SelectedPen()->Log().lopnColor) : 0;
        printer->Ellipse(box, filled, fill, pen, line);
        return TRUE;
    }
    const PixelBuffer target = dc->Target();
    const CRaster raster(target, dc->Clip());
    Ink fill;
    const bool filled = dc->BrushInk(brush, fill);
    fill.rop2 = dc->State().rop2;
    const Ink outline = dc->PenInk();
    EllipseRows(box, pen, dc->Clip().Box(), [&](int y, Span outer, Span inner) {
        if (outer.first >= outer.second)
            return;
        // Rows that cross only the outline, above or below the interior, have no inner span and
        // are painted in one piece. Otherwise, with outer 10 to 30 and inner 13 to 27, the pen
        // paints 10 to 13 and 27 to 30 and the brush 13 to 27. Without a pen both spans are equal.
        if (inner.first >= inner.second) {
            raster.Span(y, outer.first, outer.second, pen ? outline : fill);
            return;
        }
        if (pen) {
            raster.Span(y, outer.first, inner.first, outline);
            raster.Span(y, inner.second, outer.second, outline);
        }
        if (filled)
            raster.Span(y, inner.first, inner.second, fill);
    });
    return TRUE;
}

// Applies a raster operation that needs no source, so ApplyRop3 gets 0 in its place. InvertRect
// and the blits without a source end up here too.
BOOL PatBlt(HDC h, int x, int y, int width, int height, DWORD rop)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return FALSE;
    const RECT rect = TargetRect(*dc, x, y, x + width, y + height);
    if (CPrintDevice* printer = dc->Printer()) {
        // These two give a fixed colour whatever is on the page, so they can be printed as plain
        // fills.
        if (rop == BLACKNESS || rop == WHITENESS) {
            printer->FillRect(rect, rop == BLACKNESS ? RGB(0, 0, 0) : RGB(255, 255, 255));
            return TRUE;
        }
        if (rop != PATCOPY)
            return FALSE; // a page cannot be read back, so no operation may involve it
        FillTargetRect(*dc, rect, dc->SelectedBrush(), R2_COPYPEN);
        return TRUE;
    }
    if (rop == PATCOPY) {
        FillTargetRect(*dc, rect, dc->SelectedBrush(), R2_COPYPEN);
        return TRUE;
    }
    Ink pattern;
    // The brush is consulted only if the operation uses it, so DSTINVERT still works while a
    // hollow brush is selected.
    if (Rop3UsesPattern(rop) && !dc->BrushInk(dc->SelectedBrush(), pattern))
        return TRUE; // a hollow brush paints nothing
    const PixelBuffer target = dc->Target();
    const CRaster raster(target, dc->Clip());
    // The mask keeps results within the target's value range: inverting 0 in a monochrome bitmap
    // must store 1, not 255. In an 8-bit target it is the index that is inverted, not the colour.
    const uint32_t mask = target.valueMask;
    for (int row = rect.top; row < rect.bottom; ++row)
        raster.ForClippedSpan(row, rect.left, rect.right, [&](int a, int b) {
            for (int col = a; col < b; ++col) {
                uint32_t p = 0;
                pattern.At(col, row, p);
                if (target.bitCount == 8) {
                    uint8_t& d = target.Row(row)[col];
                    d = static_cast<uint8_t>(ApplyRop3(rop, p, 0, d) & mask);
                } else {
                    uint32_t& d = target.Row32(row)[col];
                    d = ApplyRop3(rop, p, 0, d) & mask;
                }
            }
        });
    return TRUE;
}

// `scratch` is declared here because `b` may point into it until the fill is done. An empty
// rectangle still returns TRUE.
int FillRect(HDC h, const RECT* rect, HBRUSH brush)
{
    CDeviceContext* dc = FindDc(h);
    std::optional<CBrush> scratch;
    const CBrush* b = BrushArgument(brush, scratch);
    if (!dc || !rect || !b)
        return FALSE;
    FillTargetRect(
        *dc, TargetRect(*dc, rect->left, rect->top, rect->right, rect->bottom), b, R2_COPYPEN);
    return TRUE;
}

int FrameRect(HDC h, const RECT* rect, HBRUSH brush)
{
    CDeviceContext* dc = FindDc(h);
    std::optional<CBrush> scratch;
    const CBrush* b = BrushArgument(brush, scratch);
    if (!dc || !rect || !b)
        return FALSE;
    const RECT r = TargetRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
    if (Empty(r))
        return TRUE;
    // The frame is one target pixel thick at any scale. In a rectangle one pixel high, top and
    // bottom are the same row; painting it twice does no harm, since R2_COPYPEN ignores what is
    // there.
    const RECT edges[4]
        = { { r.left, r.top, r.right, r.top + 1 }, { r.left, r.bottom - 1, r.right, r.bottom },
              { r.left, r.top + 1, r.left + 1, r.bottom - 1 },
              { r.right - 1, r.top + 1, r.right, r.bottom - 1 } };
    for (const RECT& e : edges)
        FillTargetRect(*dc, e, b, R2_COPYPEN);
    return TRUE;
}

// The extents are passed as differences and PatBlt adds them back to the origin. On a printer the
// result is FALSE, because DSTINVERT needs the existing pixels.
BOOL InvertRect(HDC h, const RECT* rect)
{
    if (!rect)
        return FALSE;
    return PatBlt(
        h, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

// Refuses printers, because XOR needs pixels it can read back.
BOOL DrawFocusRect(HDC h, const RECT* rect)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc || !rect || dc->Printer())
        return FALSE;
    const RECT r = TargetRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
    const PixelBuffer target = dc->Target();
    const CRaster raster(target, dc->Clip());
    // Every other pixel of the frame inverted: drawing it twice removes it.
    Ink ink;
    // XOR with every value bit set flips the whole pixel: 0x123456 becomes 0xEDCBA9, and a second
    // pass brings it back.
    ink.pixel = target.valueMask;
    ink.rop2 = R2_XORPEN;
    // Dots are counted from the rectangle's own corner, so the same rectangle hits the same pixels
    // again. For { 10, 10, 15, 14 } the top and bottom rows get columns 10, 12 and 14.
    for (int x = r.left; x < r.right; ++x) {
        if (((x - r.left) & 1) == 0) {
            raster.Pixel(x, r.top, ink);
            // In a frame one row high the second XOR would undo the first.
            if (r.bottom - 1 > r.top)
                raster.Pixel(x, r.bottom - 1, ink);
        }
    }
    // The sides leave out the first and last row, whose corner pixels are already inverted.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        if (((y - r.top) & 1) == 0) {
            raster.Pixel(r.left, y, ink);
            if (r.right - 1 > r.left)
                raster.Pixel(r.right - 1, y, ink);
        }
    }
    return TRUE;
}

// Takes real brush handles only; unlike FillRect, it does not accept a system colour index plus
// one. The region's rectangles are in logical coordinates and are mapped one at a time.
BOOL FillRgn(HDC h, HRGN region, HBRUSH brush)
{
    CDeviceContext* dc = FindDc(h);
    const CRegion* rgn = Lookup<CRegion>(region, ObjectKind::Region);
    const CBrush* b = Lookup<CBrush>(brush, ObjectKind::Brush);
    if (!dc || !rgn || !b)
        return FALSE;
    for (const RECT& r : rgn->Rects())
        FillTargetRect(*dc, TargetRect(*dc, r.left, r.top, r.right, r.bottom), b, R2_COPYPEN);
    return TRUE;
}
