/*
 * Holds the skin's shared drawing vocabulary: colour names, rectangles, bevels, text and the
 * fittings of a panel. Colours travel as palette indices and become Cairo colours in SetColour, so
 * solid areas start out in exact palette colours. The larger fittings are built from FillRect and
 * Bevel, and text is measured and drawn with the same font setup. The helpers leave their colour,
 * font and line width set in the context, so each drawing step sets what it needs first.
 */
#include "skin/SkinStyle.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace atlasbuild::skin {

using namespace palette;

namespace {

// The colour names a description may use. Matching is exact, including case, and the first match
// wins.
constexpr std::pair<const char*, int> kColourNames[] = {
    { "navyblack", kUiNavyBlack },
    { "navydeep", kUiNavyDeep },
    { "navy", kUiNavy },
    { "raised", kUiNavyRaised },
    { "navylight", kUiNavyLight },
    { "hover", kUiNavyHover },
    { "slate", kUiSlate },
    { "slatelight", kUiSlateLight },
    { "lavender", kUiLavender },
    { "lavenderpale", kUiLavenderPale },
    { "text", kUiText },
    { "dim", kUiTextDim },
    { "brassdark", kUiBrassDark },
    { "brassdeep", kUiBrassDeep },
    { "brass", kUiBrass },
    { "brasslight", kUiBrassLight },
    { "brassbright", kUiBrassBright },
    { "brasspale", kUiBrassPale },
    { "gold", kUiGoldText },
    { "amber", kUiAmber },
    { "ivory", kUiIvory },
    { "ivoryshade", kUiIvoryShade },
    { "ink", kUiInk },
    { "green", kUiTickGreen },
    { "greenlight", kUiTickGreenLight },
    { "red", kUiCrossRed },
    { "redlight", kUiCrossRedLight },
    { "ocean", kUiOcean },
    { "land", kUiLand },
    { "white", 255 },
    { "black", 0 },
    { "marker", kUiMarker },
    { "glass", kUiGlassBlue },
};

} // namespace

// Returns -1 for an unknown name; callers must test for it before drawing.
int ColourIndex(const std::string& name)
{
    for (const auto& [n, i] : kColourNames)
        if (name == n)
            return i;
    return -1;
}

void SetColour(cairo_t* cr, int paletteIndex)
{
    // The mask keeps the lookup within 256 entries but hides bad values: 256 becomes 0 and -1
    // becomes 255.
    const Rgb c = ProgramPalette()[static_cast<size_t>(paletteIndex) & 0xFF];
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// Whole-number edges fill whole pixels; a fractional edge would be blended with what lies beneath
// and give colours outside the palette.
void FillRect(cairo_t* cr, double x, double y, double w, double h, int paletteIndex)
{
    SetColour(cr, paletteIndex);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void FillRect(cairo_t* cr, const SkinRect& r, int paletteIndex)
{
    FillRect(cr, r.left, r.top, r.Width(), r.Height(), paletteIndex);
}

// Only adds the outline to the path; the caller sets the colour and fills it.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Limits the radius so that opposite corners can't overlap: a 10 x 4 box asked for radius 3
    // gets 2.
    radius = std::min({ radius, w / 2, h / 2 });
    // Starts afresh, or Cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    // The arcs run clockwise from the top right, and Cairo joins each to the last with a straight
    // line, which makes the sides.
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Draws a one-pixel frame just inside r. The dark edges go on last and so own the top right and
// bottom left corners. Passing the darker colour as light makes the area look sunken.
void Bevel(cairo_t* cr, const SkinRect& r, int light, int dark)
{
    if (r.Width() < 2 || r.Height() < 2)
        return;
    FillRect(cr, r.left, r.top, r.Width(), 1, light);
    FillRect(cr, r.left, r.top, 1, r.Height(), light);
    FillRect(cr, r.left, r.bottom - 1, r.Width(), 1, dark);
    FillRect(cr, r.right - 1, r.top, 1, r.Height(), dark);
}

// Any name other than "centre" or "right", a misspelt one included, means left.
Align AlignFromName(const std::string& name)
{
    if (name == "centre")
        return Align::Centre;
    if (name == "right")
        return Align::Right;
    return Align::Left;
}

namespace {

void SelectFont(cairo_t* cr, double size, bool bold, const char* family)
{
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
        bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    // Grey smoothing avoids the coloured fringes of subpixel rendering, which would have to be
    // matched to palette colours.
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, o);
    // Cairo keeps its own copy of the options, so this one must be freed here.
    cairo_font_options_destroy(o);
}

} // namespace

// Returns the advance, not the inked width, so spaces at the ends count. The chosen font stays
// selected in the context.
double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold, const char* family)
{
    SelectFont(cr, size, bold, family);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

// The rectangle places the text but neither clips nor wraps it: a long caption runs past the edge,
// or past both edges when centred.
void DrawText(cairo_t* cr, const SkinRect& r, const std::string& text, double size, bool bold,
    Align align, int paletteIndex, const char* family)
{
    if (text.empty())
        return;
    // The font must be selected before its extents are read for the baseline.
    SelectFont(cr, size, bold, family);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const double width = TextWidth(cr, text, size, bold, family);
    double x = r.left;
    if (align == Align::Centre)
        x = r.left + (r.Width() - width) / 2;
    else if (align == Align::Right)
        x = r.right - width;
    // Baseline so that the cap height sits in the middle; whole pixels keep hinting intact.
    const double baseline = r.top + (r.Height() + fe.ascent * 0.72) / 2;
    SetColour(cr, paletteIndex);
    // In a rectangle 16 high at top 0, an ascent of 11 gives (16 + 7.92) / 2 = 11.96, so the
    // baseline is 12 and capitals about 8 high fill rows 4 to 11.
    cairo_move_to(cr, std::round(x), std::round(baseline));
    cairo_show_text(cr, text.c_str());
}

void DrawPanelFace(cairo_t* cr, int width, int height)
{
    FillRect(cr, 0, 0, width, height, kUiNavy);
    DrawPanelRim(cr, width, height);
}

// Three nested bevels take up three pixels on each side. The innermost has dark and light swapped,
// so the face seems set into the brass; the area inside is left untouched.
void DrawPanelRim(cairo_t* cr, int width, int height)
{
    const SkinRect outer { 0, 0, width, height };
    Bevel(cr, outer, kUiBrassLight, kUiBrassDark);
    Bevel(cr, SkinRect { 1, 1, width - 1, height - 1 }, kUiBrass, kUiBrassDeep);
    Bevel(cr, SkinRect { 2, 2, width - 2, height - 2 }, kUiNavyDeep, kUiNavyLight);
}

void DrawTitleBar(cairo_t* cr, int width, const std::string& title)
{
    // The drag strip of dialogs is the caption height; the bar covers it so users find it.
    FillRect(cr, 3, 3, width - 6, 16, kUiNavyDeep);
    FillRect(cr, 3, 19, width - 6, 1, kUiBrassDeep);
    for (int x = 18; x < width - 18; x += 4) // a fine knurl says "grab here"
        FillRect(cr, x, 11, 2, 1, kUiNavyRaised);
    // Wipes the knurl behind the title with six pixels to spare on each side. At width 240 a title
    // 60 wide clears x 84 to 155. It has to follow the knurl and precede the text.
    if (!title.empty()) {
        const double w = TextWidth(cr, title, 11, true);
        const int left = static_cast<int>((width - w) / 2) - 6;
        FillRect(cr, left, 3, static_cast<int>(w) + 12, 16, kUiNavyDeep);
        DrawText(
            cr, SkinRect { 3, 3, width - 3, 19 }, title, 11, true, Align::Centre, kUiBrassBright);
    }
    DrawScrew(cr, 10, 11);
    DrawScrew(cr, width - 11, 11);
}

// The smaller disc leaves a dark ring one pixel wide, and the slanted line is the slot.
void DrawScrew(cairo_t* cr, double cx, double cy)
{
    SetColour(cr, kUiBrassDark);
    cairo_arc(cr, cx, cy, 3.5, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, kUiBrass);
    cairo_arc(cr, cx, cy, 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, kUiBrassDark);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, cx - 2, cy + 1.5);
    cairo_line_to(cr, cx + 2, cy - 1.5);
    cairo_stroke(cr);
}

void DrawCloseCorner(cairo_t* cr, int height)
{
    // A brass dog-ear in the 30 x 30 close square, with a cross that says what it does.
    const double top = height - 26;
    SetColour(cr, kUiBrassDeep);
    // The darker triangle is slightly larger and goes first, so it shows as an edge along the
    // slope of the brass one.
    cairo_move_to(cr, 0, top - 1);
    cairo_line_to(cr, 27, height);
    cairo_line_to(cr, 0, height);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColour(cr, kUiBrass);
    cairo_move_to(cr, 0, top + 1);
    cairo_line_to(cr, 25, height);
    cairo_line_to(cr, 0, height);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColour(cr, kUiNavyDeep);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 4, height - 12);
    cairo_line_to(cr, 10, height - 6);
    // A second move_to begins a separate line, so one stroke draws both arms of the cross.
    cairo_move_to(cr, 10, height - 12);
    cairo_line_to(cr, 4, height - 6);
    cairo_stroke(cr);
}

// The frame lies outside r, leaving all of r to the control. A well at 20 27 204 245 therefore
// marks 18 25 206 247, and neighbours need to keep two pixels away.
void DrawWell(cairo_t* cr, const SkinRect& r, int fill)
{
    const SkinRect outer { r.left - 2, r.top - 2, r.right + 2, r.bottom + 2 };
    Bevel(cr, outer, kUiNavyBlack, kUiSlate);
    Bevel(cr, SkinRect { r.left - 1, r.top - 1, r.right + 1, r.bottom + 1 }, kUiNavyDeep,
        kUiNavyLight);
    FillRect(cr, r, fill);
}

// The longer side gives the direction; a square counts as horizontal.
void DrawGroove(cairo_t* cr, const SkinRect& r)
{
    if (r.Height() > r.Width()) {
        // Upright, between a pair of page keys: a slot with a tick per tenth.
        FillRect(cr, r, kUiNavy);
        const int mid = r.left + r.Width() / 2;
        FillRect(cr, mid - 2, r.top + 2, 1, r.Height() - 4, kUiNavyBlack);
        FillRect(cr, mid - 1, r.top + 2, 2, r.Height() - 4, kUiNavyDeep);
        FillRect(cr, mid + 1, r.top + 2, 1, r.Height() - 4, kUiSlate);
        // The ticks at both ends and in the middle are longer, as in the horizontal form.
        for (int i = 0; i <= 10; ++i)
            FillRect(cr, r.left + 1, r.top + 4 + (r.Height() - 9) * i / 10, i % 5 == 0 ? 3 : 2, 1,
                kUiBrassDeep);
        return;
    }
    FillRect(cr, r, kUiNavy);
    const int mid = r.top + r.Height() / 2;
    FillRect(cr, r.left + 2, mid - 2, r.Width() - 4, 1, kUiNavyBlack);
    FillRect(cr, r.left + 2, mid - 1, r.Width() - 4, 2, kUiNavyDeep);
    FillRect(cr, r.left + 2, mid + 1, r.Width() - 4, 1, kUiSlate);
    for (int i = 0; i <= 10; ++i) {
        // The 9 is a margin of 4 at each end plus the tick's own pixel. For 95 to 241 the ticks
        // run from 99 through 167 to 236. Multiplying before dividing keeps rounding errors from
        // adding up.
        const int x = r.left + 4 + (r.Width() - 9) * i / 10;
        FillRect(cr, x, r.top + 1, 1, i % 5 == 0 ? 4 : 2, kUiBrassDeep);
    }
}

// Frees Cairo's global caches, so call it only when no surface, context or font of Cairo's is
// still alive.
void ReleaseDrawingCaches()
{
    cairo_debug_reset_static_data();
}

} // namespace atlasbuild::skin
