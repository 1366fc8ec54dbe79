#include "controls/FormattedMarks.h"

#include "platform/gdi/WinGdi.h"

#include <algorithm>
#include <cctype>

namespace controls {

namespace {

// Large enough for any number a mark means, small enough never to overflow.
constexpr int kNumberCap = 999999;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number from `at` on (0 when no digit stands there); `at` moves past its digits and
// past the one space that ends it.
int ReadNumber(std::string_view text, size_t& at)
{
    int value = 0;
    for (; IsDigit(At(text, at)); ++at)
        value = std::min(kNumberCap, value * 10 + (At(text, at) - '0'));
    if (At(text, at) == ' ')
        ++at;
    return value;
}

} // namespace

EMarkByte ClassOf(char c)
{
    switch (static_cast<unsigned char>(c)) {
    case 0:
        return EMarkByte::kEnd;
    case '\n':
    case '\r':
        return EMarkByte::kLineEnd;
    case '{':
        return EMarkByte::kOpen;
    case '}':
        return EMarkByte::kClose;
    case '\\':
    case 27:
        return EMarkByte::kSkip;
    case ' ':
    case '\t':
    case '\v':
    case '\f':
        return EMarkByte::kSeparator;
    default:
        return EMarkByte::kWord;
    }
}

WORD StyleBitOf(char letter)
{
    switch (letter) {
    case 'b':
        return kStyleBold;
    case 'i':
        return kStyleItalic;
    case 'u':
        return kStyleUnderline;
    default:
        return 0;
    }
}

CMark ReadMark(std::string_view text, size_t letter)
{
    CMark mark;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(At(text, letter))));
    size_t at = letter + 1;
    if (c == 'c') {
        int rgb[3] = {};
        for (int& component : rgb)
            component = ReadNumber(text, at) % 256;
        mark.colour = RGB(rgb[0], rgb[1], rgb[2]);
    } else if (c == 'p') {
        // Sizes beyond two digits are no size a text view can show; they are held at 99.
        mark.number = std::min(99, ReadNumber(text, at));
    } else if (c == 'f') {
        // The name ends at a backslash, and the one character after that goes with it.
        const size_t end = std::min(text.find('\\', at), text.size());
        mark.face = std::string(text.substr(at, std::min(end - at, kMaxFaceName)));
        at = std::min(end + 2, text.size());
    } else if (c == '\0') {
        return {};
    }
    mark.letter = c;
    mark.next = at;
    return mark;
}

std::string StripMarkup(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    int depth = 0;
    for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        if (text[i] == '{' && At(text, i + 1) == '\\') {
            if (At(text, i + 2) == '\0')
                break;
            i += 2;
            ++depth;
        } else if (text[i] == '}' && depth > 0) {
            --depth;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

} // namespace controls
