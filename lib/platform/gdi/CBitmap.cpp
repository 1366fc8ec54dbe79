/*
 * Allocates a bitmap's zeroed pixels and describes them as a DIB. Create builds the PixelBuffer
 * view last, because its pointers lead into the object's own vectors, which must not be
 * reallocated afterwards. InfoHeader turns the row order back into the sign of the height.
 */
#include "platform/gdi/CBitmap.h"

#include <limits>
#include <new>

namespace platform::gdi {

namespace {
// Large enough for any picture the program shows or prints, small enough that a hostile size
// cannot ask for gigabytes.
constexpr int64_t kMaxPixels = 16LL * 1024 * 1024;
} // namespace

std::unique_ptr<CBitmap> CBitmap::Create(
    int width, int height, int bitCount, bool bottomUp, int reportedBits)
{
    // The product is formed in 64 bits, so huge sizes cannot wrap past the limit, which also keeps
    // the row size calculation within int.
    if (width <= 0 || height <= 0 || (bitCount != 8 && bitCount != 32)
        || static_cast<int64_t>(width) * height > kMaxPixels)
        return nullptr;
    std::unique_ptr<CBitmap> bitmap(new (std::nothrow) CBitmap());
    if (!bitmap)
        return nullptr;
    // Rows are padded to four bytes: 5 pixels of 8 bits take 8 bytes.
    bitmap->m_rowBytes = ((width * bitCount + 31) & ~31) / 8;
    // Out of memory is a failed creation, as the documented calls report it.
    try {
        bitmap->m_pixels.assign(static_cast<size_t>(bitmap->m_rowBytes) * height, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    bitmap->m_bottomUp = bottomUp;
    bitmap->m_reportedBits = reportedBits;
    if (bitCount == 8) {
        bitmap->m_colours.assign(256, RGBQUAD { 0, 0, 0, 0 });
        bitmap->m_colours[1] = RGBQUAD { 255, 255, 255, 0 };
    }
    PixelBuffer& b = bitmap->m_buffer;
    b.width = width;
    b.height = height;
    b.bitCount = bitCount;
    b.valueMask = reportedBits == 1 ? 1u : bitCount == 8 ? 0xFFu : 0xFFFFFFu;
    b.colours = bitmap->m_colours.empty() ? nullptr : bitmap->m_colours.data();
    // Bottom-up, 3 rows of 8 bytes put `top` at offset 16 with pitch -8.
    b.pitch = bottomUp ? -bitmap->m_rowBytes : bitmap->m_rowBytes;
    b.top = bitmap->m_pixels.data()
        + (bottomUp ? static_cast<size_t>(bitmap->m_rowBytes) * (height - 1) : 0);
    return bitmap;
}

BITMAPINFOHEADER CBitmap::InfoHeader() const
{
    BITMAPINFOHEADER h {};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = Width();
    h.biHeight = m_bottomUp ? Height() : -Height();
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(BitCount());
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(m_rowBytes * Height());
    h.biClrUsed = BitCount() == 8 ? 256 : 0;
    return h;
}

} // namespace platform::gdi
