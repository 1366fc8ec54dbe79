#pragma once

// The basic types, handles and macros of the Win32-like API. Integer widths follow the
// Windows ABI the system was designed on (LONG and DWORD are 32 bits), while the message
// parameters are pointer-sized so that a pointer travels in an LPARAM as it did there.

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using BOOL = int;
using CHAR = char;
using UCHAR = unsigned char;
using FLOAT = float;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using INT_PTR = intptr_t;
using LONG_PTR = intptr_t;
using DWORD_PTR = uintptr_t;
using COLORREF = DWORD;
using ATOM = WORD;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPINT = int*;
using LPLONG = LONG*;
using LPCOLORREF = COLORREF*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define WINAPI
#define CALLBACK
#define APIENTRY

#define MAX_PATH 260

// Handles are opaque, distinct pointer types so that a window cannot be passed where a device
// context is expected; every GDI object also converts to HGDIOBJ, as SelectObject needs.
#define ATLAS_DECLARE_HANDLE(name)                                                                 \
    struct name##__;                                                                               \
    using name = name##__*
using HANDLE = void*;
using HGDIOBJ = void*;
ATLAS_DECLARE_HANDLE(HWND);
ATLAS_DECLARE_HANDLE(HDC);
ATLAS_DECLARE_HANDLE(HPEN);
ATLAS_DECLARE_HANDLE(HBRUSH);
ATLAS_DECLARE_HANDLE(HFONT);
ATLAS_DECLARE_HANDLE(HBITMAP);
ATLAS_DECLARE_HANDLE(HPALETTE);
ATLAS_DECLARE_HANDLE(HRGN);
ATLAS_DECLARE_HANDLE(HCURSOR);
ATLAS_DECLARE_HANDLE(HINSTANCE);
ATLAS_DECLARE_HANDLE(HMENU);
ATLAS_DECLARE_HANDLE(HACCEL);
ATLAS_DECLARE_HANDLE(HRSRC);
ATLAS_DECLARE_HANDLE(HGLOBAL);
using HICON = HCURSOR;
using HMODULE = HINSTANCE;
#undef ATLAS_DECLARE_HANDLE

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
// Right and bottom are exclusive everywhere.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct POINTS {
    SHORT x;
    SHORT y;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using FARPROC = intptr_t (*)();

constexpr WORD LOWORD(DWORD_PTR v)
{
    return static_cast<WORD>(v & 0xffff);
}
constexpr WORD HIWORD(DWORD_PTR v)
{
    return static_cast<WORD>((v >> 16) & 0xffff);
}
constexpr BYTE LOBYTE(DWORD_PTR v)
{
    return static_cast<BYTE>(v & 0xff);
}
constexpr BYTE HIBYTE(DWORD_PTR v)
{
    return static_cast<BYTE>((v >> 8) & 0xff);
}
constexpr LONG MAKELONG(WORD lo, WORD hi)
{
    return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr WORD MAKEWORD(BYTE lo, BYTE hi)
{
    return static_cast<WORD>(lo | (hi << 8));
}
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi)
{
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi)
{
    return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr LRESULT MAKELRESULT(WORD lo, WORD hi)
{
    return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
// Mouse coordinates are signed 16-bit halves of the LPARAM.
constexpr int GET_X_LPARAM(LPARAM lp)
{
    return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp)));
}
constexpr int GET_Y_LPARAM(LPARAM lp)
{
    return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp)));
}

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b)
{
    return 0x02000000u | RGB(r, g, b);
}
constexpr COLORREF PALETTEINDEX(WORD i)
{
    return 0x01000000u | i;
}
constexpr BYTE GetRValue(COLORREF c)
{
    return static_cast<BYTE>(c & 0xff);
}
constexpr BYTE GetGValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 8) & 0xff);
}
constexpr BYTE GetBValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 16) & 0xff);
}

// MulDiv rounds half away from zero and gives -1 on division by zero, as documented.
int MulDiv(int number, int numerator, int denominator);

// String resources and dialog templates name things either by number or by string; a number
// travels as a pointer value below 0x10000.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
inline bool IS_INTRESOURCE(LPCSTR p)
{
    return (reinterpret_cast<uintptr_t>(p) >> 16) == 0;
}
