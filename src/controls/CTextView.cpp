/*
 * Shows a formatted text one page at a time. The page index and the result of the last GoToPage
 * call, kept in m_hasNext, decide whether PrevPage and NextPage move, so a step beyond either end
 * does nothing. Font and text colour are passed on to the base class, and a repaint is requested
 * once there is a window.
 */
#include "controls/CTextView.h"

CTextView::CTextView()
    : m_textColour(::GetSysColor(COLOR_WINDOWTEXT))
    , m_backColour(::GetSysColor(COLOR_WINDOW))
{
}

CTextView::~CTextView()
{
    // The palette belongs to the owner.
    m_pPalette = nullptr;
}

BOOL CTextView::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(nullptr, nullptr, dwStyle & 0xFFFF0000u, rect, pParentWnd, nID))
        return FALSE;
    LOGFONT font {};
    if (::GetObject(::GetStockObject(SYSTEM_FONT), sizeof font, &font) == sizeof font)
        SetBaseFont(font.lfFaceName, font.lfHeight, 0);
    // A colour set before the window was created takes effect here.
    SetBaseColour(m_textColour);
    return TRUE;
}

void CTextView::SetText(LPCSTR text)
{
    CFormattedText::SetText(text);
    m_page = 0;
    // GoToPage has to follow the base SetText, or it would page through the old text.
    m_hasNext = GoToPage(m_page);
}

void CTextView::PrevPage()
{
    if (m_page <= 0)
        return;
    --m_page;
    m_hasNext = GoToPage(m_page);
}

void CTextView::NextPage()
{
    if (!m_hasNext)
        return;
    ++m_page;
    m_hasNext = GoToPage(m_page);
}

void CTextView::SetFont(CFont* pFont, BOOL bRedraw)
{
    LOGFONT font {};
    if (!pFont || !pFont->GetLogFont(&font))
        return;
    int dpi = 0;
    if (CDC* dc = GetDC()) {
        dpi = dc->GetDeviceCaps(LOGPIXELSY);
        ReleaseDC(dc);
    }
    if (dpi <= 0)
        return;
    // Pixels become points: a character height of -16 at 96 dpi gives 12, the minus sign making it
    // positive.
    SetBaseFont(font.lfFaceName, -::MulDiv(font.lfHeight, 72, dpi), 0);
    if (bRedraw)
        InvalidateView();
}

COLORREF CTextView::SetTextColour(COLORREF colour)
{
    const COLORREF previous = m_textColour;
    m_textColour = colour;
    SetBaseColour(colour);
    InvalidateView();
    return previous;
}

COLORREF CTextView::SetBackColour(COLORREF colour)
{
    const COLORREF previous = m_backColour;
    m_backColour = colour;
    InvalidateView();
    return previous;
}

CPalette* CTextView::SetPalette(CPalette* pPalette)
{
    CPalette* previous = m_pPalette;
    m_pPalette = pPalette;
    InvalidateView();
    return previous;
}

void CTextView::InvalidateView()
{
    if (m_hWnd)
        Invalidate(TRUE);
}
