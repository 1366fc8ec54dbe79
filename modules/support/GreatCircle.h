#pragma once

// Great circles on a sphere of the Earth's mean radius, in degrees (east and north positive).

namespace greatcircle {

inline constexpr double kEarthRadiusKm = 6371.0088;

struct Point {
    double longitude = 0;
    double latitude = 0;
};

// The length of the shorter great-circle arc between a and b.
double DistanceKm(Point a, Point b);
// The point the fraction t (0 to 1) of the way along that arc.
Point Along(Point a, Point b, double t);

} // namespace greatcircle
