/*
 * Scans the raw bytes for the first ".TTF" and walks back to where its name begins, without
 * parsing the module's structure.
 */
#include "platform/gdi/text/CFontResourceFile.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace platform::gdi::text {

std::string CFontResourceFile::TrueTypeName(std::string_view bytes)
{
    // Such files are a few kilobytes; anything past this is not one.
    const size_t limit = std::min<size_t>(bytes.size(), 64 * 1024);
    for (size_t end = 4; end <= limit; ++end) {
        if (strncasecmp(bytes.data() + end - 4, ".TTF", 4) != 0)
            continue;
        size_t start = end - 4;
        // Stops at a non-printable byte or a separator, so "C:\FONTS\ARIAL.TTF" gives "ARIAL.TTF".
        while (start > 0) {
            const auto c = static_cast<unsigned char>(bytes[start - 1]);
            if (!std::isprint(c) || c == '\\' || c == '/' || c == ':')
                break;
            --start;
        }
        // A bare ".TTF" with no name before it is passed over.
        if (start + 4 < end)
            return std::string(bytes.substr(start, end - start));
    }
    return {};
}

} // namespace platform::gdi::text
