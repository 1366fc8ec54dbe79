#include "skin/MapSymbolFont.h"

#include "palette/BmpFile.h"

#include <cmath>
#include <numbers>

namespace atlasbuild::skin {

namespace {

constexpr int kEm = 1024;
constexpr int kPixel = kEm / 16;
constexpr int kCentreX = kEm / 2;
constexpr int kCentreY = 4 * kPixel;

FontPoint At(double x, double y, bool onCurve = true)
{
    return { static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), onCurve };
}

// An arc of quadratic pieces of at most 45 degrees, from one angle to another (degrees,
// counter-clockwise positive), its first point included and its last left out.
void AddArc(FontContour& c, double cx, double cy, double r, double from, double to)
{
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / 45.0)));
    const double step = (to - from) / pieces * std::numbers::pi / 180.0;
    const double control = r / std::cos(step / 2);
    double a = from * std::numbers::pi / 180.0;
    for (int i = 0; i < pieces; ++i, a += step) {
        c.push_back(At(cx + r * std::cos(a), cy + r * std::sin(a)));
        c.push_back(At(
            cx + control * std::cos(a + step / 2), cy + control * std::sin(a + step / 2), false));
    }
}

// Clockwise for a filled disc, counter-clockwise for a hole.
FontContour Circle(double r, bool hole = false)
{
    FontContour c;
    AddArc(c, kCentreX, kCentreY, r, 90, hole ? 450 : -270);
    return c;
}

FontContour Star(double outer, double inner)
{
    FontContour c;
    for (int i = 0; i < 10; ++i) {
        const double a = (90.0 - 36.0 * i) * std::numbers::pi / 180.0;
        const double r = i % 2 ? inner : outer;
        c.push_back(At(kCentreX + r * std::cos(a), kCentreY + r * std::sin(a)));
    }
    return c;
}

// The marker: a round head over a point at the bottom of the cell, with a hole in the head.
std::vector<FontContour> Pin()
{
    const double r = 4.5 * kPixel, headY = kCentreY + 2 * kPixel, tipY = -2.5 * kPixel;
    const double tangent = std::asin(r / (headY - tipY)) * 180.0 / std::numbers::pi;
    FontContour outline { At(kCentreX, tipY) };
    AddArc(outline, kCentreX, headY, r, 180 + tangent, -tangent);
    outline.push_back(At(kCentreX + r * std::cos(-tangent * std::numbers::pi / 180.0),
        headY + r * std::sin(-tangent * std::numbers::pi / 180.0)));
    FontContour hole;
    AddArc(hole, kCentreX, headY, 1.8 * kPixel, 90, 450);
    return { outline, hole };
}

FontGlyph Symbol(int index, std::vector<FontContour> contours)
{
    return { static_cast<uint16_t>('A' + index), kEm, std::move(contours) };
}

} // namespace

FontDescription MapSymbolFont()
{
    FontDescription font;
    font.family = kMapFontFace;
    font.unitsPerEm = kEm;
    font.ascent = 13 * kPixel;
    font.descent = 3 * kPixel;
    font.symbol = true;
    // The large city is a square on whole pixels at the cell's size: 8 pixels across.
    const int half = 4 * kPixel;
    font.glyphs = {
        { ' ', kEm, {} },
        Symbol(0,
            { Circle(6.5 * kPixel), Circle(5 * kPixel, true), Star(4.2 * kPixel, 1.7 * kPixel) }),
        Symbol(1,
            { { At(kCentreX - half, kCentreY - half), At(kCentreX - half, kCentreY + half),
                At(kCentreX + half, kCentreY + half), At(kCentreX + half, kCentreY - half) } }),
        Symbol(2, { Circle(4 * kPixel) }),
        Symbol(3, { Circle(3 * kPixel) }),
        Symbol(4, { Circle(2 * kPixel) }),
        Symbol(5,
            { { At(kCentreX - 5 * kPixel, kCentreY - 4 * kPixel),
                At(kCentreX, kCentreY + 5 * kPixel),
                At(kCentreX + 5 * kPixel, kCentreY - 4 * kPixel) } }),
        Symbol(6, Pin()),
    };
    return font;
}

bool WriteMapSymbolFont(const std::filesystem::path& path, std::string& error)
{
    const std::vector<uint8_t> bytes = CTrueTypeWriter::Serialise(MapSymbolFont());
    if (bytes.empty() || !palette::WriteFileAtomically(path, bytes)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace atlasbuild::skin
