#pragma once

// River lines of the GSHHG database (binned netCDF files of the gmt-gshhg packages): short
// pieces of line, clipped at the edges of the file's bins, each with its river class
// (0 double-lined, 1 permanent major, 2 additional major, 3 additional, 4 minor, 5-7
// intermittent, 8-10 canals).

#include "map/Geometry.h"

#include <filesystem>
#include <vector>

namespace atlasbuild::map {

class CGshhgRivers {
public:
    struct River {
        int level;
        Path line;
    };

    // False with a message when the file cannot be read or its indices do not add up.
    bool Load(const std::filesystem::path& path);
    const std::vector<River>& Rivers() const { return m_rivers; }

private:
    std::vector<River> m_rivers;
};

} // namespace atlasbuild::map
