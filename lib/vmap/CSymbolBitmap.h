#pragma once

// The strip of place symbols the engine draws when the program does not draw a symbol itself:
// an uncompressed 8-bit BMP whose pixel values are palette indices (index 0 is transparent),
// cut into `count` square-ish cells side by side.

#include "vmap/Raster8.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vmap {

class CSymbolBitmap {
public:
    [[nodiscard]] bool Load(const std::string& path, int count);
    // Bounds-checked: false (and empty) for anything but a whole 8-bit uncompressed BMP.
    [[nodiscard]] bool Parse(std::span<const uint8_t> bytes, int count);
    void Clear();

    Raster8 Raster();
    int Count() const { return m_count; }
    // The colour (RGB) each pixel value of the strip stands for.
    uint32_t Colour(uint8_t index) const { return m_colours[index]; }

private:
    std::vector<uint8_t> m_pixels; // top row first
    int m_width = 0, m_height = 0, m_count = 0;
    uint32_t m_colours[256] = {};
};

} // namespace vmap
