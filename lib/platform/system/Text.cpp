// The string helpers of the API, over Windows-1252 text.

#include "platform/WinBase.h"
#include "platform/WinUser.h"
#include "platform/system/SystemText.h"

#include <cstdio>
#include <cstring>

int lstrlen(LPCSTR text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

int lstrcmp(LPCSTR a, LPCSTR b)
{
    int r = std::strcmp(a ? a : "", b ? b : "");
    // strcmp promises only a sign, so the result is narrowed to -1, 0 or 1, the same values
    // lstrcmpi gets from CompareNoCase.
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int lstrcmpi(LPCSTR a, LPCSTR b)
{
    return platform::system::CompareNoCase(a ? a : "", b ? b : "");
}

LPSTR lstrcpy(LPSTR dst, LPCSTR src)
{
    return dst ? std::strcpy(dst, src ? src : "") : nullptr;
}

LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size)
{
    // This test must come before the cast below, which would turn a negative size into a huge one.
    if (!dst || size <= 0)
        return dst;
    platform::system::CopyTruncated(src ? src : "", dst, static_cast<size_t>(size));
    return dst;
}

LPSTR lstrcat(LPSTR dst, LPCSTR src)
{
    return dst ? std::strcat(dst, src ? src : "") : nullptr;
}

LPSTR CharUpper(LPSTR text)
{
    // A value below 0x10000 is one character, as documented.
    if (IS_INTRESOURCE(text)) {
        auto c = static_cast<char>(reinterpret_cast<uintptr_t>(text));
        return reinterpret_cast<LPSTR>(
            static_cast<uintptr_t>(static_cast<unsigned char>(platform::system::ToUpper(c))));
    }
    for (char* p = text; *p; ++p)
        *p = platform::system::ToUpper(*p);
    return text;
}

LPSTR CharLower(LPSTR text)
{
    if (IS_INTRESOURCE(text)) {
        auto c = static_cast<char>(reinterpret_cast<uintptr_t>(text));
        return reinterpret_cast<LPSTR>(
            static_cast<uintptr_t>(static_cast<unsigned char>(platform::system::ToLower(c))));
    }
    for (char* p = text; *p; ++p)
        *p = platform::system::ToLower(*p);
    return text;
}

LPSTR CharNext(LPCSTR text)
{
    // At the terminator the pointer stays put, so a stepping loop cannot run past the end.
    return const_cast<LPSTR>(text && *text ? text + 1 : text);
}

LPSTR CharPrev(LPCSTR start, LPCSTR current)
{
    return const_cast<LPSTR>(current > start ? current - 1 : start);
}

// The documented limit of these functions' output is 1024 bytes.
int wvsprintf(LPSTR buffer, LPCSTR format, va_list args)
{
    if (!buffer || !format)
        return 0;
    int n = std::vsnprintf(buffer, 1024, format, args);
    // vsnprintf returns the length the whole text would have had. Only 1023 characters fit beside
    // the terminator, so a text of 1500 is reported as 1023.
    return n < 0 ? 0 : (n > 1023 ? 1023 : n);
}

int wsprintf(LPSTR buffer, LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    int n = wvsprintf(buffer, format, args);
    va_end(args);
    return n;
}
