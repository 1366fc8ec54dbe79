// Font resource files come with the data set: find the TrueType name in any bytes.

#include "platform/gdi/text/CFontResourceFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto name = platform::gdi::text::CFontResourceFile::TrueTypeName(bytes);
    // A name found is always a piece of the input ending in the extension.
    if (!name.empty() && (bytes.find(name) == std::string_view::npos || name.size() < 5))
        __builtin_trap();
    return 0;
}
