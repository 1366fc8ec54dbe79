/*
 * Painting helpers for controls: one copies a window's text, one fetches the parent's background
 * brush, and one draws text and leaves the device context's font and text colour as it found them.
 */
#include "platform/controls/ControlText.h"

#include "platform/WinUser.h"
#include "platform/gdi/WinGdi.h"

namespace platform::controls {

std::string WindowText(HWND hwnd)
{
    const int n = GetWindowTextLength(hwnd);
    // The extra character gives GetWindowText room for its terminating zero. The resize then trims
    // the string to the count really copied, so an empty or failed read ends as an empty string.
    std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

HBRUSH ParentColour(HWND hwnd, UINT msg, HDC dc)
{
    HWND parent = GetParent(hwnd);
    if (!parent)
        return nullptr;
    return reinterpret_cast<HBRUSH>(
        SendMessage(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
}

void DrawControlText(HWND hwnd, HDC dc, HFONT font, const std::string& text, RECT rect, UINT format)
{
    if (text.empty())
        return;
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    COLORREF oldColour = 0;
    const bool disabled = !IsWindowEnabled(hwnd);
    if (disabled)
        oldColour = SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    if (disabled)
        SetTextColor(dc, oldColour);
    SelectObject(dc, old);
}

} // namespace platform::controls
