/*
 * Finds nearest palette entries and builds the two standard palettes. Nearest keeps its answers in
 * m_nearest, so Set and Resize, which change m_entries, empty that memo; any new code that alters
 * the entries has to do the same. NearestColour runs the same search over an RGBQUAD table without
 * a memo.
 */
#include "platform/gdi/CPalette.h"

#include <algorithm>

namespace platform::gdi {

namespace {

int Distance(int r, int g, int b, int r2, int g2, int b2)
{
    return (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2);
}

} // namespace

UINT CPalette::Get(UINT start, UINT count, PALETTEENTRY* out) const
{
    if (start >= m_entries.size())
        return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(m_entries.size()) - start);
    // A null buffer just asks how many entries there are to copy: with 256 entries, start 250 and
    // count 10 give 6.
    if (out)
        std::copy_n(m_entries.begin() + start, n, out);
    return n;
}

UINT CPalette::Set(UINT start, UINT count, const PALETTEENTRY* in)
{
    if (!in || start >= m_entries.size())
        return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(m_entries.size()) - start);
    std::copy_n(in, n, m_entries.begin() + start);
    m_nearest.clear();
    return n;
}

void CPalette::Resize(UINT count)
{
    m_entries.resize(count, PALETTEENTRY { 0, 0, 0, 0 });
    m_nearest.clear();
}

UINT CPalette::Nearest(COLORREF rgb) const
{
    // Dropping the top byte lets a flagged COLORREF share its memo entry with the plain colour.
    rgb &= 0xFFFFFF;
    if (auto it = m_nearest.find(rgb); it != m_nearest.end())
        return it->second;
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    UINT best = 0;
    // Larger than the greatest possible distance, 3 * 255 * 255 = 195075, so entry 0 is always
    // taken first. An empty palette also answers 0.
    int bestDistance = 1 << 30;
    for (UINT i = 0; i < m_entries.size(); ++i) {
        const PALETTEENTRY& e = m_entries[i];
        const int d = Distance(r, g, b, e.peRed, e.peGreen, e.peBlue);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    // Keeps the memo from growing without bound when many different colours are drawn.
    if (m_nearest.size() > 4096)
        m_nearest.clear();
    m_nearest.emplace(rgb, best);
    return best;
}

// An empty table also gives 0, so the caller must know that count is above zero before using the
// index.
int NearestColour(const RGBQUAD* table, int count, COLORREF rgb)
{
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < count; ++i) {
        const int d = Distance(r, g, b, table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}

std::vector<PALETTEENTRY> CPalette::SystemColours()
{
    // The first ten and last ten entries of a palette device: the dark and bright standard
    // colours, the light grey and the four extra greens and blues of the system palette.
    return { { 0, 0, 0, 0 }, { 128, 0, 0, 0 }, { 0, 128, 0, 0 }, { 128, 128, 0, 0 },
        { 0, 0, 128, 0 }, { 128, 0, 128, 0 }, { 0, 128, 128, 0 }, { 192, 192, 192, 0 },
        { 192, 220, 192, 0 }, { 166, 202, 240, 0 }, { 255, 251, 240, 0 }, { 160, 160, 164, 0 },
        { 128, 128, 128, 0 }, { 255, 0, 0, 0 }, { 0, 255, 0, 0 }, { 255, 255, 0, 0 },
        { 0, 0, 255, 0 }, { 255, 0, 255, 0 }, { 0, 255, 255, 0 }, { 255, 255, 255, 0 } };
}

std::vector<PALETTEENTRY> CPalette::HalftoneColours()
{
    std::vector<PALETTEENTRY> entries = SystemColours();
    std::vector<PALETTEENTRY> out(entries.begin(), entries.begin() + 10);
    // Blue varies fastest, so a cube colour sits at 10 + 36r + 6g + b: r 1, g 2, b 3 is entry 61.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                out.push_back({ BYTE(r * 51), BYTE(g * 51), BYTE(b * 51), 0 });
    // The 10 system colours and 216 cube entries make 226, so 20 greys follow, from 8 to 160; the
    // last 10 system colours then fill the palette to 256.
    for (int i = 1; out.size() < 246; ++i) {
        const BYTE v = static_cast<BYTE>(std::min(255, i * 8));
        out.push_back({ v, v, v, 0 });
    }
    out.insert(out.end(), entries.begin() + 10, entries.end());
    return out;
}

} // namespace platform::gdi
