#pragma once

#include "platform/window/CWindow.h"

namespace platform::window {

// Makes `w` (a top-level window) the active window with WM_NCACTIVATE/WM_ACTIVATE, the old one
// hearing of it first; `state` is WA_ACTIVE or WA_CLICKACTIVE.
void ActivateWindow(CWindow* w, WORD state);
// Focus, capture and activation leave `w` and its descendants (it is hidden or destroyed).
void ForgetFocusWithin(CWindow* w);

} // namespace platform::window
