#pragma once

// A bitmap the GDI can draw into: 8-bit indexed with a 256-entry colour table, or 32-bit
// 0x00RRGGBB. Rows are addressed from the top with a signed pitch, so bottom-up DIB sections
// (positive height, as files and WinG buffers have them) and top-down ones share one code path
// while their memory keeps the layout the caller asked for.

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gdi {

// A view of pixel rows in either depth; the rasteriser and the blitters work on this.
struct PixelBuffer {
    uint8_t* top = nullptr; // first byte of the top row
    ptrdiff_t pitch = 0; // bytes from one row to the next one down
    int width = 0;
    int height = 0;
    int bitCount = 32; // 8 or 32
    // The bits a pixel value has: raster operations on a monochrome bitmap (kept as 8-bit
    // indices 0 and 1) must give 0 or 1, never 255.
    uint32_t valueMask = 0xFFFFFF;
    const RGBQUAD* colours = nullptr; // 256 entries for 8-bit buffers

    uint8_t* Row(int y) const { return top + pitch * y; }
    uint32_t* Row32(int y) const { return reinterpret_cast<uint32_t*>(Row(y)); }
};

class CBitmap : public CGdiObject {
public:
    // A zero-filled bitmap; `bottomUp` chooses the memory row order. `reportedBits` is the
    // depth GetObject reports (a monochrome bitmap is kept as 8-bit indices 0 and 1).
    [[nodiscard]] static std::unique_ptr<CBitmap> Create(
        int width, int height, int bitCount, bool bottomUp, int reportedBits);

    int Width() const { return m_buffer.width; }
    int Height() const { return m_buffer.height; }
    int BitCount() const { return m_buffer.bitCount; }
    int ReportedBits() const { return m_reportedBits; }
    bool BottomUp() const { return m_bottomUp; }
    bool IsDibSection() const { return m_dibSection; }
    void MarkDibSection() { m_dibSection = true; }
    int RowBytes() const { return m_rowBytes; }
    // Start of the pixel memory in the order a DIB of this bitmap lays it out.
    uint8_t* Bits() { return m_pixels.data(); }
    const PixelBuffer& Buffer() const { return m_buffer; }
    RGBQUAD* Colours() { return m_colours.data(); }
    const RGBQUAD* Colours() const { return m_colours.data(); }
    // The DIB header describing this bitmap's memory.
    BITMAPINFOHEADER InfoHeader() const;

private:
    CBitmap()
        : CGdiObject(ObjectKind::Bitmap)
    {
    }

    std::vector<uint8_t> m_pixels;
    std::vector<RGBQUAD> m_colours;
    PixelBuffer m_buffer;
    int m_rowBytes = 0;
    int m_reportedBits = 0;
    bool m_bottomUp = false;
    bool m_dibSection = false;
};

} // namespace platform::gdi
