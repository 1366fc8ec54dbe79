#pragma once

// Pixel comparison against small golden pictures kept beside the tests (binary PPM in the
// golden/ folder of a test folder, compared as decoded pixels). ATLAS_UPDATE_GOLDEN=1 rewrites
// them; a mismatch writes <name>-actual.ppm into that test folder's build folder for a look.

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gditest {

// How far a picture may stray from its golden one: a pixel counts as differing when one of its
// channels is more than `channel` away, and the picture matches while no more than `share` of
// its pixels differ. The default is an exact match.
struct Tolerance {
    int channel = 0;
    double share = 0.0;
};

// `pixels` are 0x00RRGGBB, top row first; `folder` is the test folder under tests/.
testing::AssertionResult MatchesGolden(const std::string& name, const std::vector<uint32_t>& pixels,
    int width, int height, const std::string& folder = "platform_gdi",
    const Tolerance& tolerance = {});

// Reads a binary PPM (P6, maxval 255) into 0x00RRGGBB pixels; false when it is not one.
bool ReadPpm(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);

} // namespace gditest
