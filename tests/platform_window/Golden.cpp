/*
 * Reads an area of the presented headless screen row by row, with the top byte of each pixel
 * masked off, and returns the golden comparison's failure text, or an empty string on a match.
 */
#include "Golden.h"

#include "../platform_gdi/Golden.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <vector>

namespace golden {

std::string Check(const char* name, const RECT& area, const char* folder)
{
    std::vector<uint32_t> pixels;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            pixels.push_back(platform::headless::Pixel(x, y) & 0xFFFFFF);
    const testing::AssertionResult match = gditest::MatchesGolden(
        name, pixels, area.right - area.left, area.bottom - area.top, folder);
    return match ? "" : match.message();
}

} // namespace golden
