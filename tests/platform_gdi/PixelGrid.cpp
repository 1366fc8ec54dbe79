/*
 * Lets a surface DC draw straight into a vector of pixels and turns the result into text rows. The
 * DC keeps drawing into m_pixels, so that buffer must stay in place until the destructor deletes
 * the DC.
 */
#include "PixelGrid.h"

namespace gditest {

PixelGrid::PixelGrid(int width, int height, uint32_t fill)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<size_t>(width * height), fill)
{
    // The last field is the row stride, counted in pixels rather than bytes.
    platform::gdi::Surface32 surface { m_pixels.data(), width, height, width };
    m_dc = platform::gdi::CreateSurfaceDC(surface, { 0, 0 }, nullptr);
}

PixelGrid::~PixelGrid()
{
    DeleteDC(m_dc);
}

std::vector<std::string> PixelGrid::Rows(const std::map<uint32_t, char>& legend) const
{
    std::vector<std::string> rows;
    for (int y = 0; y < m_height; ++y) {
        std::string row;
        for (int x = 0; x < m_width; ++x) {
            const auto it = legend.find(At(x, y));
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

const std::map<uint32_t, char>& BasicLegend()
{
    static const std::map<uint32_t, char> legend { { 0xFFFFFF, '.' }, { 0x000000, '#' },
        { 0xFF0000, 'r' }, { 0x00FF00, 'g' }, { 0x0000FF, 'b' } };
    return legend;
}

} // namespace gditest
