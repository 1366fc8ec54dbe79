#pragma once

// ATLAS_DEBUG_WINDOWS=1 draws every visible window's rectangle (frame in magenta, client in
// cyan), the areas painted since the previous presentation (in red) and what is still invalid
// (in yellow) over the presented picture. The screen's own pixels are never touched: the
// overlay goes on a copy.

#include "platform/gdi/GdiTarget.h"

namespace platform::window {

class CDebugOverlay {
public:
    static bool Enabled();
    static void NotePainted(HRGN screenRgn);
    static gdi::Surface32 Compose(const gdi::Surface32& screen);
};

} // namespace platform::window
