#pragma once

// Turning shapes into horizontal pixel spans, shared by the rasteriser and region
// construction. This gives the documented results: a polygon over integer corners covers the
// pixels left of and above its right and bottom edges, and an ellipse stays inside its
// bounding box (right and bottom exclusive).

#include "platform/Win32Types.h"

#include <span>
#include <utility>
#include <vector>

namespace platform::gdi {

class CRegion;

// Shapes made into regions are cut to rows within this distance of the origin.
constexpr int kRegionLimit = 1 << 16;

// One row's spans: [first, second) in x.
using Span = std::pair<int, int>;

// The span of row `y` of the ellipse inscribed in `box`, empty when the row misses it.
Span EllipseRowSpan(const RECT& box, int y);

// The spans of polygon rows [top, bottom), row by row: `rows[y - top]` holds sorted, disjoint
// spans. `winding` selects the nonzero rule instead of alternate (even-odd).
class CPolygonScan {
public:
    // Only rows [clipTop, clipBottom) are scanned: a polygon reaching far outside the target
    // costs no more than the part that can be seen.
    void Scan(std::span<const POINT> points, std::span<const int> counts, bool winding,
        int clipTop = -kRegionLimit, int clipBottom = kRegionLimit);
    int Top() const { return m_top; }
    int Bottom() const { return m_top + static_cast<int>(m_rows.size()); }
    std::span<const Span> Row(int y) const;

private:
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    void ScanRow(int y, bool winding, std::vector<Span>& out);

    int m_top = 0;
    std::vector<Edge> m_edges;
    std::vector<std::vector<Span>> m_rows;
    std::vector<std::pair<double, int>> m_cross;
};

void EllipseRegion(const RECT& box, CRegion& out);
void PolygonRegion(std::span<const POINT> points, bool winding, CRegion& out);

} // namespace platform::gdi
