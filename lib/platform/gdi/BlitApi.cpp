// Bit blits, stretches and DIB-to-device transfers.

#include "platform/gdi/CBlitter.h"
#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CPalette.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace platform::gdi;

namespace {

// A picture on a printer page: the source part converted to 32 bits, placed as an image.
bool PrintImage(CDeviceContext& dc, const ImageSource& source, const BlitGeometry& g, DWORD rop)
{
    if (rop != SRCCOPY)
        return false; // a page cannot be read back, so no operation may combine with it
    int sx = g.sx, sy = g.sy, sw = g.sourceWidth, sh = g.sourceHeight;
    if (sw < 0) {
        sx += sw + 1;
        sw = -sw;
    }
    if (sh < 0) {
        sy += sh + 1;
        sh = -sh;
    }
    const int x0 = std::max(sx, 0), y0 = std::max(sy, 0);
    const int x1 = std::min(sx + sw, source.width), y1 = std::min(sy + sh, source.height);
    if (x0 >= x1 || y0 >= y1)
        return false;
    auto copy = CBitmap::Create(x1 - x0, y1 - y0, 32, false, 32);
    if (!copy)
        return false;
    const PixelBuffer& b = copy->Buffer();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const COLORREF c = source.RgbAt(x, y);
            b.Row32(y - y0)[x - x0] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    // The destination shrinks with the part of the source that exists.
    const double fx = double(g.width) / sw, fy = double(g.height) / sh;
    const RECT dest { g.x + int((x0 - sx) * fx), g.y + int((y0 - sy) * fy),
        g.x + int((x1 - sx) * fx), g.y + int((y1 - sy) * fy) };
    dc.Printer()->Image(dest, b, { 0, 0, x1 - x0, y1 - y0 });
    return true;
}

bool Transfer(CDeviceContext& dc, const ImageSource& source, int x, int y, int w, int h, int sx,
    int sy, int sw, int sh, DWORD rop)
{
    const POINT a = dc.ToTarget(x, y);
    const POINT b = dc.ToTarget(x + w, y + h);
    BlitGeometry g { a.x, a.y, b.x - a.x, b.y - a.y, sx, sy, sw, sh };
    if (dc.Printer())
        return PrintImage(dc, source, g, rop);
    Ink pattern;
    const bool hasPattern = Rop3UsesPattern(rop) && dc.BrushInk(dc.SelectedBrush(), pattern);
    const PixelBuffer target = dc.Target();
    return CBlitter(target, dc.Clip())
        .Run(source, g, rop, hasPattern ? &pattern : nullptr, dc.State().stretchMode == HALFTONE);
}

bool IsMonochrome(const CDeviceContext& dc)
{
    const CBitmap* b = dc.SelectedBitmap();
    return b && b->ReportedBits() == 1;
}

// Monochrome bitmaps take their colours from the contexts, as documented: drawn into colour,
// 0 bits become the destination's text colour and 1 bits its background colour; drawn from
// colour into monochrome, pixels of the source's background colour become 1, all others 0.
ImageSource MonochromeAware(
    CDeviceContext& dest, CDeviceContext& source, std::vector<uint8_t>& scratch)
{
    ImageSource image = ImageSource::FromBuffer(source.Target());
    const bool fromMono = IsMonochrome(source), toMono = IsMonochrome(dest);
    if (fromMono && !toMono) {
        image.colours[0] = dest.RgbFor(dest.State().textColour);
        image.colours[1] = dest.RgbFor(dest.State().bkColour);
    } else if (toMono && !fromMono) {
        const COLORREF key = source.RgbFor(source.State().bkColour) & 0xFFFFFF;
        scratch.resize(static_cast<size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                scratch[static_cast<size_t>(y) * image.width + x]
                    = image.RgbAt(x, y) == key ? 1 : 0;
        image.top = scratch.data();
        image.pitch = image.width;
        image.bitCount = 8;
        image.colours.assign(256, RGB(0, 0, 0));
        image.colours[1] = RGB(255, 255, 255);
    }
    return image;
}

bool BlitFromDc(
    HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh, DWORD rop)
{
    CDeviceContext* d = FindDc(dest);
    if (!d)
        return false;
    if (!Rop3UsesSource(rop)) {
        // Pattern-only operations need no source context at all.
        return PatBlt(dest, x, y, w, h, rop);
    }
    CDeviceContext* s = FindDc(source);
    if (!s || s->Printer())
        return false;
    const PixelBuffer buffer = s->Target();
    if (!buffer.top)
        return false;
    const POINT st = s->ToTarget(sx, sy);
    const POINT se = s->ToTarget(sx + sw, sy + sh);
    std::vector<uint8_t> scratch;
    return Transfer(*d, MonochromeAware(*d, *s, scratch), x, y, w, h, st.x, st.y, se.x - st.x,
        se.y - st.y, rop);
}

} // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
{
    return BlitFromDc(dest, x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
    int sourceWidth, int sourceHeight, DWORD rop)
{
    return BlitFromDc(dest, x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, rop);
}

int StretchDIBits(HDC h, int x, int y, int width, int height, int xSrc, int ySrc, int sourceWidth,
    int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return 0;
    const auto source = ImageSource::FromDib(info, bits, usage, dc->SelectedPalette());
    if (!source)
        return 0;
    // The source's vertical position counts from the DIB's bottom row.
    const int top = source->height - ySrc - sourceHeight;
    if (!Transfer(*dc, *source, x, y, width, height, xSrc, top, sourceWidth, sourceHeight, rop))
        return 0;
    return std::abs(sourceHeight);
}

int SetDIBitsToDevice(HDC h, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc,
    UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc || !info || scanLines == 0)
        return 0;
    auto source = ImageSource::FromDib(info, bits, usage, dc->SelectedPalette());
    if (!source || startScan >= static_cast<UINT>(source->height))
        return 0;
    // `bits` holds only the scan lines from startScan on, counted from the DIB's bottom.
    const int lines
        = std::min<int>(static_cast<int>(scanLines), source->height - static_cast<int>(startScan));
    const bool bottomUp = info->bmiHeader.biHeight > 0;
    const int fullHeight = source->height;
    source->height = lines;
    if (bottomUp)
        source->top = static_cast<const uint8_t*>(bits) + (-source->pitch) * (lines - 1);
    // Rows of the whole DIB top-down: the band held is [fullHeight - startScan - lines, ...).
    const int bandTop
        = bottomUp ? fullHeight - static_cast<int>(startScan) - lines : static_cast<int>(startScan);
    const int top = fullHeight - ySrc - static_cast<int>(height) - bandTop;
    if (!Transfer(*dc, *source, x, y, static_cast<int>(width), static_cast<int>(height), xSrc, top,
            static_cast<int>(width), static_cast<int>(height), SRCCOPY))
        return 0;
    return lines;
}
