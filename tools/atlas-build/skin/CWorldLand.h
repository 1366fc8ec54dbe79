#pragma once

// The world's land masses from a TopoJSON topology (the world-atlas "land" files): drawn as
// filled shapes onto a longitude/latitude rectangle for the locator and the title, and sampled
// point by point for the turning globe.

#include "skin/SkinDescription.h"

#include <cairo.h>
#include <filesystem>
#include <string>
#include <vector>

namespace atlasbuild::skin {

class CWorldLand {
public:
    struct Point {
        double lon, lat;
    };
    using Ring = std::vector<Point>;
    using Polygon = std::vector<Ring>; // outer ring first, then holes

    // Reads the topology's object "land"; false (and why) for anything malformed.
    bool Load(const std::filesystem::path& path, std::string& error);
    bool Parse(const std::string& json, std::string& error);

    // Fills the land with the current source of cr; longitude -180..180 spans area's width and
    // latitude 90..-90 its height. Rings across the date line and around a pole are handled.
    void Fill(cairo_t* cr, const SkinRect& area) const;

    // Land coverage 0..1 at a point, from a raster made on first use.
    double Coverage(double lon, double lat) const;

private:
    void BuildMask() const;

    std::vector<Polygon> m_polygons;
    mutable std::vector<uint8_t> m_mask;
    mutable int m_maskWidth = 0;
    mutable int m_maskHeight = 0;
};

} // namespace atlasbuild::skin
