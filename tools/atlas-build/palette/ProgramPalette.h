#pragma once

// The program palette: the 256 colours every 8-bit picture of the data set and bitmap resource
// 130 of the program share. Its layout is fixed by the program (system colours at both ends,
// fifteen 13-shade ramps that the shadow and lightening tables step through, the interface
// colours of the skin); stages that write pictures take their indices from here so that the
// program can blit them without any colour matching.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace atlasbuild::palette {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr int kPaletteSize = 256;
constexpr int kRampFirst = 10; // first index of the first ramp
constexpr int kRampCount = 15;
constexpr int kRampLength = 13; // shades per ramp, dark to light
constexpr int kInterfaceFirst = 205;
constexpr int kInterfaceCount = 41;
constexpr int kSeaIndex = 96; // the map's sea colour (114, 178, 229)

// The ramps, in palette order; RampIndex(kRampSea, 8) is the sea colour.
enum Ramp : int {
    kRampGrey,
    kRampRed,
    kRampOrange,
    kRampYellow,
    kRampGreen,
    kRampTeal,
    kRampSea,
    kRampBlue,
    kRampPurple,
    kRampPink,
    kRampBrown,
    kRampSand,
    kRampOlive,
    kRampSlate,
    kRampMoss
};

constexpr int RampIndex(int ramp, int shade)
{
    return kRampFirst + ramp * kRampLength + shade;
}

// The skin's own colours at 205..245, named for what they are used for. Pictures refer to them
// by these names, never by number.
enum Ui : int {
    kUiNavyBlack = kInterfaceFirst, // deepest panel shadow
    kUiNavyDeep, // window edges, bevel shadows
    kUiNavy, // (35, 44, 82): label, list and text background
    kUiNavyRaised, // raised panel face
    kUiNavyLight, // bevel light on navy
    kUiNavyHover, // pressed button face
    kUiSlate, // (90, 107, 115): frames and separators
    kUiSlateLight,
    kUiLavender, // (123, 132, 173): secondary text, rulers
    kUiLavenderPale,
    kUiText, // (247, 247, 247): text on navy
    kUiTextDim, // disabled text
    kUiDisabledFace, // disabled button face
    kUiBrassDark, // brass in shadow
    kUiBrassDeep,
    kUiBrass, // brass rim
    kUiBrassLight,
    kUiBrassBright, // brass highlight
    kUiBrassPale, // glint
    kUiGoldText, // checked labels
    kUiAmber, // checked lamp
    kUiAmberGlow,
    kUiCheckedFace, // face of a checked button (warm navy)
    kUiCheckedLight,
    kUiIvory, // paper of the title card
    kUiIvoryShade,
    kUiInk, // near-black that is never the transparent index
    kUiTickGreen, // icon 136
    kUiTickGreenLight,
    kUiCrossRed, // icon 137, close corners
    kUiCrossRedLight,
    kUiOcean, // globe and locator sea
    kUiOceanDeep,
    kUiLand, // globe and locator land
    kUiLandDark,
    kUiIce,
    kUiGlassBlue, // lit glass of the compass
    kUiGlassDeep,
    kUiShadow, // drop shadow under insets
    kUiMarker, // pin and marker red
    kUiMarkerLight,
    kUiEnd
};
static_assert(kUiEnd == kInterfaceFirst + kInterfaceCount, "41 interface colours");

// The whole table, index 0 first.
const std::array<Rgb, kPaletteSize>& ProgramPalette();

// Index of the palette entry equal to c, or -1 if there is none.
int ExactIndex(Rgb c);

// Bitmap resource 130: a 16 x 16 8-bit BMP whose colour table is the program palette and whose
// pixels show every entry once (pixel (x, y) is entry y * 16 + x).
std::vector<uint8_t> PaletteBitmap();
bool WritePaletteBitmap(const std::filesystem::path& path);

} // namespace atlasbuild::palette
