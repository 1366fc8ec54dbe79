#pragma once

// Turns the bytes of a bitmap file (with or without its 14-byte file header; information or
// old core header; uncompressed or 8-bit run-length encoded) into one packed bitmap block:
// a 40-byte information header, the colour table and uncompressed pixel rows. Every length is
// checked against the input, and runs, deltas and absolute runs are clipped to the picture.

#include "platform/Windows.h"

#include <cstddef>
#include <vector>

namespace controls {

// Pictures beyond this many pixel bytes are refused rather than allocated.
inline constexpr size_t kMaxDibImageBytes = size_t(1) << 26;

// Bytes of one stored row for a picture of that width and depth, padded to 4.
size_t DibRowBytes(int bitCount, int width);
// Colour-table entries a header stands for (0 for deeper pictures without a table).
int DibColourCount(const BITMAPINFOHEADER& header);
// An empty block when the bytes hold no readable picture.
std::vector<BYTE> ReadPackedDib(const BYTE* bytes, size_t size);
// Decodes 8-bit run-length pixels into `pixels` (rowBytes × rows, zero-filled, bottom-up as
// stored); data past the end of `encoded` or outside the picture is ignored.
void DecodeRle8(
    const BYTE* encoded, size_t size, BYTE* pixels, size_t rowBytes, int width, int rows);

} // namespace controls
