#pragma once

// Golden-image checks of the headless screen, through the pixel comparison the drawing tests
// use: the golden images are in golden/ next to this test.

#include "platform/Windows.h"

#include <string>

namespace golden {

// Empty when the presented screen inside `area` matches golden image `name` of test folder
// `folder` (under tests/); otherwise why not.
std::string Check(const char* name, const RECT& area, const char* folder = "platform_window");

} // namespace golden
