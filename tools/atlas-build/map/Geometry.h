#pragma once

// Plane geometry in degrees for the map stage: simplification, cutting at the date line and
// clipping to boxes. Rings are implicitly closed (the last point does not repeat the first).

#include <vector>

namespace atlasbuild::map {

struct Pt {
    double lon = 0;
    double lat = 0;
    bool operator==(const Pt&) const = default;
};
using Path = std::vector<Pt>;

struct Box {
    double west, south, east, north;
};

// Douglas-Peucker with the given tolerance in degrees (longitudes scaled by the cosine of the
// path's latitude, so the tolerance is about the same ground distance everywhere); the end
// points always stay.
Path Simplify(const Path& path, double tolerance);

// A line that jumps by more than half a turn between two points crosses the date line: it is
// cut there into pieces that end exactly on +180 and -180.
std::vector<Path> SplitLineAtDateLine(const Path& line);

// A ring whose longitudes jump across the date line is unwrapped, closed over the pole when it
// runs once around the world (Antarctica, also when its outline runs from -180 to 180 and
// returns along a straight edge), and cut into the pieces that fall inside -180..180 once
// shifted by a turn either way.
std::vector<Path> SplitRingAtDateLine(const Path& ring);

// Sutherland-Hodgman: the part of the ring inside the box (may be empty). Pieces of the box's
// edge are added where the ring leaves and re-enters, which fills correctly by even-odd.
Path ClipRing(const Path& ring, const Box& box);

// The parts of a line inside the box.
std::vector<Path> ClipLine(const Path& line, const Box& box);

double RingArea(const Path& ring); // in square degrees, positive for either orientation
Box Bounds(const Path& path);

// The point inside an area (its first ring the outline, the others holes) farthest from every
// edge, found to within the given fraction of the outline's size: where a name centred on the
// area has the most room. Longitudes are scaled by the cosine of the outline's middle latitude
// so that the room is measured on the ground. The outline's first point for a degenerate one.
Pt PoleOfInaccessibility(const std::vector<Path>& rings, double precision = 0.005);

} // namespace atlasbuild::map
