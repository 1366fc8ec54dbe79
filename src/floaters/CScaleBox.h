#pragma once

// One number field of the scale floater: it divides its own width (less an adjustment) by a
// pixels-per-unit value and prints the distance with three decimals, black with a white edge.

#include "framework/CString.h"
#include "framework/CWnd.h"

class CScaleBox : public CWnd {
    DECLARE_DYNAMIC(CScaleBox)

public:
    CScaleBox() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetPalette(HPALETTE palette);
    void SetValue(double pixelsPerUnit);
    void SetWidthAdjust(int pixels);
    void SetColours(COLORREF accent, COLORREF background);

    double GetValue() const { return m_pixelsPerUnit; }
    int GetWidthAdjust() const { return m_widthAdjust; }
    // What the box shows; empty while it has no value.
    CString GetText() const;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void Changed();

    HPALETTE m_palette = nullptr;
    double m_pixelsPerUnit = 0;
    int m_widthAdjust = 0;
    COLORREF m_accentColour = PALETTERGB(255, 255, 255);
    COLORREF m_backgroundColour = PALETTERGB(0, 0, 0);
    int m_width = 0;
    int m_height = 0;
};
