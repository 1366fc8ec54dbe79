// Fuzz target for the FIF decoder: the bytes go to the same operations the picture classes
// call. The first byte picks the output size, format and palette; the rest is the picture,
// which is also offered as a transform table.
#include "fif/FifApi.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HFIFDECODER decoder = nullptr;
    if (size < 1 || FifOpenDecoder(&decoder) != FIF_OK)
        return 0;
    const uint8_t mode = data[0];
    const uint8_t* file = data + 1;
    const long count = static_cast<long>(size - 1);
    FifLoadTransformTable(decoder, file, count);
    int w = 0, h = 0, bits = 0;
    if (FifOpenImage(decoder, file, count) == FIF_OK
        && FifGetImageInfo(decoder, &w, &h, &bits) == FIF_OK) {
        char name[256];
        FifGetTransformTableName(decoder, name, sizeof name);
        // Own size, a quarter or three quarters, twice, or a small odd size.
        const int pick = mode & 3;
        const int part = (mode & 32) ? 3 : 1;
        const int ow = pick == 0 ? w : pick == 1 ? (part * w + 3) / 4 : pick == 2 ? 2 * w : 7;
        const int oh = pick == 0 ? h : pick == 1 ? (part * h + 3) / 4 : pick == 2 ? 2 * h : 5;
        const bool palette = (mode & 4) != 0;
        // Red first with a zero byte, top-down: the other true-colour path.
        const bool fourBytes = !palette && (mode & 16) != 0;
        if (fourBytes)
            FifSetOutputFormat(decoder, 1, 2, 3, 5, 0);
        if (FifSetOutputSize(decoder, ow, oh) == FIF_OK && static_cast<long>(ow) * oh <= 4L << 20) {
            if (palette) {
                std::vector<uint8_t> flags(256, FIF_ENTRY_FIXED);
                for (int i = 10; i < 246 && (mode & 8); ++i)
                    flags[i] = FIF_ENTRY_FREE;
                FifSetOutputFormat(decoder, 10, 4, 4, 4, 1);
                FifSetPalette(decoder, nullptr, flags.data(), 256);
            }
            const int rowBytes = (ow * (palette ? 8 : fourBytes ? 32 : 24) + 31) / 32 * 4;
            std::vector<uint8_t> rows(static_cast<size_t>(rowBytes) * oh);
            FifDecompress(decoder, rows.data(), 0, 0, 0, 0, rowBytes);
            std::vector<uint8_t> entries(256 * 4);
            FifGetOutputPalette(decoder, entries.data());
        }
    }
    FifCloseImage(decoder);
    FifCloseDecoder(decoder);
    return 0;
}
