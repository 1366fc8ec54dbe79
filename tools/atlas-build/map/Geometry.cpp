/*
 * Thins, cuts and measures lines and rings given in degrees of longitude and latitude. The
 * functions keep no state between calls and return new values, leaving their input as it was.
 * Distances go through SegmentDistance2, whose kx shrinks longitudes so that both axes count
 * alike. Ring clipping and date line cuts take their new points from AtLon and AtLat, which set
 * the cut coordinate to the border's exact value. A ring across the date line is first unwrapped
 * into continuous longitudes and then clipped by ClipRing against the whole world, once for each
 * turn.
 */
#include "map/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>

namespace atlasbuild::map {

namespace {

// Squared distance in scaled degrees, so callers can compare without taking roots; Simplify
// squares its tolerance to match.
double SegmentDistance2(const Pt& p, const Pt& a, const Pt& b, double kx)
{
    double ax = a.lon * kx, ay = a.lat, bx = b.lon * kx, by = b.lat, px = p.lon * kx, py = p.lat;
    double dx = bx - ax, dy = by - ay;
    double len2 = dx * dx + dy * dy;
    // The projection is clamped to the segment, so beyond an end the distance is to that end
    // point. A segment of zero length takes t = 0 and measures to a, which avoids dividing by
    // zero.
    double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
    double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return ex * ex + ey * ey;
}

// Distance from p to the nearest edge of the rings (in scaled degrees), negative outside them
// by the even-odd rule.
double SignedDistance(const Pt& p, const std::vector<Path>& rings, double kx)
{
    bool inside = false;
    double best = 1e300;
    for (const Path& ring : rings)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Pt &a = ring[i], &b = ring[j];
            // One end counts as above only when strictly above p, so a vertex shared by two edges
            // is not counted twice. It also rules out horizontal edges, so the division below
            // never has a zero divisor.
            if ((a.lat > p.lat) != (b.lat > p.lat)
                && p.lon < (b.lon - a.lon) * (p.lat - a.lat) / (b.lat - a.lat) + a.lon)
                inside = !inside;
            best = std::min(best, SegmentDistance2(p, a, b, kx));
        }
    return (inside ? 1 : -1) * std::sqrt(best);
}

// Clips against one half-plane: inside(p) and the crossing of an edge with the border.
template <typename Inside, typename Cross>
Path ClipHalf(const Path& ring, Inside inside, Cross cross)
{
    Path out;
    if (ring.empty())
        return out;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Pt& a = ring[i];
        // The modulo brings in the closing edge from the last point to the first, since rings do
        // not repeat their first point.
        const Pt& b = ring[(i + 1) % ring.size()];
        bool ina = inside(a), inb = inside(b);
        if (ina)
            out.push_back(a);
        // The crossing is added after a and before the next turn adds b, which keeps the outline
        // in order. Because the ends lie on different sides here, they differ in the clipped
        // coordinate.
        if (ina != inb)
            out.push_back(cross(a, b));
    }
    return out;
}

// Where the segment meets a meridian (the segment's start when it runs along it).
Pt AtLon(const Pt& a, const Pt& b, double lon)
{
    // Reached from SplitLineAtDateLine for a step from 180 to -180: the shifted end is again 180,
    // equal to the start.
    if (b.lon == a.lon)
        return { lon, a.lat };
    double t = (lon - a.lon) / (b.lon - a.lon);
    return { lon, a.lat + t * (b.lat - a.lat) };
}

Pt AtLat(const Pt& a, const Pt& b, double lat)
{
    if (b.lat == a.lat)
        return { a.lon, lat };
    double t = (lat - a.lat) / (b.lat - a.lat);
    return { a.lon + t * (b.lon - a.lon), lat };
}

} // namespace

Path Simplify(const Path& path, double tolerance)
{
    // Two points have nothing between them to drop, and a tolerance of zero or less turns
    // simplification off.
    if (path.size() < 3 || tolerance <= 0)
        return path;
    double meanLat = 0;
    for (const Pt& p : path)
        meanLat += p.lat;
    meanLat /= path.size();
    // The floor of 0.05, reached at about 87 degrees of latitude, keeps differences in longitude
    // from vanishing near the poles.
    double kx = std::max(std::cos(meanLat * std::numbers::pi / 180.0), 0.05);
    std::vector<char> keep(path.size(), 0);
    keep.front() = keep.back() = 1;
    // Index ranges still to be examined. An explicit stack replaces recursion, so a long path
    // cannot exhaust the call stack.
    std::vector<std::pair<size_t, size_t>> stack { { 0, path.size() - 1 } };
    const double tol2 = tolerance * tolerance;
    while (!stack.empty()) {
        auto [first, last] = stack.back();
        stack.pop_back();
        // Starting at -1 means a range with no points between its ends fails the test against tol2
        // and is not split again.
        double worst = -1;
        size_t at = first;
        for (size_t i = first + 1; i < last; ++i) {
            double d = SegmentDistance2(path[i], path[first], path[last], kx);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (worst > tol2) {
            keep[at] = 1;
            stack.push_back({ first, at });
            stack.push_back({ at, last });
        }
    }
    Path out;
    for (size_t i = 0; i < path.size(); ++i)
        if (keep[i])
            out.push_back(path[i]);
    return out;
}

std::vector<Path> SplitLineAtDateLine(const Path& line)
{
    std::vector<Path> pieces(1);
    for (size_t i = 0; i < line.size(); ++i) {
        // For example, 170 to -170 at latitudes 0 and 10: the end is shifted to 190, the cut falls
        // halfway at latitude 5, and the pieces meet at (180, 5) and (-180, 5).
        if (i > 0 && std::fabs(line[i].lon - line[i - 1].lon) > 180.0) {
            Pt a = line[i - 1], b = line[i];
            double edge = a.lon > 0 ? 180.0 : -180.0;
            Pt bShifted { b.lon + (edge > 0 ? 360.0 : -360.0), b.lat };
            Pt cross = AtLon(a, bShifted, edge);
            pieces.back().push_back(cross);
            pieces.push_back({ { -edge, cross.lat } });
        }
        pieces.back().push_back(line[i]);
    }
    // Removes pieces of fewer than two points, so an empty line or a single point gives no pieces.
    std::erase_if(pieces, [](const Path& p) { return p.size() < 2; });
    return pieces;
}

std::vector<Path> SplitRingAtDateLine(const Path& ring)
{
    if (ring.size() < 3)
        return {};
    // Unwrapped through the closing edge back to the first point, which shows whether the
    // ring returns where it started or a turn away from it.
    Path unwrapped { ring.front() };
    double shift = 0, minLon = ring.front().lon, maxLon = minLon, meanLat = 0;
    for (size_t i = 1; i <= ring.size(); ++i) {
        const Pt& p = ring[i % ring.size()];
        double d = p.lon - ring[i - 1].lon;
        // A step from -170 to 170 is really 20 degrees west, so shift drops by 360 and the point
        // becomes -190. The shift carries on to the points that follow.
        if (d > 180.0)
            shift -= 360.0;
        else if (d < -180.0)
            shift += 360.0;
        unwrapped.push_back({ p.lon + shift, p.lat });
        minLon = std::min(minLon, unwrapped.back().lon);
        maxLon = std::max(maxLon, unwrapped.back().lon);
        // Only the sum is kept, because its sign alone is used, to choose the pole.
        meanLat += p.lat;
    }
    // A ring that goes once around the world returns a turn away from where it started, even
    // when its outline runs exactly from -180 to 180 and so never leaves the map.
    if (shift == 0.0 && minLon >= -180.0 && maxLon <= 180.0)
        return { ring };
    if (shift == 0.0) {
        unwrapped.pop_back(); // back at the start: the ring closes by itself
    } else {
        // Once around the world (Antarctica): close it over the pole, not along the straight
        // edge back to its start.
        double pole = meanLat < 0 ? -90.0 : 90.0;
        // The last point lies a full turn from the first, so these two points run down to the pole
        // and back along it. A ring from -180 to 180 is closed through (180, pole) and (-180,
        // pole).
        unwrapped.push_back({ unwrapped.back().lon, pole });
        unwrapped.push_back({ unwrapped.front().lon, pole });
    }
    std::vector<Path> pieces;
    // An unwrapped ring from 170 to 190 gives 170..180 unshifted and -180..-170 after the turn of
    // -360; the turn of 360 leaves nothing in the box.
    for (double turn : { -360.0, 0.0, 360.0 }) {
        Path shifted = unwrapped;
        for (Pt& p : shifted)
            p.lon += turn;
        Path piece = ClipRing(shifted, { -180.0, -90.0, 180.0, 90.0 });
        // A ring that merely touches the border can clip to points along one line, which have no
        // area to fill.
        if (piece.size() >= 3 && RingArea(piece) > 0)
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

Path ClipRing(const Path& ring, const Box& box)
{
    // Each pass works on the result of the one before. Points on the border count as inside, so a
    // ring that lies exactly on the box's edge is kept.
    Path r = ClipHalf(
        ring, [&](const Pt& p) { return p.lon >= box.west; },
        [&](const Pt& a, const Pt& b) { return AtLon(a, b, box.west); });
    r = ClipHalf(
        r, [&](const Pt& p) { return p.lon <= box.east; },
        [&](const Pt& a, const Pt& b) { return AtLon(a, b, box.east); });
    r = ClipHalf(
        r, [&](const Pt& p) { return p.lat >= box.south; },
        [&](const Pt& a, const Pt& b) { return AtLat(a, b, box.south); });
    r = ClipHalf(
        r, [&](const Pt& p) { return p.lat <= box.north; },
        [&](const Pt& a, const Pt& b) { return AtLat(a, b, box.north); });
    return r;
}

std::vector<Path> ClipLine(const Path& line, const Box& box)
{
    std::vector<Path> pieces;
    Path current;
    auto inside = [&](const Pt& p) {
        return p.lon >= box.west && p.lon <= box.east && p.lat >= box.south && p.lat <= box.north;
    };
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Pt a = line[i], b = line[i + 1];
        double t0 = 0, t1 = 1, dx = b.lon - a.lon, dy = b.lat - a.lat;
        // Each k stands for one side of the box: p tells whether the segment moves towards or away
        // from it, q how far inside the start lies. From -10 to 10 with west -5 and east 5, t0
        // becomes 0.25 and t1 0.75.
        const double p[4] = { -dx, dx, -dy, dy };
        const double q[4]
            = { a.lon - box.west, box.east - a.lon, a.lat - box.south, box.north - a.lat };
        bool visible = true;
        for (int k = 0; k < 4 && visible; ++k) {
            // The segment runs parallel to this side, so it is either wholly on the inner side or
            // not visible.
            if (p[k] == 0) {
                visible = q[k] >= 0;
                continue;
            }
            double t = q[k] / p[k];
            if (p[k] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            visible = t0 <= t1;
        }
        if (!visible) {
            if (current.size() >= 2)
                pieces.push_back(std::move(current));
            // Clearing also gives the vector a known state again after the move above.
            current.clear();
            continue;
        }
        Pt s { a.lon + t0 * dx, a.lat + t0 * dy }, e { a.lon + t1 * dx, a.lat + t1 * dy };
        // Consecutive segments share a point, which is not stored again while the line stays
        // inside.
        if (current.empty() || !(current.back() == s))
            current.push_back(s);
        current.push_back(e);
        // The line leaves the box here, so a later return starts a new piece and is not joined
        // across the outside.
        if (!inside(b) || t1 < 1) {
            if (current.size() >= 2)
                pieces.push_back(std::move(current));
            current.clear();
        }
    }
    if (current.size() >= 2)
        pieces.push_back(std::move(current));
    return pieces;
}

double RingArea(const Path& ring)
{
    double sum = 0;
    // Sums trapezoids between each edge and latitude 0. A unit square from (0, 0) sums to 2, hence
    // the halving. An empty ring gives 0, as the loop never runs.
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += (ring[j].lon - ring[i].lon) * (ring[j].lat + ring[i].lat);
    return std::fabs(sum) / 2;
}

Box Bounds(const Path& path)
{
    // Limits far beyond any degree value, replaced by the first point. An empty path returns them
    // as they are, with west greater than east.
    Box b { 1e9, 1e9, -1e9, -1e9 };
    for (const Pt& p : path) {
        b.west = std::min(b.west, p.lon);
        b.east = std::max(b.east, p.lon);
        b.south = std::min(b.south, p.lat);
        b.north = std::max(b.north, p.lat);
    }
    return b;
}

// Cells of the outline's box are split in four while a cell could still hold a point farther
// from the edges than the best found so far (its centre's distance plus its half-diagonal).
Pt PoleOfInaccessibility(const std::vector<Path>& rings, double precision)
{
    if (rings.empty() || rings.front().size() < 3)
        return rings.empty() || rings.front().empty() ? Pt {} : rings.front().front();
    const Box box = Bounds(rings.front());
    const double kx = std::cos((box.south + box.north) / 2 * std::numbers::pi / 180.0);
    // Sizes in degrees of latitude; a cell spans 1/kx times as many degrees of longitude.
    const double size = std::max((box.east - box.west) * kx, box.north - box.south);
    // The floor keeps a tiny outline or a precision of zero from demanding endless splitting.
    const double tolerance = std::max(size * precision, 1e-6);
    struct Cell {
        Pt centre;
        double half, distance, potential;
        bool operator<(const Cell& other) const { return potential < other.potential; }
    };
    auto make = [&](double lon, double lat, double half) {
        Pt c { lon, lat };
        double d = SignedDistance(c, rings, kx);
        return Cell { c, half, d, d + half * std::numbers::sqrt2 };
    };
    std::priority_queue<Cell> cells;
    const double start = std::min((box.east - box.west) * kx, box.north - box.south) / 2;
    // A flat outline has a shorter side of zero, so the longer one sets the cell size; if that is
    // zero too, the first point is returned below.
    const double half = start > 0 ? start : size / 2;
    if (half <= 0)
        return rings.front().front();
    // Square cells as wide as the shorter side cover the box: 10 by 4 with kx = 1 gives half = 2
    // and cells starting at 0, 4 and 8, the last one reaching past the edge.
    for (double y = box.south; y < box.north; y += 2 * half)
        for (double x = box.west; x < box.east; x += 2 * half / kx)
            cells.push(make(x + half / kx, y + half, half));
    Cell best = make((box.west + box.east) / 2, (box.south + box.north) / 2, 0);
    while (!cells.empty()) {
        Cell cell = cells.top();
        cells.pop();
        if (cell.distance > best.distance)
            best = cell;
        // The queue yields the highest potential first and best never falls, so once one cell
        // fails here the rest are drained without splitting.
        if (cell.potential - best.distance <= tolerance)
            continue;
        const double h = cell.half / 2;
        for (int dy : { -1, 1 })
            for (int dx : { -1, 1 })
                cells.push(make(cell.centre.lon + dx * h / kx, cell.centre.lat + dy * h, h));
    }
    return best.distance > 0 ? best.centre : rings.front().front();
}

} // namespace atlasbuild::map
