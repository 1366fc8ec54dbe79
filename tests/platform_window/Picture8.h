#pragma once

// An 8-bit DIB with a 256-entry palette and a window class that shows one, for the painting
// tests and the repaint benchmark. The pattern is diagonal bands, so a picture drawn a pixel off
// or cut at the wrong place shows.

#include "platform/Windows.h"

#include <vector>

namespace picture8 {

struct Picture8 {
    std::vector<BYTE> header;
    std::vector<BYTE> bits;
    int width = 0;
    int height = 0;

    Picture8(int w, int h, int seed)
        : header(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD))
        , width(w)
        , height(h)
    {
        auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biWidth = w;
        info->bmiHeader.biHeight = h;
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = 8;
        info->bmiHeader.biClrUsed = 256;
        for (int i = 0; i < 256; ++i)
            info->bmiColors[i] = { static_cast<BYTE>(i * 3 + seed * 40), static_cast<BYTE>(255 - i),
                static_cast<BYTE>(i * 7 + seed * 90), 0 };
        int stride = (w + 3) & ~3;
        bits.resize(static_cast<size_t>(stride) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bits[static_cast<size_t>(y) * stride + x]
                    = static_cast<BYTE>(((x + y) / 4 + seed * 16) & 0xFF);
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(header.data()); }
};

// "Picture8": a window whose GWLP_USERDATA points at the Picture8 it shows at its client origin.
inline const char* PictureClass()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc {};
        wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (msg == WM_ERASEBKGND)
                return 1; // the picture covers the client area
            if (msg != WM_PAINT)
                return DefWindowProc(hwnd, msg, wParam, lParam);
            auto* pic = reinterpret_cast<const Picture8*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
            PAINTSTRUCT ps {};
            HDC dc = BeginPaint(hwnd, &ps);
            if (pic)
                StretchDIBits(dc, 0, 0, pic->width, pic->height, 0, 0, pic->width, pic->height,
                    pic->bits.data(), pic->Info(), DIB_RGB_COLORS, SRCCOPY);
            EndPaint(hwnd, &ps);
            return 0;
        };
        wc.lpszClassName = "Picture8";
        RegisterClass(&wc);
        registered = true;
    }
    return "Picture8";
}

inline HWND MakePicture(HWND parent, int x, int y, const Picture8& pic, DWORD style, DWORD ex = 0)
{
    HWND w = CreateWindowEx(ex, PictureClass(), "", style, x, y, pic.width, pic.height, parent,
        nullptr, nullptr, nullptr);
    SetWindowLongPtr(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&pic));
    InvalidateRect(w, nullptr, TRUE);
    return w;
}

} // namespace picture8
