/*
 * Turns ellipses and polygons into half-open pixel spans, one row at a time. Ellipse rows are
 * computed directly from the box, while a polygon is first broken into edges and then intersected
 * with each row in the clip range. The two region functions feed those rows from top to bottom
 * into a region builder and finish it at the end. A scan object keeps its results until the next
 * Scan, which replaces them.
 */
#include "platform/gdi/ScanConvert.h"

#include "platform/gdi/CRegion.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi {

// Solves the ellipse equation at the row's centre line. For the box {0, 0, 4, 4}, row 0 has dy =
// -0.75 and a half-width of about 1.32, giving [1, 3); row 1 gives [0, 4).
Span EllipseRowSpan(const RECT& box, int y)
{
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0;
    const double ry = (box.bottom - box.top) / 2.0;
    if (rx <= 0 || ry <= 0)
        return { 0, 0 };
    const double dy = (y + 0.5 - cy) / ry;
    if (dy <= -1.0 || dy >= 1.0)
        return { 0, 0 };
    const double half = rx * std::sqrt(1.0 - dy * dy);
    // Pixel x is inside when its centre x + 0.5 lies within the half-width; a row that catches
    // no centre still gets its middle pixel so thin ellipses have no holes.
    int x0 = static_cast<int>(std::ceil(cx - half - 0.5));
    int x1 = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
    // In the box {0, 0, 2, 20}, row 0 has a half-width of about 0.31 around x = 1 and catches no
    // centre, so it becomes [0, 1).
    if (x0 >= x1) {
        x0 = static_cast<int>(std::floor(cx - 0.5));
        x1 = x0 + 1;
    }
    return { std::max<int>(x0, box.left), std::min<int>(x1, box.right) };
}

void CPolygonScan::Scan(std::span<const POINT> points, std::span<const int> counts, bool winding,
    int clipTop, int clipBottom)
{
    m_edges.clear();
    m_rows.clear();
    double top = 1e300, bottom = -1e300;
    size_t base = 0;
    for (int count : counts) {
        // A negative count or one running past the points ends the list; polygons read before it
        // are still filled.
        if (count < 0 || base + static_cast<size_t>(count) > points.size())
            break;
        for (int i = 0; i < count; ++i) {
            const POINT& p = points[base + i];
            // The modulo joins the last point to the first, closing each polygon.
            const POINT& q = points[base + (i + 1) % count];
            top = std::min<double>(top, p.y);
            bottom = std::max<double>(bottom, p.y);
            // Horizontal edges add no crossings, and would make ScanRow divide by zero.
            if (p.y == q.y)
                continue;
            // Edges are stored with y0 above y1; dir remembers the original direction, 1 for down
            // and -1 for up, for the winding rule.
            if (p.y < q.y)
                m_edges.push_back({ double(p.x), double(p.y), double(q.x), double(q.y), 1 });
            else
                m_edges.push_back({ double(q.x), double(q.y), double(p.x), double(p.y), -1 });
        }
        base += static_cast<size_t>(count);
    }
    if (m_edges.empty())
        return;
    m_top = std::max(static_cast<int>(std::floor(top)), clipTop);
    // Negative when the polygon lies wholly outside the clip range; then no rows are stored and
    // Bottom() equals Top().
    const int rows = std::min(static_cast<int>(std::ceil(bottom)), clipBottom) - m_top;
    m_rows.resize(static_cast<size_t>(std::max(rows, 0)));
    for (int i = 0; i < rows; ++i)
        ScanRow(m_top + i, winding, m_rows[static_cast<size_t>(i)]);
}

void CPolygonScan::ScanRow(int y, bool winding, std::vector<Span>& out)
{
    // Rows are sampled on their top line, columns at pixel centres: the fill then meets the
    // outline the line drawer paints along the same edges without a gap.
    const double yc = y;
    m_cross.clear();
    // The lower end is excluded, so a vertex joining two downward edges is counted once.
    for (const Edge& e : m_edges)
        if (e.y0 <= yc && yc < e.y1)
            m_cross.push_back({ e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir });
    std::sort(m_cross.begin(), m_cross.end());
    int inside = 0;
    for (size_t i = 0; i + 1 < m_cross.size(); ++i) {
        // Winding sums directions and fills while the sum is nonzero; alternate counts crossings
        // and fills after odd ones.
        inside += winding ? m_cross[i].second : 1;
        const bool filled = winding ? inside != 0 : (inside & 1) != 0;
        if (!filled)
            continue;
        // A centre exactly on the left crossing is in, one on the right is out: crossings 0.5 and
        // 2.5 give [0, 2).
        const int x0 = static_cast<int>(std::ceil(m_cross[i].first - 0.5));
        const int x1 = static_cast<int>(std::ceil(m_cross[i + 1].first - 0.5));
        if (x0 >= x1)
            continue;
        // Merges touching spans, keeping the row sorted and disjoint.
        if (!out.empty() && x0 <= out.back().second)
            out.back().second = std::max(out.back().second, x1);
        else
            out.push_back({ x0, x1 });
    }
}

// Rows outside the scanned range are empty. The span is valid until the next Scan.
std::span<const Span> CPolygonScan::Row(int y) const
{
    if (y < m_top || y >= Bottom())
        return {};
    return m_rows[static_cast<size_t>(y - m_top)];
}

void EllipseRegion(const RECT& box, CRegion& out)
{
    CRegion::CBuilder builder(out);
    const int top = std::max<int>(box.top, -kRegionLimit),
              bottom = std::min<int>(box.bottom, kRegionLimit);
    for (int y = top; y < bottom; ++y) {
        const Span span = EllipseRowSpan(box, y);
        builder.AddRow(y, std::span(&span, 1));
    }
    builder.Finish();
}

void PolygonRegion(std::span<const POINT> points, bool winding, CRegion& out)
{
    CPolygonScan scan;
    const int count = static_cast<int>(points.size());
    scan.Scan(points, std::span(&count, 1), winding);
    CRegion::CBuilder builder(out);
    for (int y = scan.Top(); y < scan.Bottom(); ++y)
        builder.AddRow(y, scan.Row(y));
    builder.Finish();
}

} // namespace platform::gdi
