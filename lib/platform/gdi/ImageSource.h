#pragma once

// Pixels to be copied from: a bitmap's buffer or caller memory described by a BITMAPINFO, in
// any of the documented uncompressed depths (1, 4, 8, 16, 24, 32 bits).

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::gdi {

class CPalette;

struct ImageSource {
    const uint8_t* top = nullptr; // first byte of the top row
    ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;
    int bitCount = 8;
    std::vector<COLORREF> colours; // RGB by index, for depths up to 8
    uint32_t masks[3] = { 0xFF0000, 0x00FF00, 0x0000FF };

    bool Indexed() const { return bitCount <= 8; }
    uint32_t IndexAt(int x, int y) const;
    COLORREF RgbAt(int x, int y) const;

    static ImageSource FromBuffer(const PixelBuffer& buffer);
    // Null for a header the documented calls would refuse: bad size, depth, compression or
    // dimensions. DIB_PAL_COLORS tables index `palette`.
    [[nodiscard]] static std::optional<ImageSource> FromDib(
        const BITMAPINFO* info, const void* bits, UINT usage, const CPalette* palette);
};

// The colour-table length a DIB header implies, or -1 when it is not valid.
int DibColourCount(const BITMAPINFOHEADER& header);
int DibRowBytes(int width, int bitCount);
// Header plus colour table (or bit-field masks) in bytes, 0 when the header is not valid.
size_t DibHeaderBytes(const BITMAPINFOHEADER& header, UINT usage);

} // namespace platform::gdi
