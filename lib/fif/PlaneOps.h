#pragma once

// Pixel-plane helpers the encoder and the decoder must compute identically.

#include <cstdint>

namespace fif {

// The half-size plane of a w x h plane: means of 2 x 2 pixels, rounded; on an odd size the
// last column or row averages what it has. `dst` holds HalfUp(w) x HalfUp(h) pixels.
void DecimatePlane(const uint8_t* src, int w, int h, uint8_t* dst);

} // namespace fif
