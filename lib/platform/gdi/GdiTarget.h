#pragma once

// The seam between the window manager and the GDI: the window manager owns the screen's 32-bit
// frame buffer and the visible regions of windows; the GDI draws into any surface it is given.
// A window's device context is a surface DC whose origin is the window's client origin on the
// screen and whose clip is the window's visible region intersected with what is being painted.

#include "platform/Win32Types.h"

namespace platform::gdi {

// 32-bit pixels 0x00RRGGBB, rows top to bottom, `stride` in pixels.
struct Surface32 {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// A device context drawing into `surface`. Logical (0, 0) maps to `origin` on the surface and
// drawing is clipped to `clip` (surface coordinates; copied, so the caller keeps ownership;
// nullptr means the whole surface). The DC does not own the surface; DeleteDC or ReleaseDC frees
// the DC, not the pixels.
HDC CreateSurfaceDC(const Surface32& surface, POINT origin, HRGN clip);

// Moves an existing surface DC to a new origin and clip, as when a window moves while a DC of
// its is held (CS_OWNDC-like reuse); objects selected into it stay selected.
void ResetSurfaceDC(HDC dc, POINT origin, HRGN clip);

} // namespace platform::gdi
