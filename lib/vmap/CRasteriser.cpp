#include "vmap/CRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vmap {

namespace {

// Dashes: this many pixels drawn, then this many left out, along the line.
constexpr int kDashOn = 4;
constexpr int kDashOff = 3;

// Liang-Barsky clip of the segment a-b to [x0, x1] x [y0, y1]; false when nothing is left.
bool ClipSegment(ScreenPoint& a, ScreenPoint& b, double x0, double y0, double x1, double y1)
{
    double t0 = 0.0, t1 = 1.0;
    double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { a.x - x0, x1 - a.x, a.y - y0, y1 - a.y };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    ScreenPoint start { a.x + t0 * dx, a.y + t0 * dy };
    b = { a.x + t1 * dx, a.y + t1 * dy };
    a = start;
    return true;
}

// The first whole number at or above v, kept within [low, high]; cheaper than std::ceil, which
// the fill asks for twice an edge and twice a span.
int CeilWithin(double v, int low, int high)
{
    v = std::clamp(v, static_cast<double>(low), static_cast<double>(high));
    int i = static_cast<int>(v);
    return i + (i < v);
}

} // namespace

void CRasteriser::BeginShape(const Raster8& target)
{
    m_target = target;
    m_edges.clear();
    m_rowStart.assign(static_cast<size_t>(std::max(target.height, 0)), -1);
    m_minRow = target.height;
    m_endRow = 0;
}

// An edge crosses the rows whose centres lie in [top, bottom); edges left or right of the
// raster are kept, since they still decide the parity of what lies between them. Each vertex's
// first row is found once, and the many edges at small scales that cross no row centre cost a
// comparison.
void CRasteriser::AddRing(std::span<const ScreenPoint> ring)
{
    if (ring.size() < 3 || m_target.Empty())
        return;
    const int height = m_target.height;
    const ScreenPoint* previous = &ring.back();
    int previousRow = CeilWithin(previous->y - 0.5, 0, height);
    for (const ScreenPoint& p : ring) {
        int row = CeilWithin(p.y - 0.5, 0, height);
        if (row < previousRow)
            AddEdge(p, *previous, row, previousRow);
        else if (row > previousRow)
            AddEdge(*previous, p, previousRow, row);
        previous = &p;
        previousRow = row;
    }
}

void CRasteriser::AddEdge(const ScreenPoint& top, const ScreenPoint& bottom, int y, int rowEnd)
{
    double dxdy = (bottom.x - top.x) / (bottom.y - top.y);
    Edge e { top.x + (y + 0.5 - top.y) * dxdy, dxdy, rowEnd, m_rowStart[y] };
    m_rowStart[y] = static_cast<int>(m_edges.size());
    m_edges.push_back(e);
    m_minRow = std::min(m_minRow, y);
    m_endRow = std::max(m_endRow, rowEnd);
}

void CRasteriser::FillShape(uint8_t colour)
{
    m_active.clear();
    for (int y = m_minRow; y < m_endRow; ++y) {
        for (int e = m_rowStart[y]; e >= 0; e = m_edges[e].next)
            m_active.push_back(e);
        if (m_active.empty())
            continue;
        if (m_crossings.size() < m_active.size())
            m_crossings.resize(m_active.size() * 2);
        double* crossings = m_crossings.data();
        int* active = m_active.data();
        size_t kept = 0;
        for (size_t i = 0, n = m_active.size(); i < n; ++i) {
            Edge& edge = m_edges[active[i]];
            if (edge.yEnd <= y)
                continue;
            crossings[kept] = edge.x;
            edge.x += edge.dxdy;
            active[kept++] = active[i];
        }
        m_active.resize(kept);
        FillSpans(m_target.Row(y), colour, kept);
    }
}

// Pixels whose centres lie in [left, right) of each pair of crossings are filled.
void CRasteriser::FillSpans(uint8_t* row, uint8_t colour, size_t count)
{
    if (count < 2)
        return;
    double* crossings = m_crossings.data();
    if (count <= 8) {
        // A row of an area crosses few edges: insertion sort, with no call.
        for (size_t i = 1; i < count; ++i) {
            double x = crossings[i];
            size_t j = i;
            for (; j > 0 && crossings[j - 1] > x; --j)
                crossings[j] = crossings[j - 1];
            crossings[j] = x;
        }
    } else {
        std::sort(crossings, crossings + count);
    }
    const int width = m_target.width;
    for (size_t i = 0; i + 1 < count; i += 2) {
        int left = CeilWithin(crossings[i] - 0.5, 0, width);
        int right = CeilWithin(crossings[i + 1] - 0.5, 0, width);
        if (right > left)
            FillRun(row + left, colour, static_cast<size_t>(right - left));
    }
}

void CRasteriser::Polyline(const Raster8& target, std::span<const ScreenPoint> points,
    uint8_t colour, int width, bool dashed)
{
    if (target.Empty() || points.size() < 2 || width <= 0)
        return;
    m_dashPhase = 0;
    const double maxX = target.width - 1e-6, maxY = target.height - 1e-6;
    bool inside = true;
    for (const ScreenPoint& p : points)
        inside = inside && p.x >= 0 && p.y >= 0 && p.x <= maxX && p.y <= maxY;
    if (!inside) {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            Segment(target, points[i], points[i + 1], colour, width, dashed);
        return;
    }
    // Wholly inside, the usual case: whole pixels, runs within one pixel cost nothing, and the
    // pixel two segments share is drawn once.
    int x0 = static_cast<int>(points[0].x), y0 = static_cast<int>(points[0].y);
    bool first = true;
    for (size_t i = 1; i < points.size(); ++i) {
        int x1 = static_cast<int>(points[i].x), y1 = static_cast<int>(points[i].y);
        if (x1 == x0 && y1 == y0)
            continue;
        // At small scales most steps go to a neighbouring pixel: that pixel is all there is to
        // draw.
        if (!first && !dashed && std::abs(x1 - x0) <= 1 && std::abs(y1 - y0) <= 1)
            Plot(target, x1, y1, colour, width > 1);
        else
            Line(target, x0, y0, x1, y1, colour, width, dashed, !first);
        first = false;
        x0 = x1;
        y0 = y1;
    }
    if (first)
        Line(target, x0, y0, x0, y0, colour, width, dashed, false);
}

void CRasteriser::Segment(
    const Raster8& target, ScreenPoint a, ScreenPoint b, uint8_t colour, int width, bool dashed)
{
    const double maxX = target.width - 1e-6, maxY = target.height - 1e-6;
    if (!ClipSegment(a, b, 0.0, 0.0, maxX, maxY))
        return;
    Line(target, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
        static_cast<int>(b.y), colour, width, dashed, false);
}

// Bresenham between two pixels inside the raster, walking a pointer through it; a wide line
// repeats each pixel to its right and below. skipFirst leaves out the starting pixel, which the
// previous segment of a polyline has drawn. Rows and columns, the graticule and many
// generalised coasts, are filled as runs, dash by dash.
void CRasteriser::Line(const Raster8& target, int x0, int y0, int x1, int y1, uint8_t colour,
    int width, bool dashed, bool skipFirst)
{
    const bool wide = width > 1;
    if (y0 == y1 || x0 == x1) {
        Straight(target, x0, y0, x1, y1, colour, wide, dashed, skipFirst);
        return;
    }
    if (dashed)
        wide ? Walk<true, true>(target, x0, y0, x1, y1, colour, skipFirst)
             : Walk<true, false>(target, x0, y0, x1, y1, colour, skipFirst);
    else
        wide ? Walk<false, true>(target, x0, y0, x1, y1, colour, skipFirst)
             : Walk<false, false>(target, x0, y0, x1, y1, colour, skipFirst);
}

// The dash phase runs along the line's direction, so dashes are cut from the starting end.
void CRasteriser::Straight(const Raster8& target, int x0, int y0, int x1, int y1, uint8_t colour,
    bool wide, bool dashed, bool skipFirst)
{
    const bool row = y0 == y1;
    const int from = row ? x0 : y0, to = row ? x1 : y1;
    const int step = to >= from ? 1 : -1;
    int at = skipFirst ? from + step : from;
    int count = (to - from) * step + (skipFirst ? 0 : 1);
    while (count > 0) {
        bool on = !dashed || m_dashPhase < kDashOn;
        int n = count;
        if (dashed) {
            n = std::min(count, on ? kDashOn - m_dashPhase : kDashOn + kDashOff - m_dashPhase);
            m_dashPhase = (m_dashPhase + n) % (kDashOn + kDashOff);
        }
        int last = at + (n - 1) * step;
        if (on && row)
            Row(target, at, last, y0, colour, wide);
        else if (on)
            Column(target, x0, at, last, colour, wide);
        at = last + step;
        count -= n;
    }
}

void CRasteriser::Plot(const Raster8& target, int x, int y, uint8_t colour, bool wide)
{
    uint8_t* p = target.Row(y) + x;
    *p = colour;
    if (wide && x + 1 < target.width)
        p[1] = colour;
    if (wide && y + 1 < target.height)
        p[target.stride] = colour;
}

// Pixels a to b of row y (either order); a wide run also covers the pixel after it and the
// run below.
void CRasteriser::Row(const Raster8& target, int a, int b, int y, uint8_t colour, bool wide)
{
    if (a > b)
        std::swap(a, b);
    uint8_t* row = target.Row(y);
    int right = wide ? std::min(b + 1, target.width - 1) : b;
    FillRun(row + a, colour, static_cast<size_t>(right - a) + 1);
    if (wide && y + 1 < target.height)
        FillRun(row + target.stride + a, colour, static_cast<size_t>(b - a) + 1);
}

void CRasteriser::Column(const Raster8& target, int x, int a, int b, uint8_t colour, bool wide)
{
    if (a > b)
        std::swap(a, b);
    int bottom = wide ? std::min(b + 1, target.height - 1) : b;
    uint8_t* p = target.Row(a) + x;
    for (int y = a; y <= bottom; ++y, p += target.stride)
        *p = colour;
    if (!wide || x + 1 >= target.width)
        return;
    p = target.Row(a) + x + 1;
    for (int y = a; y <= b; ++y, p += target.stride)
        *p = colour;
}

template <bool kDashed, bool kWide>
void CRasteriser::Walk(
    const Raster8& target, int x0, int y0, int x1, int y1, uint8_t colour, bool skipFirst)
{
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    ptrdiff_t sy = stepY * target.stride;
    uint8_t* p = target.Row(y0) + x0;
    int err = dx + dy;
    auto plot = [&] {
        if constexpr (kDashed) {
            bool on = m_dashPhase < kDashOn;
            if (++m_dashPhase == kDashOn + kDashOff)
                m_dashPhase = 0;
            if (!on)
                return;
        }
        *p = colour;
        if constexpr (kWide) {
            if (x0 + 1 < target.width)
                p[1] = colour;
            if (y0 + 1 < target.height)
                p[target.stride] = colour;
        }
    };
    if (!skipFirst)
        plot();
    while (x0 != x1 || y0 != y1) {
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
            p += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += stepY;
            p += sy;
        }
        plot();
    }
}

} // namespace vmap
