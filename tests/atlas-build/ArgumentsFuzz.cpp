// Any text given to the command-line readers: each either refuses it or returns a value inside
// the range it was asked for, and never touches the output on refusal.

#include "Arguments.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int w = -7, h = -7;
    if (atlasbuild::ParseSize(text, 4096, w, h) ? (w < 1 || w > 4096 || h < 1 || h > 4096)
                                                : (w != -7 || h != -7))
        std::abort();
    double lon = 999, lat = 999;
    if (atlasbuild::ParsePosition(text, lon, lat) ? !(std::abs(lon) <= 180 && std::abs(lat) <= 90)
                                                  : (lon != 999 || lat != 999))
        std::abort();
    double number = -1;
    if (atlasbuild::ParseNumber(text, 0.5, 1e6, number) ? !(number >= 0.5 && number <= 1e6)
                                                        : number != -1)
        std::abort();
    int64_t whole = 42;
    if (atlasbuild::ParseInteger<int64_t>(text, -3, INT64_MAX, whole) ? whole < -3 : whole != 42)
        std::abort();
    return 0;
}
