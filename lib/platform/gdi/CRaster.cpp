/*
 * Computes raster operations bit by bit and paints ink through a clip region. Span, Rect and Pixel
 * cut their area to the clip and hand each remaining run to Unclipped, which asks the Ink for a
 * value per pixel and mixes it with the target through ApplyRop2. Solid copies skip that mixing
 * and fill the run directly.
 */
#include "platform/gdi/CRaster.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {

// R2_XORPEN is 7, so t is 6 and selects ~pen & dest and pen & ~dest, together pen ^ dest. The
// complements also set bits above the pixel's depth, which is why Unclipped masks the result.
uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dest)
{
    // The code minus one is the truth table over (pen, dest) minterms.
    const int t = rop2 - 1;
    uint32_t out = 0;
    if (t & 1)
        out |= ~pen & ~dest;
    if (t & 2)
        out |= ~pen & dest;
    if (t & 4)
        out |= pen & ~dest;
    if (t & 8)
        out |= pen & dest;
    return out;
}

uint32_t ApplyRop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d)
{
    switch (rop) {
    case SRCCOPY:
        return s;
    case SRCAND:
        return s & d;
    case SRCPAINT:
        return s | d;
    case SRCINVERT:
        return s ^ d;
    case PATCOPY:
        return p;
    default:
        break;
    }
    const unsigned t = (rop >> 16) & 0xFF;
    uint32_t out = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(t & (1u << i)))
            continue;
        // The table index is built from the pattern bit (4), source bit (2) and destination bit
        // (1), so each set table bit adds one minterm.
        out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return out;
}

bool Rop3UsesSource(DWORD rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    // Compares the table half with the source bit set against the half with it clear; if they
    // match, the source has no effect. SRCCOPY (0xCC) gives 0x33 against 0, PATCOPY (0xF0) gives
    // 0x30 twice.
    return ((t >> 2) & 0x33) != (t & 0x33);
}

bool Rop3UsesPattern(DWORD rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

bool Ink::At(int x, int y, uint32_t& value) const
{
    switch (kind) {
    case Kind::Solid:
        value = pixel;
        return true;
    case Kind::Hatch:
        if (hatch[y & 7] & (0x80 >> (x & 7))) {
            value = pixel;
            return true;
        }
        value = back;
        return opaqueBack;
    case Kind::Tile: {
        // The second modulo keeps negative coordinates in range: x = -1 with a width of 8 gives 7.
        const int tx = ((x % tileWidth) + tileWidth) % tileWidth;
        const int ty = ((y % tileHeight) + tileHeight) % tileHeight;
        value = tile[static_cast<size_t>(ty) * static_cast<size_t>(tileWidth)
            + static_cast<size_t>(tx)];
        return true;
    }
    }
    return false;
}

size_t FirstRectForRow(std::span<const RECT> rects, int y)
{
    // Bands are sorted, so the rectangles ending at or above y form a prefix.
    const auto it = std::partition_point(
        rects.begin(), rects.end(), [y](const RECT& r) { return r.bottom <= y; });
    return static_cast<size_t>(it - rects.begin());
}

// Checks no bounds: x0 must not exceed x1, and the run must lie inside the target, so callers pass
// only runs already cut to the clip.
void CRaster::Unclipped(int y, int x0, int x1, const Ink& ink) const
{
    const uint32_t mask = m_target.valueMask;
    if (m_target.bitCount == 8) {
        uint8_t* row = m_target.Row(y);
        if (ink.IsSimpleCopy()) {
            std::memset(row + x0, static_cast<int>(ink.pixel & 0xFF), static_cast<size_t>(x1 - x0));
            return;
        }
        for (int x = x0; x < x1; ++x) {
            uint32_t v;
            if (ink.At(x, y, v))
                row[x] = static_cast<uint8_t>(ApplyRop2(ink.rop2, v, row[x]) & mask);
        }
        return;
    }
    uint32_t* row = m_target.Row32(y);
    if (ink.IsSimpleCopy()) {
        std::fill(row + x0, row + x1, ink.pixel);
        return;
    }
    for (int x = x0; x < x1; ++x) {
        uint32_t v;
        if (ink.At(x, y, v))
            row[x] = ApplyRop2(ink.rop2, v, row[x]) & mask;
    }
}

void CRaster::Span(int y, int x0, int x1, const Ink& ink) const
{
    ForClippedSpan(y, x0, x1, [&](int a, int b) { Unclipped(y, a, b, ink); });
}

void CRaster::Rect(const RECT& rect, const Ink& ink) const
{
    for (const RECT& c : m_clip.Rects()) {
        // Clip rectangles are sorted by top, so none after this one can reach the rectangle.
        if (c.top >= rect.bottom)
            break;
        const int top = std::max(rect.top, c.top), bottom = std::min(rect.bottom, c.bottom);
        const int left = std::max(rect.left, c.left), right = std::min(rect.right, c.right);
        for (int y = top; y < bottom && left < right; ++y)
            Unclipped(y, left, right, ink);
    }
}

void CRaster::Pixel(int x, int y, const Ink& ink) const
{
    if (Visible(x, y))
        Unclipped(y, x, x + 1, ink);
}

} // namespace platform::gdi
