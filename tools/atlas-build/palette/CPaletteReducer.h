#pragma once

// Turns rendered RGBA pictures into program-palette indices. A colour that is in the palette maps
// to exactly that entry, so flat areas drawn in palette colours come out exact; anything else
// (anti-aliased edges, photographs) maps to the perceptually nearest entry. A picture with a
// transparent index maps every mostly transparent pixel to it and never maps a visible pixel to
// it, so a black glyph cannot punch a hole into a picture whose black is transparent.

#include "palette/IndexedImage.h"
#include "palette/ProgramPalette.h"

#include <cstdint>
#include <span>
#include <unordered_map>

namespace atlasbuild::palette {

class CPaletteReducer {
public:
    static constexpr int kOpaque = -1;

    explicit CPaletteReducer(int transparentIndex = kOpaque);

    uint8_t Map(Rgb c);
    // Straight (not premultiplied) alpha; below 128 counts as transparent when there is a
    // transparent index, otherwise the colour is taken as it is.
    uint8_t Map(Rgb c, uint8_t alpha);

    // rgba: width * height * 4 bytes, straight alpha, top row first.
    IndexedImage Reduce(std::span<const uint8_t> rgba, int width, int height);

private:
    uint8_t Nearest(Rgb c) const;

    int m_transparent;
    std::unordered_map<uint32_t, uint8_t> m_cache;
};

} // namespace atlasbuild::palette
