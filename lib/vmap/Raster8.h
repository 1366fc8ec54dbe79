#pragma once

// An 8-bit palettised picture the engine draws into: an engine-owned buffer, the pixels of an
// 8-bit DIB section, or a band of a printer page. Rows may run bottom-up (negative stride).

#include <cstddef>
#include <cstdint>

namespace vmap {

struct Raster8 {
    uint8_t* pixels = nullptr; // the top row
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0; // bytes from one row to the next one down

    uint8_t* Row(int y) const { return pixels + y * stride; }
    bool Empty() const { return !pixels || width <= 0 || height <= 0; }
};

} // namespace vmap
