// Bitmap bytes from files and resources: decode them and draw the result, as LoadBitmap and
// the picture loader's callers do.

#include "platform/gdi/GdiTarget.h"
#include "platform/gdi/WinGdi.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HBITMAP bitmap = platform::gdi::CreateBitmapFromPackedDib(data, size);
    if (!bitmap)
        return 0;
    std::vector<uint32_t> pixels(16 * 16);
    HDC screen = platform::gdi::CreateSurfaceDC({ pixels.data(), 16, 16, 16 }, { 0, 0 }, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BITMAP info {};
    GetObject(bitmap, sizeof info, &info);
    StretchBlt(screen, 0, 0, 16, 16, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteDC(screen);
    DeleteObject(bitmap);
    return 0;
}
