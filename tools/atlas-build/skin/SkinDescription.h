#pragma once

// The editable description of one interface picture (res/skin/pictures/*.skin): its file name,
// the size of one cell, the state images its strip holds, and the elements drawn on it, one a
// line. The painter draws every element once per state, so a button's pressed, checked and
// disabled looks always line up with its normal look.
//
//   picture graphics/buttons/pgup.bmp 34 16   file in the data set; one cell's size
//   states stacked pressed disabled       strip layout and optional images (normal is implied)
//   transparent 0                         palette index left where nothing is drawn
//   face panel                            background: panel, plain, clear
//   title "Legend"                        engraved title bar along the top
//   close                                 the close corner at the bottom left
//   well 20 27 204 245                    a sunken bed for a control placed there
//   groove 95 216 241 235                 a slider track
//   text 4 0 80 17 left 11b gold "Miles"  caption: align, size (b = bold), colour
//   button 0 0 34 16 raised pgup ""       a button: rectangle, style, icon, label
//   icon 10 10 26 26 globe brass          an icon drawn on the face
//   special compass                       a drawing made in code (see CSkinPainter)

#include <string>
#include <vector>

namespace atlasbuild::skin {

struct SkinRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct SkinElement {
    enum class Kind { Title, Close, Well, Groove, Text, Button, Icon, Special };
    Kind kind = Kind::Special;
    SkinRect rect;
    std::string style; // button style, text alignment, special name
    std::string icon; // icon name, or "-" for none
    std::string label; // title, caption or button label
    std::string colour; // colour name for text and icons
    int size = 11; // text size in pixels
    bool bold = false;
    std::vector<std::string> args; // special arguments
    int line = 0;
};

struct SkinDescription {
    std::string file; // relative to the data set folder, '/' separated
    int cellWidth = 0;
    int cellHeight = 0;
    bool stacked = false;
    bool pressed = false;
    bool checked = false;
    bool disabled = false;
    int transparent = -1; // -1: opaque picture
    std::string face = "panel";
    std::vector<SkinElement> elements;

    int StateCount() const { return 1 + pressed + checked + disabled; }
    int StripWidth() const { return stacked ? cellWidth : cellWidth * StateCount(); }
    int StripHeight() const { return stacked ? cellHeight * StateCount() : cellHeight; }
};

// Parses one description. On failure returns false and says why in error ("line 4: ...").
bool ParseSkinDescription(const std::string& text, SkinDescription& out, std::string& error);

} // namespace atlasbuild::skin
