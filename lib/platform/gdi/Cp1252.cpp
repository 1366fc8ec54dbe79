/*
 * Converts Windows-1252 text to Unicode, one byte to one code point, and writes the code points
 * out as UTF-8.
 */
#include "platform/gdi/Cp1252.h"

namespace platform::gdi {

namespace {
// 0x80-0x9F are where the code page differs from Latin-1; the five unassigned bytes keep their
// C1 values.
constexpr char16_t kHigh[32]
    = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
          0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
          0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };
} // namespace

char32_t Cp1252ToUnicode(uint8_t byte)
{
    // The table is consulted for 0x80 to 0x9F alone; other bytes equal their code point.
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

std::string Cp1252ToUtf8(const char* text, size_t length)
{
    std::string out;
    // A lower bound: bytes from 0x80 up grow to two or three.
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const char32_t c = Cp1252ToUnicode(static_cast<uint8_t>(text[i]));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // No table value exceeds 0xFFFF, so three bytes suffice: 0x80 becomes 0x20AC and is
            // written as E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace platform::gdi
