#pragma once

// Where a view's picture lands. When the device context holds an 8-bit DIB section (the
// program's off-screen buffer), the engine draws straight into its pixels with its colour
// table; otherwise it draws into a buffer of its own and copies the finished parts to the
// device context through the GDI.

#include "platform/gdi/WinGdi.h"
#include "vmap/CPaletteMatcher.h"
#include "vmap/Raster8.h"

#include <vector>

namespace vmap {

class CDrawTarget {
public:
    // colours: what the drawing needs when neither the DC nor a palette says what its indices
    // mean (RGB, at most 256).
    [[nodiscard]] bool Prepare(
        HDC dc, HPALETTE palette, int width, int height, const std::vector<uint32_t>& colours);
    const Raster8& Raster() const { return m_raster; }
    const CPaletteMatcher& Palette() const { return m_palette; }
    bool Direct() const { return m_direct; }
    // Copies a rectangle of the own buffer to the DC, at (left + dx, top + dy); nothing to do
    // when the drawing went straight into the DC's pixels.
    bool Present(HDC dc, const RECT& rect, int dx = 0, int dy = 0) const;
    // Copies the whole own buffer, scaled into dest (printing).
    bool PresentScaled(HDC dc, const RECT& dest) const;

private:
    [[nodiscard]] bool PrepareDirect(HDC dc, int width, int height);
    void SetColours(const uint32_t* rgb, int count);

    std::vector<uint8_t> m_buffer;
    Raster8 m_raster;
    CPaletteMatcher m_palette;
    bool m_direct = false;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } m_info {};
};

} // namespace vmap
