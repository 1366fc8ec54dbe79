/*
 * Turns line segments into single pixels or round dabs on a raster. Segment has Shorten reject or
 * cut the line against the clip, Steps walks what is left, and Plot draws each point and advances
 * the dash pattern. The pattern position lives in the object, so dashes run on from one segment to
 * the next. A segment's own end point is left out, so joined segments do not draw the shared point
 * twice.
 */
#include "platform/gdi/CLineDrawer.h"

#include "platform/gdi/WinGdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::gdi {

namespace {
// Run lengths in plotted points, dash first, ended by 0. Each list needs an even number of runs,
// or dashes and gaps would swap roles when it wraps.
const int kDash[] = { 18, 6, 0 };
const int kDot[] = { 3, 3, 0 };
const int kDashDot[] = { 9, 6, 3, 6, 0 };
const int kDashDotDot[] = { 9, 3, 3, 3, 3, 3, 0 };
} // namespace

CLineDrawer::CLineDrawer(
    const CRaster& raster, const Ink& ink, int style, int width, const Ink* gap)
    : m_raster(raster)
    , m_ink(ink)
    , m_gap(gap)
    , m_width(width < 1 ? 1 : width)
{
    switch (style) {
    case PS_DASH:
        m_pattern = kDash;
        break;
    case PS_DOT:
        m_pattern = kDot;
        break;
    case PS_DASHDOT:
        m_pattern = kDashDot;
        break;
    case PS_DASHDOTDOT:
        m_pattern = kDashDotDot;
        break;
    default:
        break;
    }
    if (m_pattern)
        m_patternLeft = m_pattern[0];
}

void CLineDrawer::Plot(int x, int y)
{
    const Ink* ink = &m_ink;
    if (m_pattern) {
        // Even pattern entries are dashes, odd ones gaps.
        if (m_patternIndex & 1)
            ink = m_gap;
        // The ink is chosen before the count moves on, so the last point of a run still belongs to
        // it. Gaps without ink advance the pattern too.
        if (--m_patternLeft == 0) {
            ++m_patternIndex;
            if (m_pattern[m_patternIndex] == 0)
                m_patternIndex = 0;
            m_patternLeft = m_pattern[m_patternIndex];
        }
        if (!ink)
            return;
    }
    if (m_width == 1) {
        m_raster.Pixel(x, y, *ink);
        return;
    }
    // A round dab of the pen's diameter centred on the path.
    const int r = m_width / 2;
    const int r2 = m_width * m_width;
    for (int dy = -r; dy < m_width - r; ++dy) {
        int half = 0;
        // Widens the row while it stays within the circle, in whole numbers. For width 5 the five
        // rows come out 3, 5, 5, 5 and 3 pixels wide.
        while (4 * ((half + 1) * (half + 1) + dy * dy) <= r2 + 1)
            ++half;
        m_raster.Span(y + dy, x - half, x + half + 1, *ink);
    }
}

bool CLineDrawer::Shorten(POINT& from, POINT& to, bool& drawEnd) const
{
    RECT box = m_raster.Clip().Box();
    // Widened by the pen width, because a dab centred just outside the clip can still reach into
    // it.
    box = { box.left - m_width, box.top - m_width, box.right + m_width, box.bottom + m_width };
    if (std::max(from.x, to.x) < box.left || std::min(from.x, to.x) >= box.right
        || std::max(from.y, to.y) < box.top || std::min(from.y, to.y) >= box.bottom)
        return false;
    constexpr int kLong = 4096;
    if (std::abs(to.x - from.x) < kLong && std::abs(to.y - from.y) < kLong)
        return true;
    // Liang-Barsky against the widened clip box.
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    // t0 and t1 bound the visible part as fractions of the line. Negative p enters across an edge
    // and raises t0, positive p leaves and lowers t1; zero runs parallel and is rejected if
    // outside.
    double t0 = 0, t1 = 1;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { double(from.x) - box.left, double(box.right) - from.x,
        double(from.y) - box.top, double(box.bottom) - from.y };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const POINT start { static_cast<LONG>(std::lround(from.x + t0 * dx)),
        static_cast<LONG>(std::lround(from.y + t0 * dy)) };
    const POINT end { static_cast<LONG>(std::lround(from.x + t1 * dx)),
        static_cast<LONG>(std::lround(from.y + t1 * dy)) };
    // A cut end lies inside the line, so its point must be drawn, yet Steps omits it.
    drawEnd = t1 < 1;
    from = start;
    to = end;
    return true;
}

void CLineDrawer::Segment(POINT from, POINT to)
{
    bool drawEnd = false;
    if (!Shorten(from, to, drawEnd))
        return;
    Steps(from, to);
    if (drawEnd)
        Plot(to.x, to.y);
}

void CLineDrawer::Steps(POINT from, POINT to)
{
    int x = from.x, y = from.y;
    const int dx = std::abs(to.x - x), dy = std::abs(to.y - y);
    const int sx = to.x > x ? 1 : -1, sy = to.y > y ? 1 : -1;
    if (dx >= dy) {
        int error = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            Plot(x, y);
            // Ties step only when moving right, so both directions cover the same pixels: (0,0) to
            // (2,1) and its reverse both pass through (1,1).
            if (error > 0 || (error == 0 && sx > 0)) {
                y += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
            x += sx;
        }
    } else {
        int error = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            Plot(x, y);
            if (error > 0 || (error == 0 && sy > 0)) {
                x += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
            y += sy;
        }
    }
}

} // namespace platform::gdi
