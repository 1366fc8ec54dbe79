#pragma once

// Decoding outside bitmap bytes (a .bmp file, or a packed DIB as resources hold them) into a
// bitmap the GDI can draw: every offset and length is checked against the bytes given.

#include "platform/gdi/CBitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gdi {

class CPackedDib {
public:
    // Null for anything malformed or truncated. Pictures of 8 bits or fewer become 8-bit
    // bitmaps with their colour table; deeper ones 32-bit. Rows keep the stored order.
    [[nodiscard]] static std::unique_ptr<CBitmap> Decode(const uint8_t* bytes, size_t size);

private:
    // Where the parts of the bytes are, every offset checked against the size.
    struct Layout {
        BITMAPINFOHEADER header {};
        std::vector<RGBQUAD> colours;
        DWORD masks[3] = {};
        size_t pixelsAt = 0;
    };
    [[nodiscard]] static bool Locate(const uint8_t* bytes, size_t size, Layout& out);
    [[nodiscard]] static bool Convert(const Layout& layout, const uint8_t* pixels, CBitmap& out);
    [[nodiscard]] static bool DecodeRle(
        const uint8_t* data, size_t size, int bitCount, CBitmap& out);
};

} // namespace platform::gdi
