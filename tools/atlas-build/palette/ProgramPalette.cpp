#include "palette/ProgramPalette.h"

#include "palette/BmpFile.h"

#include <cmath>

namespace atlasbuild::palette {

namespace {

// The static colours keep their places so that a picture made for the system palette still
// shows right, and so that 0 (black) and 255 (white) stay what every blit assumes.
constexpr Rgb kSystemLow[10]
    = { { 0, 0, 0 }, { 128, 0, 0 }, { 0, 128, 0 }, { 128, 128, 0 }, { 0, 0, 128 }, { 128, 0, 128 },
          { 0, 128, 128 }, { 192, 192, 192 }, { 192, 220, 192 }, { 166, 202, 240 } };
constexpr Rgb kSystemHigh[10]
    = { { 255, 251, 240 }, { 160, 160, 164 }, { 128, 128, 128 }, { 255, 0, 0 }, { 0, 255, 0 },
          { 255, 255, 0 }, { 0, 0, 255 }, { 255, 0, 255 }, { 0, 255, 255 }, { 255, 255, 255 } };

// Every colour ramp but the grey one runs from a dark shade through its key colour, placed at
// keyShade, to a pale tint; the sea ramp's key is the map's sea colour.
struct RampKey {
    Rgb key;
    int keyShade {};
};
constexpr RampKey kRampKeys[kRampCount] = {
    { { 0, 0, 0 }, 0 }, // grey: computed on its own
    { { 196, 48, 44 }, 6 }, // red
    { { 228, 128, 40 }, 6 }, // orange
    { { 236, 204, 64 }, 7 }, // yellow
    { { 72, 156, 72 }, 6 }, // green
    { { 40, 146, 138 }, 6 }, // teal
    { { 114, 178, 229 }, 8 }, // sea
    { { 52, 84, 196 }, 6 }, // blue
    { { 128, 72, 168 }, 6 }, // purple
    { { 204, 76, 140 }, 6 }, // pink
    { { 148, 96, 52 }, 6 }, // brown
    { { 212, 182, 122 }, 7 }, // sand
    { { 132, 140, 60 }, 6 }, // olive
    { { 92, 104, 128 }, 6 }, // slate
    { { 150, 186, 104 }, 7 }, // moss
};

constexpr Rgb kInterface[kInterfaceCount] = {
    { 10, 13, 28 }, // navy black
    { 20, 26, 52 }, // navy deep
    { 35, 44, 82 }, // navy
    { 48, 60, 106 }, // navy raised
    { 70, 84, 134 }, // navy light
    { 58, 72, 124 }, // navy hover (pressed face)
    { 90, 107, 115 }, // slate
    { 132, 148, 156 }, // slate light
    { 123, 132, 173 }, // lavender
    { 176, 182, 214 }, // lavender pale
    { 247, 247, 247 }, // text
    { 150, 154, 170 }, // text dim
    { 54, 58, 72 }, // disabled face
    { 92, 64, 24 }, // brass dark
    { 138, 100, 40 }, // brass deep
    { 184, 142, 62 }, // brass
    { 214, 178, 96 }, // brass light
    { 240, 212, 136 }, // brass bright
    { 252, 238, 196 }, // brass pale
    { 255, 214, 102 }, // gold text
    { 255, 168, 36 }, // amber
    { 255, 206, 120 }, // amber glow
    { 74, 58, 58 }, // checked face
    { 110, 86, 70 }, // checked light
    { 244, 236, 214 }, // ivory
    { 214, 202, 172 }, // ivory shade
    { 4, 6, 12 }, // ink
    { 36, 164, 64 }, // tick green
    { 124, 220, 132 }, // tick green light
    { 196, 36, 36 }, // cross red
    { 244, 112, 100 }, // cross red light
    { 44, 92, 150 }, // ocean
    { 26, 58, 104 }, // ocean deep
    { 110, 158, 84 }, // land
    { 72, 112, 56 }, // land dark
    { 228, 238, 244 }, // ice
    { 96, 150, 210 }, // glass blue
    { 30, 70, 128 }, // glass deep
    { 16, 20, 36 }, // shadow
    { 214, 40, 48 }, // marker
    { 255, 140, 140 }, // marker light
};

uint8_t Mix(uint8_t a, uint8_t b, double t)
{
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

Rgb Mix(Rgb a, Rgb b, double t)
{
    return { Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t) };
}

Rgb RampShade(int ramp, int shade)
{
    if (ramp == kRampGrey) {
        const auto v = static_cast<uint8_t>(std::lround(25 + shade * 17.5));
        return { v, v, v };
    }
    const RampKey& k = kRampKeys[ramp];
    const Rgb dark = Mix(Rgb { 0, 0, 0 }, k.key, 0.22);
    const Rgb pale = Mix(k.key, Rgb { 255, 255, 255 }, 0.82);
    if (shade <= k.keyShade)
        return Mix(dark, k.key, static_cast<double>(shade) / k.keyShade);
    return Mix(
        k.key, pale, static_cast<double>(shade - k.keyShade) / (kRampLength - 1 - k.keyShade));
}

std::array<Rgb, kPaletteSize> BuildPalette()
{
    std::array<Rgb, kPaletteSize> p {};
    for (int i = 0; i < 10; ++i) {
        p[i] = kSystemLow[i];
        p[246 + i] = kSystemHigh[i];
    }
    for (int r = 0; r < kRampCount; ++r)
        for (int s = 0; s < kRampLength; ++s)
            p[RampIndex(r, s)] = RampShade(r, s);
    for (int i = 0; i < kInterfaceCount; ++i)
        p[kInterfaceFirst + i] = kInterface[i];
    return p;
}

} // namespace

const std::array<Rgb, kPaletteSize>& ProgramPalette()
{
    static const std::array<Rgb, kPaletteSize> palette = BuildPalette();
    return palette;
}

int ExactIndex(Rgb c)
{
    const auto& p = ProgramPalette();
    for (int i = 0; i < kPaletteSize; ++i)
        if (p[i] == c)
            return i;
    return -1;
}

std::vector<uint8_t> PaletteBitmap()
{
    IndexedImage image(16, 16);
    for (int i = 0; i < kPaletteSize; ++i)
        image.pixels[i] = static_cast<uint8_t>(i);
    return EncodeBmp(image);
}

bool WritePaletteBitmap(const std::filesystem::path& path)
{
    return WriteFileAtomically(path, PaletteBitmap());
}

} // namespace atlasbuild::palette
