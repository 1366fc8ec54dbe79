/*
 * Loads a symbol strip, requiring room for at least one square, and lends its pixels as a raster
 * without copying them.
 */
#include "map/CSymbolStrip.h"

#include "palette/BmpFile.h"

namespace atlasbuild::map {

bool CSymbolStrip::Load(const std::filesystem::path& path)
{
    return palette::ReadBmp(path, m_image) && Count() > 0;
}

vmap::Raster8 CSymbolStrip::Raster()
{
    if (m_image.Empty())
        return {};
    return { m_image.pixels.data(), m_image.width, m_image.height, m_image.width };
}

} // namespace atlasbuild::map
