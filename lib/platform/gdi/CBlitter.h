#pragma once

// Copying and stretching pixels from any ImageSource into a PixelBuffer through a clip, with
// colour conversion to the target's depth and the ternary raster operations. Stretching picks
// the source pixel under each target pixel's centre (the colour-on-colour rule), which keeps
// palette indices intact on 8-bit pictures.

#include "platform/gdi/CRaster.h"
#include "platform/gdi/ImageSource.h"

namespace platform::gdi {

struct BlitGeometry {
    int x, y, width, height; // target; negative sizes mirror
    int sx, sy, sourceWidth, sourceHeight; // source, top-down rows
};

class CBlitter {
public:
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): Run empties the colour cache
    CBlitter(const PixelBuffer& target, const CRegion& clip)
        : m_target(target)
        , m_clip(clip)
    {
    }

    // `pattern` is the brush for operations that use one (may be null otherwise). `halftone`
    // averages the source pixels under each target pixel when shrinking (HALFTONE mode).
    bool Run(const ImageSource& source, BlitGeometry g, DWORD rop, const Ink* pattern,
        bool halftone = false);

private:
    void BuildLookup(const ImageSource& source);
    uint32_t Convert(const ImageSource& source, int x, int y);
    uint32_t FromRgb(COLORREF rgb);
    COLORREF Average(const ImageSource& source, int x0, int x1, int y0, int y1) const;
    void StretchRow8(const ImageSource& source, int y, int srcY, int a, int b,
        const BlitGeometry& g, bool flipX);
    void HalftoneRow(const ImageSource& source, int y, int a, int b, const BlitGeometry& g,
        bool flipX, bool flipY);
    void CopyRow(const ImageSource& source, int y, int srcY, int a, int b, const BlitGeometry& g,
        bool flipX, DWORD rop, const Ink* pattern);

    const PixelBuffer& m_target;
    const CRegion& m_clip;
    uint32_t m_lookup[256] = {};
    bool m_identity = false;
    // Nearest-colour answers for direct-colour sources on 8-bit targets.
    COLORREF m_cacheKey[1024];
    uint8_t m_cacheValue[1024];
};

} // namespace platform::gdi
