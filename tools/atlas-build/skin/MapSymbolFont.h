#pragma once

// The map's symbol font "MAPFONT Symbol 1": the place symbols of "gazpins.bmp" as glyphs, so
// the map engine can draw them in any class colour when the strip is missing. Symbol n is the
// character 'A' + n, in the strip's order: capital, city over a million, city, town, village,
// peak, multimedia marker. The em is the 16-pixel symbol cell: at 16 pixels a font unit is a
// sixty-fourth of a pixel, the baseline lies 13 pixels down the cell and every symbol is
// centred 4 pixels above it.

#include "skin/CTrueTypeWriter.h"

#include <filesystem>
#include <string>

namespace atlasbuild::skin {

inline constexpr const char* kMapFontFace = "MAPFONT Symbol 1";
inline constexpr const char* kMapFontFile = "MAPFONT.TTF";
inline constexpr int kMapFontSymbols = 7;

FontDescription MapSymbolFont();
// Writes the font to path (the data set's top folder + kMapFontFile); false with a message.
bool WriteMapSymbolFont(const std::filesystem::path& path, std::string& error);

} // namespace atlasbuild::skin
