#pragma once

// Label glyphs, rasterised once per face and size by whoever can (the GDI's font engine in the
// program and the data builder) and kept here as runs of set pixels with a one-pixel halo, so the
// renderer can draw text straight into 8-bit pixels without a font engine of its own.

#include "vmap/Raster8.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace vmap {

// One glyph as a source delivers it: coverage 0..255 per pixel, rows top to bottom; `left`
// and `top` place the bitmap's top-left corner relative to the pen on the baseline (top is
// usually negative: above the baseline).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

class CGlyphCache {
public:
    // (pixel height, bold, cp1252 character, out) -> false when the character has no glyph.
    using Source = std::function<bool(int, bool, unsigned char, GlyphBitmap&)>;

    void SetSource(Source source);
    bool HasSource() const { return static_cast<bool>(m_source); }

    // Width in pixels of the text set in that face, halo not counted.
    int TextWidth(int size, bool bold, std::string_view text);
    // Draws the text with the pen starting at (x, baseline); the halo is drawn first when
    // haloColour is at least 0.
    void Draw(const Raster8& target, int x, int baseline, int size, bool bold,
        std::string_view text, uint8_t colour, int haloColour);

private:
    // A row of set pixels, placed relative to the pen on the baseline.
    struct Run {
        int x, y, length;
    };
    struct Glyph {
        int advance = 0;
        std::vector<Run> runs;
        std::vector<Run> halo; // the glyph grown by a pixel all round
    };
    struct Face {
        Glyph glyphs[256];
        bool loaded[256] = {};
    };

    Face& FaceOf(int size, bool bold) { return m_faces[size * 2 + (bold ? 1 : 0)]; }
    const Glyph& Get(Face& face, int size, bool bold, unsigned char ch);
    static void Blit(
        const Raster8& target, int x, int baseline, const std::vector<Run>& runs, uint8_t colour);

    Source m_source;
    std::map<int, Face> m_faces; // key: size * 2 + bold
};

} // namespace vmap
