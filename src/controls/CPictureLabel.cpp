/*
 * Draws a text label whose background and colours its parent can decide. The setters store a value
 * and, where a repaint is due, call InvalidateLabel. Both handlers then send WM_CTLCOLORSTATIC to
 * the parent: erasing uses the brush it returns, painting the colours it leaves in the device
 * context. A transparent label skips its own erasing and relies on the parent to repaint what lies
 * beneath.
 */
#include "controls/CPictureLabel.h"

#include "framework/CPaintDC.h"

IMPLEMENT_DYNAMIC(CPictureLabel, CStatic)

BEGIN_MESSAGE_MAP(CPictureLabel, CStatic)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CPictureLabel::CPictureLabel()
    : m_textColour(::GetSysColor(COLOR_WINDOWTEXT))
    , m_backColour(::GetSysColor(COLOR_WINDOW))
{
}

CPictureLabel::~CPictureLabel()
{
    // Both handles belong to others: let them go, never delete them.
    m_hPalette = nullptr;
    m_hFont = nullptr;
}

BOOL CPictureLabel::Create(
    LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CStatic::Create(lpszText, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    if (m_transparent)
        ModifyStyleEx(0, WS_EX_TRANSPARENT);
    return TRUE;
}

// A transparent label doesn't erase itself, so the parent has to repaint the area or new text
// would land on the old. The rectangle is mapped because the parent expects its own client
// coordinates. Before the window exists the setters only store.
void CPictureLabel::InvalidateLabel()
{
    if (!m_hWnd)
        return;
    CWnd* parent = GetParent();
    if (m_transparent && parent) {
        RECT r {};
        GetClientRect(&r);
        MapWindowPoints(parent, &r);
        parent->InvalidateRect(&r, TRUE);
    }
    Invalidate(TRUE);
}

void CPictureLabel::SetText(LPCSTR text)
{
    const CString next(text ? text : "");
    if (next == m_text)
        return;
    m_text = next;
    InvalidateLabel();
}

void CPictureLabel::SetPalette(HPALETTE palette)
{
    m_hPalette = palette;
    InvalidateLabel();
}

void CPictureLabel::SetFont(HFONT font, BOOL redraw)
{
    m_hFont = font;
    if (redraw)
        InvalidateLabel();
}

void CPictureLabel::SetColours(COLORREF text, COLORREF back)
{
    m_textColour = text;
    m_backColour = back;
    InvalidateLabel();
}

BOOL CPictureLabel::OnEraseBkgnd(CDC* pDC)
{
    if (m_transparent)
        return TRUE;
    HPALETTE previous = m_hPalette ? ::SelectPalette(*pDC, m_hPalette, FALSE) : nullptr;
    if (m_hPalette)
        ::RealizePalette(*pDC);
    RECT client {}, area {};
    GetClientRect(&client);
    // Only the part being redrawn is filled: a clip from x 40 to 140 on a label 100 wide gives 40
    // to 100. An empty clip or no overlap falls back to the whole client area.
    if (pDC->GetClipBox(&area) == NULLREGION || !::IntersectRect(&area, &area, &client))
        area = client;
    const int saved = pDC->SaveDC();
    CWnd* parent = GetParent();
    const auto brush = parent ? reinterpret_cast<HBRUSH>(parent->SendMessage(WM_CTLCOLORSTATIC,
                           reinterpret_cast<WPARAM>(pDC->m_hDC), reinterpret_cast<LPARAM>(m_hWnd)))
                              : nullptr;
    if (brush)
        ::FillRect(*pDC, &area, brush);
    pDC->RestoreDC(saved);
    if (previous)
        ::SelectPalette(*pDC, previous, FALSE);
    return TRUE;
}

void CPictureLabel::OnPaint()
{
    // Built before the early return because it validates the invalid area; without it an empty
    // label would be sent WM_PAINT again and again.
    CPaintDC dc(this);
    RECT client {};
    GetClientRect(&client);
    if (m_text.IsEmpty() || ::IsRectEmpty(&client))
        return;
    HPALETTE oldPalette = m_hPalette ? ::SelectPalette(dc, m_hPalette, FALSE) : nullptr;
    if (m_hPalette)
        ::RealizePalette(dc);
    HGDIOBJ oldFont = m_hFont ? ::SelectObject(dc, m_hFont) : nullptr;
    const COLORREF oldText = dc.SetTextColor(m_textColour);
    const COLORREF oldBack = dc.SetBkColor(m_backColour);
    const DWORD style = GetStyle();
    const UINT align = (style & SS_TYPEMASK) == SS_RIGHT ? DT_RIGHT
        : (style & SS_TYPEMASK) == SS_CENTER             ? DT_CENTER
                                                         : DT_LEFT;
    // The label's own colours are set by now, so the parent's handler can replace them for this
    // text, and RestoreDC then undoes its changes. The brush it returns isn't needed here.
    const int saved = dc.SaveDC();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
            reinterpret_cast<LPARAM>(m_hWnd));
    dc.DrawText(m_text, &client, align | DT_WORDBREAK);
    dc.RestoreDC(saved);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
    if (oldFont)
        ::SelectObject(dc, oldFont);
    if (oldPalette)
        ::SelectPalette(dc, oldPalette, FALSE);
}
