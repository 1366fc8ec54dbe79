#pragma once

// Pictures of a box of the earth from the data set's imagery: the Blue Marble satellite
// mosaic, and shaded relief from the global elevation tiles coloured by height and depth,
// with the vector coastline deciding what is land.

#include "fif/CFifEncoder.h"
#include "skin/CWorldLand.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace atlasbuild::pictures {

struct GeoBox {
    double west = 0, south = 0, east = 0, north = 0; // degrees; east may exceed 180
};

class CEarthImagery {
public:
    // `sources` is the fetched-sources folder (build/sources).
    bool Load(const std::filesystem::path& sources, std::string& error);

    fif::FifPicture Satellite(const GeoBox& box, int width, int height) const;
    fif::FifPicture Relief(const GeoBox& box, int width, int height) const;

    // A picture size for a box: its shape on the ground (longitudes shortened by the cosine
    // of the middle latitude), fitted into maxW x maxH.
    static void FitSize(const GeoBox& box, int maxW, int maxH, int& width, int& height);

    // The files the pictures are made from, for the credits and for change checks.
    std::vector<std::filesystem::path> Inputs() const;

private:
    std::vector<uint8_t> LandCoverage(const GeoBox& box, int width, int height) const;
    double Elevation(double lon, double lat) const; // the tiles' grey, 0..255
    const std::vector<uint8_t>* Tile(int row, int col) const;

    std::filesystem::path m_earth;
    std::filesystem::path m_landFile;
    fif::FifPicture m_blueMarble;
    skin::CWorldLand m_land;
    mutable std::mutex m_mutex;
    mutable std::map<int, std::vector<uint8_t>> m_tiles;
};

} // namespace atlasbuild::pictures
