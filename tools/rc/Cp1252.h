#pragma once

#include <cstdint>

namespace rc {

// The Windows-1252 byte of a Unicode character, false when the code page has none.
bool Cp1252FromUnicode(uint32_t codePoint, uint8_t& byte);

} // namespace rc
