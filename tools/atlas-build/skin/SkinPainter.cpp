/*
 * Turns one SkinDescription into a paletted strip picture. Paint lays out one cell per button
 * state on a single Cairo surface, and PaintCell draws the face and then the elements in their
 * listed order. PaintElement sends each element to a drawing helper, to SpecialPainter, or to
 * PaintButton, which draws the body and leaves icon and label to PaintButtonContent. When the
 * cells are done, Reduce converts the true-colour surface to palette indices. A failure sets error
 * and returns false up the chain, with PaintCell adding the description's line number.
 */
#include "skin/SkinPainter.h"

#include "palette/PaletteReducer.h"
#include "skin/IconLibrary.h"
#include "skin/SpecialPainter.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace atlasbuild::skin {

using namespace palette;

namespace {

// How a button looks in each state: raised navy at rest, sunk and lit brass when pressed, a warm
// lit face with a gold label when checked, flat and dim when disabled.
struct Look {
    // Palette indices, meant for SetColour; light is the line along the top of a raised face and
    // shadow the line along its bottom.
    int face, light, shadow, border, label, icon;
    // Pixels by which icon and label move right and down.
    int offset;
};

// Pressed puts the darker colour in light and the paler one in shadow, so the same drawing code
// shows a sunken key. Disabled gives face, light and shadow one colour, which makes the edge lines
// vanish.
Look LookOf(ButtonState s)
{
    switch (s) {
    case ButtonState::Pressed:
        return {kUiNavyDeep, kUiNavyBlack, kUiNavyRaised, kUiBrassBright, kUiBrassPale, kUiBrassPale, 1};
    case ButtonState::Checked:
        return {kUiCheckedFace, kUiCheckedLight, kUiNavyBlack, kUiBrassBright, kUiGoldText, kUiAmber, 0};
    case ButtonState::Disabled:
        return {kUiDisabledFace, kUiDisabledFace, kUiDisabledFace, kUiSlate, kUiTextDim, kUiTextDim, 0};
    default:
        return {kUiNavyRaised, kUiNavyLight, kUiNavyBlack, kUiBrassDeep, kUiText, kUiBrassBright, 0};
    }
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Converts Cairo's 32-bit pixels to straight R, G, B, A bytes, the form handed to the palette
// reducer.
IndexedImage Reduce(cairo_surface_t* surface, int transparent)
{
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    // Rows may be padded, so the source steps by stride while the packed copy steps by w * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p;
            // ARGB32 is a native-endian word; copying it whole lets the shifts below work on
            // either byte order.
            std::memcpy(&p, data + static_cast<size_t>(y) * stride + x * 4, 4);
            const uint32_t a = p >> 24;
            uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Cairo stores premultiplied colour; undo it so edges keep their hue.
            auto un = [a](uint32_t v) { return static_cast<uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0); };
            // A stored 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 gives 0 and so
            // avoids a division by zero.
            o[0] = un((p >> 16) & 0xFF);
            o[1] = un((p >> 8) & 0xFF);
            o[2] = un(p & 0xFF);
            o[3] = static_cast<uint8_t>(a);
        }
    PaletteReducer reducer(transparent);
    return reducer.Reduce(rgba, w, h);
}

} // namespace

SkinPainter::SkinPainter(IconLibrary& icons, const WorldLand* land, std::vector<FeatureEntry> features)
    : m_icons(icons), m_land(land), m_features(std::move(features))
{
}

// This order fixes which cell holds which state, and the number of entries must equal
// StateCount(), which sizes the strip. With pressed and disabled set but not checked, disabled is
// cell 2, not 3.
std::vector<ButtonState> SkinPainter::CellStates(const SkinDescription& desc)
{
    std::vector<ButtonState> states{ButtonState::Normal};
    if (desc.pressed)
        states.push_back(ButtonState::Pressed);
    if (desc.checked)
        states.push_back(ButtonState::Checked);
    if (desc.disabled)
        states.push_back(ButtonState::Disabled);
    return states;
}

// out is assigned only after every cell has painted, so a failing element leaves the caller's
// image as it was.
bool SkinPainter::Paint(const SkinDescription& desc, IndexedImage& out, std::string& error)
{
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, desc.StripWidth(), desc.StripHeight()));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    const std::vector<ButtonState> states = CellStates(desc);
    for (size_t i = 0; i < states.size(); ++i) {
        cairo_save(cr.get());
        const int k = static_cast<int>(i);
        // Moves the origin so elements can use cell coordinates. For 34 x 16 cells, the third
        // state starts at y = 32 when stacked and at x = 68 when side by side.
        cairo_translate(cr.get(), desc.stacked ? 0 : k * desc.cellWidth, desc.stacked ? k * desc.cellHeight : 0);
        cairo_rectangle(cr.get(), 0, 0, desc.cellWidth, desc.cellHeight);
        // Without the clip, an element reaching past its cell would mark the neighbouring state's
        // picture.
        cairo_clip(cr.get());
        const bool ok = PaintCell(cr.get(), desc, states[i], error);
        // Restore comes before the result is tested; it also drops this cell's shift and clip,
        // which would otherwise add up from cell to cell.
        cairo_restore(cr.get());
        if (!ok)
            return false;
    }
    // Cairo errors stick to the context and turn later drawing into no-ops, so one check after the
    // loop catches a failure in any cell.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_status(cr.get()));
        return false;
    }
    out = Reduce(surface.get(), desc.transparent);
    return !out.Empty();
}

bool SkinPainter::PaintCell(cairo_t* cr, const SkinDescription& desc, ButtonState state, std::string& error)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    // A face name other than panel or plain paints nothing and leaves the cell's background at
    // alpha 0.
    if (desc.face == "panel")
        DrawPanelFace(cr, desc.cellWidth, desc.cellHeight);
    else if (desc.face == "plain")
        FillRect(cr, 0, 0, desc.cellWidth, desc.cellHeight, kUiNavy);
    // Later elements cover earlier ones, so the order of lines in the description matters.
    for (const SkinElement& e : desc.elements)
        if (!PaintElement(cr, desc, e, state, error)) {
            error = "line " + std::to_string(e.line) + ": " + error;
            return false;
        }
    return true;
}

// Buttons and specials receive the state; the other kinds look the same in each cell.
bool SkinPainter::PaintElement(cairo_t* cr, const SkinDescription& desc, const SkinElement& e,
                               ButtonState state, std::string& error)
{
    switch (e.kind) {
    case SkinElement::Kind::Title:
        DrawTitleBar(cr, desc.cellWidth, e.label);
        return true;
    case SkinElement::Kind::Close:
        DrawCloseCorner(cr, desc.cellHeight);
        return true;
    case SkinElement::Kind::Well:
        DrawWell(cr, e.rect);
        return true;
    case SkinElement::Kind::Groove:
        DrawGroove(cr, e.rect);
        return true;
    case SkinElement::Kind::Text: {
        const int colour = ColourIndex(e.colour);
        // The test must come before drawing: SetColour keeps just the low eight bits, so -1 would
        // quietly draw with entry 255.
        if (colour < 0) {
            error = "unknown colour '" + e.colour + "'";
            return false;
        }
        DrawText(cr, e.rect, e.label, e.size, e.bold, AlignFromName(e.style), colour);
        return true;
    }
    case SkinElement::Kind::Icon: {
        // "full" is no palette colour: it asks for the icon in its own colours, so the
        // unknown-colour test has to let it through.
        const bool full = e.colour == "full";
        const int colour = ColourIndex(e.colour);
        if (!full && colour < 0) {
            error = "unknown colour '" + e.colour + "'";
            return false;
        }
        const bool ok = full ? m_icons.DrawColoured(cr, e.icon, e.rect) : m_icons.DrawShape(cr, e.icon, e.rect, colour);
        if (!ok)
            error = m_icons.LastError();
        return ok;
    }
    case SkinElement::Kind::Button:
        return PaintButton(cr, e, state, error);
    case SkinElement::Kind::Special: {
        SpecialPainter special(m_icons, m_land, m_features);
        return special.Paint(cr, desc, e, state, error);
    }
    }
    return true;
}

// The style chooses the body. An arrow is complete in itself and returns early, while "plain" has
// no body and goes straight to its icon and label.
bool SkinPainter::PaintButton(cairo_t* cr, const SkinElement& e, ButtonState state, std::string& error)
{
    const Look look = LookOf(state);
    const SkinRect& r = e.rect;
    if (e.style == "raised" || e.style == "tile" || e.style == "check") {
        // Tiles sit on a panel and leave a little of it between them.
        const SkinRect b = e.style == "tile" ? SkinRect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2} : r;
        SetColour(cr, look.border);
        RoundedRect(cr, b.left, b.top, b.Width(), b.Height(), 3);
        cairo_fill(cr);
        SetColour(cr, look.face);
        // The face is inset by one pixel over the filled border shape, which leaves a one-pixel
        // outline.
        RoundedRect(cr, b.left + 1, b.top + 1, b.Width() - 2, b.Height() - 2, 2);
        cairo_fill(cr);
        // Light and shadow lie on the first and last rows of the face; the three-pixel inset keeps
        // them off the rounded corners.
        FillRect(cr, b.left + 3, b.top + 1, b.Width() - 6, 1, look.light);
        FillRect(cr, b.left + 3, b.bottom - 2, b.Width() - 6, 1, look.shadow);
    } else if (e.style == "row") {
        // At rest a row takes the panel's own navy rather than the raised face, so it stands out
        // only in its other states.
        FillRect(cr, r, state == ButtonState::Normal ? kUiNavy : look.face);
        FillRect(cr, r.left, r.bottom - 1, r.Width(), 1, kUiNavyDeep);
        FillRect(cr, r.left, r.top, r.Width(), 1, kUiNavyRaised);
    } else if (e.style == "round") {
        SetColour(cr, look.border);
        cairo_arc(cr, r.left + r.Width() / 2.0, r.top + r.Height() / 2.0, std::min(r.Width(), r.Height()) / 2.0, 0, 2 * M_PI);
        cairo_fill(cr);
        SetColour(cr, look.face);
        // The smaller disc leaves a ring 1.5 pixels wide: a 30 x 30 button gets radii of 15 and
        // 13.5.
        cairo_arc(cr, r.left + r.Width() / 2.0, r.top + r.Height() / 2.0, std::min(r.Width(), r.Height()) / 2.0 - 1.5, 0, 2 * M_PI);
        cairo_fill(cr);
    } else if (e.style == "arrow") {
        if (!SpecialPainter::DrawArrow(cr, r, e.icon, state)) {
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

// Works out the icon and label rectangles first, then draws. There are three layouts with an icon:
// above the label on a tile, left of the label, or alone in the centre; without one the label has
// the whole button.
bool SkinPainter::PaintButtonContent(cairo_t* cr, const SkinElement& e, ButtonState state, std::string& error)
{
    const Look look = LookOf(state);
    SkinRect r = e.rect;
    // All four edges move together, so the content shifts when pressed but keeps its size.
    r.left += look.offset;
    r.right += look.offset;
    r.top += look.offset;
    r.bottom += look.offset;
    const bool hasIcon = e.icon != "-";
    const int h = r.Height();
    SkinRect iconRect;
    SkinRect labelRect = r;
    if (e.style == "tile" && hasIcon && !e.label.empty()) {
        // Thirteen pixels are kept for the label and the rest is split into three gaps. A tile 60
        // high gets a 26-pixel icon and gaps of (60 - 26 - 13) / 3 = 7, so the icon covers rows 8
        // to 33 and the label rectangle rows 41 to 52.
        const int side = std::min(h - 17, 26);
        const int gap = (h - side - 13) / 3;
        iconRect = {r.left + (r.Width() - side) / 2, r.top + gap + 1, 0, 0};
        iconRect.right = iconRect.left + side;
        iconRect.bottom = iconRect.top + side;
        labelRect = {r.left, iconRect.bottom + gap, r.right, r.bottom - gap};
    } else if (hasIcon && !e.label.empty()) {
        const int side = std::min(h - 6, 16);
        iconRect = {r.left + 6, r.top + (h - side) / 2, r.left + 6 + side, r.top + (h - side) / 2 + side};
        labelRect.left = iconRect.right + 6;
    } else if (hasIcon) {
        // A lone icon keeps 3 pixels clear on the tighter side, or 2 on buttons under 18 high: 34
        // x 16 gives a 12-pixel icon at x 11, y 2.
        const int side = std::min(h, r.Width()) - (h >= 18 ? 6 : 4);
        iconRect = {r.left + (r.Width() - side) / 2, r.top + (h - side) / 2, 0, 0};
        iconRect.right = iconRect.left + side;
        iconRect.bottom = iconRect.top + side;
    }
    const bool down = state == ButtonState::Pressed || state == ButtonState::Checked;
    // The label's rectangle already leaves room for the mark, so the text stays put when the mark
    // comes and goes.
    if (e.style == "check" && !down) {
        // A check key shows its mark only while it is down.
    } else if (e.icon == "lamp") {
        SpecialPainter::DrawLamp(cr, iconRect, state);
    } else if (hasIcon && !m_icons.DrawShape(cr, e.icon, iconRect, look.icon)) {
        error = m_icons.LastError();
        return false;
    }
    // Beside an icon the label starts right after it; on a tile or without an icon it is centred.
    // DrawText ignores an empty label.
    const Align align = hasIcon && e.style != "tile" ? Align::Left : Align::Centre;
    const double size = e.style == "tile" ? 11 : (h >= 18 ? 12 : 11);
    DrawText(cr, labelRect, e.label, size, true, align, look.label);
    return true;
}

} // namespace atlasbuild::skin
