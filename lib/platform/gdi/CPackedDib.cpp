/*
 * Turns the bytes of a .bmp file or a packed DIB into a CBitmap, and through the two functions at
 * the end into a bitmap handle. Decode first runs Locate, which normalises the header and works
 * out where masks, colour table and pixels lie. It then creates the bitmap and fills it by one of
 * two paths: DecodeRle for run-length data, Convert for everything else. Both paths rely on the
 * Layout, so Locate has to succeed before pixelsAt or the colours are used, and a failure in
 * either path discards the bitmap.
 */
#include "platform/gdi/CPackedDib.h"

#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/ImageSource.h"
#include "platform/resource/WinResource.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform::gdi {

namespace {

constexpr int kMaxSide = 32768;

uint32_t Read32(const uint8_t* p)
{
    // The top byte is widened to unsigned before its shift, because p[3] << 24 as an int could run
    // into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Read16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The header in its 40-byte form, from either the info or the old core layout.
bool ReadHeader(const uint8_t* p, size_t size, BITMAPINFOHEADER& h, bool& core)
{
    if (size < 4)
        return false;
    const uint32_t headerSize = Read32(p);
    core = headerSize == sizeof(BITMAPCOREHEADER);
    if (core) {
        if (size < 12)
            return false;
        // The core layout has unsigned 16-bit sizes and no compression field. Zeroing the header
        // leaves biCompression at BI_RGB, and the height can't be negative, so such a picture is
        // uncompressed and bottom-up.
        h = {};
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = Read16(p + 4);
        h.biHeight = Read16(p + 6);
        h.biPlanes = Read16(p + 8);
        h.biBitCount = Read16(p + 10);
        return true;
    }
    if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > 124 || size < headerSize)
        return false;
    // Longer headers begin with the same 40 bytes, so only those are taken; memcpy is used because
    // p need not be aligned.
    std::memcpy(&h, p, sizeof h);
    return true;
}

bool Plausible(const BITMAPINFOHEADER& h)
{
    const int depth = h.biBitCount;
    // The smallest LONG is refused before std::abs sees it, since its absolute value doesn't fit.
    // The cap on both sides also bounds the row and size products computed later.
    if (h.biWidth <= 0 || h.biWidth > kMaxSide || h.biHeight == 0
        || h.biHeight == std::numeric_limits<LONG>::min() || std::abs(h.biHeight) > kMaxSide
        || h.biPlanes != 1)
        return false;
    switch (h.biCompression) {
    case BI_RGB:
        return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    case BI_RLE8:
        // Run-length rows are stored bottom-up and DecodeRle counts on that, so a top-down
        // (negative) height is refused.
        return depth == 8 && h.biHeight > 0;
    case BI_RLE4:
        return depth == 4 && h.biHeight > 0;
    case BI_BITFIELDS:
        return depth == 16 || depth == 32;
    default:
        return false;
    }
}

} // namespace

bool CPackedDib::Locate(const uint8_t* bytes, size_t size, Layout& out)
{
    // A file starts with the 14-byte file header, whose pixel offset counts from its start.
    size_t start = 0, pixelOffset = 0;
    if (size >= 14 && bytes[0] == 'B' && bytes[1] == 'M') {
        start = 14;
        pixelOffset = Read32(bytes + 10);
    }
    BITMAPINFOHEADER& h = out.header;
    bool core = false;
    if (!ReadHeader(bytes + start, size - start, h, core) || !Plausible(h))
        return false;
    // ReadHeader reports biSize as 40 even for a core header, so the stored length is taken
    // separately; the colour table starts after that many bytes.
    const size_t headerSize = core ? sizeof(BITMAPCOREHEADER) : Read32(bytes + start);
    const int colours = h.biBitCount <= 8 ? DibColourCount(h) : 0;
    const bool fields = h.biCompression == BI_BITFIELDS;
    if (colours < 0 || (fields && start + sizeof(BITMAPINFOHEADER) + 12 > size))
        return false;
    const size_t entry = core ? 3 : 4;
    // Only a bare 40-byte header is followed by separate masks; in a longer one they are already
    // counted in headerSize.
    const size_t masks = fields && headerSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    // Deeper pictures may still carry a table (for palette devices); the pixels follow it.
    const size_t unused = h.biBitCount > 8 ? std::min<size_t>(h.biClrUsed, 256) * entry : 0;
    // Example: an 8-bit file with a 40-byte header and 256 colours has its table at 14 + 40 = 54,
    // ending at 54 + 1024 = 1078. The same picture as a packed DIB gives 40 and 1064.
    const size_t tableAt = start + headerSize + masks;
    const size_t tableEnd = tableAt + static_cast<size_t>(colours) * entry + unused;
    // Without a file header there is no stored offset, so the pixels begin right after the table.
    // A file's own offset may leave a gap there, but may not point back into the table or past the
    // end.
    out.pixelsAt = pixelOffset ? pixelOffset : tableEnd;
    if (tableEnd > size || out.pixelsAt < tableEnd || out.pixelsAt > size)
        return false;
    // The masks follow the basic header, inside the longer header versions too.
    if (fields)
        std::memcpy(out.masks, bytes + start + sizeof(BITMAPINFOHEADER), 12);
    out.colours.clear();
    for (int i = 0; i < colours; ++i) {
        const uint8_t* e = bytes + tableAt + static_cast<size_t>(i) * entry;
        out.colours.push_back(RGBQUAD { e[0], e[1], e[2], 0 });
    }
    // From here the header describes the Layout and not the input, because Convert copies it as it
    // is in front of the masks or the table.
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biClrUsed = static_cast<DWORD>(colours);
    return true;
}

std::unique_ptr<CBitmap> CPackedDib::Decode(const uint8_t* bytes, size_t size)
{
    Layout layout;
    if (!bytes || !Locate(bytes, size, layout))
        return nullptr;
    const BITMAPINFOHEADER& h = layout.header;
    const int depth = h.biBitCount <= 8 ? 8 : 32;
    auto out = CBitmap::Create(h.biWidth, std::abs(h.biHeight), depth, h.biHeight > 0, depth);
    if (!out)
        return nullptr;
    out->MarkDibSection();
    std::copy(layout.colours.begin(), layout.colours.end(), out->Colours());
    const uint8_t* pixels = bytes + layout.pixelsAt;
    const size_t available = size - layout.pixelsAt;
    if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4)
        return DecodeRle(pixels, available, h.biBitCount, *out) ? std::move(out) : nullptr;
    // Uncompressed data has a size known beforehand, so one comparison covers all rows; DecodeRle
    // has to check as it reads.
    const size_t need
        = static_cast<size_t>(DibRowBytes(h.biWidth, h.biBitCount)) * std::abs(h.biHeight);
    return available >= need && Convert(layout, pixels, *out) ? std::move(out) : nullptr;
}

bool CPackedDib::Convert(const Layout& layout, const uint8_t* pixels, CBitmap& out)
{
    // A 40-byte header, masks and table in memory, for the shared DIB reader.
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 12 + 256 * 4, 0);
    std::memcpy(info.data(), &layout.header, sizeof layout.header);
    // Masks and table can share the place after the header: BI_BITFIELDS is accepted only at 16
    // and 32 bits, where Locate leaves the colours empty.
    if (layout.header.biCompression == BI_BITFIELDS)
        std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), layout.masks, 12);
    else
        std::copy(layout.colours.begin(), layout.colours.end(),
            reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER)));
    const auto source = ImageSource::FromDib(
        reinterpret_cast<const BITMAPINFO*>(info.data()), pixels, DIB_RGB_COLORS, nullptr);
    if (!source)
        return false;
    const PixelBuffer& b = out.Buffer();
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            if (source->Indexed()) {
                b.Row(y)[x] = static_cast<uint8_t>(source->IndexAt(x, y));
            } else {
                const COLORREF c = source->RgbAt(x, y);
                // COLORREF keeps red in the low byte while the buffer holds 0x00RRGGBB, so red and
                // blue change places.
                b.Row32(y)[x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        }
    return true;
}

bool CPackedDib::DecodeRle(const uint8_t* data, size_t size, int bitCount, CBitmap& out)
{
    const PixelBuffer& b = out.Buffer();
    // Rows run bottom-up: stored row r is buffer row height - 1 - r.
    int x = 0, row = 0;
    // Advances x even when nothing is written, so pixels past the right edge are dropped and don't
    // spill into the next row.
    auto put = [&](int value) {
        if (x < b.width && row < b.height)
            b.Row(b.height - 1 - row)[x] = static_cast<uint8_t>(value);
        ++x;
    };
    size_t i = 0;
    while (i + 1 < size) {
        const uint8_t n = data[i], c = data[i + 1];
        i += 2;
        if (n > 0) {
            // In 4-bit data c holds two pixels used in turn, high half first: a count of 5 with
            // 0x12 gives 1 2 1 2 1.
            for (int k = 0; k < n && x < b.width; ++k)
                put(bitCount == 8 ? c : ((k & 1) ? (c & 0xF) : (c >> 4)));
            continue;
        }
        if (c == 0) { // end of row
            x = 0;
            ++row;
        } else if (c == 1) { // end of picture
            return true;
        } else if (c == 2) { // move right and down
            if (i + 1 >= size)
                return false;
            x += data[i];
            row += data[i + 1];
            i += 2;
        } else { // c literal pixels, padded to a 16-bit boundary
            // Five literal pixels at 4 bits take (5 + 1) / 2 = 3 bytes plus one pad byte, so i
            // moves on by 4.
            const size_t bytes = bitCount == 8 ? c : (c + 1u) / 2;
            if (i + bytes > size)
                return false;
            for (int k = 0; k < c; ++k)
                put(bitCount == 8 ? data[i + k]
                                  : ((k & 1) ? (data[i + k / 2] & 0xF) : (data[i + k / 2] >> 4)));
            i += bytes + (bytes & 1);
        }
        if (row >= b.height)
            return true;
    }
    // A picture without its end mark keeps what was decoded.
    return true;
}

} // namespace platform::gdi

HBITMAP platform::gdi::CreateBitmapFromPackedDib(const void* bytes, size_t size)
{
    auto bitmap = CPackedDib::Decode(static_cast<const uint8_t*>(bytes), size);
    if (!bitmap)
        return nullptr;
    return static_cast<HBITMAP>(CHandleTable::Instance().Add(std::move(bitmap)));
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    HRSRC resource = FindResource(instance, name, RT_BITMAP);
    if (!resource)
        return nullptr;
    HGLOBAL data = LoadResource(instance, resource);
    const void* bytes = data ? LockResource(data) : nullptr;
    const DWORD size = SizeofResource(instance, resource);
    return bytes ? platform::gdi::CreateBitmapFromPackedDib(bytes, size) : nullptr;
}
