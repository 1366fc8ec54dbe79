#pragma once

// A small cursor file: one 2 x 2 1-bit image with its hot spot at (1, 0).

#include <cstdint>
#include <vector>

namespace cursortest {

inline std::vector<uint8_t> TwoByTwoCursor()
{
    std::vector<uint8_t> f = {
        0, 0, 2, 0, 1, 0, // directory: reserved, cursor, one image
        2, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 22, 0, 0, 0, // entry: 2x2, hot spot (1,0), size, offset
        40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 1, 0, // header: 2 wide, 4 (2x2) high, 1 bit
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255,
        255, 255, 0, // palette: black, white
        0x40, 0, 0, 0, // colour rows, bottom first: black, white
        0x80, 0, 0, 0, //                      top: white, black
        0x00, 0, 0, 0, // mask rows, bottom first: both opaque
        0x40, 0, 0, 0, //                      top: right one clear
    };
    uint32_t size = static_cast<uint32_t>(f.size() - 22);
    f[14] = static_cast<uint8_t>(size);
    return f;
}

} // namespace cursortest
