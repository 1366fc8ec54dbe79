// The WinG off-screen buffer: 8-bit DIB sections in memory contexts, and blits from them.

#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CPalette.h"

using namespace platform::gdi;

HDC WinGCreateDC()
{
    return CreateCompatibleDC(nullptr);
}

// Fills the header only and leaves the colour table alone. The size of 1 by -1 is a placeholder
// whose sign carries the row order: for a top-down 640 by 480 buffer the caller sets 640 and -480.
BOOL WinGRecommendDIBFormat(BITMAPINFO* format)
{
    if (!format)
        return FALSE;
    // Top-down rows are what the blitter copies fastest; callers may still ask for bottom-up.
    format->bmiHeader = { sizeof(BITMAPINFOHEADER), 1, -1, 1, 8, BI_RGB, 0, 0, 0, 0, 0 };
    return TRUE;
}

// Refuses any depth but 8 bits, and in that case returns before bits is written.
HBITMAP WinGCreateBitmap(HDC dc, const BITMAPINFO* format, void** bits)
{
    if (!format || format->bmiHeader.biBitCount != 8)
        return nullptr;
    return CreateDIBSection(dc, format, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Gives null for a handle that is not a DIB section. The optional format receives the header but
// no colours. The pointer leads to the bitmap's own pixels, so the caller must not free it.
void* WinGGetDIBPointer(HBITMAP bitmap, BITMAPINFO* format)
{
    CBitmap* b = Lookup<CBitmap>(bitmap, ObjectKind::Bitmap);
    if (!b || !b->IsDibSection())
        return nullptr;
    if (format)
        format->bmiHeader = b->InfoHeader();
    return b->Bits();
}

UINT WinGSetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours)
{
    return SetDIBColorTable(dc, start, count, colours);
}

UINT WinGGetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours)
{
    return GetDIBColorTable(dc, start, count, colours);
}

HPALETTE WinGCreateHalftonePalette()
{
    return CreateHalftonePalette(nullptr);
}

// The raster operation is fixed: source pixels replace the destination.
BOOL WinGBitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy)
{
    return BitBlt(dest, x, y, width, height, source, sx, sy, SRCCOPY);
}

BOOL WinGStretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
    int sourceWidth, int sourceHeight)
{
    return StretchBlt(
        dest, x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, SRCCOPY);
}
