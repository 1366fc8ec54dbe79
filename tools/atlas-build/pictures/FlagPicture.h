#pragma once

// A flag drawn from its SVG on white, the largest it fits into a box with its proportions
// kept, in the program palette.

#include "palette/IndexedImage.h"

#include <filesystem>
#include <string>

namespace atlasbuild::pictures {

bool RenderFlag(const std::filesystem::path& svg, int maxW, int maxH, palette::IndexedImage& image,
    std::string& error);

} // namespace atlasbuild::pictures
