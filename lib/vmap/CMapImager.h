#pragma once

// Draws views of a map data file without any window: for the data builder's render command and
// video frames, and for the benchmarks. Labels come from the GDI's text, symbols from a strip.

#include "vmap/CGdiGlyphSource.h"
#include "vmap/CMapFile.h"
#include "vmap/CMapRenderer.h"
#include "vmap/CSymbolBitmap.h"

#include <string>

namespace vmap {

class CMapImager {
public:
    CMapImager();
    [[nodiscard]] bool Open(const std::string& path);
    const CMapFile& File() const { return m_file; }
    const char* Error() const { return m_file.Error(); }
    // The palette the pictures are drawn in: its indices are the pixels' values.
    void SetPalette(const uint32_t* rgb, int count) { m_palette.SetPalette(rgb, count); }
    void SetBackground(uint32_t rgb) { m_background = rgb; }
    bool SetSymbols(const std::string& path, int count) { return m_symbols.Load(path, count); }

    // Draws the view centred on (lon, lat), extent km across, filling the whole raster.
    void Draw(const Raster8& target, double lon, double lat, double extent);
    size_t LastLevel() const { return m_level; }

private:
    CMapFile m_file;
    std::vector<ClassState> m_classes;
    CPaletteMatcher m_palette;
    uint32_t m_background = 0;
    CSymbolBitmap m_symbols;
    uint8_t m_symbolIndex[256] = {};
    CGdiGlyphSource m_glyphSource;
    CGlyphCache m_glyphs;
    CMapRenderer m_renderer;
    size_t m_level = 0;
};

} // namespace vmap
