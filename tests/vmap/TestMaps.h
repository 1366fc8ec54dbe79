#pragma once

// Small maps made in memory for the engine's tests: a square island with a lake, an island
// that straddles the date line, a river, a city with its label.

#include "vmap/CMapWriter.h"

#include <vector>

namespace vmaptest {

inline std::vector<vmap::Vertex> Box(float west, float south, float east, float north)
{
    return { { west, south }, { east, south }, { east, north }, { west, north } };
}

enum TestClass : uint32_t { kLand, kLake, kRiver, kCity, kCityName, kHidden };

inline vmap::MapModel TwoIslands()
{
    using namespace vmap;
    MapModel m;
    m.layers = { "Physical", "", "Places" };
    m.classes = {
        { "Land", 0, ClassKind::Area, 0, true, true, 0, 0, 0x00a0c0a0, 0, 0, 0 },
        { "Lakes", 0, ClassKind::Area, 0, true, true, 0, 0, 0x00e0b070, 0, 0, 0 },
        { "Rivers", 0, ClassKind::Line, 1, true, true, 1, 0, 0, 0x00ff0000, 0, 0 },
        { "Cities", 2, ClassKind::Symbol, 2, true, true, 0, 0, 0x000000ff, 0x00000000, 3, 0 },
        { "City Names", 2, ClassKind::Text, 3, false, true, 0, 11, 0x00ffffff, 0x00000001, 0,
            kClassFlagBeside },
        { "Secret", 1, ClassKind::Area, 0, false, false, 0, 0, 0x000000ff, 0, 0, 0 },
    };
    for (double extent : { 500.0, 5000.0, 40000.0 }) {
        MapLevel level;
        level.extent = extent;
        // An island of 10 x 10 degrees around (0, 0) with a 4 x 4 lake inside (a hole in the
        // land and a lake area of its own), and one across the date line, already split.
        level.features.push_back({ kLand, 1200, { Box(-5, -5, 5, 5), Box(-2, -2, 2, 2) } });
        level.features.push_back({ kLake, 0, { Box(-2, -2, 2, 2) } });
        level.features.push_back({ kLand, 1300, { Box(175, -5, 180, 5) } });
        level.features.push_back({ kLand, 1300, { Box(-180, -5, -175, 5) } });
        level.features.push_back({ kRiver, 0, { { { -4, 3 }, { 4, 3 } } } });
        level.features.push_back({ kHidden, 1400, { Box(20, 20, 30, 30) } });
        level.points.push_back({ kCity, 4508, 3, -3.5f, "", 0 });
        level.points.push_back({ kCityName, 4500, 3, -3.5f, "Port", 1 });
        m.levels.push_back(level);
    }
    return m;
}

} // namespace vmaptest
