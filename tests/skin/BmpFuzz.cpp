// 8-bit BMP files as the picture stages read them back.

#include "palette/BmpFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    atlasbuild::palette::IndexedImage image;
    atlasbuild::palette::ColourTable colours;
    if (atlasbuild::palette::DecodeBmp({ data, size }, image, &colours)
        && image.pixels.size() != static_cast<size_t>(image.width) * image.height)
        __builtin_trap();
    return 0;
}
