// Bitmaps, DIB sections and moving pixels between them and caller memory.

#include "platform/gdi/CBlitter.h"
#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CPalette.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace platform::gdi;

namespace {

HBITMAP Add(std::unique_ptr<CBitmap> bitmap)
{
    // A failed CBitmap::Create passes through as a null handle, so callers can nest the two calls
    // without a check between them.
    if (!bitmap)
        return nullptr;
    return static_cast<HBITMAP>(CHandleTable::Instance().Add(std::move(bitmap)));
}

CBitmap* FindBitmap(HBITMAP bitmap)
{
    return Lookup<CBitmap>(bitmap, ObjectKind::Bitmap);
}

void SetTable(CBitmap& bitmap, const ImageSource& source)
{
    // The whole table is written, so no old colours remain: a source with 16 colours leaves
    // entries 16 to 255 black. Channels are moved by name because COLORREF and RGBQUAD order them
    // differently.
    for (size_t i = 0; i < 256; ++i) {
        const COLORREF c = i < source.colours.size() ? source.colours[i] : RGB(0, 0, 0);
        bitmap.Colours()[i] = RGBQUAD { GetBValue(c), GetGValue(c), GetRValue(c), 0 };
    }
}

// Writes `source` rows into the bitmap: rows [firstRow, firstRow + source.height) top-down.
void Store(CBitmap& bitmap, const ImageSource& source, int firstRow)
{
    // The clip is the bitmap's full area, because the rows being stored may come from an image of
    // another size.
    CRegion all(RECT { 0, 0, bitmap.Width(), bitmap.Height() });
    CBlitter(bitmap.Buffer(), all)
        .Run(source,
            { 0, firstRow, source.width, source.height, 0, 0, source.width, source.height },
            SRCCOPY, nullptr);
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 32))
        return nullptr;
    // A monochrome bitmap is stored with one byte per pixel; its true depth of 1 goes in the last
    // argument, as the depth to report.
    auto bitmap = CBitmap::Create(
        width, height, bitsPerPixel == 32 ? 32 : 8, false, static_cast<int>(bitsPerPixel));
    if (!bitmap)
        return nullptr;
    // An 8-bit bitmap comes without colours of its own, so it gets a grey ramp in which index 100
    // is (100, 100, 100).
    if (bitsPerPixel == 8)
        for (int i = 0; i < 256; ++i)
            bitmap->Colours()[i] = RGBQUAD { BYTE(i), BYTE(i), BYTE(i), 0 };
    if (bits) {
        // Device-dependent rows are padded to 16 bits, not 32.
        const size_t rowBytes = static_cast<size_t>(((width * int(bitsPerPixel) + 15) & ~15) / 8);
        const PixelBuffer& b = bitmap->Buffer();
        for (int y = 0; y < height; ++y) {
            // A 20-pixel monochrome row takes (20 + 15) & ~15 = 32 bits, or 4 bytes, so row 3
            // starts at byte 12.
            const auto* in = static_cast<const uint8_t*>(bits) + rowBytes * static_cast<size_t>(y);
            // Each bit is widened to a byte of 0 or 1, the leftmost pixel being the highest bit: x
            // = 10 reads byte 1 shifted right by 5.
            if (bitsPerPixel == 1)
                for (int x = 0; x < width; ++x)
                    b.Row(y)[x] = (in[x >> 3] >> (7 - (x & 7))) & 1;
            else
                std::memcpy(b.Row(y), in, static_cast<size_t>(width) * (bitsPerPixel / 8));
        }
    }
    return Add(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC h, int width, int height)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return nullptr;
    // An empty size is not an error here: it yields a 1 by 1 monochrome bitmap, so the caller
    // still gets a handle it can select and delete.
    if (width == 0 || height == 0)
        return Add(CBitmap::Create(1, 1, 8, false, 1));
    // A memory context's bitmap sets the format: monochrome stays monochrome, an 8-bit DIB
    // gives an 8-bit bitmap with the same colours; everything else is the 32-bit screen format.
    if (CBitmap* current = dc->SelectedBitmap(); current && current->BitCount() == 8) {
        // The reported depth is carried over because monochrome and 8-bit bitmaps share the same
        // 8-bit storage and could not be told apart by that alone.
        auto bitmap = CBitmap::Create(width, height, 8, false, current->ReportedBits());
        if (bitmap)
            std::copy_n(current->Colours(), 256, bitmap->Colours());
        return Add(std::move(bitmap));
    }
    return Add(CBitmap::Create(width, height, 32, false, 32));
}

HBITMAP CreateDIBSection(HDC h, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD)
{
    // Cleared before any check, so every failure below leaves the caller with a null pointer.
    if (bits)
        *bits = nullptr;
    if (!info)
        return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // Validate through the same checks as any DIB; a dummy pointer stands for the pixels.
    static const uint8_t dummy = 0;
    CDeviceContext* dc = FindDc(h);
    // FromDib computes row addresses from the pointer but does not read pixels. Only the size and
    // colours of the result are used here.
    const auto source
        = ImageSource::FromDib(info, &dummy, usage, dc ? dc->SelectedPalette() : nullptr);
    // FromDib accepts more formats than a section may have, so depth and compression are narrowed
    // here.
    if (!source || (header.biBitCount != 8 && header.biBitCount != 32)
        || header.biCompression != BI_RGB)
        return nullptr;
    // The source's height is already absolute; the sign of biHeight survives as the flag for
    // bottom-up storage.
    auto bitmap = CBitmap::Create(
        source->width, source->height, header.biBitCount, header.biHeight > 0, header.biBitCount);
    if (!bitmap)
        return nullptr;
    bitmap->MarkDibSection();
    if (header.biBitCount == 8)
        SetTable(*bitmap, *source);
    // The pixels belong to the bitmap, so this pointer is good only while the bitmap exists. It is
    // fetched before the move below empties the local pointer.
    if (bits)
        *bits = bitmap->Bits();
    return Add(std::move(bitmap));
}

HBITMAP CreateDIBitmap(HDC h, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
    const BITMAPINFO* info, UINT usage)
{
    if (!header)
        return nullptr;
    CDeviceContext* dc = FindDc(h);
    // Eight bits are used only if both the header and the context's target are that shallow; a
    // 4-bit header on a 32-bit target gives 32 bits.
    const int depth = header->biBitCount <= 8 && dc && dc->Target().bitCount == 8 ? 8 : 32;
    auto bitmap = CBitmap::Create(header->biWidth, std::abs(header->biHeight), depth, false, depth);
    if (!bitmap)
        return nullptr;
    // The colours are those of the context's selected bitmap, not those in `info`, which describe
    // only the incoming pixels.
    if (depth == 8 && dc && dc->SelectedBitmap())
        std::copy_n(dc->SelectedBitmap()->Colours(), 256, bitmap->Colours());
    if ((init & CBM_INIT) && bits && info) {
        const auto source
            = ImageSource::FromDib(info, bits, usage, dc ? dc->SelectedPalette() : nullptr);
        // No handle has been issued yet, so returning here simply frees the bitmap.
        if (!source)
            return nullptr;
        Store(*bitmap, *source, 0);
    }
    return Add(std::move(bitmap));
}

int SetDIBits(HDC h, HBITMAP handle, UINT start, UINT lines, const void* bits,
    const BITMAPINFO* info, UINT usage)
{
    CBitmap* bitmap = FindBitmap(handle);
    CDeviceContext* dc = FindDc(h);
    if (!bitmap || !info || !bits || lines == 0)
        return 0;
    // Only the header is certain to be there: a deep DIB has no colour table after it.
    BITMAPINFOHEADER band = info->bmiHeader;
    const bool bottomUp = info->bmiHeader.biHeight > 0;
    const int total = std::abs(info->bmiHeader.biHeight);
    if (start >= static_cast<UINT>(total))
        return 0;
    // Lines past the end of the DIB are dropped: a height of 100 with start 90 and 20 lines gives
    // 10. The check on `start` above keeps the difference positive.
    const int count = std::min<int>(static_cast<int>(lines), total - static_cast<int>(start));
    // `bits` holds only the band, so the header must state the band's height. With the full
    // height, FromDib would place the top row of a bottom-up DIB far beyond the caller's data.
    band.biHeight = bottomUp ? count : -count;
    // The band's colour table is the caller's, which follows the header in memory.
    const size_t headerBytes = DibHeaderBytes(info->bmiHeader, usage);
    if (headerBytes == 0)
        return 0;
    // FromDib expects masks or colours directly behind the header, and `info` is const, so both
    // are copied and the patched basic header is laid over the copy.
    std::vector<uint8_t> header(reinterpret_cast<const uint8_t*>(info),
        reinterpret_cast<const uint8_t*>(info) + headerBytes);
    std::memcpy(header.data(), &band, sizeof(BITMAPINFOHEADER));
    auto source = ImageSource::FromDib(reinterpret_cast<const BITMAPINFO*>(header.data()), bits,
        usage, dc ? dc->SelectedPalette() : nullptr);
    if (!source)
        return 0;
    // Scan line `start` counts from the bottom of a bottom-up DIB.
    const int firstRow
        = bottomUp ? bitmap->Height() - static_cast<int>(start) - count : static_cast<int>(start);
    // For a bitmap 100 rows high, a bottom-up band with start 0 and 10 lines lands at row 90; a
    // top-down one lands at row 0.
    Store(*bitmap, *source, firstRow);
    return count;
}

int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    CBitmap* bitmap = FindBitmap(handle);
    if (!bitmap || !info || usage != DIB_RGB_COLORS)
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    if (!bits) {
        // Describe the bitmap: its own header and, for 8 bits, its colours.
        if (h.biBitCount == 0) {
            h = bitmap->InfoHeader();
            return bitmap->Height();
        }
    }
    // The output depth is the caller's choice, whether or not `bits` is given; only a query with
    // depth 0 has been answered above.
    const int depth = h.biBitCount;
    if (depth != 8 && depth != 24 && depth != 32)
        return 0;
    if (depth == 8 && bitmap->BitCount() != 8)
        return 0; // reducing colours is not something the program asks for
    h.biWidth = bitmap->Width();
    // Zero becomes positive, which means bottom-up. The next statement keeps the sign the caller
    // chose but replaces the size with the bitmap's.
    if (h.biHeight == 0)
        h.biHeight = bitmap->Height();
    h.biHeight = h.biHeight < 0 ? -bitmap->Height() : bitmap->Height();
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    // Rows are padded to 32 bits: 5 pixels at 24 bits are 120 bits, rounded up to 128, so 16 bytes
    // a row and 160 for 10 rows.
    h.biSizeImage = static_cast<DWORD>(DibRowBytes(h.biWidth, depth) * bitmap->Height());
    if (depth == 8) {
        h.biClrUsed = 256;
        // All 256 entries are written, so the caller's BITMAPINFO needs 1024 bytes of room for
        // colours, even when `bits` is null.
        std::copy_n(bitmap->Colours(), 256, info->bmiColors);
    }
    if (!bits)
        return bitmap->Height();
    const bool bottomUp = h.biHeight > 0;
    const int total = bitmap->Height();
    if (start >= static_cast<UINT>(total))
        return 0;
    const int count = std::min<int>(static_cast<int>(lines), total - static_cast<int>(start));
    const size_t rowBytes = static_cast<size_t>(DibRowBytes(h.biWidth, depth));
    const ImageSource source = ImageSource::FromBuffer(bitmap->Buffer());
    for (int i = 0; i < count; ++i) {
        // Output row i is scan line start + i of the DIB order asked for.
        const int line = static_cast<int>(start) + i;
        const int y = bottomUp ? total - 1 - line : line;
        auto* out = static_cast<uint8_t*>(bits) + rowBytes * static_cast<size_t>(i);
        for (int x = 0; x < h.biWidth; ++x) {
            if (depth == 8) {
                // Indices are copied unchanged, since the matching colour table has already gone
                // into the header.
                out[x] = bitmap->Buffer().Row(y)[x];
                continue;
            }
            const COLORREF c = source.RgbAt(x, y);
            // DIB pixels are stored blue first. Padding bytes at the end of a row are not written.
            uint8_t* p = out + x * (depth / 8);
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            if (depth == 32)
                p[3] = 0;
        }
    }
    return count;
}

namespace {

// The colour table of the bitmap selected into a memory context.
CBitmap* SelectedDib(HDC h)
{
    CDeviceContext* dc = FindDc(h);
    CBitmap* bitmap = dc ? dc->SelectedBitmap() : nullptr;
    // Monochrome bitmaps qualify too, being stored with 8 bits. Stock bitmaps are excluded, so
    // their colours cannot be changed through a context.
    return bitmap && bitmap->BitCount() == 8 && !bitmap->IsStock() ? bitmap : nullptr;
}

} // namespace

UINT SetDIBColorTable(HDC h, UINT start, UINT count, const RGBQUAD* colours)
{
    CBitmap* bitmap = SelectedDib(h);
    if (!bitmap || !colours || start >= 256)
        return 0;
    // `start` is known to be below 256, so the unsigned subtraction cannot wrap. Start 250 with
    // count 20 copies 6 entries.
    const UINT n = std::min(count, 256 - start);
    std::copy_n(colours, n, bitmap->Colours() + start);
    return n;
}

UINT GetDIBColorTable(HDC h, UINT start, UINT count, RGBQUAD* colours)
{
    CBitmap* bitmap = SelectedDib(h);
    if (!bitmap || !colours || start >= 256)
        return 0;
    // Entries of the caller's array beyond the returned count are left untouched.
    const UINT n = std::min(count, 256 - start);
    std::copy_n(bitmap->Colours() + start, n, colours);
    return n;
}
