// Drawing an icon: its mask cuts the shape out of what is there, then its colours fill it.

#include "platform/gdi/WinGdi.h"
#include "platform/window/PictureHandles.h"

#include <vector>

namespace {

// A top-down 32-bit DIB header for `w` x `h` pixels.
BITMAPINFO Header(int w, int h)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

} // namespace

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    const platform::backend::CursorImage* pic = platform::window::PictureOf(icon);
    if (!dc || !pic)
        return FALSE;
    size_t n = static_cast<size_t>(pic->width) * pic->height;
    std::vector<uint32_t> mask(n);
    std::vector<uint32_t> colour(n);
    for (size_t i = 0; i < n; ++i) {
        bool opaque = (pic->pixels[i] >> 24) >= 0x80;
        mask[i] = opaque ? 0 : 0xFFFFFF;
        colour[i] = opaque ? (pic->pixels[i] & 0xFFFFFF) : 0;
    }
    BITMAPINFO info = Header(pic->width, pic->height);
    StretchDIBits(dc, x, y, pic->width, pic->height, 0, 0, pic->width, pic->height, mask.data(),
        &info, DIB_RGB_COLORS, SRCAND);
    StretchDIBits(dc, x, y, pic->width, pic->height, 0, 0, pic->width, pic->height, colour.data(),
        &info, DIB_RGB_COLORS, SRCPAINT);
    return TRUE;
}
