/*
 * Draws a run of text. Draw measures it with Width and fills the background, then either hands all
 * glyphs to the printer through PrintRun or blends them one at a time through Blend. Both paths
 * move a fractional pen with Advance, and the screen path rounds it only to place a glyph, so
 * rounding errors do not add up. On 8-bit targets Blend reads m_mix, which Draw has to set first.
 */
#include "platform/gdi/text/CTextRenderer.h"

#include "platform/gdi/CFont.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/text/CFontLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform::gdi::text {

namespace {

// Rectangles that do not meet give one with left >= right or top >= bottom, which callers test for
// before painting.
RECT Intersect(const RECT& a, const RECT& b)
{
    return { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

} // namespace

// The key hashes the text colour and all 256 colour table entries, so `colours` must point at a
// full table. A change in either resets each entry to -1, meaning not worked out yet. There is one
// table per thread, so switching between two colours empties it each time.
CTextRenderer::MixTable& CTextRenderer::MixFor(const PixelBuffer& target, uint32_t colour)
{
    thread_local MixTable table;
    uint64_t key = 1469598103934665603ull ^ colour;
    const auto* bytes = reinterpret_cast<const uint8_t*>(target.colours);
    for (size_t i = 0; i < 256 * sizeof(RGBQUAD); ++i)
        key = (key ^ bytes[i]) * 1099511628211ull;
    if (key != table.key) {
        table.key = key;
        std::fill(std::begin(table.mix), std::end(table.mix), int16_t(-1));
    }
    return table;
}

CFontInstance* SelectedInstance(CDeviceContext& dc)
{
    CFont* font = dc.SelectedFont();
    if (!font)
        return nullptr;
    return CFontLibrary::Instance().Resolve(font->Log(), dc.Printer() == nullptr);
}

double CTextRenderer::Advance(uint8_t c, double x, int tabStop, int tabOrigin)
{
    if (c == '\t' && tabStop > 0) {
        // With stops of 64 from origin 10 and the pen at 50, rel is 40 and the tab advances 24, to
        // 74. A pen exactly on a stop moves on to the next one. Floor, unlike truncation, also
        // gives the right stop left of the origin.
        const double rel = x - tabOrigin;
        return (std::floor(rel / tabStop) + 1) * tabStop - rel;
    }
    return m_font.Advance(c) + m_dc.State().charExtra;
}

int CTextRenderer::Width(const char* text, int count, int tabStop, int tabOrigin, int startX)
{
    // Only a tab's width depends on where the pen is, so startX matters just for the loop below.
    if (tabStop <= 0)
        return m_font.Measure(text, count, m_dc.State().charExtra);
    double x = startX;
    for (int i = 0; i < count; ++i)
        x += Advance(static_cast<uint8_t>(text[i]), x, tabStop, tabOrigin);
    return static_cast<int>(std::lround(x - startX));
}

void CTextRenderer::Background(const RECT& rect, const RECT* box)
{
    const RECT r = box ? Intersect(rect, *box) : rect;
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    if (CPrintDevice* printer = m_dc.Printer()) {
        // The printer takes an RGB colour, while the raster below takes a pixel value in the
        // target's own format.
        printer->FillRect(r, m_dc.RgbFor(m_dc.State().bkColour));
        return;
    }
    Ink ink;
    ink.pixel = m_dc.PixelFor(m_dc.State().bkColour);
    const PixelBuffer target = m_dc.Target();
    CRaster(target, m_dc.Clip()).Rect(r, ink);
}

void CTextRenderer::Line(int x0, int x1, int y, int thickness, const RECT* box)
{
    const RECT line { x0, y, x1, y + thickness };
    const RECT r = box ? Intersect(line, *box) : line;
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    if (CPrintDevice* printer = m_dc.Printer()) {
        printer->FillRect(r, m_dc.RgbFor(m_dc.State().textColour));
        return;
    }
    Ink ink;
    ink.pixel = m_dc.PixelFor(m_dc.State().textColour);
    const PixelBuffer target = m_dc.Target();
    CRaster(target, m_dc.Clip()).Rect(r, ink);
}

void CTextRenderer::Blend(const Glyph& g, int penX, int baseline, uint32_t colour, const RECT* box)
{
    if (g.width == 0 || g.height == 0)
        return;
    const PixelBuffer target = m_dc.Target();
    const CRegion& clip = m_dc.Clip();
    // g.top counts rows up from the baseline: with baseline 100, top 12 and height 15 the glyph
    // covers rows 88 to 102.
    RECT area { penX + g.left, baseline - g.top, penX + g.left + g.width,
        baseline - g.top + g.height };
    if (box)
        area = Intersect(area, *box);
    const RECT bounds = clip.Box();
    area = Intersect(area, bounds);
    if (area.left >= area.right || area.top >= area.bottom)
        return;
    const CRaster raster(target, clip);
    const bool eight = target.bitCount == 8;
    const int fr = (colour >> 16) & 0xFF, fg = (colour >> 8) & 0xFF, fb = colour & 0xFF;
    // On 8-bit targets `colour` is a colour table index, otherwise 0xRRGGBB, so the red, green and
    // blue split out above serve only the 32-bit branch.
    const RGBQUAD fq = eight ? target.colours[colour & 0xFF] : RGBQUAD {};
    for (int y = area.top; y < area.bottom; ++y) {
        // Offset by the glyph's left edge so that cov takes a target x: x equal to penX + g.left
        // reads column 0.
        const uint8_t* cov = g.coverage.data()
            + static_cast<size_t>(y - (baseline - g.top)) * g.width - (penX + g.left);
        raster.ForClippedSpan(y, area.left, area.right, [&](int a, int b) {
            for (int x = a; x < b; ++x) {
                const int c = cov[x];
                if (c == 0)
                    continue;
                if (!eight) {
                    uint32_t& d = target.Row32(y)[x];
                    if (c == 255) {
                        d = colour;
                        continue;
                    }
                    const int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
                    // Adding 127 rounds to nearest instead of down: black at coverage 100 over a
                    // channel of 200 gives 31127 / 255 = 122, not 121.
                    d = (uint32_t((dr * (255 - c) + fr * c + 127) / 255) << 16)
                        | (uint32_t((dg * (255 - c) + fg * c + 127) / 255) << 8)
                        | uint32_t((db * (255 - c) + fb * c + 127) / 255);
                    continue;
                }
                // 8-bit: the blended colour's nearest entry, at 16 coverage levels.
                uint8_t& d = target.Row(y)[x];
                // Coverage 240 and up counts as solid. For the rest, level * 17 spreads the levels
                // evenly over 0 to 255, so coverage 130 is level 8 with weight 136.
                const int level = c >> 4;
                if (level == 15) {
                    d = static_cast<uint8_t>(colour);
                    continue;
                }
                // Filled on first use, which saves searching the colour table for each pixel. The
                // entry is signed 16-bit because indices 0 to 255 must stay distinct from -1.
                int16_t& mixed = m_mix[d * 16 + level];
                if (mixed < 0) {
                    const RGBQUAD& q = target.colours[d];
                    const int w = level * 17;
                    const COLORREF rgb = RGB((q.rgbRed * (255 - w) + fq.rgbRed * w) / 255,
                        (q.rgbGreen * (255 - w) + fq.rgbGreen * w) / 255,
                        (q.rgbBlue * (255 - w) + fq.rgbBlue * w) / 255);
                    mixed = static_cast<int16_t>(NearestColour(target.colours, 256, rgb));
                }
                d = static_cast<uint8_t>(mixed);
            }
        });
    }
}

void CTextRenderer::PrintRun(
    int x, int y, const char* text, int count, int tabStop, int tabOrigin, const RECT* box)
{
    std::vector<PrintGlyph> glyphs;
    glyphs.reserve(static_cast<size_t>(count));
    double pen = x;
    for (int i = 0; i < count; ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        // Tabs and line ends draw no glyph but still move the pen.
        if (c != '\t' && c != '\r' && c != '\n')
            glyphs.push_back({ m_font.GlyphFor(c).index, pen, double(y) });
        pen += Advance(c, pen, tabStop, tabOrigin);
    }
    m_dc.Printer()->Glyphs({ m_font.FtFaceForSharing(), double(m_font.PixelSize()) }, glyphs,
        m_dc.RgbFor(m_dc.State().textColour), box);
}

int CTextRenderer::Draw(int x, int y, const char* text, int count, const RECT* box, int tabStop,
    int tabOrigin, int underlineAt)
{
    const TEXTMETRIC& m = m_font.Metrics();
    // Tab stops are counted from tabOrigin, so the width depends on the starting x.
    const int width = Width(text, count, tabStop, tabOrigin, x);
    if (m_dc.State().bkMode == OPAQUE)
        Background({ x, y - m.tmAscent, x + width, y + m.tmDescent }, box);
    // One pixel up to a font size of 27, two from 28, and so on.
    const int thickness = std::max(1, m_font.PixelSize() / 14);
    if (m_dc.Printer()) {
        PrintRun(x, y, text, count, tabStop, tabOrigin, box);
    } else {
        const uint32_t colour = m_dc.PixelFor(m_dc.State().textColour);
        const PixelBuffer target = m_dc.Target();
        // Blend indexes m_mix unchecked, so it is set before the first glyph. It depends on both
        // the colour table and the text colour, and so is looked up again for each run.
        if (target.bitCount == 8 && target.colours)
            m_mix = MixFor(target, colour).mix;
        double pen = x;
        for (int i = 0; i < count; ++i) {
            const auto c = static_cast<uint8_t>(text[i]);
            if (c != '\t' && c != '\r' && c != '\n')
                Blend(m_font.GlyphFor(c), static_cast<int>(std::lround(pen)), y, colour, box);
            if (i == underlineAt) {
                const int a = static_cast<int>(std::lround(pen));
                Line(a, a + m_font.GlyphFor(c).advance, y + 1, thickness, box);
            }
            pen += Advance(c, pen, tabStop, tabOrigin);
        }
    }
    if (m_font.Underline())
        Line(x, x + width, y + std::max(1, m.tmDescent / 2), thickness, box);
    if (m_font.StrikeOut())
        Line(x, x + width, y - m.tmAscent / 3, thickness, box);
    return width;
}

} // namespace platform::gdi::text
