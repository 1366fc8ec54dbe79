#pragma once

// A font resource file (.FOT) is a small module whose only use here is the name of the
// TrueType file it stands for.

#include <string>
#include <string_view>

namespace platform::gdi::text {

class CFontResourceFile {
public:
    // The first name ending in ".TTF" (any case) held in the bytes, without any folder part;
    // empty when there is none.
    static std::string TrueTypeName(std::string_view bytes);
};

} // namespace platform::gdi::text
