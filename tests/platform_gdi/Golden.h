#pragma once

// Pixel comparison against small golden pictures kept beside the tests (binary PPM, compared as
// decoded pixels). ATLAS_UPDATE_GOLDEN=1 rewrites them; a mismatch writes <name>-actual.ppm into
// the build folder for a look.

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gditest {

testing::AssertionResult MatchesGolden(
    const std::string& name, const std::vector<uint32_t>& pixels, int width, int height);

// Reads a binary PPM (P6, maxval 255) into 0x00RRGGBB pixels; false when it is not one.
bool ReadPpm(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);

} // namespace gditest
