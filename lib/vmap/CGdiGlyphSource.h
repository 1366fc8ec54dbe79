#pragma once

// Label glyphs rasterised by the platform's GDI text (the same faces every window of the
// program uses), captured from a small 32-bit DIB section one character at a time for the
// engine's glyph cache.

#include "platform/gdi/WinGdi.h"
#include "vmap/CGlyphCache.h"

#include <map>
#include <string>

namespace vmap {

class CGdiGlyphSource {
public:
    explicit CGdiGlyphSource(std::string face = "Arial");
    ~CGdiGlyphSource();
    CGdiGlyphSource(const CGdiGlyphSource&) = delete;
    CGdiGlyphSource& operator=(const CGdiGlyphSource&) = delete;

    bool Render(int size, bool bold, unsigned char ch, GlyphBitmap& out);
    // Whether the face itself is installed, rather than a stand-in the font system chose.
    bool HasFace();
    // A cache source that renders through this object, which must outlive the cache's use.
    CGlyphCache::Source AsSource();

private:
    HFONT Font(int size, bool bold);
    bool Ready();

    std::string m_face;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    uint32_t* m_bits = nullptr;
    std::map<int, HFONT> m_fonts;
};

} // namespace vmap
