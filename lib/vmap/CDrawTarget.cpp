/*
 * Hands the drawing code an 8-bit raster and afterwards brings the result to a device context.
 * Prepare must succeed first: it settles the raster, the colour matcher and the bitmap header
 * together, then the caller draws through Raster() and calls Present or PresentScaled. m_direct
 * records which way was taken, and both copying methods consult it. The raster only points at
 * pixels, so it holds until the next Prepare and, when direct, no longer than the DC's bitmap.
 */
#include "vmap/CDrawTarget.h"

#include <algorithm>

namespace vmap {

void CDrawTarget::SetColours(const uint32_t* rgb, int count)
{
    m_palette.SetPalette(rgb, count);
    // Packed colours carry red in the low byte while RGBQUAD starts with blue: 0x0080FF (red 255,
    // green 128) becomes { 0, 128, 255, 0 }. Entries past count are black.
    for (int i = 0; i < 256; ++i) {
        uint32_t c = i < count ? rgb[i] : 0;
        m_info.colours[i] = { BYTE((c >> 16) & 0xff), BYTE((c >> 8) & 0xff), BYTE(c & 0xff), 0 };
    }
}

bool CDrawTarget::PrepareDirect(HDC dc, int width, int height)
{
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    DIBSECTION ds {};
    // GetObject fills a whole DIBSECTION only for a DIB section; a plain bitmap returns a smaller
    // size and is turned down.
    if (!bitmap || GetObject(bitmap, sizeof(ds), &ds) != sizeof(ds) || !ds.dsBm.bmBits
        || ds.dsBm.bmBitsPixel != 8 || ds.dsBm.bmWidth <= 0 || ds.dsBm.bmHeight <= 0)
        return false;
    RGBQUAD quads[256] {};
    UINT count = GetDIBColorTable(dc, 0, 256, quads);
    if (count == 0)
        return false;
    uint32_t rgb[256];
    for (UINT i = 0; i < count; ++i)
        rgb[i] = quads[i].rgbRed | quads[i].rgbGreen << 8 | quads[i].rgbBlue << 16;
    SetColours(rgb, static_cast<int>(count));
    auto* bits = static_cast<uint8_t*>(ds.dsBm.bmBits);
    ptrdiff_t stride = ds.dsBm.bmWidthBytes;
    // Row 0 of the raster must be the top of the picture. A bottom-up bitmap stores that row last,
    // so with 100 rows of 64 bytes the raster starts at byte 6336 and steps by -64.
    bool bottomUp = ds.dsBmih.biHeight > 0;
    uint8_t* top = bottomUp ? bits + (ds.dsBm.bmHeight - 1) * stride : bits;
    m_raster = { top, std::min(width, int(ds.dsBm.bmWidth)),
        std::min(height, int(ds.dsBm.bmHeight)), bottomUp ? -stride : stride };
    m_direct = true;
    return true;
}

bool CDrawTarget::Prepare(
    HDC dc, HPALETTE palette, int width, int height, const std::vector<uint32_t>& colours)
{
    m_direct = false;
    m_raster = {};
    if (width <= 0 || height <= 0)
        return false;
    if (dc && PrepareDirect(dc, width, height))
        return !m_raster.Empty();
    PALETTEENTRY entries[256] {};
    UINT count = palette ? GetPaletteEntries(palette, 0, 256, entries) : 0;
    uint32_t rgb[256];
    // A palette with entries takes precedence over the caller's colours, which are cut off at 256.
    if (count > 0) {
        for (UINT i = 0; i < count; ++i)
            rgb[i] = entries[i].peRed | entries[i].peGreen << 8 | entries[i].peBlue << 16;
        SetColours(rgb, static_cast<int>(count));
    } else {
        int n = static_cast<int>(std::min<size_t>(colours.size(), 256));
        std::copy(colours.begin(), colours.begin() + n, rgb);
        SetColours(rgb, n);
    }
    // Rows of a DIB are whole double words long; a printer page's width need not be.
    const int pitch = (width + 3) & ~3;
    // A width of 101 gives a pitch of 104. The buffer is cleared to index 0 on each call, so
    // nothing of the previous picture remains.
    m_buffer.assign(static_cast<size_t>(pitch) * height, 0);
    m_raster = { m_buffer.data(), width, height, pitch };
    m_info.header = { sizeof(BITMAPINFOHEADER), width, -height, 1, 8, BI_RGB, 0, 0, 0, 256, 0 };
    return true;
}

bool CDrawTarget::Present(HDC dc, const RECT& rect, int dx, int dy) const
{
    if (m_direct || !dc || m_raster.Empty())
        return true;
    // Clipping is done in picture coordinates; dx and dy move only the destination.
    RECT r { std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0),
        std::min<LONG>(rect.right, m_raster.width), std::min<LONG>(rect.bottom, m_raster.height) };
    if (r.right <= r.left || r.bottom <= r.top)
        return true;
    // A top-down DIB: source rows count from the bottom of the picture, as the GDI has it.
    int sourceY = m_raster.height - r.bottom;
    // In a picture 200 rows high, a rectangle from row 20 to 50 has sourceY 150.
    return StretchDIBits(dc, r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top, r.left,
               sourceY, r.right - r.left, r.bottom - r.top, m_buffer.data(),
               reinterpret_cast<const BITMAPINFO*>(&m_info), DIB_RGB_COLORS, SRCCOPY)
        != 0;
}

bool CDrawTarget::PresentScaled(HDC dc, const RECT& dest) const
{
    // Without a buffer of its own there is nothing to scale, so this is a failure here, whereas
    // Present counts it as done.
    if (m_direct || !dc || m_raster.Empty())
        return false;
    SetStretchBltMode(dc, COLORONCOLOR);
    return StretchDIBits(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, 0,
               0, m_raster.width, m_raster.height, m_buffer.data(),
               reinterpret_cast<const BITMAPINFO*>(&m_info), DIB_RGB_COLORS, SRCCOPY)
        != 0;
}

} // namespace vmap
