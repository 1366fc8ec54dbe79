#pragma once

// An 8-bit picture whose pixels are indices into the program palette, top row first. This is
// what every picture stage hands to the BMP writer.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace atlasbuild::palette {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height, row by row from the top

    IndexedImage() = default;
    IndexedImage(int w, int h, uint8_t fill = 0)
        : width(w)
        , height(h)
        , pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill)
    {
    }

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

} // namespace atlasbuild::palette
