#pragma once

// A static text drawn over a picture background with the program palette and font. A
// transparent label draws no background: its parent's picture shows through, and changing its
// text repaints that part of the parent first.

#include "framework/CStatic.h"

class CPictureLabel : public CStatic {
    DECLARE_DYNAMIC(CPictureLabel)

public:
    CPictureLabel();
    ~CPictureLabel() override;

    BOOL Create(
        LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
    // Takes effect for windows created afterwards.
    void SetTransparent(BOOL transparent) { m_transparent = transparent; }
    void SetText(LPCSTR text);
    // The label holds these handles without owning them.
    void SetPalette(HPALETTE palette);
    void SetFont(HFONT font, BOOL redraw = TRUE);
    void SetColours(COLORREF text, COLORREF back);
    const CString& GetText() const { return m_text; }

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void InvalidateLabel();

    COLORREF m_textColour;
    COLORREF m_backColour;
    HPALETTE m_hPalette = nullptr;
    HFONT m_hFont = nullptr;
    CString m_text;
    BOOL m_transparent = FALSE;
};
