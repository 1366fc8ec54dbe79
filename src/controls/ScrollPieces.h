#pragma once

// The pieces of an owner-drawn list's scroll bar (draw requests of kind 10) in the program's
// look: arrows and thumb from 17 × 17 cells of a button picture, grooves in palette colours.

#include "controls/CDib.h"

namespace controls {

// The control kind of a scroll-bar piece request.
inline constexpr UINT kScrollPieceKind = 10;

// Draws piece request->itemID (0 upper arrow, 1 lower arrow, 2 and 3 grooves, 4 and 5 thumb;
// pressed when the request is selected); other pieces draw nothing. The grooves' edges take
// `edge`.
void DrawScrollPiece(
    const DRAWITEMSTRUCT& request, const CDib& picture, COLORREF edge = PALETTERGB(247, 247, 247));

} // namespace controls
