/*
 * Open copies each class's colours and visibility out of the map file; Draw then gathers these
 * with the palette, symbols and glyphs into one Setup and has the renderer draw it in a single
 * call.
 */
#include "vmap/CMapImager.h"

namespace vmap {

CMapImager::CMapImager()
{
    m_glyphs.SetSource(m_glyphSource.AsSource());
}

bool CMapImager::Open(const std::string& path)
{
    m_classes.clear();
    if (!m_file.Open(path))
        return false;
    for (const ClassRecord& c : m_file.Classes())
        m_classes.push_back({ c.fillColour, c.lineColour, c.visible != 0 });
    return true;
}

void CMapImager::Draw(const Raster8& target, double lon, double lat, double extent)
{
    CMapRenderer::Setup s;
    s.file = &m_file;
    s.classes = m_classes;
    s.palette = &m_palette;
    s.view = CViewTransform(lon, lat, extent, target.width, target.height);
    s.level = m_level = m_file.LevelFor(s.view.Extent());
    s.target = target;
    s.background = m_background;
    s.symbols = m_symbols.Raster();
    s.symbolCount = m_symbols.Count();
    // Strip colours are matched anew on each draw, since SetPalette or SetSymbols may have changed
    // either side.
    for (int i = 0; i < 256; ++i)
        m_symbolIndex[i] = m_palette.Match(m_symbols.Colour(static_cast<uint8_t>(i)));
    s.symbolIndex = m_symbolIndex;
    s.glyphs = &m_glyphs;
    m_renderer.DrawAll(s);
}

} // namespace vmap
