/*
 * Draws one character at a time in white on a cleared black cell and reads the pixels back as
 * coverage. Render depends on Ready, which builds the DC and bitmap on first use, and on Font,
 * which keeps each font it creates until destruction. The DC, its bitmap and its selected font are
 * shared by all calls, so each call selects its font anew and calls must not overlap.
 */
#include "vmap/CGdiGlyphSource.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace vmap {

namespace {

// The capture cell: large enough for any label size the map uses, with the pen at kOrigin.
constexpr int kCell = 96;
constexpr int kOrigin = 24;
constexpr int kMaxSize = 64;

} // namespace

CGdiGlyphSource::CGdiGlyphSource(std::string face)
    : m_face(std::move(face))
{
}

CGdiGlyphSource::~CGdiGlyphSource()
{
    if (m_dc) {
        // GDI objects should not be deleted while selected into a DC, so the stock font and the
        // former bitmap go back in before the DC, the bitmap and the fonts are deleted.
        SelectObject(m_dc, GetStockObject(SYSTEM_FONT));
        SelectObject(m_dc, m_oldBitmap);
        DeleteDC(m_dc);
    }
    if (m_bitmap)
        DeleteObject(m_bitmap);
    for (auto& [key, font] : m_fonts)
        DeleteObject(font);
}

bool CGdiGlyphSource::Ready()
{
    // Once a DC exists the setup is not repeated: if the bitmap failed, m_bits stays null and
    // later calls fail at once.
    if (m_dc)
        return m_bits != nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info {};
    // The negative height makes the rows run top to bottom, so pixel (x, y) is m_bits[y * kCell +
    // x].
    info.bmiHeader = { sizeof(BITMAPINFOHEADER), kCell, -kCell, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
    void* bits = nullptr;
    m_bitmap = m_dc ? CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!m_bitmap || !bits)
        return false;
    m_bits = static_cast<uint32_t*>(bits);
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    SetBkMode(m_dc, TRANSPARENT);
    SetTextColor(m_dc, RGB(255, 255, 255));
    SetTextAlign(m_dc, TA_BASELINE | TA_LEFT);
    return true;
}

HFONT CGdiGlyphSource::Font(int size, bool bold)
{
    // Size 12 gives key 24 for normal and 25 for bold. A failed creation is stored as null too and
    // is not tried again.
    int key = size * 2 + (bold ? 1 : 0);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return it->second;
    // A negative height asks for the character height rather than the cell height with its
    // internal leading.
    HFONT font = CreateFont(-size, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
        OUT_DEFAULT_PRECIS, 0, 0, 0, m_face.c_str());
    m_fonts[key] = font;
    return font;
}

bool CGdiGlyphSource::Render(int size, bool bold, unsigned char ch, GlyphBitmap& out)
{
    if (size <= 0 || size > kMaxSize || !Ready())
        return false;
    HFONT font = Font(size, bold);
    if (!font)
        return false;
    SelectObject(m_dc, font);
    char text[1] = { static_cast<char>(ch) };
    SIZE extent {};
    if (!GetTextExtentPoint32(m_dc, text, 1, &extent))
        return false;
    // GDI may batch its drawing, so it is flushed before the program touches the pixels itself:
    // here ahead of clearing, and again after TextOut ahead of reading.
    GdiFlush();
    std::memset(m_bits, 0, sizeof(uint32_t) * kCell * kCell);
    TextOut(m_dc, kOrigin, kOrigin + size, text, 1);
    GdiFlush();
    // The bounds start inside out, so the first lit pixel sets all four, and right stays negative
    // if there is none.
    int left = kCell, top = kCell, right = -1, bottom = -1;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (m_bits[y * kCell + x] & 0xff00) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    out = {};
    out.advance = extent.cx;
    if (right < 0)
        return true; // a space: an advance and nothing to draw
    out.width = right - left + 1;
    out.height = bottom - top + 1;
    out.left = left - kOrigin;
    // At size 12 the baseline is row 36, so a glyph whose first lit row is 27 gets top -9.
    out.top = top - (kOrigin + size);
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[y * out.width + x] = (m_bits[(top + y) * kCell + left + x] >> 8) & 0xff;
    return true;
}

bool CGdiGlyphSource::HasFace()
{
    HFONT font = Ready() ? Font(16, false) : nullptr;
    if (!font)
        return false;
    SelectObject(m_dc, font);
    char actual[LF_FACESIZE + 1] = {};
    // This reports the face the font mapper really selected, which may differ from the one
    // requested.
    GetTextFace(m_dc, sizeof actual, actual);
    return strcasecmp(actual, m_face.c_str()) == 0;
}

CGlyphCache::Source CGdiGlyphSource::AsSource()
{
    return [this](int size, bool bold, unsigned char ch, GlyphBitmap& out) {
        return Render(size, bold, ch, out);
    };
}

} // namespace vmap
