#pragma once

// A horizontal slider drawn from pictures: a knob that slides along the control over whatever
// lies behind it. Dragging reports the value under the knob to the parent (WM_USER, first
// parameter 5 while dragging and 4 on release, second the value); the parent answers with
// SetPos, and the knob never moves by itself.

#include "controls/CDib.h"
#include "framework/CWnd.h"

class CPictureScrollbar : public CWnd {
    DECLARE_DYNAMIC(CPictureScrollbar)

public:
    enum : DWORD {
        kTransparent = 0x0001, // the parent's picture shows around the knob
    };
    enum : WPARAM {
        kReleased = 4,
        kDragged = 5,
    };

    CPictureScrollbar() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetKnobBitmap(LPCSTR path);
    void SetRange(int a, int b, BOOL redraw);
    int SetPos(int position, BOOL redraw);
    int GetPos() const { return m_position; }
    // The optional picture under the knob; empty unless a caller loads one.
    CDib& GetBackground() { return m_background; }
    RECT GetKnobRect() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int ValueAt(int knobCentreX) const;
    void Repaint(const RECT* rect);
    void Report(WPARAM what, int value);

    CDib m_background;
    CDib m_knob;
    int m_knobWidth = 0;
    int m_knobHeight = 0;
    BOOL m_transparent = FALSE;
    int m_width = 0;
    int m_height = 0;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    BOOL m_dragging = FALSE;
    int m_grabX = 0;
    int m_grabY = 0;
};
