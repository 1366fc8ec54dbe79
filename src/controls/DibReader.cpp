/*
 * Turns the bytes of a bitmap, with or without a file header, into one block: a 40-byte header, a
 * table of four-byte entries and uncompressed pixel rows. ReadPackedDib drives the work: it reads
 * and checks the headers, sizes the block from them, then copies or decodes into it. Headers that
 * are cut short or not supported give an empty vector, while a table or pixels that end early
 * leave zeros in the rest of the block.
 */
#include "controls/DibReader.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace controls {

namespace {

// A view that does not own the bytes. U16 and U32 read little-endian values without a bounds test,
// so call Has first.
class CByteSpan {
public:
    CByteSpan(const BYTE* bytes, size_t size)
        : m_bytes(bytes)
        , m_size(size)
    {
    }
    bool Has(size_t offset, size_t count) const
    {
        // Written as a subtraction because offset + count could wrap around.
        return offset <= m_size && count <= m_size - offset;
    }
    const BYTE* At(size_t offset) const { return m_bytes + offset; }
    size_t Size() const { return m_size; }
    uint32_t U32(size_t offset) const
    {
        const BYTE* p = m_bytes + offset;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    uint16_t U16(size_t offset) const
    {
        return uint16_t(m_bytes[offset] | m_bytes[offset + 1] << 8);
    }

private:
    const BYTE* m_bytes;
    size_t m_size;
};

// The information header at `at`, an old core header widened to 40 bytes; nullopt when the
// bytes are too short or describe no picture we can hold.
std::optional<BITMAPINFOHEADER> ReadInfoHeader(const CByteSpan& in, size_t at, size_t& headerSize)
{
    if (!in.Has(at, 4))
        return std::nullopt;
    headerSize = in.U32(at);
    BITMAPINFOHEADER h {};
    // The core header has 16-bit fields. The caller's headerSize stays 12, as the colour table is
    // located by the original size.
    if (headerSize == 12) {
        if (!in.Has(at, 12))
            return std::nullopt;
        h.biWidth = in.U16(at + 4);
        h.biHeight = in.U16(at + 6);
        h.biPlanes = in.U16(at + 8);
        h.biBitCount = in.U16(at + 10);
    } else {
        if (headerSize < 40 || !in.Has(at, 40))
            return std::nullopt;
        std::memcpy(&h, in.At(at), 40);
    }
    h.biSize = 40;
    return h;
}

bool Acceptable(const BITMAPINFOHEADER& h)
{
    static constexpr WORD kDepths[] = { 1, 4, 8, 16, 24, 32 };
    if (std::find(std::begin(kDepths), std::end(kDepths), h.biBitCount) == std::end(kDepths))
        return false;
    // A negative height marks rows stored from top to bottom. INT32_MIN is refused because it has
    // no positive 32-bit counterpart.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN)
        return false;
    if (h.biCompression == BI_RLE8 && (h.biBitCount != 8 || h.biHeight < 0))
        return false;
    if (h.biCompression == BI_BITFIELDS && h.biBitCount != 16 && h.biBitCount != 32)
        return false;
    if (h.biCompression != BI_RGB && h.biCompression != BI_RLE8 && h.biCompression != BI_BITFIELDS)
        return false;
    const size_t rows = size_t(h.biHeight < 0 ? -int64_t(h.biHeight) : h.biHeight);
    const size_t row = DibRowBytes(h.biBitCount, h.biWidth);
    // Dividing the limit avoids a product that could overflow, and bounds the multiplication
    // ReadPackedDib does later.
    return row != 0 && rows <= kMaxDibImageBytes / row;
}

// The colour table (or the three bit-field masks) into `block` after the header.
void ReadColourTable(const CByteSpan& in, size_t at, bool core, size_t entries, BYTE* table)
{
    // Core tables have three bytes per colour: entry 2 is read at offset 6 and written at offset
    // 8. When the input ends, the remaining entries are left as they were.
    const size_t width = core ? 3 : 4;
    for (size_t i = 0; i < entries && in.Has(at + i * width, width); ++i) {
        std::memcpy(table + i * 4, in.At(at + i * width), width);
        if (core)
            table[i * 4 + 3] = 0;
    }
}

} // namespace

size_t DibRowBytes(int bitCount, int width)
{
    if (bitCount <= 0 || width <= 0)
        return 0;
    // Rows are rounded up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, plus 31 is 103,
    // masked to 96, so 12 bytes.
    return ((size_t(bitCount) * size_t(width) + 31) & ~size_t(31)) / 8;
}

int DibColourCount(const BITMAPINFOHEADER& header)
{
    if (header.biCompression == BI_BITFIELDS)
        return header.biClrUsed == 3 ? 0 : int(std::min<DWORD>(header.biClrUsed, 256));
    // A count of 0 means a full palette for up to 8 bits, so 4 bits give 16, and no palette above
    // that.
    if (header.biClrUsed == 0)
        return header.biBitCount <= 8 ? 1 << header.biBitCount : 0;
    return int(
        std::min<DWORD>(header.biClrUsed, header.biBitCount <= 8 ? 1u << header.biBitCount : 256u));
}

void DecodeRle8(
    const BYTE* encoded, size_t size, BYTE* pixels, size_t rowBytes, int width, int rows)
{
    size_t i = 0;
    long x = 0;
    long y = 0;
    auto put = [&](BYTE value) {
        // Pixels outside the picture are dropped, yet x still advances as the data says.
        if (x >= 0 && x < width && y >= 0 && y < rows)
            pixels[size_t(y) * rowBytes + size_t(x)] = value;
        ++x;
    };
    while (i + 1 < size && y < rows) {
        const BYTE n = encoded[i];
        const BYTE c = encoded[i + 1];
        i += 2;
        // A non-zero first byte is a run: 3, 7 writes three pixels of 7. After a zero, the second
        // byte decides: 0 ends the row, 1 ends the picture, 2 moves the position, and 3 or more
        // counts literal pixels.
        if (n > 0) {
            for (int k = 0; k < n && x < width; ++k)
                put(c);
        } else if (c == 0) {
            x = 0;
            ++y;
        } else if (c == 1) {
            break;
        } else if (c == 2) {
            if (i + 1 >= size)
                break;
            x += encoded[i];
            y += encoded[i + 1];
            i += 2;
        } else {
            const size_t count = std::min<size_t>(c, size - i);
            for (size_t k = 0; k < count; ++k)
                put(encoded[i + k]);
            // Literal pixels are padded to an even length, so 5 of them take 6 bytes.
            i += count + (c & 1);
        }
    }
}

std::vector<BYTE> ReadPackedDib(const BYTE* bytes, size_t size)
{
    const CByteSpan in(bytes, size);
    size_t at = 0;
    size_t pixelOffset = 0;
    if (in.Has(0, 14) && in.U16(0) == 19778) {
        pixelOffset = in.U32(10);
        at = 14;
    }
    size_t headerSize = 0;
    std::optional<BITMAPINFOHEADER> read = ReadInfoHeader(in, at, headerSize);
    if (!read || !Acceptable(*read))
        return {};
    BITMAPINFOHEADER h = *read;
    const bool core = headerSize == 12;
    const int colours = DibColourCount(h);
    if (h.biClrUsed == 0 && h.biBitCount <= 8)
        h.biClrUsed = DWORD(colours);
    h.biClrUsed = std::min<DWORD>(h.biClrUsed, 256);
    const size_t tableEntries = h.biCompression == BI_BITFIELDS ? 3 : size_t(colours);
    const size_t rows = size_t(h.biHeight < 0 ? -int64_t(h.biHeight) : h.biHeight);
    const size_t rowBytes = DibRowBytes(h.biBitCount, h.biWidth);
    const size_t imageBytes = rowBytes * rows;
    const size_t tableAt = at + headerSize;
    // Without a file header the pixels follow the table directly: a core header with 256 colours
    // puts them at 0 + 12 + 768 = 780.
    const size_t pixelsAt = pixelOffset ? pixelOffset : tableAt + tableEntries * (core ? 3 : 4);

    std::vector<BYTE> block(40 + 4 * tableEntries + imageBytes, 0);
    ReadColourTable(in, tableAt, core, tableEntries, block.data() + 40);
    BYTE* pixels = block.data() + 40 + 4 * tableEntries;
    const size_t available = in.Has(pixelsAt, 0) ? size - pixelsAt : 0;
    if (h.biCompression == BI_RLE8) {
        const size_t encoded
            = h.biSizeImage ? std::min<size_t>(h.biSizeImage, available) : available;
        // The start is held within the input; an offset past the end comes with a length of 0, so
        // nothing is decoded.
        DecodeRle8(
            in.At(std::min(pixelsAt, size)), encoded, pixels, rowBytes, h.biWidth, int(rows));
        // The rows are plain now, so the header must no longer announce compression.
        h.biCompression = BI_RGB;
    } else if (available) {
        std::memcpy(pixels, in.At(pixelsAt), std::min(imageBytes, available));
    }
    h.biSizeImage = DWORD(imageBytes);
    std::memcpy(block.data(), &h, 40);
    return block;
}

} // namespace controls
