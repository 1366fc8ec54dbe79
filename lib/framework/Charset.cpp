/*
 * Folds letter case in Windows-1252 by adding or subtracting 0x20 where the pairs lie that far
 * apart, and by a switch for the four pairs that don't. The comparison lowers both texts byte by
 * byte.
 */
#include "framework/Charset.h"

namespace framework {

namespace {

// Plain char may be signed; without this cast 0xe0 could turn negative and fail the range tests.
unsigned char Byte(char ch)
{
    return static_cast<unsigned char>(ch);
}

} // namespace

char ToUpper1252(char ch)
{
    const unsigned char c = Byte(ch);
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 0x20);
    // The multiplication and division signs sit inside the accented ranges but have no case.
    if (c >= 0xe0 && c <= 0xfe && c != 0xf7)
        return static_cast<char>(c - 0x20);
    switch (c) {
    case 0x9a: return static_cast<char>(0x8a);
    case 0x9c: return static_cast<char>(0x8c);
    case 0x9e: return static_cast<char>(0x8e);
    case 0xff: return static_cast<char>(0x9f);
    default: return ch;
    }
}

char ToLower1252(char ch)
{
    const unsigned char c = Byte(ch);
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c + 0x20);
    // The range stops before 0xdf, the sharp s, which has no capital here.
    if (c >= 0xc0 && c <= 0xde && c != 0xd7)
        return static_cast<char>(c + 0x20);
    switch (c) {
    case 0x8a: return static_cast<char>(0x9a);
    case 0x8c: return static_cast<char>(0x9c);
    case 0x8e: return static_cast<char>(0x9e);
    case 0x9f: return static_cast<char>(0xff);
    default: return ch;
    }
}

int CompareNoCase1252(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const int ca = Byte(ToLower1252(*a));
        const int cb = Byte(ToLower1252(*b));
        // Equal zero bytes end both texts; a shorter text sorts first.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

} // namespace framework
