/*
 * Checks bitmap, icon and cursor files and brings bitmaps into the form a resource holds.
 * PackBitmap has ReadShape validate the header and work out the colour table size, then copies
 * header, table and pixels without the file header. CheckIconFile only verifies the directory and
 * copies nothing. Both return false with a reason in why, and offsets are computed in 64 bits so
 * that sums of 32-bit fields from the file cannot wrap.
 */
#include "Compilers.h"

#include <cstring>

namespace rc {

namespace {

// Size of the BITMAPFILEHEADER in front of the bitmap header; resources leave it out.
constexpr uint64_t kFileHeader = 14;
constexpr int64_t kMaxSide = 65535;

// Little-endian, with no range check: the caller must know that at + 1 is inside the file. The
// casts stop a signed char from spreading its sign bit.
uint32_t Read16(const std::string& f, uint64_t at)
{
    return static_cast<uint8_t>(f[at]) | (static_cast<uint8_t>(f[at + 1]) << 8);
}

uint32_t Read32(const std::string& f, uint64_t at)
{
    return Read16(f, at) | (Read16(f, at + 2) << 16);
}

struct DibShape {
    uint32_t headerSize = 0;
    int64_t width = 0;
    int64_t height = 0;
    uint32_t bits = 0;
    uint32_t compression = 0;
    uint64_t colourBytes = 0;
};

// Needs at least 18 bytes, which PackBitmap ensures. The size field is checked against the file
// before other fields are read, since they lie further in.
bool ReadShape(const std::string& f, DibShape& s, std::string& why)
{
    s.headerSize = Read32(f, kFileHeader);
    const bool core = s.headerSize == 12;
    if (!core && s.headerSize != 40 && s.headerSize != 52 && s.headerSize != 56
        && s.headerSize != 108 && s.headerSize != 124) {
        why = "unknown bitmap header size " + std::to_string(s.headerSize);
        return false;
    }
    if (f.size() < kFileHeader + s.headerSize) {
        why = "bitmap header is cut short";
        return false;
    }
    const uint64_t h = kFileHeader;
    // The 12-byte core header has unsigned 16-bit sides; the others have signed 32-bit ones, where
    // a negative height means rows stored from the top down.
    s.width = core ? Read16(f, h + 4) : static_cast<int32_t>(Read32(f, h + 4));
    s.height = core ? Read16(f, h + 6) : static_cast<int32_t>(Read32(f, h + 8));
    const uint32_t planes = Read16(f, h + (core ? 8 : 12));
    s.bits = Read16(f, h + (core ? 10 : 14));
    s.compression = core ? 0 : Read32(f, h + 16);
    const uint32_t used = core ? 0 : Read32(f, h + 32);
    if (planes != 1 || s.width <= 0 || s.width > kMaxSide || s.height == 0 || s.height > kMaxSide
        || s.height < -kMaxSide) {
        why = "bitmap size or planes are invalid";
        return false;
    }
    const bool paletted = s.bits == 1 || s.bits == 4 || s.bits == 8;
    if (!paletted && s.bits != 16 && s.bits != 24 && s.bits != 32) {
        why = "unsupported bit count " + std::to_string(s.bits);
        return false;
    }
    const bool rle = (s.compression == 1 && s.bits == 8) || (s.compression == 2 && s.bits == 4);
    const bool fields = s.compression == 3 && (s.bits == 16 || s.bits == 32);
    // Run-length and bit-field bitmaps are taken only with a positive height.
    if ((s.compression != 0 && !rle && !fields) || ((rle || fields) && s.height < 0)) {
        why = "unsupported bitmap compression " + std::to_string(s.compression);
        return false;
    }
    const uint64_t maxColours = paletted ? (1u << s.bits) : 256;
    if (used > maxColours) {
        why = "colour table is larger than the bit count allows";
        return false;
    }
    // A count of 0 means a full table for paletted bitmaps and none for the rest.
    const uint64_t colours = used ? used : (paletted ? maxColours : 0);
    // Core tables use 3 bytes per colour, others 4, so a 4-bit bitmap with a 40-byte header and
    // count 0 has 16 * 4 = 64. Bit fields after a 40-byte header add three 4-byte masks; longer
    // headers contain them.
    s.colourBytes = colours * (core ? 3 : 4) + (fields && s.headerSize == 40 ? 12 : 0);
    return true;
}

} // namespace

bool PackBitmap(const std::string& f, std::vector<uint8_t>& packed, std::string& why)
{
    if (f.size() < kFileHeader + 4 || f[0] != 'B' || f[1] != 'M') {
        why = "not a bitmap file";
        return false;
    }
    DibShape s;
    if (!ReadShape(f, s, why))
        return false;
    const uint64_t tableEnd = kFileHeader + s.headerSize + s.colourBytes;
    const uint64_t offBits = Read32(f, 10);
    if (tableEnd > f.size() || offBits < tableEnd || offBits > f.size()) {
        why = "colour table or pixel offset lies outside the file";
        return false;
    }
    uint64_t bitsSize = f.size() - offBits;
    // Only these forms have a size that follows from the shape. Run-length data is kept up to the
    // end of the file.
    if (s.compression == 0 || s.compression == 3) {
        const uint64_t rows = static_cast<uint64_t>(s.height < 0 ? -s.height : s.height);
        // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and 151 / 32 * 4 gives
        // 16 bytes.
        const uint64_t stride = (static_cast<uint64_t>(s.width) * s.bits + 31) / 32 * 4;
        if (stride * rows > bitsSize) {
            why = "pixel data is cut short";
            return false;
        }
        // Drops bytes that follow the last row.
        bitsSize = stride * rows;
    }
    // Packed bitmaps have their pixels right after the colour table, whatever gap the file had.
    packed.assign(f.begin() + kFileHeader, f.begin() + static_cast<std::ptrdiff_t>(tableEnd));
    packed.insert(packed.end(), f.begin() + static_cast<std::ptrdiff_t>(offBits),
        f.begin() + static_cast<std::ptrdiff_t>(offBits + bitsSize));
    return true;
}

// The type field is 1 for icons and 2 for cursors. Image contents are not examined.
bool CheckIconFile(const std::string& f, uint16_t type, std::string& why)
{
    const char* kind = type == 2 ? "cursor" : "icon";
    if (f.size() < 6 || Read16(f, 0) != 0 || Read16(f, 2) != type || Read16(f, 4) == 0) {
        why = std::string("not a ") + kind + " file";
        return false;
    }
    const uint64_t count = Read16(f, 4);
    if (6 + 16 * count > f.size()) {
        why = std::string(kind) + " directory is cut short";
        return false;
    }
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t e = 6 + 16 * i;
        const uint64_t bytes = Read32(f, e + 8);
        const uint64_t offset = Read32(f, e + 12);
        // Images must start behind the directory, which for 3 images ends at 6 + 48 = 54.
        if (bytes == 0 || offset < 6 + 16 * count || offset + bytes > f.size()) {
            why = std::string(kind) + " image " + std::to_string(i) + " lies outside the file";
            return false;
        }
    }
    return true;
}

} // namespace rc
