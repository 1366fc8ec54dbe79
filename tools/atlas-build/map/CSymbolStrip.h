#pragma once

// A strip of square place symbols ("gazpins.bmp") in program-palette indices, index 0 clear.

#include "palette/IndexedImage.h"
#include "vmap/Raster8.h"

#include <filesystem>

namespace atlasbuild::map {

class CSymbolStrip {
public:
    bool Load(const std::filesystem::path& path);
    vmap::Raster8 Raster();
    int Count() const { return m_image.height > 0 ? m_image.width / m_image.height : 0; }

private:
    palette::IndexedImage m_image;
};

} // namespace atlasbuild::map
