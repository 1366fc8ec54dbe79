#pragma once

#include "platform/window/CWindow.h"

namespace platform::window {

// The client rectangle (parent coordinates) for `windowRect`, as WM_NCCALCSIZE answers it.
RECT CalcClientRect(CWindow* w, const RECT& windowRect);
// The frame the styles give: caption, frame or border, client edge and scroll bars.
RECT DefaultClientRect(DWORD style, DWORD exStyle, const RECT& windowRect);
// WM_MOVE and WM_SIZE with the current client position and size.
void SendMoveAndSize(CWindow* w);
// Tells the backend where a top-level window's client area now is.
void SyncTopLevel(CWindow* w);

} // namespace platform::window
