#pragma once

// An 8-bit palettised picture the engine draws into: an engine-owned buffer, the pixels of an
// 8-bit DIB section, or a band of a printer page. Rows may run bottom-up (negative stride).

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vmap {

struct Raster8 {
    uint8_t* pixels = nullptr; // the top row
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0; // bytes from one row to the next one down

    uint8_t* Row(int y) const { return pixels + y * stride; }
    bool Empty() const { return !pixels || width <= 0 || height <= 0; }
};

// Sets n pixels from p. Most runs of a map (glyph rows, the spans of small areas) are a few
// pixels long, where a call to memset costs more than the pixels: up to 16 are written with
// two overlapping stores of the largest size that fits.
inline void FillRun(uint8_t* p, uint8_t colour, size_t n)
{
    const uint64_t eight = colour * 0x0101010101010101ull;
    if (n > 16) {
        std::memset(p, colour, n);
    } else if (n >= 8) {
        std::memcpy(p, &eight, 8);
        std::memcpy(p + n - 8, &eight, 8);
    } else if (n >= 4) {
        const uint32_t four = static_cast<uint32_t>(eight);
        std::memcpy(p, &four, 4);
        std::memcpy(p + n - 4, &four, 4);
    } else if (n >= 2) {
        const uint16_t two = static_cast<uint16_t>(eight);
        std::memcpy(p, &two, 2);
        std::memcpy(p + n - 2, &two, 2);
    } else if (n == 1) {
        *p = colour;
    }
}

} // namespace vmap
