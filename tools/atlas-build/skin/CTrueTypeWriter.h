#pragma once

// A TrueType font file from outlines given in font units: the ten tables a font engine needs
// (head, hhea, maxp, OS/2, hmtx, cmap, loca, glyf, name, post), no hinting, no kerning. A
// symbol font keeps its characters at U+F000 + code in a Windows symbol character map, as
// symbol fonts do; any other font maps its codes as Unicode.

#include <cstdint>
#include <string>
#include <vector>

namespace atlasbuild::skin {

struct FontPoint {
    int x = 0, y = 0; // font units, y up from the baseline
    bool onCurve = true; // false: the control point of a quadratic curve
};

// Outer contours run clockwise, holes counter-clockwise.
using FontContour = std::vector<FontPoint>;

struct FontGlyph {
    uint16_t code = 0; // the character it stands for
    int advance = 0;
    std::vector<FontContour> contours;
};

struct FontDescription {
    std::string family; // e.g. "Sans"; the full name adds the style unless it is "Regular"
    std::string style = "Regular";
    std::string version = "Version 1.0";
    int unitsPerEm = 1024;
    int ascent = 0; // above the baseline, positive
    int descent = 0; // below the baseline, positive
    bool symbol = false;
    std::vector<FontGlyph> glyphs; // distinct codes, any order
};

class CTrueTypeWriter {
public:
    // Empty when the description cannot be written: no family, a code given twice, a
    // coordinate or advance outside 16 bits, a contour of fewer than two points, units per em
    // outside 16..16384.
    static std::vector<uint8_t> Serialise(const FontDescription& font);
};

} // namespace atlasbuild::skin
