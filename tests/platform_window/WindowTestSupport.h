#pragma once

// A recording window class for the window-manager tests: every message a window gets is logged,
// and a test can take over any message of any window.

#include "platform/Windows.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace wintest {

struct Logged {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

std::vector<Logged>& Log();
std::map<HWND, Handler>& Handlers();
// A handler for windows still being created (their handle is not known yet).
Handler& NextHandler();

// "Rec" (no double clicks) and "RecDbl" (CS_DBLCLKS); both erase with a white brush.
const char* RecordingClass(bool doubleClicks = false);

HWND MakeTop(int x, int y, int w, int h, DWORD style = WS_POPUP | WS_VISIBLE, DWORD ex = 0);
HWND MakeChild(HWND parent, int x, int y, int w, int h, DWORD style = WS_CHILD | WS_VISIBLE,
    DWORD ex = 0, int id = 0, bool doubleClicks = false);

// Messages of `msg` kinds only, in order.
std::vector<Logged> Only(std::initializer_list<UINT> kinds);
void ResetLog();
// Destroys every top-level window, drains the queue and forgets the log.
void Cleanup();

// A handler that paints the client area with one colour.
Handler PaintSolid(COLORREF colour);

} // namespace wintest
