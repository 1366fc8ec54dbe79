#pragma once

// Decoding outside bitmap bytes (a .bmp file, or a packed DIB as resources hold them) into a
// bitmap the GDI can draw: every offset and length is checked against the bytes given.

#include "platform/gdi/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::gdi {

class PackedDib {
public:
    // Null for anything malformed or truncated. Pictures of 8 bits or fewer become 8-bit
    // bitmaps with their colour table; deeper ones 32-bit. Rows keep the stored order.
    static std::unique_ptr<Bitmap> Decode(const uint8_t* bytes, size_t size);

private:
    static bool DecodeRle(const uint8_t* data, size_t size, int bitCount, Bitmap& out);
};

} // namespace platform::gdi
