/*
 * Measures and divides great-circle arcs. Both public calls start from Angle, which gives the
 * central angle in radians. DistanceKm multiplies it by the radius; Along uses it to weight the
 * two end points as unit vectors and turns their sum back into degrees.
 */
#include "GreatCircle.h"

#include <algorithm>
#include <cmath>

namespace greatcircle {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadians = kPi / 180.0;

struct Vector {
    double x, y, z;
};

Vector ToVector(Point p)
{
    const double lon = p.longitude * kRadians, lat = p.latitude * kRadians;
    return { std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat) };
}

Point ToPoint(Vector v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0)
        return {};
    return { std::atan2(v.y, v.x) / kRadians,
        std::asin(std::clamp(v.z / length, -1.0, 1.0)) / kRadians };
}

// The central angle, by the haversine formula, which stays exact for short arcs.
double Angle(Point a, Point b)
{
    const double dLat = (b.latitude - a.latitude) * kRadians;
    const double dLon = (b.longitude - a.longitude) * kRadians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(a.latitude * kRadians) * std::cos(b.latitude * kRadians) * std::sin(dLon / 2)
            * std::sin(dLon / 2);
    // Rounding can lift the root just above 1 for points nearly opposite each other, and asin
    // would then give NaN.
    return 2 * std::asin(std::min(1.0, std::sqrt(h)));
}

} // namespace

double DistanceKm(Point a, Point b)
{
    return kEarthRadiusKm * Angle(a, b);
}

Point Along(Point a, Point b, double t)
{
    const double angle = Angle(a, b);
    if (angle < 1e-12)
        return a;
    // Antipodes have no one shorter arc; any is as short as the next.
    const double s = std::sin(angle);
    if (s < 1e-12)
        return t < 0.5 ? a : b;
    // These weights keep the sum on the sphere and make t proportional to distance: for a 90
    // degree arc and t = 0.5 both are sin 45° / 1, about 0.707.
    const double wa = std::sin((1 - t) * angle) / s, wb = std::sin(t * angle) / s;
    const Vector va = ToVector(a), vb = ToVector(b);
    return ToPoint({ wa * va.x + wb * vb.x, wa * va.y + wb * vb.y, wa * va.z + wb * vb.z });
}

} // namespace greatcircle
