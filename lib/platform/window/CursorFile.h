#pragma once

// Cursor files as the program's resources hold them: a directory of images with hot spots, each
// image a DIB of twice its height (the colour rows, then the 1-bit transparency mask).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::window {

struct CursorPicture {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> argb; // rows top to bottom, 0xAARRGGBB
};

// Decodes the image closest to 32 x 32. Every length and offset is checked against `size`;
// false for anything malformed (PNG-compressed images included, which the program never uses).
[[nodiscard]] bool ParseCursorFile(const uint8_t* data, size_t size, CursorPicture& out);
// The same for icon files, whose images have the same layout; the hot spot is the centre.
[[nodiscard]] bool ParseIconFile(const uint8_t* data, size_t size, CursorPicture& out);

} // namespace platform::window
