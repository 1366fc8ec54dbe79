#pragma once

#include "platform/Win32Types.h"

namespace platform::controls {

// Window procedures of the standard classes, registered by RegisterControlClasses.
LRESULT StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ToolTipWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The dropped list of a combo box: a pop-up above every other window.
LRESULT ComboListWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Window extra bytes each class needs.
constexpr int kStaticExtra = static_cast<int>(sizeof(LONG_PTR));
constexpr int kButtonExtra = 2 * static_cast<int>(sizeof(LONG_PTR));
constexpr int kToolTipExtra = static_cast<int>(sizeof(LONG_PTR));
constexpr int kEditExtra = static_cast<int>(sizeof(LONG_PTR));
constexpr int kComboExtra = static_cast<int>(sizeof(LONG_PTR));
// The class of a combo box's dropped list.
constexpr const char* kComboListClass = "ComboLBox";

} // namespace platform::controls
