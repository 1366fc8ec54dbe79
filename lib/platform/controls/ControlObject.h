#pragma once

#include "platform/WinUser.h"

namespace platform::controls {

// The window procedure of a control whose state is a `TControl` in its first extra bytes: made
// from the creation data at WM_NCCREATE, handed every message after that, deleted at
// WM_NCDESTROY.
template <class TControl>
LRESULT ControlObjectProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto* control = new TControl(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(control));
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    auto* control = reinterpret_cast<TControl*>(GetWindowLongPtr(hwnd, 0));
    if (msg == WM_NCDESTROY) {
        delete control;
        SetWindowLongPtr(hwnd, 0, 0);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    return control ? control->Message(msg, wParam, lParam)
                   : DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace platform::controls
