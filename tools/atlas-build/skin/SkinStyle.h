#pragma once

// The drawing vocabulary of the skin: palette colours by name, text, bevels and the panel face.
// Everything is drawn in exact palette colours wherever an area is flat, so the reduction to
// the palette leaves flat areas untouched and only anti-aliased edges are matched.

#include "palette/ProgramPalette.h"
#include "skin/SkinDescription.h"

#include <cairo.h>
#include <string>

namespace atlasbuild::skin {

// The state a cell shows, as the picture menu numbers them.
enum class ButtonState { Normal = 0, Pressed = 1, Checked = 2, Disabled = 3 };

// Palette index for a colour name of the descriptions; -1 if the name is unknown.
int ColourIndex(const std::string& name);

void SetColour(cairo_t* cr, int paletteIndex);
void FillRect(cairo_t* cr, double x, double y, double w, double h, int paletteIndex);
void FillRect(cairo_t* cr, const SkinRect& r, int paletteIndex);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Light along the top and left edges, dark along the bottom and right, one pixel each.
void Bevel(cairo_t* cr, const SkinRect& r, int light, int dark);

enum class Align { Left, Centre, Right };
Align AlignFromName(const std::string& name);

// Draws text vertically centred in r. Fonts come through fontconfig: "Liberation Sans", hinted
// so that small labels stay crisp at 1x.
void DrawText(cairo_t* cr, const SkinRect& r, const std::string& text, double size, bool bold,
    Align align, int paletteIndex, const char* family = "Liberation Sans");
double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold,
    const char* family = "Liberation Sans");

// The shared face of floaters and dialogs: navy with a brass rim.
void DrawPanelFace(cairo_t* cr, int width, int height);
// Only the rim, for pictures whose buttons cover the whole face.
void DrawPanelRim(cairo_t* cr, int width, int height);
void DrawTitleBar(cairo_t* cr, int width, const std::string& title);
void DrawCloseCorner(cairo_t* cr, int height);
void DrawScrew(cairo_t* cr, double cx, double cy);
// A sunken box filled with palette entry `fill`.
void DrawWell(cairo_t* cr, const SkinRect& r, int fill);
void DrawGroove(cairo_t* cr, const SkinRect& r);

// Frees cairo's font and surface caches; call once all drawing is done (leak checkers then see
// a clean exit).
void ReleaseDrawingCaches();

} // namespace atlasbuild::skin
