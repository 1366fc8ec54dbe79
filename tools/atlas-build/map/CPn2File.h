#pragma once

// The small binary polygon files of Natural Earth layers in the marble-qt-data package:
// big-endian records of rings and lines, each node an absolute point followed by short steps.

#include "map/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace atlasbuild::map {

class CPn2File {
public:
    enum PathKind : uint8_t { kLine = 0, kRing = 1, kOuter = 2, kInner = 3 };
    struct Feature {
        uint32_t id = 0;
        std::vector<Path> paths;
        std::vector<PathKind> kinds;
    };

    bool Load(const std::filesystem::path& path);
    // Bounds-checked against the buffer; false for a file that is cut short or malformed.
    bool Parse(std::span<const uint8_t> bytes);
    const std::vector<Feature>& Features() const { return m_features; }

private:
    std::vector<Feature> m_features;
};

} // namespace atlasbuild::map
