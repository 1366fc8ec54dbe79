/*
 * Copies a source image into a raster target with scaling, mirroring, colour conversion and raster
 * operations. Run turns negative extents into flip flags, lets BuildLookup prepare the colour
 * tables, and passes each clipped row span to HalftoneRow or CopyRow. CopyRow chooses between a
 * memory copy, StretchRow8 and a general loop over pixels. The lookup table, identity flag and
 * colour cache are members that depend on the current source, so BuildLookup must run before any
 * row is written.
 */
#include "platform/gdi/CBlitter.h"

#include "platform/gdi/CPalette.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {

namespace {

// COLORREF keeps red in the low byte and the target keeps it in bits 16 to 23, so 0x332211 becomes
// 0x112233.
uint32_t Pixel32(COLORREF rgb)
{
    return (static_cast<uint32_t>(GetRValue(rgb)) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
}

// Source column for target column `i` of `count`, sampling at the pixel centre.
int SourceIndex(int i, int count, int sourceCount)
{
    // Shrinking 6 columns to 3 samples columns 1, 3 and 5. `count` must not be 0, which Run
    // ensures.
    return static_cast<int>((int64_t(2 * i + 1) * sourceCount) / (int64_t(2) * count));
}

} // namespace

void CBlitter::BuildLookup(const ImageSource& source)
{
    m_identity = false;
    // Every run starts with an empty nearest-colour cache: direct-colour sources read it.
    std::fill(std::begin(m_cacheKey), std::end(m_cacheKey), CLR_INVALID);
    if (!source.Indexed())
        return;
    const bool eight = m_target.bitCount == 8 && m_target.colours;
    // Identity means that source indices can be copied as they are. It holds only between 8-bit
    // images, and the first index that maps to a different one clears it.
    m_identity = eight && source.bitCount == 8;
    for (size_t i = 0; i < 256; ++i) {
        const COLORREF rgb = i < source.colours.size() ? source.colours[i] : RGB(0, 0, 0);
        if (!eight) {
            m_lookup[i] = Pixel32(rgb);
            continue;
        }
        const RGBQUAD& q = m_target.colours[i];
        // The same index is tried first, because a nearest-colour search could settle on another
        // entry of equal colour and lose the identity.
        if (RGB(q.rgbRed, q.rgbGreen, q.rgbBlue) == rgb)
            m_lookup[i] = static_cast<uint32_t>(i);
        else
            m_lookup[i] = static_cast<uint32_t>(NearestColour(m_target.colours, 256, rgb));
        m_identity = m_identity && m_lookup[i] == i;
    }
}

uint32_t CBlitter::Convert(const ImageSource& source, int x, int y)
{
    if (source.Indexed())
        return m_lookup[source.IndexAt(x, y) & 0xFF];
    return FromRgb(source.RgbAt(x, y));
}

uint32_t CBlitter::FromRgb(COLORREF rgb)
{
    if (m_target.bitCount != 8 || !m_target.colours)
        return Pixel32(rgb);
    // The product wraps at 32 bits and the shift keeps its top 10, giving a slot from 0 to 1023.
    // Colours that share a slot simply replace each other.
    const size_t slot = (rgb * 2654435761u) >> 22;
    if (m_cacheKey[slot] != rgb) {
        m_cacheKey[slot] = rgb;
        m_cacheValue[slot] = static_cast<uint8_t>(NearestColour(m_target.colours, 256, rgb));
    }
    return m_cacheValue[slot];
}

void CBlitter::CopyRow(const ImageSource& source, int y, int srcY, int a, int b,
    const BlitGeometry& g, bool flipX, DWORD rop, const Ink* pattern)
{
    // Only the horizontal scale matters here, since Run has already chosen the source row. The
    // copies below check no columns and rely on Run having trimmed the span to the source.
    const bool unscaled = g.width == g.sourceWidth && !flipX;
    const bool eight = m_target.bitCount == 8;
    const uint32_t mask = m_target.valueMask;
    if (rop == SRCCOPY && unscaled) {
        const int sx0 = g.sx + (a - g.x);
        if (eight && m_identity) {
            std::memcpy(m_target.Row(y) + a, source.top + source.pitch * srcY + sx0,
                static_cast<size_t>(b - a));
            return;
        }
        // Red in bits 16 to 23 is the target's own layout, so the row needs no conversion.
        if (!eight && source.bitCount == 32 && source.masks[0] == 0xFF0000) {
            std::memcpy(m_target.Row32(y) + a, source.top + source.pitch * srcY + 4 * sx0,
                4 * static_cast<size_t>(b - a));
            return;
        }
        if (!eight && source.bitCount == 8) {
            const uint8_t* in = source.top + source.pitch * srcY + sx0;
            uint32_t* out = m_target.Row32(y) + a;
            for (int i = 0; i < b - a; ++i)
                out[i] = m_lookup[in[i]];
            return;
        }
    }
    if (rop == SRCCOPY && source.bitCount == 8) {
        StretchRow8(source, y, srcY, a, b, g, flipX);
        return;
    }
    for (int x = a; x < b; ++x) {
        int i = SourceIndex(x - g.x, g.width, g.sourceWidth);
        if (flipX)
            i = g.sourceWidth - 1 - i;
        const int sx = g.sx + i;
        // Target pixels whose sample lies outside the source are left untouched.
        if (sx < 0 || sx >= source.width)
            continue;
        const uint32_t s = Convert(source, sx, srcY);
        uint32_t p = 0;
        if (pattern)
            pattern->At(x, y, p);
        if (eight) {
            uint8_t& d = m_target.Row(y)[x];
            d = static_cast<uint8_t>(ApplyRop3(rop, p, s, d) & mask);
        } else {
            uint32_t& d = m_target.Row32(y)[x];
            d = ApplyRop3(rop, p, s, d) & mask;
        }
    }
}

void CBlitter::StretchRow8(
    const ImageSource& source, int y, int srcY, int a, int b, const BlitGeometry& g, bool flipX)
{
    // SourceIndex stepped without a division per pixel: column i samples
    // (2i + 1) * sourceWidth / (2 * width), kept as quotient and remainder.
    const int64_t denominator = int64_t(2) * g.width;
    // Starting from `a` rather than g.x makes a clipped span sample the same columns as a full
    // one. Stretching 2 columns to 3 gives denominator 6, start 0 remainder 2 and step 0 remainder
    // 4, hence columns 0, 1, 1.
    const int64_t numerator = (int64_t(2) * (a - g.x) + 1) * g.sourceWidth;
    int64_t q = numerator / denominator, r = numerator % denominator;
    const int64_t stepQ = (int64_t(2) * g.sourceWidth) / denominator;
    const int64_t stepR = (int64_t(2) * g.sourceWidth) % denominator;
    const uint8_t* in = source.top + source.pitch * srcY;
    const bool eight = m_target.bitCount == 8;
    for (int x = a; x < b; ++x) {
        const int64_t i = flipX ? g.sourceWidth - 1 - q : q;
        const int64_t sx = g.sx + i;
        if (sx >= 0 && sx < source.width) {
            const uint32_t p = m_lookup[in[sx]];
            if (eight)
                m_target.Row(y)[x] = static_cast<uint8_t>(p);
            else
                m_target.Row32(y)[x] = p;
        }
        q += stepQ;
        r += stepR;
        // Both remainders are below the denominator, so one subtraction is enough.
        if (r >= denominator) {
            r -= denominator;
            ++q;
        }
    }
}

// Averages the part of the box that lies inside the source, and gives black if there is none.
// Adding n / 2 rounds to nearest: 10 and 13 average to 12.
COLORREF CBlitter::Average(const ImageSource& source, int x0, int x1, int y0, int y1) const
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, source.width);
    y1 = std::min(y1, source.height);
    uint32_t r = 0, gr = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const COLORREF c = source.RgbAt(x, y);
            r += GetRValue(c);
            gr += GetGValue(c);
            b += GetBValue(c);
            ++n;
        }
    if (n == 0)
        return RGB(0, 0, 0);
    return RGB((r + n / 2) / n, (gr + n / 2) / n, (b + n / 2) / n);
}

void CBlitter::HalftoneRow(
    const ImageSource& source, int y, int a, int b, const BlitGeometry& g, bool flipX, bool flipY)
{
    // The source box under target pixel i of n: [i * sn / n, (i + 1) * sn / n), at least one.
    auto range = [](int i, int n, int sn, bool flip, int& lo, int& hi) {
        // Neighbouring boxes meet without gaps when shrinking: 8 columns onto 3 give 0 to 2, 2 to
        // 5 and 5 to 8. Flipping mirrors a box within the source extent, so the first becomes 6 to
        // 8.
        lo = static_cast<int>(int64_t(i) * sn / n);
        hi = std::max(lo + 1, static_cast<int>(int64_t(i + 1) * sn / n));
        if (flip) {
            const int l = sn - hi;
            hi = sn - lo;
            lo = l;
        }
    };
    int y0, y1;
    range(y - g.y, g.height, g.sourceHeight, flipY, y0, y1);
    for (int x = a; x < b; ++x) {
        int x0, x1;
        range(x - g.x, g.width, g.sourceWidth, flipX, x0, x1);
        const uint32_t p = FromRgb(Average(source, g.sx + x0, g.sx + x1, g.sy + y0, g.sy + y1));
        if (m_target.bitCount == 8)
            m_target.Row(y)[x] = static_cast<uint8_t>(p);
        else
            m_target.Row32(y)[x] = p;
    }
}

bool CBlitter::Run(
    const ImageSource& source, BlitGeometry g, DWORD rop, const Ink* pattern, bool halftone)
{
    bool flipX = false, flipY = false;
    // A negative extent mirrors about the starting pixel, which stays covered: x = 3 with
    // width -4 paints columns 3, 2, 1, 0.
    if (g.width < 0) {
        g.x += g.width + 1;
        g.width = -g.width;
        // Toggling rather than setting the flag lets a mirrored source and a mirrored target
        // cancel out.
        flipX = !flipX;
    }
    if (g.height < 0) {
        g.y += g.height + 1;
        g.height = -g.height;
        flipY = !flipY;
    }
    if (g.sourceWidth < 0) {
        g.sx += g.sourceWidth + 1;
        g.sourceWidth = -g.sourceWidth;
        flipX = !flipX;
    }
    if (g.sourceHeight < 0) {
        g.sy += g.sourceHeight + 1;
        g.sourceHeight = -g.sourceHeight;
        flipY = !flipY;
    }
    // Zero extents must stop here, because the sampling code divides by the target size.
    if (g.width == 0 || g.height == 0 || g.sourceWidth == 0 || g.sourceHeight == 0)
        return false;
    if (!m_target.top || (m_target.bitCount == 8 && !m_target.colours))
        return false;
    BuildLookup(source);
    // Averaging is used only if at least one direction shrinks; plain enlargements and other
    // raster operations sample single pixels.
    const bool average
        = halftone && rop == SRCCOPY && (g.sourceWidth > g.width || g.sourceHeight > g.height);
    const RECT box = m_clip.Box();
    const int top = std::max<int>(g.y, box.top), bottom = std::min<int>(g.y + g.height, box.bottom);
    CRaster raster(m_target, m_clip);
    for (int y = top; y < bottom; ++y) {
        int j = SourceIndex(y - g.y, g.height, g.sourceHeight);
        if (flipY)
            j = g.sourceHeight - 1 - j;
        const int srcY = g.sy + j;
        if (srcY < 0 || srcY >= source.height)
            continue;
        raster.ForClippedSpan(y, g.x, g.x + g.width, [&](int a, int b) {
            if (average) {
                HalftoneRow(source, y, a, b, g, flipX, flipY);
                return;
            }
            // Unscaled fast paths need the whole span inside the source.
            const int sa = g.sx + (a - g.x), sb = g.sx + (b - g.x);
            if (g.width == g.sourceWidth && !flipX && (sa < 0 || sb > source.width)) {
                // Each end moves inwards by its overhang: with a = 10 and sa = -2 the copy starts
                // at 12. Scaled or flipped rows are not trimmed, as their loops check each column.
                const int na = std::max(a, a - sa), nb = std::min(b, b - (sb - source.width));
                if (na < nb)
                    CopyRow(source, y, srcY, na, nb, g, flipX, rop, pattern);
                return;
            }
            CopyRow(source, y, srcY, a, b, g, flipX, rop, pattern);
        });
    }
    // Success does not mean that pixels changed: a blit that is clipped away entirely also returns
    // true.
    return true;
}

} // namespace platform::gdi
