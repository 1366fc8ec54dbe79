// TopoJSON land masses as the fetched sources deliver them.

#include "skin/CWorldLand.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    atlasbuild::skin::CWorldLand land;
    std::string error;
    if (!land.Parse(std::string(reinterpret_cast<const char*>(data), size), error))
        return 0;
    // Sampling draws every ring, across the date line and round the poles.
    const double c = land.Coverage(179.9, -89.9);
    if (c < 0 || c > 1)
        __builtin_trap();
    return 0;
}
