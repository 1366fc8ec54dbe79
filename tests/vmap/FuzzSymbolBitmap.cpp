// The symbol strip is read from a picture file the engine is handed.
#include "vmap/CSymbolBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vmap::CSymbolBitmap strip;
    if (strip.Parse({ data, size }, 7)) {
        vmap::Raster8 r = strip.Raster();
        volatile uint8_t sum = 0;
        for (int y = 0; y < r.height; ++y)
            sum = sum + r.Row(y)[r.width - 1];
    }
    return 0;
}
