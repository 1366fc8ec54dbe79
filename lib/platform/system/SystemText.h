#pragma once

// Windows-1252 text helpers shared by the system services.

#include <string>
#include <string_view>

namespace platform::system {

// Letter case of Windows-1252: ASCII letters and the accented letters 0xC0-0xDE / 0xE0-0xFE
// (except the multiplication and division signs).
char ToLower(char c);
char ToUpper(char c);
bool EqualNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::string_view a, std::string_view b);
// Copies `text` into `buffer` of `size` bytes, truncating and always terminating when size > 0;
// answers the number of characters copied.
size_t CopyTruncated(std::string_view text, char* buffer, size_t size);

} // namespace platform::system
