#pragma once

// Aliased 8-bit drawing: polygons filled by the even-odd rule sampled at pixel centres, and
// polylines one or two pixels wide, solid or dashed. Coordinates are continuous screen
// coordinates (pixel (x, y) covers [x, x + 1)); anything outside the raster is clipped.

#include "vmap/CViewTransform.h"
#include "vmap/Raster8.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vmap {

class CRasteriser {
public:
    // Collects the rings of one filled shape; Fill draws them all with one parity, so holes
    // and islands in holes come out right.
    void BeginShape(const Raster8& target);
    void AddRing(std::span<const ScreenPoint> ring);
    void FillShape(uint8_t colour);

    void Polyline(const Raster8& target, std::span<const ScreenPoint> points, uint8_t colour,
        int width, bool dashed);

private:
    struct Edge {
        double x; // crossing at the centre of the current row
        double dxdy; // change of x from one row to the next
        int yEnd; // first row no longer crossed
        int next; // next edge starting on the same row, -1 at the end
    };

    // An edge from top to bottom crossing the centres of rows [y, rowEnd).
    void AddEdge(const ScreenPoint& top, const ScreenPoint& bottom, int y, int rowEnd);
    // Fills between pairs of the first count crossings.
    void FillSpans(uint8_t* row, uint8_t colour, size_t count);
    void Segment(const Raster8& target, ScreenPoint a, ScreenPoint b, uint8_t colour, int width,
        bool dashed);
    void Line(const Raster8& target, int x0, int y0, int x1, int y1, uint8_t colour, int width,
        bool dashed, bool skipFirst);
    void Straight(const Raster8& target, int x0, int y0, int x1, int y1, uint8_t colour, bool wide,
        bool dashed, bool skipFirst);
    static void Plot(const Raster8& target, int x, int y, uint8_t colour, bool wide);
    static void Row(const Raster8& target, int a, int b, int y, uint8_t colour, bool wide);
    static void Column(const Raster8& target, int x, int a, int b, uint8_t colour, bool wide);
    template <bool kDashed, bool kWide>
    void Walk(
        const Raster8& target, int x0, int y0, int x1, int y1, uint8_t colour, bool skipFirst);

    Raster8 m_target;
    std::vector<Edge> m_edges;
    std::vector<int> m_rowStart; // first edge starting on each row
    std::vector<int> m_active;
    std::vector<double> m_crossings; // of the current row with the active edges
    int m_minRow = 0; // rows the shape's edges cross: [m_minRow, m_endRow)
    int m_endRow = 0;
    int m_dashPhase = 0;
};

} // namespace vmap
