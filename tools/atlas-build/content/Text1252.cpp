/*
 * Converts text between UTF-8 and Windows-1252 and makes it fit for the article markup. ToCp1252
 * walks its input with NextCodePoint and hands the code points to Transliterate, which looks for
 * an exact byte first and then for a base letter or a spelling in the tables. Apart from kLatinB,
 * which carries its code points, the tables work by position, so an entry added or removed in the
 * middle shifts all that follow. Cp1252ToUtf8 goes back through kHigh, but a letter that was
 * transliterated stays as it was spelled.
 */
#include "content/Text1252.h"

#include "platform/system/AsciiCase.h"

#include <array>
#include <cstdint>
#include <utility>

namespace atlasbuild::content {
namespace {

// Unicode of the Windows-1252 bytes 0x80–0x9F (0 where the byte is unassigned).
constexpr std::array<uint16_t, 32> kHigh = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
    0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D,
    0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

// Base letters of U+0100–U+017F, two code points per letter pair (capital, small).
constexpr std::string_view kLatinA
    = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSs"
      "SsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// The letters of U+0180–U+024F that occur in place names.
constexpr std::array<std::pair<uint16_t, char>, 24> kLatinB = { {
    { 0x01A0, 'O' },
    { 0x01A1, 'o' },
    { 0x01AF, 'U' },
    { 0x01B0, 'u' },
    { 0x01CD, 'A' },
    { 0x01CE, 'a' },
    { 0x01CF, 'I' },
    { 0x01D0, 'i' },
    { 0x01D1, 'O' },
    { 0x01D2, 'o' },
    { 0x01D3, 'U' },
    { 0x01D4, 'u' },
    { 0x0218, 'S' },
    { 0x0219, 's' },
    { 0x021A, 'T' },
    { 0x021B, 't' },
    { 0x01E6, 'G' },
    { 0x01E7, 'g' },
    { 0x01F4, 'G' },
    { 0x01F5, 'g' },
    { 0x0259, 'e' },
    { 0x018F, 'E' },
    { 0x0254, 'o' },
    { 0x025B, 'e' },
} };
// U+1EA0–U+1EF9 (Vietnamese), base letters in pairs.
constexpr std::string_view kVietnamese
    = "AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEeEeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy";
// Cyrillic U+0410–U+044F.
constexpr std::array<const char*, 32> kCyrillic
    = { "A", "B", "V", "G", "D", "E", "Zh", "Z", "I", "Y", "K", "L", "M", "N", "O", "P", "R", "S",
          "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "", "Y", "", "E", "Yu", "Ya" };
// Greek U+0391–U+03A9.
constexpr std::array<const char*, 25> kGreek = { "A", "V", "G", "D", "E", "Z", "I", "Th", "I", "K",
    "L", "M", "N", "X", "O", "P", "R", "", "S", "T", "Y", "F", "Ch", "Ps", "O" };

using platform::system::LowerAscii;

// The Windows-1252 form of one code point, transliterated where needed; empty when none.
std::string Transliterate(uint32_t cp)
{
    // These code points have the same value as their byte. Zero is caught here too, and so cannot
    // match the zeros that mark unassigned bytes in kHigh.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return std::string(1, static_cast<char>(cp));
    // This search must come before kLatinA, which covers some of the same letters: U+0160 sits at
    // index 10 and keeps its own byte 0x8A, where kLatinA would reduce it to a plain S.
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return std::string(1, static_cast<char>(0x80 + i));
    // The offset into the block is the index: U+0159 is entry 0x59 = 89, an r.
    if (cp >= 0x100 && cp < 0x100 + kLatinA.size())
        return std::string(1, kLatinA[cp - 0x100]);
    for (const auto& [code, letter] : kLatinB)
        if (code == cp)
            return std::string(1, letter);
    if (cp >= 0x1EA0 && cp < 0x1EA0 + kVietnamese.size())
        return std::string(1, kVietnamese[cp - 0x1EA0]);
    // The capitals' table serves the small letters as well, 0x20 further on. The hard and soft
    // signs have empty entries, so they vanish from the text.
    if (cp >= 0x410 && cp < 0x430)
        return kCyrillic[cp - 0x410];
    if (cp >= 0x430 && cp < 0x450)
        return LowerAscii(kCyrillic[cp - 0x430]);
    if (cp == 0x401 || cp == 0x451)
        return cp == 0x401 ? "Yo" : "yo";
    if (cp >= 0x391 && cp < 0x391 + kGreek.size())
        return kGreek[cp - 0x391];
    // The small letters follow the capitals' order, but where the capitals have a gap (entry 17,
    // U+03A2) the small ones have the final sigma, U+03C2, which needs its own case.
    if (cp >= 0x3B1 && cp < 0x3B1 + kGreek.size())
        return cp == 0x3C2 ? "s" : LowerAscii(kGreek[cp - 0x3B1]);
    if (cp == 0x2018 || cp == 0x2019 || cp == 0x02BC || cp == 0x02BB || cp == 0x2032)
        return "'";
    if (cp >= 0x2000 && cp <= 0x200B)
        return " ";
    return {};
}

// The next code point of text at pos; false for a malformed sequence (pos moves past a byte).
bool NextCodePoint(std::string_view text, size_t& pos, uint32_t& cp)
{
    // The caller must make sure that pos is inside the text. At least one byte is used up on every
    // call, so a loop over malformed input still ends.
    unsigned char lead = static_cast<unsigned char>(text[pos++]);
    int extra = lead < 0x80 ? 0
        : (lead >> 5) == 6  ? 1
        : (lead >> 4) == 14 ? 2
        : (lead >> 3) == 30 ? 3
                            : -1;
    // A continuation byte or an impossible lead byte on its own: only that byte is skipped.
    if (extra < 0)
        return false;
    // The shift leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = U+00E9.
    cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so it is read next as a character of
        // its own: C3 followed by A loses the C3 and keeps the A.
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return true;
}

} // namespace

std::string ToCp1252(std::string_view utf8, bool* complete)
{
    std::string out;
    bool whole = true;
    size_t pos = 0;
    while (pos < utf8.size()) {
        uint32_t cp = 0;
        if (!NextCodePoint(utf8, pos, cp)) {
            whole = false;
            continue;
        }
        // Combining marks (U+0300–U+036F) belong to the letter before them, which stays.
        if (cp >= 0x300 && cp <= 0x36F)
            continue;
        std::string form = Transliterate(cp);
        // The four exceptions are the Cyrillic hard and soft signs, capital and small. Their empty
        // form is intended and does not make the result incomplete.
        if (form.empty() && cp != 0x42A && cp != 0x42C && cp != 0x44A && cp != 0x44C)
            whole = false;
        out += form;
    }
    if (complete != nullptr)
        *complete = whole;
    return out;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    for (unsigned char byte : text) {
        uint32_t cp = byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
        // A byte with no character becomes the replacement character. No value here exceeds
        // 0xFFFF, so three UTF-8 bytes are enough below.
        if (cp == 0)
            cp = 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string Hex(std::string_view bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned, as a negative char would give an index in front of the digits.
    // 0xE9 gives entries 14 and 9, "E9".
    for (unsigned char byte : bytes) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

std::string PlainText(std::string_view text)
{
    std::string out(text);
    // One byte replaces one byte, so the length does not change. 27 is the escape character.
    for (char& ch : out) {
        if (ch == '{')
            ch = '(';
        else if (ch == '}')
            ch = ')';
        else if (ch == '\\' || ch == 27)
            ch = '/';
    }
    return out;
}

} // namespace atlasbuild::content
