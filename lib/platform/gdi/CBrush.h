#pragma once

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <vector>

namespace platform::gdi {

// Solid, hollow, hatched or pattern brush. A pattern brush keeps its own copy of the 8 x 8
// (or larger) tile as colours, so deleting the bitmap afterwards is harmless, as documented.
class CBrush : public CGdiObject {
public:
    explicit CBrush(const LOGBRUSH& brush)
        : CGdiObject(ObjectKind::Brush)
        , m_brush(brush)
    {
    }
    CBrush(std::vector<COLORREF> tile, int width, int height)
        : CGdiObject(ObjectKind::Brush)
        , m_brush { BS_PATTERN, 0, 0 }
        , m_tile(std::move(tile))
        , m_tileWidth(width)
        , m_tileHeight(height)
    {
    }

    const LOGBRUSH& Log() const { return m_brush; }
    bool IsNull() const { return m_brush.lbStyle == BS_NULL; }
    const std::vector<COLORREF>& Tile() const { return m_tile; }
    int TileWidth() const { return m_tileWidth; }
    int TileHeight() const { return m_tileHeight; }

private:
    LOGBRUSH m_brush;
    std::vector<COLORREF> m_tile;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
};

} // namespace platform::gdi
