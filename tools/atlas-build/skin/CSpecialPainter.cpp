/*
 * Draws the pictures whose geometry is fixed in code, chosen by the style name of a special
 * element. Paint compares that name with its own list and passes whatever is left to
 * CWorldPainter. Coordinates are relative to the cell, since CSkinPainter has already moved the
 * origin and set the clip. DrawLamp and DrawArrow are static because buttons use them without an
 * object, and ScrollCells shares DrawArrow. Icon failures are reported through error with the
 * library's own message.
 */
#include "skin/CSpecialPainter.h"

#include "skin/CIconLibrary.h"
#include "skin/CWorldPainter.h"

#include <cctype>
#include <cmath>

namespace atlasbuild::skin {

using namespace palette;

// Keeps a reference to the feature list, so the caller's vector must outlive this object.
CSpecialPainter::CSpecialPainter(
    CIconLibrary& icons, const CWorldLand* land, const std::vector<FeatureEntry>& features)
    : m_icons(icons)
    , m_land(land)
    , m_features(features)
{
}

bool CSpecialPainter::Paint(cairo_t* cr, const SkinDescription& desc, const SkinElement& e,
    ButtonState state, std::string& error)
{
    const std::string& n = e.style;
    if (n == "rim") {
        DrawPanelRim(cr, desc.cellWidth, desc.cellHeight);
        return true;
    }
    if (n == "compass") {
        Compass(cr, desc);
        return true;
    }
    // A missing argument becomes an empty scheme, which ScrollCells refuses with its own message.
    if (n == "scrollcells")
        return ScrollCells(cr, e.args.empty() ? "" : e.args[0], error);
    if (n == "bullets") {
        Bullets(cr);
        return true;
    }
    if (n == "knob") {
        Knob(cr, desc);
        return true;
    }
    if (n == "scaleruler") {
        ScaleRuler(cr, desc);
        return true;
    }
    if (n == "printing")
        return Printing(cr, desc, error);
    if (n == "features")
        return FeatureSymbols(cr, error);
    if (n == "pins")
        return PinSymbols(cr, desc, error);
    // Names not matched above end here, misspelt ones included, so the result and any error text
    // are the world painter's.
    CWorldPainter world(m_icons, m_land);
    return world.Paint(cr, desc, e, state, error);
}

// Three discs drawn over one another. In a 14 by 14 rectangle the radius is 6: a brass ring of 7,
// a lens of 5.5, and a highlight of 2 set 2 pixels up and left. A pressed lamp looks the same as
// one at rest.
void CSpecialPainter::DrawLamp(cairo_t* cr, const SkinRect& r, ButtonState state)
{
    const double cx = r.left + r.Width() / 2.0, cy = r.top + r.Height() / 2.0;
    const double radius = std::min(r.Width(), r.Height()) / 2.0 - 1;
    SetColour(cr, kUiBrassDeep);
    cairo_arc(cr, cx, cy, radius + 1, 0, 2 * M_PI);
    cairo_fill(cr);
    const bool lit = state == ButtonState::Checked;
    SetColour(cr, lit ? kUiAmber : state == ButtonState::Disabled ? kUiDisabledFace : kUiNavyBlack);
    cairo_arc(cr, cx, cy, radius - 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, lit ? kUiAmberGlow : kUiNavyRaised);
    cairo_arc(cr, cx - radius / 3, cy - radius / 3, radius / 3, 0, 2 * M_PI);
    cairo_fill(cr);
}

bool CSpecialPainter::DrawArrow(
    cairo_t* cr, const SkinRect& r, const std::string& direction, ButtonState state)
{
    static const char* const kNames[] = { "n", "ne", "e", "se", "s", "sw", "w", "nw" };
    // The index counts eighths of a turn clockwise from north, so "se" is 3, or 135 degrees. An
    // unknown name returns false before anything is drawn.
    int d = -1;
    for (int i = 0; i < 8; ++i)
        if (direction == kNames[i])
            d = i;
    if (d < 0)
        return false;
    const double angle = d * M_PI / 4; // 0 points up, clockwise
    const double cx = r.left + r.Width() / 2.0, cy = r.top + r.Height() / 2.0;
    const bool diagonal = d % 2 == 1;
    // Half the arrow's length, less a pixel of margin. In a 20 by 20 rectangle a straight arrow
    // gets 9 and a diagonal one 28.28 / 4 - 1 = 6.07. With 9 both ways, a diagonal tail corner
    // would land 12.7 pixels from the centre along one axis instead of about 10.2.
    const double length
        = (diagonal ? std::hypot(r.Width(), r.Height()) * 0.5 : std::max(r.Width(), r.Height()))
            / 2.0
        - 1;
    const double half = (diagonal ? std::min(r.Width(), r.Height()) * 0.42
                                  : std::min(r.Width(), r.Height()) / 2.0 - 1);
    // Turns a distance along the arrow and one across it into pixels; the minus on y is there
    // because cairo's y axis points down. The first call after cairo_new_path acts as a move, so
    // no explicit cairo_move_to is needed.
    auto point = [&](double along, double across) {
        const double x = cx + along * std::sin(angle) + across * std::cos(angle);
        const double y = cy - along * std::cos(angle) + across * std::sin(angle);
        cairo_line_to(cr, x, y);
    };
    // Disabled has no shade of its own and looks like Normal.
    const int face = state == ButtonState::Pressed ? kUiBrassBright
        : state == ButtonState::Checked            ? kUiAmber
                                                   : kUiBrass;
    const int side = state == ButtonState::Pressed ? kUiBrassLight : kUiBrassDeep;
    // Two halves in different shades give the arrow an engraved ridge down its middle.
    cairo_new_path(cr);
    // Tip, tail corner, then a notch on the axis. For a length of 9 the corner lies at -9 and the
    // notch at -4.95. The other half reuses the tip and notch, so the two shades meet exactly on
    // the axis.
    point(length, 0);
    point(-length, half);
    point(-length * 0.55, 0);
    cairo_close_path(cr);
    SetColour(cr, face);
    cairo_fill(cr);
    cairo_new_path(cr);
    point(length, 0);
    point(-length, -half);
    point(-length * 0.55, 0);
    cairo_close_path(cr);
    SetColour(cr, side);
    cairo_fill(cr);
    return true;
}

// Lays down its own panel face and then discs from the outside in, each covering the middle of the
// last: in a 100 by 100 cell the radii are 48, 47 and 44. It covers anything drawn before it, so
// the arrow buttons must come later in the description.
void CSpecialPainter::Compass(cairo_t* cr, const SkinDescription& desc)
{
    const double cx = desc.cellWidth / 2.0, cy = desc.cellHeight / 2.0;
    const double radius = std::min(cx, cy) - 3;
    DrawPanelFace(cr, desc.cellWidth, desc.cellHeight);
    SetColour(cr, kUiBrassDark);
    cairo_arc(cr, cx, cy, radius + 1, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, kUiBrass);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, kUiNavyDeep);
    cairo_arc(cr, cx, cy, radius - 3, 0, 2 * M_PI);
    cairo_fill(cr);
    // Degree marks on the bezel.
    SetColour(cr, kUiBrassDark);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 32; ++i) {
        // Marks are 11.25 degrees apart, and each fourth one, on the eight arrow directions, is
        // twice as long. They form one path and are stroked together after the loop.
        const double a = i * M_PI / 16;
        const double inner = radius - (i % 4 == 0 ? 3 : 1.5);
        cairo_move_to(cr, cx + inner * std::sin(a), cy - inner * std::cos(a));
        cairo_line_to(cr, cx + radius * std::sin(a), cy - radius * std::cos(a));
    }
    cairo_stroke(cr);
    // Faint spokes between the arrows make a sixteen-point rose.
    SetColour(cr, kUiNavy);
    for (int i = 0; i < 8; ++i) {
        // The half step puts the spokes at 22.5, 67.5 degrees and so on, midway between the
        // arrows. Neighbouring bases overlap, but the triangles all wind the same way, so cairo's
        // default winding rule fills the overlaps instead of cutting holes.
        const double a = (i + 0.5) * M_PI / 4, r = radius * 0.72;
        cairo_move_to(cr, cx + 6 * std::sin(a - 0.6), cy - 6 * std::cos(a - 0.6));
        cairo_line_to(cr, cx + r * std::sin(a), cy - r * std::cos(a));
        cairo_line_to(cr, cx + 6 * std::sin(a + 0.6), cy - 6 * std::cos(a + 0.6));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// The sheet is fixed at three columns and two rows of 17-pixel cells, whatever cell size the
// description gives. Any scheme but light or dark is refused before drawing.
bool CSpecialPainter::ScrollCells(cairo_t* cr, const std::string& scheme, std::string& error)
{
    const bool light = scheme == "light";
    if (!light && scheme != "dark") {
        error = "scrollcells takes light or dark";
        return false;
    }
    const int back = light ? kUiText : kUiNavy;
    FillRect(cr, 0, 0, 51, 34, back);
    const struct {
        int x, y;
        const char* arrow;
        ButtonState state;
    } cells[] = { { 0, 0, "n", ButtonState::Normal }, { 0, 17, "n", ButtonState::Pressed },
        { 17, 0, "s", ButtonState::Normal }, { 17, 17, "s", ButtonState::Pressed },
        { 34, 17, "", ButtonState::Normal }, { 34, 0, "", ButtonState::Disabled } };
    // An empty arrow name marks the third column: its lower cell is the thumb with grip ridges,
    // and its upper, Disabled one stays blank. In the other columns the pressed arrow sits below
    // the resting one.
    for (const auto& c : cells) {
        const bool down = c.state == ButtonState::Pressed;
        const SkinRect cell { c.x, c.y, c.x + 17, c.y + 17 };
        FillRect(cr, cell, down ? kUiNavyDeep : kUiNavyRaised);
        Bevel(cr, cell, down ? kUiNavyBlack : kUiBrassLight, down ? kUiBrass : kUiBrassDark);
        if (*c.arrow) {
            const int o = down ? 1 : 0;
            // The arrow gets a 9 by 7 area centred in the cell and moves one pixel right and down
            // when pressed. The result can be ignored because the table holds only the valid names
            // "n" and "s".
            DrawArrow(cr, SkinRect { c.x + 4 + o, c.y + 5 + o, c.x + 13 + o, c.y + 12 + o },
                c.arrow, c.state);
        } else if (c.state == ButtonState::Normal) {
            for (int i = 0; i < 3; ++i) // grip ridges on the thumb
                FillRect(cr, c.x + 5, c.y + 5 + 3 * i, 7, 1, kUiBrass);
        }
    }
    return true;
}

// Two 16 by 16 cells, one above the other, each with a diamond reaching 4 pixels from its centre:
// at 8,8 in the first and 8,24 in the second.
void CSpecialPainter::Bullets(cairo_t* cr)
{
    const int backs[2] = { kUiNavy, kUiSlate };
    const int fills[2] = { kUiBrass, kUiGoldText };
    for (int row = 0; row < 2; ++row) {
        FillRect(cr, 0, row * 16, 16, 16, backs[row]);
        const double cx = 8, cy = row * 16 + 8;
        SetColour(cr, fills[row]);
        cairo_move_to(cr, cx, cy - 4);
        cairo_line_to(cr, cx + 4, cy);
        cairo_line_to(cr, cx, cy + 4);
        cairo_line_to(cr, cx - 4, cy);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void CSpecialPainter::Knob(cairo_t* cr, const SkinDescription& desc)
{
    const int w = desc.cellWidth, h = desc.cellHeight;
    // The square fill comes first so that the corners left open by the rounded shapes are navy.
    FillRect(cr, 0, 0, w, h, kUiNavy);
    SetColour(cr, kUiBrassDark);
    RoundedRect(cr, 0, 0, w, h, 2);
    cairo_fill(cr);
    SetColour(cr, kUiBrass);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 2);
    cairo_fill(cr);
    FillRect(cr, 2, 1, w - 4, 1, kUiBrassPale);
    // One-pixel grooves in every second column, 3 pixels in from the sides: a knob 12 wide gets
    // them at 3, 5 and 7.
    for (int x = 3; x < w - 3; x += 2)
        FillRect(cr, x, 4, 1, h - 8, kUiBrassDeep);
}

// The left part is fixed and the right end follows the cell width. With a width of 300 the end bar
// is at 269 and the white middle runs from 112 to 269. White areas are filled before the black
// lines that lie on them, and the area left of 84 is not painted here.
void CSpecialPainter::ScaleRuler(cairo_t* cr, const SkinDescription& desc)
{
    const int w = desc.cellWidth, h = desc.cellHeight;
    // The middle is covered by the two number boxes; it is white like them for the sheet.
    FillRect(cr, 112, 0, w - 31 - 112, h, 255);
    FillRect(cr, 84, 0, 28, h, 255);
    FillRect(cr, 84, 0, 28, 1, 0);
    FillRect(cr, 84, h - 1, 28, 1, 0);
    FillRect(cr, 84, 16, 28, 1, 0);
    FillRect(cr, 84, 0, 2, h, 0); // the bar begins here, 28 pixels before the boxes
    // Ticks at 91, 98 and 105 divide the 28 pixels into quarters; each spans rows 12 to 20,
    // centred on the line at row 16.
    for (int x = 91; x < 112; x += 7)
        FillRect(cr, x, 12, 1, 9, 0);
    const int right = w - 31;
    FillRect(cr, right, 0, 2, h, 0); // and ends where the boxes end
    for (int x = right + 6; x < w - 4; x += 4) // the widening grip
        FillRect(cr, x, 8, 2, h - 16, kUiBrass);
}

bool CSpecialPainter::Printing(cairo_t* cr, const SkinDescription& desc, std::string& error)
{
    // Each frame is the Print key lit, with a sheet coming out of the printer a little further.
    const int frames = desc.cellWidth / 56;
    // Frames are 56 pixels wide, and a remainder of the cell width stays unpainted: 336 gives six
    // frames.
    for (int f = 0; f < frames; ++f) {
        const int x = f * 56;
        FillRect(cr, x, 0, 56, 41, kUiNavy);
        SetColour(cr, kUiBrassBright);
        RoundedRect(cr, x + 2, 2, 52, 37, 3);
        cairo_fill(cr);
        SetColour(cr, kUiCheckedFace);
        RoundedRect(cr, x + 3, 3, 50, 35, 2);
        cairo_fill(cr);
        if (!m_icons.DrawShape(cr, "print", SkinRect { x + 19, 4, x + 37, 22 }, kUiAmber)) {
            error = m_icons.LastError();
            return false;
        }
        // The sheet grows by two rows a frame, starting at 1. Frame 3 has 7 rows, 17 to 23, with
        // print lines on 18, 20 and 22. From frame 6 on it would reach row 29, where the caption's
        // area starts.
        const int paper = 1 + f * 2;
        FillRect(cr, x + 22, 17, 12, paper, kUiIvory);
        for (int l = 1; l + 1 < paper; l += 2)
            FillRect(cr, x + 24, 17 + l, 8, 1, kUiSlate);
        DrawText(
            cr, SkinRect { x, 29, x + 56, 38 }, "Printing", 10, true, Align::Centre, kUiGoldText);
    }
    return true;
}

bool CSpecialPainter::DrawSymbol(
    cairo_t* cr, const std::string& name, const SkinRect& r, std::string& error)
{
    if (!m_icons.DrawColoured(cr, name, r)) {
        error = m_icons.LastError();
        return false;
    }
    return true;
}

// A feature's place in the list is its column, so reordering the list reorders the strip. Each
// symbol is drawn twice, on a light and a lavender ground. The cell must be 16 pixels wide per
// feature, because the clip cuts off the rest.
bool CSpecialPainter::FeatureSymbols(cairo_t* cr, std::string& error)
{
    for (size_t i = 0; i < m_features.size(); ++i) {
        const int x = static_cast<int>(i) * 16;
        FillRect(cr, x, 0, 16, 16, kUiText);
        FillRect(cr, x, 16, 16, 16, kUiLavender);
        std::string name = "sym-";
        // Code "AB" looks up the icon "sym-ab". The cast to unsigned char matters, since tolower
        // is undefined for negative values.
        for (char c : m_features[i].code)
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (int row = 0; row < 2; ++row)
            if (!DrawSymbol(cr, name, SkinRect { x, row * 16, x + 16, row * 16 + 16 }, error)) {
                error = "feature " + m_features[i].code + ": " + error;
                return false;
            }
    }
    return true;
}

// The cell width decides how many pins are needed: 48 asks for pin-0, pin-1 and pin-2, and a
// missing one fails the picture. No ground is painted, so whatever lies beneath shows through.
bool CSpecialPainter::PinSymbols(cairo_t* cr, const SkinDescription& desc, std::string& error)
{
    for (int i = 0; i * 16 < desc.cellWidth; ++i)
        if (!DrawSymbol(
                cr, "pin-" + std::to_string(i), SkinRect { i * 16, 0, i * 16 + 16, 16 }, error))
            return false;
    return true;
}

} // namespace atlasbuild::skin
