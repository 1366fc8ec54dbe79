#pragma once

// Windows-1252, the one character set of the program's text, to Unicode.

#include <cstdint>
#include <string>

namespace platform::gdi {

char32_t Cp1252ToUnicode(uint8_t byte);
std::string Cp1252ToUtf8(const char* text, size_t length);

} // namespace platform::gdi
