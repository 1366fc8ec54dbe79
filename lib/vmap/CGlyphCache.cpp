#include "vmap/CGlyphCache.h"

#include <algorithm>

namespace vmap {

namespace {

// Coverage from which a pixel of an aliased glyph is set.
constexpr uint8_t kCoverageThreshold = 100;

std::vector<uint8_t> Grow(const std::vector<uint8_t>& mask, int w, int h)
{
    std::vector<uint8_t> halo(static_cast<size_t>((w + 2) * (h + 2)), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!mask[y * w + x])
                continue;
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx)
                    halo[(y + dy) * (w + 2) + x + dx] = 1;
        }
    return halo;
}

} // namespace

void CGlyphCache::SetSource(Source source)
{
    m_source = std::move(source);
    m_faces.clear();
}

const CGlyphCache::Glyph& CGlyphCache::Get(Face& face, int size, bool bold, unsigned char ch)
{
    Glyph& glyph = face.glyphs[ch];
    if (face.loaded[ch])
        return glyph;
    face.loaded[ch] = true;
    GlyphBitmap bitmap;
    if (!m_source || !m_source(size, bold, ch, bitmap) || bitmap.width < 0 || bitmap.height < 0
        || bitmap.coverage.size() < static_cast<size_t>(bitmap.width) * bitmap.height)
        return glyph;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyph.advance = bitmap.advance;
    glyph.mask.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    for (size_t i = 0; i < glyph.mask.size(); ++i)
        glyph.mask[i] = bitmap.coverage[i] >= kCoverageThreshold ? 1 : 0;
    glyph.halo = Grow(glyph.mask, glyph.width, glyph.height);
    return glyph;
}

int CGlyphCache::TextWidth(int size, bool bold, std::string_view text)
{
    Face& face = FaceOf(size, bold);
    int width = 0;
    for (char c : text)
        width += Get(face, size, bold, static_cast<unsigned char>(c)).advance;
    return width;
}

void CGlyphCache::Blit(const Raster8& target, int x, int y, int w, int h,
                       const std::vector<uint8_t>& mask, uint8_t colour)
{
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, target.width), y1 = std::min(y + h, target.height);
    for (int py = y0; py < y1; ++py) {
        const uint8_t* m = mask.data() + (py - y) * w - x;
        uint8_t* row = target.Row(py);
        for (int px = x0; px < x1; ++px)
            if (m[px])
                row[px] = colour;
    }
}

void CGlyphCache::Draw(const Raster8& target, int x, int baseline, int size, bool bold,
                       std::string_view text, uint8_t colour, int haloColour)
{
    if (target.Empty())
        return;
    Face& face = FaceOf(size, bold);
    if (haloColour >= 0) {
        int pen = x;
        for (char c : text) {
            const Glyph& g = Get(face, size, bold, static_cast<unsigned char>(c));
            Blit(target, pen + g.left - 1, baseline + g.top - 1, g.width + 2, g.height + 2, g.halo,
                 static_cast<uint8_t>(haloColour));
            pen += g.advance;
        }
    }
    int pen = x;
    for (char c : text) {
        const Glyph& g = Get(face, size, bold, static_cast<unsigned char>(c));
        Blit(target, pen + g.left, baseline + g.top, g.width, g.height, g.mask, colour);
        pen += g.advance;
    }
}

} // namespace vmap
