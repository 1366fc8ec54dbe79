#pragma once

// The base of every floater: a borderless child window over the map that shows a face
// picture, is dragged about and widened with the mouse, closes by its corner or Esc, casts a
// drop shadow, and reappears where it last stood each time its window is made again.

#include "controls/CDib.h"
#include "framework/CWnd.h"

class CFloater : public CWnd {
    DECLARE_DYNAMIC(CFloater)

public:
    // Style bits of a floater (the low bits of its window style).
    static constexpr DWORD kSizeToBitmap = 1;
    static constexpr DWORD kCloseCorner = 2;
    static constexpr DWORD kBit2 = 4;
    static constexpr DWORD kWidenStrip = 8;
    // The close corner and the widening strip are this many pixels wide.
    static constexpr int kHandle = 30;

    enum DragMode { kNoDrag = 0, kWidening = 1, kMoving = 2 };

    CFloater() = default;
    ~CFloater() override;

    // A left or top of CW_USEDEFAULT means where the floater last stood.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT commandId);
    void SetBitmap(LPCSTR path);
    CDib GetBitmap() const { return m_face; }
    void SizeTo(int cx, int cy);
    void MoveBy(int dx, int dy);

    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Mode() const { return m_dragMode; }
    // Whether client point p lies in the close corner of a floater of that height.
    static bool InCloseCorner(POINT p, int height);

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    void PostToMainWindow() const;
    void BeginDrag(DragMode mode, CPoint point);
    void KeepInsideParent();

    CDib m_face;
    int m_width = 0;
    int m_height = 0;
    int m_x = 16;
    int m_y = 16;
    bool m_sizeToBitmap = false;
    bool m_closeCorner = false;
    bool m_bit2 = false;
    bool m_widenStrip = false;
    UINT m_commandId = 0;
    int m_pressX = 0;
    int m_pressY = 0;
    int m_pressWidth = 0;
    int m_pressHeight = 0;
    int m_dragMode = kNoDrag;
};
