#include "controls/CPaletteBox.h"

#include "framework/CPaintDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPaletteBox, CWnd)

BEGIN_MESSAGE_MAP(CPaletteBox, CWnd)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr int kMaxEntries = 256;

} // namespace

BOOL CPaletteBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    m_commandId = id;
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

void CPaletteBox::SetPalette(HPALETTE palette)
{
    m_palette = palette;
    m_first = 0;
    m_count = kMaxEntries;
    m_selected = -1;
    if (m_hWnd)
        Invalidate(TRUE);
}

void CPaletteBox::SetRange(int first, int count)
{
    m_first = first;
    m_count = count;
    if (m_hWnd)
        Invalidate(TRUE);
}

int CPaletteBox::SwatchLeft(int i, int n, int width)
{
    return static_cast<int>(static_cast<double>(i) * width / n);
}

// The swatch painted under column x: x × count / width, rounded as the painting rounds its
// edges, so that a width that is no whole number of columns per entry never gives a click the
// neighbour of the colour under the cursor.
int CPaletteBox::SwatchAt(int x) const
{
    PALETTEENTRY entries[kMaxEntries] {};
    const int n = Shown(static_cast<int>(::GetPaletteEntries(m_palette, 0, kMaxEntries, entries)));
    if (n <= 0)
        return static_cast<int>(static_cast<long long>(x) * m_count / m_width);
    int i = std::clamp(static_cast<int>(static_cast<long long>(x) * n / m_width), 0, n - 1);
    while (i + 1 < n && SwatchLeft(i + 1, n, m_width) <= x)
        ++i;
    while (i > 0 && SwatchLeft(i, n, m_width) > x)
        --i;
    return i;
}

// Never past the palette's end, whatever range a caller set.
int CPaletteBox::Shown(int held) const
{
    return std::min(m_count, held - std::max(m_first, 0));
}

BOOL CPaletteBox::OnEraseBkgnd(CDC* pDC)
{
    // The swatches cover every pixel, so erasing first would only flicker.
    if (m_palette)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CPaletteBox::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_width = cx;
    m_height = cy;
    if (m_palette)
        Invalidate(FALSE);
}

void CPaletteBox::OnPaint()
{
    CPaintDC dc(this);
    if (!m_palette)
        return;
    HPALETTE previous = ::SelectPalette(dc, m_palette, TRUE);
    ::RealizePalette(dc);
    PALETTEENTRY entries[kMaxEntries] {};
    const int held = static_cast<int>(::GetPaletteEntries(m_palette, 0, kMaxEntries, entries));
    const int first = std::max(m_first, 0);
    const int n = Shown(held);
    for (int i = 0; i < n; ++i) {
        const RECT swatch { SwatchLeft(i, n, m_width), 0, SwatchLeft(i + 1, n, m_width), m_height };
        const PALETTEENTRY& e = entries[first + i];
        HBRUSH brush = ::CreateSolidBrush(PALETTERGB(e.peRed, e.peGreen, e.peBlue));
        ::FillRect(dc, &swatch, brush);
        ::DeleteObject(brush);
    }
    ::SelectPalette(dc, previous, TRUE);
}

void CPaletteBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_palette && m_count != 0 && m_width != 0)
        m_selected = m_first + SwatchAt(point.x);
    if (CWnd* parent = GetParent())
        parent->PostMessage(
            WM_COMMAND, MAKEWPARAM(LOWORD(m_commandId), 0), reinterpret_cast<LPARAM>(m_hWnd));
    CWnd::OnLButtonDown(nFlags, point);
}
