#pragma once

// The cursor confinements of a drag: a window dragged from client point (x, y) stays wholly
// inside its parent's client area (the screen without a parent); one widened from there grows
// no narrower than its face and no wider than reaches the parent's right edge.

#include "platform/Windows.h"

class CWnd;

namespace controls {

// The parent's client rectangle in screen coordinates, or the screen.
RECT ParentArea(const CWnd& window);
RECT MovingLimits(const CWnd& window, POINT press, int width, int height);
RECT WideningLimits(const CWnd& window, POINT press, int width, int faceWidth);
// The new top-left corner, in the coordinates SetWindowPos takes for this window, of a move
// that brings its client point (dx, dy) to where its client origin is.
POINT MovedCorner(const CWnd& window, int dx, int dy);

} // namespace controls
