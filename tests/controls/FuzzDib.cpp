// The program's bitmap reader on arbitrary bytes: every read stays inside the input and every
// write inside the picture it makes.

#include "controls/CDib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDib dib;
    if (dib.LoadFromMemory(data, size)) {
        volatile int sum = 0;
        for (int y = 0; y < dib.Height(); ++y)
            sum = sum + dib.PixelAt(dib.Width() - 1, y);
        CDib copy = dib.Cut(nullptr);
        copy.CopyFrom(dib, nullptr, nullptr, 0);
    }
    return 0;
}
