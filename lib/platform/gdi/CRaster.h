#pragma once

// Painting spans, rectangles and pixels into a PixelBuffer through a clip region, with the
// binary (pen) and ternary (blit) raster operations. Values are target pixels: palette
// indices on 8-bit buffers, 0x00RRGGBB on 32-bit ones; the operations work on their bits, as
// the documented raster operations do.

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CRegion.h"

#include <cstdint>
#include <vector>

namespace platform::gdi {

// What an area is painted with, already resolved for one target.
struct Ink {
    enum class Kind { Solid, Hatch, Tile };
    Kind kind = Kind::Solid;
    uint32_t pixel = 0;
    uint32_t back = 0; // hatch gaps, when opaque
    bool opaqueBack = true; // hatch gaps painted with `back`
    uint8_t hatch[8] = {}; // one byte per row, bit 7 = leftmost pixel
    std::vector<uint32_t> tile;
    int tileWidth = 0, tileHeight = 0;
    int rop2 = R2_COPYPEN;

    bool IsSimpleCopy() const { return kind == Kind::Solid && rop2 == R2_COPYPEN; }
    // The ink's pixel at (x, y) of the target, patterns aligned to the target's origin; false
    // for a transparent hatch gap.
    bool At(int x, int y, uint32_t& value) const;
};

uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dest);
// `rop` is the documented 32-bit code; only its truth-table byte matters.
uint32_t ApplyRop3(DWORD rop, uint32_t pattern, uint32_t source, uint32_t dest);
// Whether a ternary operation reads the source or the pattern at all.
bool Rop3UsesSource(DWORD rop);
bool Rop3UsesPattern(DWORD rop);

class CRaster {
public:
    CRaster(const PixelBuffer& target, const CRegion& clip)
        : m_target(target)
        , m_clip(clip)
    {
    }

    const PixelBuffer& Target() const { return m_target; }
    const CRegion& Clip() const { return m_clip; }

    void Span(int y, int x0, int x1, const Ink& ink) const;
    void Rect(const RECT& rect, const Ink& ink) const;
    void Pixel(int x, int y, const Ink& ink) const;
    bool Visible(int x, int y) const { return m_clip.Contains(x, y); }
    // Calls `fn(x0, x1)` for each part of row y's [x0, x1) inside the clip.
    template <class Fn> void ForClippedSpan(int y, int x0, int x1, Fn&& fn) const;

private:
    void Unclipped(int y, int x0, int x1, const Ink& ink) const;

    const PixelBuffer& m_target;
    const CRegion& m_clip;
};

// Index of the first clip rectangle that can reach row y.
size_t FirstRectForRow(std::span<const RECT> rects, int y);

template <class Fn> void CRaster::ForClippedSpan(int y, int x0, int x1, Fn&& fn) const
{
    const std::span<const RECT> rects = m_clip.Rects();
    for (size_t i = FirstRectForRow(rects, y); i < rects.size(); ++i) {
        const RECT& r = rects[i];
        if (r.top > y)
            break;
        if (r.left >= x1)
            break;
        const int a = x0 > r.left ? x0 : r.left;
        const int b = x1 < r.right ? x1 : r.right;
        if (a < b)
            fn(a, b);
    }
}

} // namespace platform::gdi
