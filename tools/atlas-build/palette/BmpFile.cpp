/*
 * Builds and parses 8-bit BMP files in memory and moves whole files to and from disk. Writing
 * encodes first and hands the bytes to the atomic writer; reading loads the whole file and then
 * decodes it, so the codec itself never touches a stream. Numbers are assembled byte by byte, low
 * byte first, which keeps the result independent of the host's byte order.
 */
#include "palette/BmpFile.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace atlasbuild::palette {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr int32_t kMaxSide = 1 << 15; // larger than any picture of the data set by far

// Rounds a row up to whole 32-bit words: 5 pixels are 40 bits, (40 + 31) / 32 gives 2 words, so 8
// bytes.
size_t RowBytes(int width)
{
    return (static_cast<size_t>(width) * 8 + 31) / 32 * 4;
}

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

uint32_t Get16(std::span<const uint8_t> b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

uint32_t Get32(std::span<const uint8_t> b, size_t at)
{
    return Get16(b, at) | (Get16(b, at + 2) << 16);
}

} // namespace

std::vector<uint8_t> EncodeBmp(const IndexedImage& image, const ColourTable& colours)
{
    const size_t rowBytes = RowBytes(image.width);
    const size_t imageBytes = rowBytes * static_cast<size_t>(image.height);
    const size_t offset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize * 4;
    std::vector<uint8_t> out;
    out.reserve(offset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<uint32_t>(offset + imageBytes));
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(offset));
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<uint32_t>(image.width));
    Put32(out, static_cast<uint32_t>(image.height));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0); // uncompressed
    Put32(out, static_cast<uint32_t>(imageBytes));
    Put32(out, 2835); // 72 dpi, as paint programs expect
    Put32(out, 2835);
    Put32(out, kPaletteSize);
    Put32(out, 0);
    for (const Rgb& c : colours) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // The height was written as a positive number, which in a BMP means the bottom row comes
    // first.
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
        out.insert(out.end(), row, row + image.width);
        out.resize(out.size() + rowBytes - static_cast<size_t>(image.width), 0);
    }
    return out;
}

bool DecodeBmp(std::span<const uint8_t> bytes, IndexedImage& image, ColourTable* colours)
{
    image = IndexedImage();
    // The fixed fields read below end before byte 50, so this one size check covers them all; it
    // also keeps the subtraction in the header size check from wrapping.
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const uint32_t offset = Get32(bytes, 10);
    const uint32_t headerSize = Get32(bytes, 14);
    const auto width = static_cast<int32_t>(Get32(bytes, 18));
    const auto rawHeight = static_cast<int32_t>(Get32(bytes, 22));
    if (headerSize < kInfoHeaderSize || headerSize > bytes.size() - kFileHeaderSize)
        return false;
    if (Get16(bytes, 26) != 1 || Get16(bytes, 28) != 8 || Get32(bytes, 30) != 0)
        return false;
    // These limits come before the height is negated and the row size computed, so neither can
    // overflow.
    if (width <= 0 || width > kMaxSide || rawHeight == 0 || rawHeight < -kMaxSide
        || rawHeight > kMaxSide)
        return false;
    uint32_t used = Get32(bytes, 46);
    if (used == 0)
        used = kPaletteSize;
    const size_t tableAt = kFileHeaderSize + headerSize;
    if (used > kPaletteSize || tableAt + used * 4 > bytes.size())
        return false;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const size_t rowBytes = RowBytes(width);
    // Comparing offset with the size first keeps the subtraction from wrapping, and dividing by
    // the row size avoids a large product. Every row, the last included, must be present with its
    // padding.
    if (offset < tableAt + used * 4 || offset > bytes.size()
        || (bytes.size() - offset) / rowBytes < static_cast<size_t>(height))
        return false;
    // Reached only after every check, so a refused file leaves the caller's table alone. Entries
    // beyond the used count become black.
    if (colours) {
        colours->fill(Rgb {});
        for (uint32_t i = 0; i < used; ++i)
            (*colours)[i] = { bytes[tableAt + i * 4 + 2], bytes[tableAt + i * 4 + 1],
                bytes[tableAt + i * 4] };
    }
    image = IndexedImage(width, height);
    for (int y = 0; y < height; ++y) {
        // A negative height marks top-down rows. Otherwise, with height 3, picture row 0 is file
        // row 2.
        const int fileRow = rawHeight < 0 ? y : height - 1 - y;
        const uint8_t* src = bytes.data() + offset + static_cast<size_t>(fileRow) * rowBytes;
        std::copy(src, src + width, image.pixels.begin() + static_cast<ptrdiff_t>(y) * width);
    }
    return true;
}

bool WriteBmp(const std::filesystem::path& path, const IndexedImage& image)
{
    return !image.Empty() && WriteFileAtomically(path, EncodeBmp(image));
}

bool ReadBmp(const std::filesystem::path& path, IndexedImage& image, ColourTable* colours)
{
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, bytes) && DecodeBmp(bytes, image, colours);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    // A folder that cannot be created shows up when the temporary file fails to open; rename sets
    // ec afresh.
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".part";
    {
        // The inner block closes the stream before the rename, and flush brings out write errors
        // while the old target is still untouched.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return false;
    }
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace atlasbuild::palette
