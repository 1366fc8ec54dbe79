#pragma once

// The projection of one view: equirectangular around the view's centre with the centre
// latitude as standard parallel, so the extent (kilometres across the view's width) is exact
// along the centre latitude. Longitudes wrap: a place is drawn at every copy of itself, a
// turn apart, that falls inside the view.

namespace vmap {

// Ground kilometres per degree of latitude on the mean Earth sphere.
inline constexpr double kKmPerDegree = 111.19492664455873;
// A view never gets closer than this; it keeps projected coordinates comfortably in range.
inline constexpr double kMinExtent = 1.0;

struct LonLat {
    double lon = 0;
    double lat = 0;
};

struct ScreenPoint {
    double x = 0;
    double y = 0;
};

struct ViewBounds {
    double west = 0, north = 0, east = 0, south = 0;
};

class CViewTransform {
public:
    CViewTransform() = default;
    CViewTransform(double lon, double lat, double extent, int width, int height);

    double CentreLon() const { return m_lon; }
    double CentreLat() const { return m_lat; }
    double Extent() const { return m_extent; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    double PixelsPerDegreeLon() const { return m_sx; }
    double PixelsPerDegreeLat() const { return m_sy; }

    // Continuous screen coordinates: pixel (x, y) covers [x, x + 1) × [y, y + 1) and the view's
    // centre lies at (width / 2, height / 2). Longitudes are taken as they come.
    ScreenPoint ToScreen(double lon, double lat) const
    {
        return { m_cx + (lon - m_lon) * m_sx, m_cy - (lat - m_lat) * m_sy };
    }
    LonLat ToLonLat(double x, double y) const;
    // The copy of lon that lies nearest the centre, so 200 and -160 land on the same point.
    ScreenPoint ToScreenNearest(double lon, double lat) const;
    // West and east are not wrapped: a view across the date line reaches past 180.
    ViewBounds Bounds() const;
    // The turns (multiples of 360 degrees) by which data in -180..180 must be shifted to cover
    // the view: [first, last].
    void WrapRange(int& first, int& last) const;

private:
    double m_lon = 0, m_lat = 0, m_extent = 0;
    int m_width = 0, m_height = 0;
    double m_sx = 0, m_sy = 0, m_cx = 0, m_cy = 0;
};

} // namespace vmap
