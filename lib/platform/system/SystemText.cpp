#include "platform/system/SystemText.h"

#include <algorithm>
#include <cstring>

namespace platform::system {

namespace {

// Windows-1252 letters whose two cases lie outside the Latin-1 block: Š, Œ, Ž and Ÿ.
struct CasePair {
    unsigned char upper;
    unsigned char lower;
};
constexpr CasePair kOutsidePairs[]
    = { { 0x8A, 0x9A }, { 0x8C, 0x9C }, { 0x8E, 0x9E }, { 0x9F, 0xFF } };

} // namespace

char ToLower(char c)
{
    // The cast keeps bytes from 0x80 up positive where char is signed; the range tests for
    // accented letters depend on it.
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    for (const CasePair& pair : kOutsidePairs)
        if (u == pair.upper)
            return static_cast<char>(pair.lower);
    return c;
}

char ToUpper(char c)
{
    auto u = static_cast<unsigned char>(c);
    // 0xFF stays out of the range: less 0x20 it would become 0xDF, another small letter, so its
    // capital 0x9F comes from the table.
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return static_cast<char>(u - 0x20);
    for (const CasePair& pair : kOutsidePairs)
        if (u == pair.lower)
            return static_cast<char>(pair.upper);
    return c;
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(ToLower(a[i]));
        auto y = static_cast<unsigned char>(ToLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When the common part is equal the shorter text sorts first: "ab" against "ABC" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

size_t CopyTruncated(std::string_view text, char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return 0;
    // One byte is held back for the terminator: "hello" with size 4 copies 3 characters and
    // returns 3.
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

} // namespace platform::system
