/*
 * Prints the distance that the box's own width stands for. OnSize records the width, SetValue the
 * pixels per unit, and GetText divides one by the other when the box is painted, so no text is
 * stored and a change needs just a repaint. The setters may be called before the window exists.
 * Erasing fills the field and draws black lines along its top and bottom, and painting puts the
 * text over it.
 */
#include "floaters/CScaleBox.h"

#include "framework/CPaintDC.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNAMIC(CScaleBox, CWnd)

BEGIN_MESSAGE_MAP(CScaleBox, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CScaleBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

void CScaleBox::Changed()
{
    if (m_hWnd)
        Invalidate(TRUE);
}

void CScaleBox::SetPalette(HPALETTE palette)
{
    m_palette = palette;
    Changed();
}

void CScaleBox::SetValue(double pixelsPerUnit)
{
    m_pixelsPerUnit = pixelsPerUnit;
    Changed();
}

void CScaleBox::SetWidthAdjust(int pixels)
{
    m_widthAdjust = pixels;
    Changed();
}

void CScaleBox::SetColours(COLORREF accent, COLORREF background)
{
    m_accentColour = accent;
    m_backgroundColour = background;
    Changed();
}

CString CScaleBox::GetText() const
{
    if (m_pixelsPerUnit == 0)
        return CString();
    // Room for the widest double "%.3f" can print.
    char text[400];
    // A box 210 wide with an adjustment of 10 and 50 pixels per unit shows 4.000.
    std::snprintf(text, sizeof text, "%.3f", double(m_width - m_widthAdjust) / m_pixelsPerUnit);
    return CString(text);
}

BOOL CScaleBox::OnEraseBkgnd(CDC* pDC)
{
    CRect box;
    const int kind = pDC->GetClipBox(&box);
    if (kind == SIMPLEREGION || kind == COMPLEXREGION) {
        // The fill keeps off the first and last rows, which hold the black lines.
        box.top = std::max(box.top, LONG(1));
        box.bottom = std::min(box.bottom, LONG(m_height - 1));
        HBRUSH background = ::CreateSolidBrush(m_backgroundColour);
        if (!box.IsRectEmpty())
            ::FillRect(pDC->m_hDC, &box, background);
        ::DeleteObject(background);
        HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        const RECT top { 0, 0, m_width, 1 };
        const RECT bottom { 0, m_height - 1, m_width, m_height };
        ::FillRect(pDC->m_hDC, &top, black);
        ::FillRect(pDC->m_hDC, &bottom, black);
    }
    return CWnd::OnEraseBkgnd(pDC);
}

void CScaleBox::OnPaint()
{
    // The paint DC is made before the return for empty text because it validates the window;
    // otherwise paint messages would keep coming.
    CPaintDC dc(this);
    const CString text = GetText();
    if (text.IsEmpty())
        return;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CRect r(0, 0, m_width, m_height);
    // White one pixel up and left under black: an engraved edge on the light field.
    r.OffsetRect(-1, -1);
    const COLORREF oldColour = dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(text, &r, DT_CENTER | DT_SINGLELINE | DT_TOP);
    r.OffsetRect(1, 1);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.DrawText(text, &r, DT_CENTER | DT_SINGLELINE | DT_TOP);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

void CScaleBox::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    m_width = cx;
    m_height = cy;
    if (m_pixelsPerUnit != 0)
        Invalidate(FALSE);
}
