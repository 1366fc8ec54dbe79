#pragma once

// Cursor (.cur) and icon (.ico) files of one 32 x 32 image in the program palette, as the
// resource script includes them: an 8-bit colour image and a 1-bit mask whose set bits are
// transparent. Palette index 0 of the image marks the transparent pixels.

#include "palette/IndexedImage.h"

#include <cstdint>
#include <vector>

namespace atlasbuild::skin {

enum class IconKind { Icon = 1, Cursor = 2 };

// image must be 32 x 32; the hot spot is only written for cursors. Empty on a wrong size.
std::vector<uint8_t> EncodeIconFile(
    const palette::IndexedImage& image, IconKind kind, int hotX, int hotY);

} // namespace atlasbuild::skin
