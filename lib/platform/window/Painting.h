#pragma once

// The painting model. Every window draws straight into the screen's frame buffer through a DC
// clipped to its visible region: its client rectangle within every ancestor's, less the
// siblings above it when it clips siblings (top-level windows always do) and less its children
// when it clips children. Windows with WS_EX_TRANSPARENT are never cut out of anything: they
// paint after the siblings beneath them (painting goes parent first, then children from the
// bottom up), and whatever repaints beneath them makes them repaint too.

#include "platform/message/CMessageQueue.h"
#include "platform/window/CWindow.h"

#include <optional>

namespace platform::window {

// `rgn` is in the window's client coordinates (null: the whole client area). Children share the
// invalidation when the window does not clip them, when they are transparent, or when
// `allChildren` says so.
void AddUpdate(CWindow* w, HRGN rgn, bool erase, bool allChildren);
void RemoveUpdate(CWindow* w, HRGN rgn, bool children);
// What InvalidateRect/InvalidateRgn do: AddUpdate, and for a transparent window the area beneath
// it as well, so that it repaints over fresh pixels.
void Invalidate(CWindow* w, HRGN rgn, bool erase);
// The whole window, frame included, with erase: what showing or moving a window does.
void InvalidateWhole(CWindow* w);
// `rect` in screen coordinates was uncovered inside `parent`: the parent and every child of it
// that the area touches repaint it.
void Expose(CWindow* parent, const RECT& rect);

// The visible region in screen coordinates (the caller deletes it). `whole` covers the frame.
HRGN VisibleRegion(CWindow* w, bool whole, bool clipChildren, bool clipSiblings);

std::optional<MSG> FindPaintMessage(const message::Filter& filter);
void MarkPaintPending();
// Sends the WM_PAINT a window is owed now, and, with `children`, its descendants'.
void PaintNow(CWindow* w, bool children);

// Screen areas drawn since the last presentation, and the presentation itself.
void MarkDirty(const RECT& screenRect);
void PresentScreen();
// Presents when drawing has waited a frame's time, so a program that never lets its queue run
// empty (an engine drawing in posted steps) is still seen drawing.
void PresentIfDue();

// Keeps DCs that are held across messages in step with moved, resized or restacked windows.
void RefreshHeldDCs();
// Drops everything the painting model keeps for a window that is being destroyed.
void ForgetWindow(CWindow* w);

} // namespace platform::window
