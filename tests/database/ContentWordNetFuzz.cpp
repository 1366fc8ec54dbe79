// The lexical database reader over any bytes, and the gloss sentences made from what it read.
#include "content/Articles.h"
#include "content/Sources.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& place : atlasbuild::content::ParseWordNetPlaces(bytes)) {
        if (place.names.empty() || place.gloss.size() > size)
            std::abort();
        atlasbuild::content::GlossSentence(place.gloss);
    }
    return 0;
}
