#pragma once

// The text view the dialogs and floaters create: a formatted text shown a page at a time, with
// the owner stepping to the previous or next page. Owners create it as a visible child, then
// set palette, colours and font, then the text. The view takes no input of its own.

#include "controls/CFormattedText.h"
#include "framework/CPalette.h"

class CTextView : public CFormattedText {
public:
    CTextView();
    ~CTextView() override;

    // The low 16 bits of the style are cleared; the view starts in the stock system font.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Shows the text's first page, also when the text is the one shown already.
    void SetText(LPCSTR text);
    void PrevPage();
    void NextPage();
    BOOL HasPrevPage() const { return m_page > 0; }
    BOOL HasNextPage() const { return m_hasNext; }
    int GetPage() const { return m_page; }
    // The font's face and height become the base font, plain.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    COLORREF SetTextColour(COLORREF colour);
    // The back colour and palette are kept for the owner; the view draws with neither.
    COLORREF SetBackColour(COLORREF colour);
    CPalette* SetPalette(CPalette* pPalette);
    COLORREF GetTextColour() const { return m_textColour; }
    COLORREF GetBackColour() const { return m_backColour; }
    CPalette* GetPalette() const { return m_pPalette; }

private:
    void InvalidateView();

    CPalette* m_pPalette = nullptr;
    COLORREF m_textColour;
    COLORREF m_backColour;
    int m_page = 0;
    BOOL m_hasNext = FALSE;
};
