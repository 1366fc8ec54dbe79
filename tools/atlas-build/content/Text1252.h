#pragma once

// Text in the data set is Windows-1252. Source texts are UTF-8; characters with no
// Windows-1252 form are transliterated (Latin letters with other marks to their base letter,
// Cyrillic and Greek letter by letter), and what still has no form is dropped.

#include <string>
#include <string_view>

namespace atlasbuild::content {

// complete is set false when a character had no form and was dropped (malformed UTF-8 counts).
std::string ToCp1252(std::string_view utf8, bool* complete = nullptr);
std::string Cp1252ToUtf8(std::string_view text);
// Upper-case hex of the bytes, two digits each.
std::string Hex(std::string_view bytes);
// Text safe inside an article: the characters that open and close formatting marks are
// replaced, so a place name can never start a mark.
std::string PlainText(std::string_view text);

} // namespace atlasbuild::content
