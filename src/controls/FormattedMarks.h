#pragma once

// The formatting marks of article texts, read byte by byte. The texts come from the content
// database and from files, so every read goes through At, which answers the NUL that ends the
// text for any position at or past its end: a mark cut short can never lead a reader beyond it.

#include "platform/Win32Types.h"

#include <string>
#include <string_view>

namespace controls {

enum class EMarkByte {
    kEnd, // NUL: the text ends
    kLineEnd, // CR or LF, each one a line end of its own
    kOpen, // an opening brace: a group when a backslash follows, else text
    kClose, // a closing brace: ends the innermost group
    kSkip, // backslash or ESC outside a mark: never drawn
    kSeparator, // space, tab, vertical tab, form feed: ends a word, drawn with it
    kWord,
};

// Style bits of a text run.
enum : WORD {
    kStyleBold = 1,
    kStyleItalic = 2,
    kStyleUnderline = 4,
};

// The style bit of a b, i or u mark; 0 for any other letter.
WORD StyleBitOf(char letter);

// The longest face name a mark can give; longer ones are cut to it.
constexpr size_t kMaxFaceName = 31;

inline char At(std::string_view text, size_t position)
{
    return position < text.size() ? text[position] : '\0';
}

EMarkByte ClassOf(char c);

// What a group's mark letter and its parameters say.
struct CMark {
    char letter = 0; // lower case; 0 when the text ends where the letter should stand
    int number = 0; // the point size of a p mark
    COLORREF colour = 0; // the colour of a c mark
    std::string face; // the face name of an f mark
    size_t next = 0; // the first character after the mark
};

// Reads the mark whose letter stands at `letter` (the character after "{\").
CMark ReadMark(std::string_view text, size_t letter);

// The text without its marks; the parameters of marks stay, as they are not marks.
std::string StripMarkup(std::string_view text);

} // namespace controls
