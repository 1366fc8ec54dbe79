#pragma once

// A RECT with operations. Right and bottom are exclusive: a rectangle holds the points with
// left <= x < right and top <= y < bottom, and it is empty when either side is not positive.

#include "framework/CPoint.h"

class CRect : public RECT {
public:
    constexpr CRect()
        : RECT { 0, 0, 0, 0 }
    {
    }
    constexpr CRect(int l, int t, int r, int b)
        : RECT { l, t, r, b }
    {
    }
    constexpr CRect(const RECT& srcRect)
        : RECT(srcRect)
    {
    }
    constexpr CRect(LPCRECT lpSrcRect)
        : RECT(lpSrcRect ? *lpSrcRect : RECT { 0, 0, 0, 0 })
    {
    }
    constexpr CRect(POINT point, SIZE size)
        : RECT { point.x, point.y, point.x + size.cx, point.y + size.cy }
    {
    }
    constexpr CRect(POINT topLeft, POINT bottomRight)
        : RECT { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y }
    {
    }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    constexpr BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr BOOL PtInRect(POINT point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    constexpr BOOL EqualRect(LPCRECT lpRect) const
    {
        return lpRect && left == lpRect->left && top == lpRect->top && right == lpRect->right
            && bottom == lpRect->bottom;
    }

    void SetRect(int x1, int y1, int x2, int y2);
    void SetRect(POINT topLeft, POINT bottomRight);
    void SetRectEmpty();
    void CopyRect(LPCRECT lpSrcRect);

    void InflateRect(int x, int y);
    void InflateRect(SIZE size);
    void InflateRect(LPCRECT lpRect);
    void InflateRect(int l, int t, int r, int b);
    void DeflateRect(int x, int y);
    void DeflateRect(SIZE size);
    void DeflateRect(LPCRECT lpRect);
    void DeflateRect(int l, int t, int r, int b);

    void OffsetRect(int x, int y);
    void OffsetRect(POINT point);
    void OffsetRect(SIZE size);
    void NormalizeRect();

    // Each stores its result in this rectangle and returns whether it is non-empty. An empty
    // intersection is stored as (0, 0, 0, 0); UnionRect ignores empty operands.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2);
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2);
    // What is left of lpRectSrc1 once lpRectSrc2 is taken away, when that is a rectangle;
    // otherwise lpRectSrc1 unchanged.
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2);

    constexpr bool operator==(const RECT& r) const { return EqualRect(&r); }
    CRect& operator+=(POINT point);
    CRect& operator-=(POINT point);
    CRect& operator&=(const RECT& rect);
    CRect& operator|=(const RECT& rect);
    CRect operator+(POINT point) const;
    CRect operator-(POINT point) const;
    CRect operator&(const RECT& rect) const;
    CRect operator|(const RECT& rect) const;
};
