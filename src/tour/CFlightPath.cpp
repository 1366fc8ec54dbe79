/*
 * Computes the views of a flight by moving the centre in even steps while the extent is blended
 * logarithmically and raised by a lift that peaks half-way.
 */
#include "tour/CFlightPath.h"

#include <algorithm>
#include <cmath>

namespace tour {

namespace {

constexpr double kKmPerDegree = 111.2;
constexpr double kWidestView = 40000;

// Into −180 … 180.
double Wrapped(double longitude)
{
    return std::remainder(longitude, 360.0);
}

} // namespace

std::vector<MapView> CFlightPath::Between(const MapView& from, const MapView& to, int steps)
{
    steps = std::max(steps, 1);
    // From 170 to −170 the plain difference is −340, which wraps to 20, so the flight crosses the
    // date line.
    const double dLon = Wrapped(to.longitude - from.longitude);
    const double dLat = to.latitude - from.latitude;
    const double distance
        = std::hypot(dLon * std::cos(from.latitude * M_PI / 180), dLat) * kKmPerDegree;
    const double low = std::max(std::min(from.extent, to.extent), 1.0);
    const double high = std::max(from.extent, to.extent);
    // Half-way the view is wide enough to hold both ends of the hop.
    const double apex = std::min(std::max(high, distance * 1.5), kWidestView);
    std::vector<MapView> views;
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        // Raising the extents to at least 1 keeps the logarithm away from zero and negative input.
        const double base = std::exp(std::log(std::max(from.extent, 1.0)) * (1 - t)
            + std::log(std::max(to.extent, 1.0)) * t);
        // The exponent is 0 at t = 1 and 1 at t = 0.5, where the extent reaches the apex.
        const double lift = std::pow(apex / std::max(base, low), 4 * t * (1 - t));
        views.push_back({ Wrapped(from.longitude + dLon * t), from.latitude + dLat * t,
            std::min(base * lift, kWidestView) });
    }
    views.back() = to;
    return views;
}

} // namespace tour
