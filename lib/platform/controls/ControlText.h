#pragma once

#include "platform/Win32Types.h"

#include <string>

namespace platform::controls {

// The window's text, whole.
std::string WindowText(HWND hwnd);
// Sends the parent the colour message for `hwnd` and answers the brush it gives (null when it
// gives none).
HBRUSH ParentColour(HWND hwnd, UINT msg, HDC dc);
// Draws text in `rect` with the control's font, grey when the control is disabled.
void DrawControlText(
    HWND hwnd, HDC dc, HFONT font, const std::string& text, RECT rect, UINT format);

} // namespace platform::controls
