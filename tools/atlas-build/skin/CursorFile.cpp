/*
 * Builds the bytes of a one-image icon or cursor file in memory: a 6-byte file header, a 16-byte
 * directory entry, a 40-byte bitmap header, the palette, the colour rows and the mask. Put16 and
 * Put32 write low byte first on any host. The sizes in the headers are constants, so what is
 * appended later must match them exactly.
 */
#include "skin/CursorFile.h"

#include "palette/ProgramPalette.h"

namespace atlasbuild::skin {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

std::vector<uint8_t> EncodeIconFile(
    const palette::IndexedImage& image, IconKind kind, int hotX, int hotY)
{
    constexpr int kSide = 32;
    if (image.width != kSide || image.height != kSide)
        return {};
    constexpr uint32_t kColourBytes = kSide * kSide;
    constexpr uint32_t kMaskBytes = kSide * 4;
    // 40 + 1024 + 1024 + 128 = 2216 bytes, which Put32 writes as A8 08 00 00.
    constexpr uint32_t kImageBytes = 40 + 256 * 4 + kColourBytes + kMaskBytes;
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(kind));
    Put16(out, 1);
    out.push_back(kSide);
    out.push_back(kSide);
    out.push_back(0); // 256 colours
    out.push_back(0);
    // These two fields are the hot spot in a cursor but colour planes and bits per pixel in an
    // icon.
    Put16(out, kind == IconKind::Cursor ? static_cast<uint32_t>(hotX) : 1);
    Put16(out, kind == IconKind::Cursor ? static_cast<uint32_t>(hotY) : 8);
    Put32(out, kImageBytes);
    Put32(out, 22);
    Put32(out, 40);
    Put32(out, kSide);
    Put32(out, kSide * 2); // colour image and mask stacked
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);
    Put32(out, kColourBytes + kMaskBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 256);
    Put32(out, 0);
    for (const palette::Rgb& c : palette::ProgramPalette()) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // Bitmap rows run from the bottom up, in the mask as well.
    for (int y = kSide - 1; y >= 0; --y)
        for (int x = 0; x < kSide; ++x)
            out.push_back(image.At(x, y));
    for (int y = kSide - 1; y >= 0; --y)
        for (int byte = 0; byte < 4; ++byte) {
            uint8_t bits = 0;
            // The leftmost pixel is the highest bit: a group with only its first pixel transparent
            // gives 0x80.
            for (int bit = 0; bit < 8; ++bit)
                if (image.At(byte * 8 + bit, y) == 0)
                    bits |= static_cast<uint8_t>(0x80 >> bit);
            out.push_back(bits);
        }
    return out;
}

} // namespace atlasbuild::skin
