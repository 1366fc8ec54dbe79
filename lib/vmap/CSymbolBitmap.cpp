/*
 * Turns an uncompressed 8-bit BMP into a top-down pixel array without row padding and a table of
 * its colours. Load reads the whole file and leaves the checking to Parse. Both clear the old
 * strip before they can fail, so after a failure Raster gives an empty raster and Count gives 0.
 */
#include "vmap/CSymbolBitmap.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vmap {

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr int kMaxSide = 4096;

uint32_t U32(const uint8_t* p)
{
    // The top byte is widened first, because 0x80 or more shifted by 24 would not fit a signed
    // int.
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

} // namespace

void CSymbolBitmap::Clear()
{
    m_pixels.clear();
    m_width = m_height = m_count = 0;
    std::fill(std::begin(m_colours), std::end(m_colours), 0u);
}

bool CSymbolBitmap::Load(const std::string& path, int count)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Clear();
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return Parse(bytes, count);
}

bool CSymbolBitmap::Parse(std::span<const uint8_t> bytes, int count)
{
    Clear();
    if (bytes.size() < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const uint8_t* info = bytes.data() + kFileHeader;
    uint32_t bitsOffset = U32(bytes.data() + 10);
    uint32_t infoSize = U32(info);
    int32_t width = static_cast<int32_t>(U32(info + 4));
    int32_t height = static_cast<int32_t>(U32(info + 8));
    bool topDown = height < 0;
    // INT32_MIN has no positive counterpart; as 0 it fails the height check below.
    if (topDown)
        height = height == INT32_MIN ? 0 : -height;
    if (infoSize < kInfoHeader || U16(info + 12) != 1 || U16(info + 14) != 8 || U32(info + 16) != 0
        || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || count <= 0
        || count > width)
        return false;
    // BMP rows are padded to four bytes: a width of 13 gives a stride of 16.
    size_t stride = (static_cast<size_t>(width) + 3) & ~size_t(3);
    // The offset is tested first, so the subtraction cannot wrap.
    if (bitsOffset > bytes.size() || stride * height > bytes.size() - bitsOffset)
        return false;
    uint32_t used = U32(info + 32);
    // A count of 0 stands for the full table of 256 entries.
    size_t colours = used == 0 || used > 256 ? 256 : used;
    size_t table = kFileHeader + infoSize;
    if (infoSize > bytes.size() || table + colours * 4 > bytes.size())
        return false;
    for (size_t i = 0; i < colours; ++i) {
        const uint8_t* q = bytes.data() + table + i * 4; // blue, green, red, reserved
        // Red goes into the low byte: blue 0x10, green 0x20, red 0x30 become 0x102030.
        m_colours[i] = q[2] | q[1] << 8 | uint32_t(q[0]) << 16;
    }
    m_pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        int source = topDown ? y : height - 1 - y;
        std::memcpy(m_pixels.data() + static_cast<size_t>(y) * width,
            bytes.data() + bitsOffset + stride * source, static_cast<size_t>(width));
    }
    m_width = width;
    m_height = height;
    m_count = count;
    return true;
}

Raster8 CSymbolBitmap::Raster()
{
    if (m_pixels.empty())
        return {};
    return { m_pixels.data(), m_width, m_height, m_width };
}

} // namespace vmap
