#pragma once

// The pictures the FIF benchmarks measure on, and the JPEG side of the comparison: real
// imagery from the data set's sources (Blue Marble, the 1689 world map, city lights), cut to
// 1400 x 888 masters, with JPEG coding (the picture stage's, with optimised tables) and
// decoding through libjpeg-turbo.

#include "FifTestPictures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fifbench {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // top-down rows, red, green, blue
};

// The 1400 x 888 masters; empty when the sources are not fetched.
std::vector<Picture> LoadMasters();

Picture Crop(const Picture& p, int x, int y, int w, int h);
// Averages the source pixels each output pixel covers (or spreads them when enlarging).
Picture AreaResize(const Picture& p, int w, int h);
Picture BilinearResize(const Picture& p, int w, int h);

std::vector<uint8_t> EncodeJpeg(const Picture& p, int quality);
// Decodes with DCT scaling 1 / denominator; returns the output size in w and h.
bool DecodeJpeg(
    const std::vector<uint8_t>& jpeg, int denominator, std::vector<uint8_t>& rgb, int& w, int& h);

using fiftest::Psnr;
bool WritePng(const std::string& path, const Picture& p);

} // namespace fifbench
