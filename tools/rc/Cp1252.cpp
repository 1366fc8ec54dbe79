#include "Cp1252.h"

#include "platform/gdi/Cp1252.h"

namespace rc {

bool Cp1252FromUnicode(uint32_t codePoint, uint8_t& byte)
{
    // The inverse of the text renderer's table, so a script says what the screen will show.
    for (uint32_t b = 0; b < 256; ++b) {
        if (platform::gdi::Cp1252ToUnicode(static_cast<uint8_t>(b)) == codePoint) {
            byte = static_cast<uint8_t>(b);
            return true;
        }
    }
    return false;
}

} // namespace rc
