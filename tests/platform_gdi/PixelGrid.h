#pragma once

// A small 32-bit surface with a surface DC over it, and pictures written as text rows for the
// exact-pixel expectations: each character stands for one colour of a legend.

#include "platform/gdi/GdiTarget.h"
#include "platform/gdi/WinGdi.h"

#include <map>
#include <string>
#include <vector>

namespace gditest {

class PixelGrid {
public:
    PixelGrid(int width, int height, uint32_t fill = 0xFFFFFF);
    ~PixelGrid();
    PixelGrid(const PixelGrid&) = delete;
    PixelGrid& operator=(const PixelGrid&) = delete;

    HDC Dc() const { return m_dc; }
    uint32_t At(int x, int y) const
    {
        return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width)
            + static_cast<size_t>(x)];
    }
    // Rows of characters through `legend` (0x00RRGGBB -> character); '?' for other colours.
    std::vector<std::string> Rows(const std::map<uint32_t, char>& legend) const;

private:
    int m_width, m_height;
    std::vector<uint32_t> m_pixels;
    HDC m_dc;
};

// The default legend: white '.', black '#', red 'r', green 'g', blue 'b'.
const std::map<uint32_t, char>& BasicLegend();

} // namespace gditest
