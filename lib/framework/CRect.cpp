/*
 * Changes a rectangle's edges in place. The inflate and deflate overloads end in the four-argument
 * InflateRect and the moves in the two-int OffsetRect; neither clamps or reorders edges, so
 * swapped edges stay swapped until NormalizeRect is called. Intersection, union and subtraction
 * are left to the Win32 functions of the same name.
 */
#include "framework/CRect.h"

#include "platform/WinUser.h"

#include <algorithm>

void CRect::SetRect(int x1, int y1, int x2, int y2)
{
    left = x1;
    top = y1;
    right = x2;
    bottom = y2;
}

void CRect::SetRect(POINT topLeft, POINT bottomRight)
{
    SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void CRect::SetRectEmpty()
{
    SetRect(0, 0, 0, 0);
}

// A null source leaves this rectangle unchanged.
void CRect::CopyRect(LPCRECT lpSrcRect)
{
    if (lpSrcRect)
        *static_cast<RECT*>(this) = *lpSrcRect;
}

void CRect::InflateRect(int x, int y)
{
    InflateRect(x, y, x, y);
}

void CRect::InflateRect(SIZE size)
{
    InflateRect(size.cx, size.cy);
}

// The four fields are read as margins for each side, not as a rectangle; null changes nothing.
void CRect::InflateRect(LPCRECT lpRect)
{
    if (lpRect)
        InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Positive amounts move each edge outward: (10, 10, 20, 20) inflated by 1, 2, 3, 4 becomes (9, 8,
// 23, 24).
void CRect::InflateRect(int l, int t, int r, int b)
{
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

// Taking off more than half a side crosses the edges: a width of 4 deflated by 3 becomes -2.
void CRect::DeflateRect(int x, int y)
{
    InflateRect(-x, -y);
}

void CRect::DeflateRect(SIZE size)
{
    InflateRect(-size.cx, -size.cy);
}

void CRect::DeflateRect(LPCRECT lpRect)
{
    if (lpRect)
        InflateRect(-lpRect->left, -lpRect->top, -lpRect->right, -lpRect->bottom);
}

void CRect::DeflateRect(int l, int t, int r, int b)
{
    InflateRect(-l, -t, -r, -b);
}

void CRect::OffsetRect(int x, int y)
{
    left += x;
    right += x;
    top += y;
    bottom += y;
}

void CRect::OffsetRect(POINT point)
{
    OffsetRect(point.x, point.y);
}

void CRect::OffsetRect(SIZE size)
{
    OffsetRect(size.cx, size.cy);
}

// Treats each axis on its own: (10, 5, 2, 8) becomes (2, 5, 10, 8).
void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2)
{
    return ::IntersectRect(this, lpRect1, lpRect2);
}

BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2)
{
    return ::UnionRect(this, lpRect1, lpRect2);
}

BOOL CRect::SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2)
{
    return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
}

CRect& CRect::operator+=(POINT point)
{
    OffsetRect(point);
    return *this;
}

CRect& CRect::operator-=(POINT point)
{
    OffsetRect(-point.x, -point.y);
    return *this;
}

CRect& CRect::operator&=(const RECT& rect)
{
    // This rectangle is both an input and the destination.
    IntersectRect(this, &rect);
    return *this;
}

CRect& CRect::operator|=(const RECT& rect)
{
    UnionRect(this, &rect);
    return *this;
}

CRect CRect::operator+(POINT point) const
{
    CRect r(*this);
    r += point;
    return r;
}

CRect CRect::operator-(POINT point) const
{
    CRect r(*this);
    r -= point;
    return r;
}

CRect CRect::operator&(const RECT& rect) const
{
    CRect r;
    r.IntersectRect(this, &rect);
    return r;
}

CRect CRect::operator|(const RECT& rect) const
{
    CRect r;
    r.UnionRect(this, &rect);
    return r;
}
