#pragma once

// Golden-image checks of the headless screen. The golden images are small 24-bit BMP files in
// golden/ next to this test; pixels are compared, never file bytes. ATLAS_UPDATE_GOLDEN=1
// writes them afresh; on a mismatch "<name>-actual.bmp" is written beside the golden one.

#include "platform/Windows.h"

#include <string>

namespace golden {

// Empty when the presented screen inside `area` matches golden image `name`; otherwise why not.
std::string Check(const char* name, const RECT& area);

} // namespace golden
