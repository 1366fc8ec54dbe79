/*
 * Paints one cell per button state side by side or stacked on a single cairo surface, then turns
 * the pixels into a palette image. Paint moves the origin and clips for each cell, so the drawing
 * below it works in cell coordinates starting at 0,0. PaintCell lays down the face and then the
 * elements in description order, so later elements cover earlier ones. A button gets its body from
 * PaintButton and its icon and label from PaintButtonContent, both coloured through LookOf. A
 * failure returns false up the chain, and PaintCell puts the element's line number in front of the
 * message.
 */
#include "skin/CSkinPainter.h"

#include "palette/CPaletteReducer.h"
#include "skin/CIconLibrary.h"
#include "skin/CSpecialPainter.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace atlasbuild::skin {

using namespace palette;

namespace {

// How a button looks in each state: raised navy at rest, sunk and lit brass when pressed, a warm
// lit face with a gold label when checked, flat and dim when disabled.
struct Look {
    // Palette indices, not RGB values. light is drawn along the top edge of a raised face and
    // shadow along the bottom; offset is the number of pixels the icon and label move right and
    // down.
    int face, light, shadow, border, label, icon;
    int offset;
};

Look LookOf(ButtonState s)
{
    switch (s) {
    case ButtonState::Pressed:
        // Light and shadow trade roles here: the top line is the darker one and the bottom line
        // the brighter, which makes the key look sunk.
        return { kUiNavyDeep, kUiNavyBlack, kUiNavyRaised, kUiBrassBright, kUiBrassPale,
            kUiBrassPale, 1 };
    case ButtonState::Checked:
        return { kUiCheckedFace, kUiCheckedLight, kUiNavyBlack, kUiBrassBright, kUiGoldText,
            kUiAmber, 0 };
    case ButtonState::Disabled:
        // Face, light and shadow share one colour, so the edge lines vanish and the key looks
        // flat.
        return { kUiDisabledFace, kUiDisabledFace, kUiDisabledFace, kUiSlate, kUiTextDim,
            kUiTextDim, 0 };
    default:
        return { kUiNavyRaised, kUiNavyLight, kUiNavyBlack, kUiBrassDeep, kUiText, kUiBrassBright,
            0 };
    }
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Copies the surface into tightly packed RGBA rows, as the reducer takes no stride, and converts
// it to the palette with the given transparent setting.
IndexedImage Reduce(cairo_surface_t* surface, int transparent)
{
    // Cairo may still hold drawing back; the pixel memory may be read directly only after a flush.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p;
            // ARGB32 is defined as a 32-bit value in native byte order, so reading it whole makes
            // the shifts below right on any machine.
            std::memcpy(&p, data + static_cast<size_t>(y) * stride + x * 4, 4);
            const uint32_t a = p >> 24;
            uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Cairo stores premultiplied colour; undo it so edges keep their hue.
            auto un = [a](uint32_t v) {
                // Rounds to nearest: with alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 =
                // 128. Alpha 0 gives 0 instead of a division by zero.
                return static_cast<uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
            };
            o[0] = un((p >> 16) & 0xFF);
            o[1] = un((p >> 8) & 0xFF);
            o[2] = un(p & 0xFF);
            o[3] = static_cast<uint8_t>(a);
        }
    CPaletteReducer reducer(transparent);
    return reducer.Reduce(rgba, w, h);
}

} // namespace

CSkinPainter::CSkinPainter(
    CIconLibrary& icons, const CWorldLand* land, std::vector<FeatureEntry> features)
    : m_icons(icons)
    , m_land(land)
    , m_features(std::move(features))
{
}

// Paint uses the position in this list as the cell number, so a state left out moves the later
// ones up: with pressed off and disabled on, Disabled is cell 1. The strip size in the description
// must allow for the same number of cells.
std::vector<ButtonState> CSkinPainter::CellStates(const SkinDescription& desc)
{
    std::vector<ButtonState> states { ButtonState::Normal };
    if (desc.pressed)
        states.push_back(ButtonState::Pressed);
    if (desc.checked)
        states.push_back(ButtonState::Checked);
    if (desc.disabled)
        states.push_back(ButtonState::Disabled);
    return states;
}

bool CSkinPainter::Paint(const SkinDescription& desc, IndexedImage& out, std::string& error)
{
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, desc.StripWidth(), desc.StripHeight()));
    // Declared after the surface, so it is destroyed first, on the early returns as well.
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    const std::vector<ButtonState> states = CellStates(desc);
    for (size_t i = 0; i < states.size(); ++i) {
        // Translation and clip add up within a saved state. Without this pair the second cell
        // would be clipped to the first one's rectangle and come out blank.
        cairo_save(cr.get());
        const int k = static_cast<int>(i);
        cairo_translate(cr.get(), desc.stacked ? 0 : k * desc.cellWidth,
            desc.stacked ? k * desc.cellHeight : 0);
        cairo_rectangle(cr.get(), 0, 0, desc.cellWidth, desc.cellHeight);
        cairo_clip(cr.get());
        const bool ok = PaintCell(cr.get(), desc, states[i], error);
        cairo_restore(cr.get());
        if (!ok)
            return false;
    }
    // A cairo context keeps its first error and ignores later drawing, so one check here covers
    // the creation of the surface and every cell.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_status(cr.get()));
        return false;
    }
    out = Reduce(surface.get(), desc.transparent);
    return !out.Empty();
}

bool CSkinPainter::PaintCell(
    cairo_t* cr, const SkinDescription& desc, ButtonState state, std::string& error)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    // Any other face name paints no ground, and the cell keeps the transparent pixels a new
    // surface starts with.
    if (desc.face == "panel")
        DrawPanelFace(cr, desc.cellWidth, desc.cellHeight);
    else if (desc.face == "plain")
        FillRect(cr, 0, 0, desc.cellWidth, desc.cellHeight, kUiNavy);
    for (const SkinElement& e : desc.elements)
        if (!PaintElement(cr, desc, e, state, error)) {
            error = "line " + std::to_string(e.line) + ": " + error;
            return false;
        }
    return true;
}

bool CSkinPainter::PaintElement(cairo_t* cr, const SkinDescription& desc, const SkinElement& e,
    ButtonState state, std::string& error)
{
    switch (e.kind) {
    case SkinElement::Kind::Title:
        DrawTitleBar(cr, desc.cellWidth, e.label);
        return true;
    case SkinElement::Kind::Close:
        DrawCloseCorner(cr, desc.cellHeight);
        return true;
    case SkinElement::Kind::Well: {
        // A well may leave its colour out and gets navy; text and shape icons must name one.
        // ColourIndex answers an unknown name with a negative number.
        const int fill = e.colour.empty() ? kUiNavy : ColourIndex(e.colour);
        if (fill < 0) {
            error = "unknown colour '" + e.colour + "'";
            return false;
        }
        DrawWell(cr, e.rect, fill);
        return true;
    }
    case SkinElement::Kind::Groove:
        DrawGroove(cr, e.rect);
        return true;
    case SkinElement::Kind::Text: {
        const int colour = ColourIndex(e.colour);
        if (colour < 0) {
            error = "unknown colour '" + e.colour + "'";
            return false;
        }
        DrawText(cr, e.rect, e.label, e.size, e.bold, AlignFromName(e.style), colour);
        return true;
    }
    case SkinElement::Kind::Icon: {
        // "full" is a mode, not a palette name: it selects DrawColoured, which takes no colour. A
        // failed lookup therefore counts only for the other icons.
        const bool full = e.colour == "full";
        const int colour = ColourIndex(e.colour);
        if (!full && colour < 0) {
            error = "unknown colour '" + e.colour + "'";
            return false;
        }
        const bool ok = full ? m_icons.DrawColoured(cr, e.icon, e.rect)
                             : m_icons.DrawShape(cr, e.icon, e.rect, colour);
        if (!ok)
            error = m_icons.LastError();
        return ok;
    }
    case SkinElement::Kind::Button:
        return PaintButton(cr, e, state, error);
    case SkinElement::Kind::Special: {
        // Built for this one element; it refers to this painter's icons and feature list rather
        // than owning them.
        CSpecialPainter special(m_icons, m_land, m_features);
        return special.Paint(cr, desc, e, state, error);
    }
    }
    return true;
}

// Draws the body for the style, then hands over to PaintButtonContent. "plain" has no body and
// goes straight to the content, while an arrow is the whole button and returns early, so its label
// is never drawn.
bool CSkinPainter::PaintButton(
    cairo_t* cr, const SkinElement& e, ButtonState state, std::string& error)
{
    const Look look = LookOf(state);
    const SkinRect& r = e.rect;
    if (e.style == "raised" || e.style == "tile" || e.style == "check") {
        // Tiles sit on a panel and leave a little of it between them.
        const SkinRect b
            = e.style == "tile" ? SkinRect { r.left + 2, r.top + 2, r.right - 2, r.bottom - 2 } : r;
        // The border is a filled shape with the face laid over it one pixel in: a 40 by 20 key
        // gets a 38 by 18 face. The order matters, since the border fill would cover the face.
        SetColour(cr, look.border);
        RoundedRect(cr, b.left, b.top, b.Width(), b.Height(), 3);
        cairo_fill(cr);
        SetColour(cr, look.face);
        RoundedRect(cr, b.left + 1, b.top + 1, b.Width() - 2, b.Height() - 2, 2);
        cairo_fill(cr);
        // The two edge lines lie on the first and last pixel rows of the face and stop 3 pixels
        // short of the sides, clear of the rounded corners.
        FillRect(cr, b.left + 3, b.top + 1, b.Width() - 6, 1, look.light);
        FillRect(cr, b.left + 3, b.bottom - 2, b.Width() - 6, 1, look.shadow);
    } else if (e.style == "row") {
        // A resting row takes plain navy because look.face would be the same colour as the line
        // drawn along its top.
        FillRect(cr, r, state == ButtonState::Normal ? kUiNavy : look.face);
        FillRect(cr, r.left, r.bottom - 1, r.Width(), 1, kUiNavyDeep);
        FillRect(cr, r.left, r.top, r.Width(), 1, kUiNavyRaised);
    } else if (e.style == "round") {
        SetColour(cr, look.border);
        cairo_arc(cr, r.left + r.Width() / 2.0, r.top + r.Height() / 2.0,
            std::min(r.Width(), r.Height()) / 2.0, 0, 2 * M_PI);
        cairo_fill(cr);
        SetColour(cr, look.face);
        cairo_arc(cr, r.left + r.Width() / 2.0, r.top + r.Height() / 2.0,
            std::min(r.Width(), r.Height()) / 2.0 - 1.5, 0, 2 * M_PI);
        cairo_fill(cr);
    } else if (e.style == "arrow") {
        if (!CSpecialPainter::DrawArrow(cr, r, e.icon, state)) {
            error = "unknown arrow direction '" + e.icon + "'";
            return false;
        }
        return true;
    } else if (e.style != "plain") {
        error = "unknown button style '" + e.style + "'";
        return false;
    }
    return PaintButtonContent(cr, e, state, error);
}

namespace {

struct ContentLayout {
    SkinRect icon;
    SkinRect label;
};

// Tiles stack a large icon over the label; other buttons put a small icon left of the label, or
// centre the icon when there is no label.
ContentLayout LayOut(const SkinElement& e, const SkinRect& r)
{
    // A dash in the description means no icon. The label starts out with the whole rectangle and
    // the icon with an empty one.
    const bool hasIcon = e.icon != "-";
    const int h = r.Height();
    ContentLayout out { {}, r };
    if (e.style == "tile" && hasIcon && !e.label.empty()) {
        // The 13 pixels are for the label, and what remains is split into three gaps. At height 48
        // the icon is 26 and the gap (48 - 26 - 13) / 3 = 3, so the icon spans 4 to 30 and the
        // label 33 to 45.
        const int side = std::min(h - 17, 26);
        const int gap = (h - side - 13) / 3;
        const int left = r.left + (r.Width() - side) / 2;
        out.icon = { left, r.top + gap + 1, left + side, r.top + gap + 1 + side };
        out.label = { r.left, out.icon.bottom + gap, r.right, r.bottom - gap };
    } else if (hasIcon && !e.label.empty()) {
        // At height 20 the icon is 14 pixels, starts 6 from the left and 3 from the top, and the
        // label begins at 26.
        const int side = std::min(h - 6, 16);
        out.icon = { r.left + 6, r.top + (h - side) / 2, r.left + 6 + side,
            r.top + (h - side) / 2 + side };
        out.label.left = out.icon.right + 6;
    } else if (hasIcon) {
        const int side = std::min(h, r.Width()) - (h >= 18 ? 6 : 4);
        const int left = r.left + (r.Width() - side) / 2, top = r.top + (h - side) / 2;
        out.icon = { left, top, left + side, top + side };
    }
    return out;
}

} // namespace

bool CSkinPainter::PaintButtonContent(
    cairo_t* cr, const SkinElement& e, ButtonState state, std::string& error)
{
    const Look look = LookOf(state);
    // Icon and label are laid out in the shifted rectangle, so both move together when the key is
    // pressed while the body stays put.
    const SkinRect r { e.rect.left + look.offset, e.rect.top + look.offset,
        e.rect.right + look.offset, e.rect.bottom + look.offset };
    const ContentLayout layout = LayOut(e, r);
    const bool hasIcon = e.icon != "-";
    // A check key shows its mark only while it is down.
    const bool showIcon = hasIcon
        && (e.style != "check" || state == ButtonState::Pressed || state == ButtonState::Checked);
    // "lamp" is drawn by code and never looked up in the icon library. A check key at rest skips
    // both branches, yet its layout still reserves the icon's place, so the label does not jump
    // when the mark appears.
    if (showIcon && e.icon == "lamp") {
        CSpecialPainter::DrawLamp(cr, layout.icon, state);
    } else if (showIcon && !m_icons.DrawShape(cr, e.icon, layout.icon, look.icon)) {
        error = m_icons.LastError();
        return false;
    }
    const Align align = hasIcon && e.style != "tile" ? Align::Left : Align::Centre;
    // The type shrinks in steps of one and stops at 9 even if the label is still too wide. A label
    // area 60 pixels wide accepts text up to 56. Measuring must use the same bold setting as the
    // DrawText call.
    double size = e.style == "tile" ? 11 : (r.Height() >= 18 ? 12 : 11);
    // Narrow keys take a smaller type rather than clip their label.
    while (size > 9 && TextWidth(cr, e.label, size, true) > layout.label.Width() - 4)
        size -= 1;
    DrawText(cr, layout.label, e.label, size, true, align, look.label);
    return true;
}

} // namespace atlasbuild::skin
