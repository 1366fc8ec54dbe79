/*
 * Adds constructors and arithmetic to POINT. It brings no fields or virtual functions, so a CPoint
 * can be passed wherever a POINT is expected. The compound operators change the point through
 * Offset, while the binary ones return a new value and leave both operands alone.
 */
#pragma once

#include "framework/CSize.h"

class CPoint : public POINT {
public:
    constexpr CPoint()
        : POINT { 0, 0 }
    {
    }
    constexpr CPoint(int initX, int initY)
        : POINT { initX, initY }
    {
    }
    constexpr CPoint(POINT initPt)
        : POINT(initPt)
    {
    }
    // Explicit, so that a SIZE is not silently taken for a position.
    constexpr explicit CPoint(SIZE initSize)
        : POINT { initSize.cx, initSize.cy }
    {
    }
    // The signed 16-bit halves of a mouse message's LPARAM.
    constexpr explicit CPoint(LPARAM dwPoint)
        : POINT { GET_X_LPARAM(dwPoint), GET_Y_LPARAM(dwPoint) }
    {
    }

    constexpr void Offset(int xOffset, int yOffset)
    {
        x += xOffset;
        y += yOffset;
    }
    constexpr void Offset(POINT point) { Offset(point.x, point.y); }
    constexpr void Offset(SIZE size) { Offset(size.cx, size.cy); }

    constexpr bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
    constexpr CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    constexpr CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    constexpr CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The distance between two points is a size, not a point: (5, 7) - (2, 3) gives CSize(3, 4).
    constexpr CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
    constexpr CPoint& operator+=(SIZE s)
    {
        Offset(s);
        return *this;
    }
    constexpr CPoint& operator-=(SIZE s)
    {
        // Negated field by field because SIZE itself has no minus operator.
        Offset(-s.cx, -s.cy);
        return *this;
    }
    constexpr CPoint& operator+=(POINT p)
    {
        Offset(p);
        return *this;
    }
    constexpr CPoint& operator-=(POINT p)
    {
        Offset(-p.x, -p.y);
        return *this;
    }
};
