#include "vmap/CViewTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vmap {

namespace {

// Near a pole the parallels shrink to nothing; below this the east-west scale stays put, so
// a view centred on a pole still has a finite width in degrees.
constexpr double kMinCosLatitude = 0.01;
// However close to a pole, a view shows at most this many copies of the world either side.
constexpr int kMaxTurns = 4;

} // namespace

CViewTransform::CViewTransform(double lon, double lat, double extent, int width, int height)
    : m_lon(lon)
    , m_lat(lat)
    , m_extent(std::max(std::fabs(extent), kMinExtent))
    , m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
{
    double pixelsPerKm = m_width > 0 ? m_width / m_extent : 1.0 / m_extent;
    double cosLat = std::max(std::cos(lat * std::numbers::pi / 180.0), kMinCosLatitude);
    m_sy = pixelsPerKm * kKmPerDegree;
    m_sx = m_sy * cosLat;
    m_cx = m_width / 2.0;
    m_cy = m_height / 2.0;
}

LonLat CViewTransform::ToLonLat(double x, double y) const
{
    return { m_lon + (x - m_cx) / m_sx, m_lat - (y - m_cy) / m_sy };
}

ScreenPoint CViewTransform::ToScreenNearest(double lon, double lat) const
{
    double d = std::fmod(lon - m_lon, 360.0);
    if (d >= 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    return ToScreen(m_lon + d, lat);
}

ViewBounds CViewTransform::Bounds() const
{
    LonLat nw = ToLonLat(0, 0);
    LonLat se = ToLonLat(m_width, m_height);
    return { nw.lon, nw.lat, se.lon, se.lat };
}

void CViewTransform::WrapRange(int& first, int& last) const
{
    // A view far wider than the world (a map file's level may claim any finite extent) still
    // draws a few turns: the turn numbers are bounded (NaN too) before they become integers.
    ViewBounds b = Bounds();
    auto turn = [](double lon) {
        double t = std::floor((lon + 180.0) / 360.0);
        return t >= -kMaxTurns ? static_cast<int>(std::min(t, double(kMaxTurns))) : -kMaxTurns;
    };
    first = turn(b.west);
    last = std::max(turn(b.east), first);
}

} // namespace vmap
