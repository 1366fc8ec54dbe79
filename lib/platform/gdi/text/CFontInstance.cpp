/*
 * Turns a font request into pixel metrics and rendered glyph bitmaps through FreeType. The
 * constructor creates a size object of its own on a face that other instances share, works out the
 * pixel size and metrics, and then sets that size. GlyphFor makes its size the active one again
 * before loading, renders on first use and keeps the result; Measure and Advance take their widths
 * from those stored glyphs. Hinted instances add up whole-pixel advances, unhinted ones fractional
 * advances.
 */
#include "platform/gdi/text/CFontInstance.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include "platform/gdi/Cp1252.h"
#include "platform/gdi/text/CFontLibrary.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi::text {

namespace {

FT_Face Face(const FaceRecord& r)
{
    return static_cast<FT_Face>(r.face);
}

// Font units to whole pixels, rounded to nearest: 1854 units at 14 pixels per em and 2048 units
// per em is 12.67, so 13.
int Scale(int units, int ppem, int unitsPerEm)
{
    return static_cast<int>(std::lround(double(units) * ppem / unitsPerEm));
}

} // namespace

CFontInstance::CFontInstance(FaceRecord& face, const LOGFONT& request, bool hinted)
    : m_face(face)
    , m_hinted(hinted)
{
    FT_Face f = Face(face);
    FT_Size size = nullptr;
    // On failure m_size stays null and m_valid false, so the destructor has nothing to free and
    // CFontLibrary::Resolve drops the instance.
    if (FT_New_Size(f, &size) != 0)
        return;
    m_size = size;
    m_mono = request.lfQuality == NONANTIALIASED_QUALITY;
    m_emboldened = request.lfWeight >= FW_SEMIBOLD && !face.bold;
    m_slanted = request.lfItalic && !face.italic;
    m_underline = request.lfUnderline != 0;
    m_strikeOut = request.lfStrikeOut != 0;
    ComputeMetrics(request);
    // FT_Set_Pixel_Sizes changes whichever size is active on the face, so this instance's size
    // must be activated first or another user's size would be altered.
    m_valid = m_pixelSize > 0 && FT_Activate_Size(size) == 0
        && FT_Set_Pixel_Sizes(f, 0, m_pixelSize) == 0;
}

CFontInstance::~CFontInstance()
{
    // The face must still be open here, because closing a face also frees its sizes; CFontLibrary
    // therefore destroys its instances before its faces.
    if (m_size)
        FT_Done_Size(static_cast<FT_Size>(m_size));
}

const char* CFontInstance::FaceName() const
{
    return Face(m_face)->family_name;
}

void* CFontInstance::FtFaceForSharing() const
{
    FT_Activate_Size(static_cast<FT_Size>(m_face.sharedSize));
    return m_face.face;
}

void CFontInstance::ComputeMetrics(const LOGFONT& request)
{
    FT_Face f = Face(m_face);
    const int upem = f->units_per_EM > 0 ? f->units_per_EM : 2048;
    // FreeType gives the descender as a negative number, so it is negated into a distance below
    // the baseline; the line gap is what the line height has beyond ascent and descent.
    int ascent = f->ascender, descent = -f->descender,
        lineGap = f->height - (f->ascender - f->descender);
    int average = 0;
    // Version 0xFFFF is FreeType's mark for a missing OS/2 table; the ascender and descender read
    // above then stay in use.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
        average = os2->xAvgCharWidth;
    }
    // Negative heights are the em size; positive ones the cell (ascent plus descent).
    int ppem = request.lfHeight < 0 ? -request.lfHeight
        : request.lfHeight > 0      ? static_cast<int>(
              std::lround(double(request.lfHeight) * upem / std::max(1, ascent + descent)))
                               : 12;
    // With a cell of 1854 + 434 units and 2048 per em, lfHeight 16 gives 16 * 2048 / 2288 = 14.3,
    // so 14 pixels per em; lfHeight -16 gives 16 directly, and 0 gives 12.
    ppem = std::clamp(ppem, 1, 2000);
    m_pixelSize = ppem;
    TEXTMETRIC& m = m_metrics;
    m.tmAscent = Scale(ascent, ppem, upem);
    m.tmDescent = Scale(descent, ppem, upem);
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = std::max(0, m.tmHeight - ppem);
    // The Windows cell may already cover part of the line gap, so only the rest is external
    // leading: a gap of 300 units, a cell of 2400 and an extent of 2300 leave 200.
    const int hheaExtent = f->ascender - f->descender;
    m.tmExternalLeading
        = std::max(0, Scale(lineGap - ((ascent + descent) - hheaExtent), ppem, upem));
    m.tmAveCharWidth = average > 0 ? Scale(average, ppem, upem) : ppem / 2;
    m.tmMaxCharWidth = Scale(static_cast<int>(f->max_advance_width), ppem, upem);
    m.tmWeight = request.lfWeight >= FW_SEMIBOLD ? FW_BOLD : FW_NORMAL;
    m.tmDigitizedAspectX = m.tmDigitizedAspectY = 96;
    m.tmFirstChar = 32;
    m.tmLastChar = 255;
    m.tmDefaultChar = 31;
    m.tmBreakChar = 32;
    m.tmItalic = request.lfItalic ? 1 : 0;
    m.tmUnderlined = request.lfUnderline ? 1 : 0;
    m.tmStruckOut = request.lfStrikeOut ? 1 : 0;
    const bool fixed = FT_IS_FIXED_WIDTH(f);
    // Low bits: 1 means variable pitch (sic), 2 vector, 4 TrueType.
    m.tmPitchAndFamily
        = static_cast<BYTE>((fixed ? 0 : 1) | 2 | 4 | (fixed ? FF_MODERN : FF_SWISS));
    m.tmCharSet = m_face.symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
}

const Glyph& CFontInstance::GlyphFor(uint8_t code)
{
    Glyph& g = m_glyphs[code];
    if (g.ready)
        return g;
    // Set before any step that can fail, so a glyph that cannot be loaded is kept as an empty one
    // and not tried again.
    g.ready = true;
    // Control characters (line breaks kept on a single line, stray bytes) take no room and
    // leave no ink; tabs are spaced by their callers.
    if (code < 0x20 && !m_face.symbol)
        return g;
    FT_Face f = Face(m_face);
    // The face is shared, so another instance or FtFaceForSharing may have left a different size
    // active.
    FT_Activate_Size(static_cast<FT_Size>(m_size));
    g.index
        = m_face.symbol ? FT_Get_Char_Index(f, code) : FT_Get_Char_Index(f, Cp1252ToUnicode(code));
    // Symbol fonts are tried with the plain code first, then in the private range: 0x41 becomes
    // U+F041.
    if (g.index == 0 && m_face.symbol)
        g.index = FT_Get_Char_Index(f, 0xF000u + code);
    FT_Int32 flags
        = m_hinted ? (m_mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL) : FT_LOAD_NO_HINTING;
    if (FT_Load_Glyph(f, g.index, flags) != 0)
        return g;
    FT_GlyphSlot slot = f->glyph;
    double extra = 0;
    if (m_emboldened && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // In 1/64 pixel: a 48 pixel font is thickened by 128, two pixels, and sizes of 12 or less
        // get the minimum of 32, half a pixel. The advance grows by the same amount.
        const FT_Pos strength = std::max<FT_Pos>(32, m_pixelSize * 64 / 24);
        FT_Outline_Embolden(&slot->outline, strength);
        extra = strength / 64.0;
    }
    if (m_slanted && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // In 16.16 fixed point 0x3333 is about 0.2, so a point 10 pixels above the baseline moves
        // 2 pixels right while the baseline stays put.
        FT_Matrix shear { 0x10000, 0x3333, 0, 0x10000 };
        FT_Outline_Transform(&slot->outline, &shear);
    }
    // linearHoriAdvance is the unhinted advance in 16.16 pixels, while slot->advance is in 26.6.
    g.preciseAdvance = slot->linearHoriAdvance / 65536.0 + extra;
    g.advance = static_cast<int>(std::lround(slot->advance.x / 64.0 + extra));
    if (!m_hinted)
        g.advance = static_cast<int>(std::lround(g.preciseAdvance));
    // If rendering fails the advances are already set, so the character still takes its room but
    // leaves no ink.
    if (FT_Render_Glyph(slot, m_mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        // Rows are pitch bytes apart, which may be more than the width; coverage is packed without
        // that padding. Mono rows hold eight pixels a byte, leftmost in the top bit: x = 10 reads
        // byte 1, shifted right by 5, and becomes 0 or 255.
        const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < g.width; ++x)
            g.coverage[static_cast<size_t>(y) * static_cast<size_t>(g.width)
                + static_cast<size_t>(x)]
                = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                : row[x];
    }
    return g;
}

// The extra spacing is added after each character, the last included. Unhinted widths are summed
// before rounding: three advances of 5.4 make 16.2 and give 16, where rounding each would give 15.
int CFontInstance::Measure(const char* text, int count, int extra)
{
    if (m_hinted) {
        int width = 0;
        for (int i = 0; i < count; ++i)
            width += GlyphFor(static_cast<uint8_t>(text[i])).advance + extra;
        return width;
    }
    double width = 0;
    for (int i = 0; i < count; ++i)
        width += GlyphFor(static_cast<uint8_t>(text[i])).preciseAdvance + extra;
    return static_cast<int>(std::lround(width));
}

} // namespace platform::gdi::text
