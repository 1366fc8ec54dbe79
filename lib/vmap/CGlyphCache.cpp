/*
 * Turns glyph coverage from the source into horizontal runs and paints text from them. TextWidth
 * and Draw both go through FaceOf and Get, so they use the same advances, and a glyph is fetched
 * from the source the first time either needs it. Glyphs stay in m_faces until SetSource replaces
 * the source, and that call also ends the life of references Get has returned.
 */
#include "vmap/CGlyphCache.h"

#include <algorithm>

namespace vmap {

namespace {

// Coverage from which a pixel of an aliased glyph is set.
constexpr uint8_t kCoverageThreshold = 100;

// The result is two pixels wider and higher than the mask, so mask pixel (x, y) lies at (x + 1, y
// + 1) in it and its 3 by 3 neighbourhood always fits. A single pixel becomes a full 3 by 3 block.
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

// Glyphs are drawn as runs: a label costs a few runs per glyph row instead of a test per pixel.
template <typename Run>
std::vector<Run> Runs(const std::vector<uint8_t>& mask, int w, int h, int left, int top)
{
    std::vector<Run> runs;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = mask.data() + static_cast<size_t>(y) * w;
        // Both branches move x on themselves. With left 2, the row 0 1 1 0 1 gives a run at 3 of
        // length 2 and one at 6 of length 1.
        for (int x = 0; x < w;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            int start = x;
            while (x < w && row[x])
                ++x;
            runs.push_back({ left + start, top + y, x - start });
        }
    }
    return runs;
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
    // Marked before the source is asked, so a character it cannot deliver is remembered as an
    // empty glyph with no advance instead of being requested at every draw.
    face.loaded[ch] = true;
    GlyphBitmap bitmap;
    // Negative sizes are rejected before the product is formed, and the coverage must hold every
    // pixel the mask loop reads.
    if (!m_source || !m_source(size, bold, ch, bitmap) || bitmap.width < 0 || bitmap.height < 0
        || bitmap.coverage.size() < static_cast<size_t>(bitmap.width) * bitmap.height)
        return glyph;
    glyph.advance = bitmap.advance;
    const int w = bitmap.width, h = bitmap.height;
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = bitmap.coverage[i] >= kCoverageThreshold ? 1 : 0;
    glyph.runs = Runs<Run>(mask, w, h, bitmap.left, bitmap.top);
    // The grown grid begins one pixel further left and up, hence the shifted origin.
    glyph.halo = Runs<Run>(Grow(mask, w, h), w + 2, h + 2, bitmap.left - 1, bitmap.top - 1);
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

void CGlyphCache::Blit(
    const Raster8& target, int x, int baseline, const std::vector<Run>& runs, uint8_t colour)
{
    for (const Run& run : runs) {
        int y = baseline + run.y;
        if (y < 0 || y >= target.height)
            continue;
        // A run of 10 starting at x = -3 is cut to columns 0 to 6.
        int left = std::max(x + run.x, 0), right = std::min(x + run.x + run.length, target.width);
        if (right > left)
            FillRun(target.Row(y) + left, colour, static_cast<size_t>(right - left));
    }
}

void CGlyphCache::Draw(const Raster8& target, int x, int baseline, int size, bool bold,
    std::string_view text, uint8_t colour, int haloColour)
{
    if (target.Empty())
        return;
    Face& face = FaceOf(size, bold);
    // The halo of the whole text goes down before any glyph; drawn glyph by glyph, a halo would
    // paint over the edge of the letter before it.
    if (haloColour >= 0) {
        int pen = x;
        for (char c : text) {
            const Glyph& g = Get(face, size, bold, static_cast<unsigned char>(c));
            Blit(target, pen, baseline, g.halo, static_cast<uint8_t>(haloColour));
            pen += g.advance;
        }
    }
    int pen = x;
    for (char c : text) {
        const Glyph& g = Get(face, size, bold, static_cast<unsigned char>(c));
        Blit(target, pen, baseline, g.runs, colour);
        pen += g.advance;
    }
}

} // namespace vmap
