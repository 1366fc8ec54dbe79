#pragma once

// The guide's pictures are PNG files, the form every web browser shows.

#include <cstdint>
#include <filesystem>

namespace guideshots {

// Writes the `width` × `height` pixels (0x00RRGGBB, `stride` pixels a row, starting at `pixels`)
// as an RGB PNG file, beside `file` first and renamed over it; false when it cannot be written.
bool WritePng(
    const std::filesystem::path& file, const uint32_t* pixels, int width, int height, int stride);

} // namespace guideshots
