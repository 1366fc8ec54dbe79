#include "fif/PlaneOps.h"

#include "fif/FifFormat.h"

#include <cstddef>

namespace fif {

void DecimatePlane(const uint8_t* src, int w, int h, uint8_t* dst)
{
    const int halfW = HalfUp(w);
    const int halfH = HalfUp(h);
    const int pairs = w / 2;
    for (int y = 0; y < halfH; ++y) {
        const uint8_t* r0 = src + static_cast<size_t>(2 * y) * w;
        const bool oddRow = 2 * y + 1 >= h;
        const uint8_t* r1 = oddRow ? r0 : r0 + w;
        uint8_t* out = dst + static_cast<size_t>(y) * halfW;
        for (int x = 0; x < pairs; ++x)
            out[x] = static_cast<uint8_t>(
                (r0[2 * x] + r0[2 * x + 1] + r1[2 * x] + r1[2 * x + 1] + 2) >> 2);
        if (w & 1)
            out[pairs] = static_cast<uint8_t>((r0[w - 1] + r1[w - 1] + 1) >> 1);
    }
}

} // namespace fif
