/*
 * Presents DIBs and bitmap buffers of several depths as one kind of readable image. FromDib and
 * FromBuffer record the top row, a signed pitch, the depth and the colours; RgbAt and IndexAt then
 * read pixels by top-down coordinates without checking them against the size. Pixels are borrowed
 * and must outlive the image, while colours are copied.
 */
#include "platform/gdi/ImageSource.h"

#include "platform/gdi/CPalette.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform::gdi {

namespace {

// Scales a bit-field channel to 8 bits.
BYTE Channel(uint32_t value, uint32_t mask)
{
    // An empty mask would give a shift of 32 and a division by zero below.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t v = (value & mask) >> shift;
    // Wide channels keep their top 8 bits: 1023 in 10 bits becomes 255.
    if (bits >= 8)
        return static_cast<BYTE>(v >> (bits - 8));
    // Narrow channels are scaled with rounding so that full stays full: in 5 bits, 31 becomes 255
    // and 16 becomes 132.
    return static_cast<BYTE>((v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
}

} // namespace

int DibRowBytes(int width, int bitCount)
{
    return static_cast<int>(((int64_t(width) * bitCount + 31) & ~31) / 8);
}

int DibColourCount(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount <= 8) {
        const int full = 1 << h.biBitCount;
        if (h.biClrUsed == 0)
            return full;
        // A table longer than the depth can index, such as 17 colours at 4 bits, is reported as -1
        // and makes callers refuse the DIB.
        return h.biClrUsed > static_cast<DWORD>(full) ? -1 : static_cast<int>(h.biClrUsed);
    }
    return 0;
}

size_t DibHeaderBytes(const BITMAPINFOHEADER& h, UINT usage)
{
    // Zero means an unusable header. The upper limit bounds how much a caller such as SetDIBits
    // copies.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 4096)
        return 0;
    // Three 4-byte masks follow the basic header; longer headers already contain them.
    if (h.biCompression == BI_BITFIELDS)
        return h.biSize == sizeof(BITMAPINFOHEADER) ? h.biSize + 12 : h.biSize;
    const int colours = DibColourCount(h);
    if (colours < 0)
        return 0;
    // Palette indices take 2 bytes and colours 4, so 256 entries after a 40-byte header make 552
    // or 1064 bytes.
    return h.biSize + static_cast<size_t>(colours) * (usage == DIB_PAL_COLORS ? 2 : 4);
}

uint32_t ImageSource::IndexAt(int x, int y) const
{
    const uint8_t* row = top + pitch * y;
    switch (bitCount) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        // The left pixel of a pair is in the high half: x = 3 reads the low half of byte 1.
        return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    default:
        return row[x];
    }
}

COLORREF ImageSource::RgbAt(int x, int y) const
{
    if (Indexed()) {
        const uint32_t i = IndexAt(x, y);
        // Tables may be shorter than the depth allows, so an index past the end reads as black.
        return i < colours.size() ? colours[i] : RGB(0, 0, 0);
    }
    const uint8_t* row = top + pitch * y;
    switch (bitCount) {
    case 16: {
        const uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
        return RGB(Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2]));
    }
    case 24:
        return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return RGB(Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2]));
    }
    }
}

ImageSource ImageSource::FromBuffer(const PixelBuffer& buffer)
{
    ImageSource s;
    s.top = buffer.top;
    s.pitch = buffer.pitch;
    s.width = buffer.width;
    s.height = buffer.height;
    s.bitCount = buffer.bitCount;
    if (buffer.bitCount == 8 && buffer.colours)
        for (int i = 0; i < 256; ++i)
            s.colours.push_back(RGB(
                buffer.colours[i].rgbRed, buffer.colours[i].rgbGreen, buffer.colours[i].rgbBlue));
    return s;
}

std::optional<ImageSource> ImageSource::FromDib(
    const BITMAPINFO* info, const void* bits, UINT usage, const CPalette* palette)
{
    if (!info || !bits)
        return std::nullopt;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int depth = h.biBitCount;
    const bool fields = h.biCompression == BI_BITFIELDS && (depth == 16 || depth == 32);
    // The minimum LONG is rejected before abs, which cannot represent its positive value. The size
    // limits keep the row arithmetic within int.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0
        || h.biHeight == std::numeric_limits<LONG>::min() || h.biWidth > 65535
        || std::abs(h.biHeight) > 65535 || (h.biCompression != BI_RGB && !fields)
        || (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32))
        return std::nullopt;
    const int colourCount = DibColourCount(h);
    if (colourCount < 0)
        return std::nullopt;
    ImageSource s;
    s.width = h.biWidth;
    s.height = std::abs(h.biHeight);
    s.bitCount = depth;
    const int rowBytes = DibRowBytes(s.width, depth);
    const auto* base = static_cast<const uint8_t*>(bits);
    s.pitch = h.biHeight > 0 ? -rowBytes : rowBytes;
    // Bottom-up rows are walked backwards. At 10 by 3 pixels and 8 bits a row is 12 bytes, so top
    // is base + 24, the pitch is -12 and y = 2 reads at base.
    s.top = h.biHeight > 0 ? base + static_cast<ptrdiff_t>(rowBytes) * (s.height - 1) : base;
    const auto* table = reinterpret_cast<const uint8_t*>(info) + h.biSize;
    if (fields) {
        // The masks follow the basic header, inside the longer header versions too.
        std::memcpy(s.masks, reinterpret_cast<const uint8_t*>(info) + sizeof(BITMAPINFOHEADER), 12);
    } else if (depth == 16) {
        // Without masks, 16-bit pixels hold 5 bits per channel. A 32-bit BI_RGB DIB takes neither
        // branch and keeps the masks a new ImageSource starts with.
        s.masks[0] = 0x7C00;
        s.masks[1] = 0x03E0;
        s.masks[2] = 0x001F;
    }
    for (int i = 0; i < colourCount; ++i) {
        if (usage == DIB_PAL_COLORS) {
            const WORD index = reinterpret_cast<const WORD*>(table)[i];
            // A missing palette or an index beyond its entries gives black.
            const PALETTEENTRY e = palette && index < palette->Entries().size()
                ? palette->Entries()[index]
                : PALETTEENTRY { 0, 0, 0, 0 };
            s.colours.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
        } else {
            const RGBQUAD& q = reinterpret_cast<const RGBQUAD*>(table)[i];
            s.colours.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
        }
    }
    return s;
}

} // namespace platform::gdi
