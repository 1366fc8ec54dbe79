#pragma once

// A TopoJSON topology as the world-atlas package ships it: quantised, delta-encoded arcs and
// geometries that name them, so neighbouring countries share their border exactly.

#include "map/Geometry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace atlasbuild::map {

class CTopology {
public:
    struct Geometry {
        std::string id; // ISO 3166-1 numeric, or empty
        std::string name; // UTF-8
        // polygons -> rings (outer first) -> arc references (~i for arc i reversed)
        std::vector<std::vector<std::vector<int>>> polygons;
    };

    // Reads object `objectName` ("countries", "land"); false with a message on any error.
    bool Load(const std::filesystem::path& path, const std::string& objectName);

    const std::vector<Path>& Arcs() const { return m_arcs; }
    const std::vector<Geometry>& Geometries() const { return m_geometries; }

    // The points of a ring from its arc references, each shared point once.
    static Path AssembleRing(const std::vector<int>& refs, const std::vector<Path>& arcs);
    static size_t ArcIndex(int ref) { return static_cast<size_t>(ref < 0 ? ~ref : ref); }

private:
    std::vector<Path> m_arcs;
    std::vector<Geometry> m_geometries;
};

} // namespace atlasbuild::map
