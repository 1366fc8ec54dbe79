/*
 * Decodes cursor and icon files into 32-bit pixels with a hot spot. The directory is searched for
 * the best image, its header is checked and measured, and only then are pixels read, so the
 * decoding loops rely on the bounds proved earlier. Cursors and icons take the same path and
 * differ in the directory's type number and in where the hot spot comes from.
 */
#include "platform/window/CursorFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::window {

namespace {

constexpr size_t kDirHeader = 6;
constexpr size_t kDirEntry = 16;
constexpr size_t kInfoHeader = 40;
constexpr int kMaxSide = 256;

uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16))
        | (static_cast<uint32_t>(p[3]) << 24);
}

struct Entry {
    int hotX;
    int hotY;
    uint32_t size;
    uint32_t offset;
    int side;
};

// The entry whose size is nearest to 32 pixels.
bool ChooseEntry(const uint8_t* data, size_t size, uint16_t type, Entry& best)
{
    if (size < kDirHeader || U16(data) != 0 || U16(data + 2) != type)
        return false;
    size_t count = U16(data + 4);
    // Proves that the whole directory lies in the data before the loop reads any entry.
    if (count == 0 || kDirHeader + count * kDirEntry > size)
        return false;
    bool found = false;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + kDirHeader + i * kDirEntry;
        // A side byte of 0 means 256, which does not fit in a byte. The two hot spot fields hold
        // other values in icon files, so ParseDirectory replaces them for icons.
        Entry c { U16(e + 4), U16(e + 6), U32(e + 8), U32(e + 12), e[0] ? e[0] : 256 };
        // The comparison is strict, so the earlier entry wins a tie: of sides 16 and 48, both 16
        // away from 32, the first listed is taken.
        if (!found || std::abs(c.side - 32) < std::abs(best.side - 32))
            best = c, found = true;
    }
    // Written as a subtraction because offset + size could overflow 32 bits. Only the chosen entry
    // is checked.
    return best.offset <= size && best.size <= size - best.offset;
}

struct Dib {
    int width;
    int height;
    int bpp;
    const uint8_t* palette;
    size_t colours;
    const uint8_t* bits;
    const uint8_t* mask;
};

// Fills `d` with pointers into `p`, so the data must outlive it. Accepts only uncompressed
// bottom-up images with one plane.
bool ReadDib(const uint8_t* p, size_t size, Dib& d)
{
    if (size < kInfoHeader || U32(p) < kInfoHeader || U32(p) > size)
        return false;
    auto w = static_cast<int32_t>(U32(p + 4));
    auto h2 = static_cast<int32_t>(U32(p + 8));
    d.bpp = U16(p + 14);
    // The stored height counts the colour rows and the mask rows together, so it must be even: 64
    // stands for a 32-pixel image.
    if (U16(p + 12) != 1 || U32(p + 16) != 0 || w <= 0 || w > kMaxSide || h2 <= 0 || h2 % 2
        || h2 / 2 > kMaxSide)
        return false;
    if (d.bpp != 1 && d.bpp != 4 && d.bpp != 8 && d.bpp != 24 && d.bpp != 32)
        return false;
    d.width = w;
    d.height = h2 / 2;
    uint32_t used = U32(p + 32);
    // A palette count of 0 means the full palette for the depth, such as 16 colours at 4 bits.
    d.colours = d.bpp <= 8 ? (used ? used : (1u << d.bpp)) : 0;
    if (d.colours > 256)
        return false;
    size_t at = U32(p);
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits and take 16 bytes.
    size_t xorStride = ((static_cast<size_t>(d.width) * d.bpp + 31) / 32) * 4;
    size_t andStride = ((static_cast<size_t>(d.width) + 31) / 32) * 4;
    size_t need = at + d.colours * 4 + (xorStride + andStride) * static_cast<size_t>(d.height);
    if (need > size)
        return false;
    d.palette = p + at;
    d.bits = d.palette + d.colours * 4;
    d.mask = d.bits + xorStride * static_cast<size_t>(d.height);
    return true;
}

uint32_t Colour(const Dib& d, int x, const uint8_t* row)
{
    if (d.bpp == 32)
        return U32(row + x * 4);
    if (d.bpp == 24)
        return row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
    int bit = x * d.bpp;
    // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 3 gives bit 12: byte
    // 1, shift 0, the low half.
    int index = (row[bit / 8] >> (8 - d.bpp - bit % 8)) & ((1 << d.bpp) - 1);
    if (static_cast<size_t>(index) >= d.colours)
        return 0;
    const uint8_t* q = d.palette + index * 4;
    return q[0] | (q[1] << 8) | (q[2] << 16);
}

bool ParseDirectory(const uint8_t* data, size_t size, uint16_t type, CursorPicture& out)
{
    Entry e {};
    Dib d {};
    if (!data || !ChooseEntry(data, size, type, e) || !ReadDib(data + e.offset, e.size, d))
        return false;
    if (type == 1)
        e.hotX = d.width / 2, e.hotY = d.height / 2;
    size_t xorStride = ((static_cast<size_t>(d.width) * d.bpp + 31) / 32) * 4;
    size_t andStride = ((static_cast<size_t>(d.width) + 31) / 32) * 4;
    bool hasAlpha = false;
    out = { d.width, d.height, std::min(e.hotX, d.width - 1), std::min(e.hotY, d.height - 1), {} };
    out.argb.resize(static_cast<size_t>(d.width) * d.height);
    for (int y = 0; y < d.height; ++y) {
        // Rows are stored bottom up, so the output's first row comes from the last stored one. The
        // mask rows run the same way.
        const uint8_t* row = d.bits + xorStride * static_cast<size_t>(d.height - 1 - y);
        const uint8_t* mask = d.mask + andStride * static_cast<size_t>(d.height - 1 - y);
        for (int x = 0; x < d.width; ++x) {
            uint32_t c = Colour(d, x, row);
            bool clear = (mask[x / 8] >> (7 - x % 8)) & 1;
            hasAlpha = hasAlpha || (d.bpp == 32 && (c >> 24));
            // A masked pixel with colour inverts the screen under it; a picture cursor cannot,
            // and black is what inversion shows on the light faces the cursors are used over.
            uint32_t shown
                = clear ? ((c & 0xFFFFFF) ? 0xFF000000u : 0u) : (0xFF000000u | (c & 0xFFFFFF));
            out.argb[static_cast<size_t>(y) * d.width + x] = d.bpp == 32 ? c : shown;
        }
    }
    // 32-bit images without any alpha use their mask like the others.
    if (d.bpp == 32 && !hasAlpha)
        for (int y = 0; y < d.height; ++y) {
            const uint8_t* mask = d.mask + andStride * static_cast<size_t>(d.height - 1 - y);
            for (int x = 0; x < d.width; ++x)
                if (!((mask[x / 8] >> (7 - x % 8)) & 1))
                    out.argb[static_cast<size_t>(y) * d.width + x] |= 0xFF000000u;
        }
    return true;
}

} // namespace

bool ParseCursorFile(const uint8_t* data, size_t size, CursorPicture& out)
{
    return ParseDirectory(data, size, 2, out);
}

bool ParseIconFile(const uint8_t* data, size_t size, CursorPicture& out)
{
    return ParseDirectory(data, size, 1, out);
}

} // namespace platform::window
