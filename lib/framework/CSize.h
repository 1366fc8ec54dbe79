/*
 * Adds constructors and field-by-field arithmetic to SIZE without adding fields, so a CSize can
 * stand wherever a SIZE is expected.
 */
#pragma once

#include "platform/Win32Types.h"

class CSize : public SIZE {
public:
    constexpr CSize()
        : SIZE { 0, 0 }
    {
    }
    constexpr CSize(int initCX, int initCY)
        : SIZE { initCX, initCY }
    {
    }
    constexpr CSize(SIZE initSize)
        : SIZE(initSize)
    {
    }
    /* Explicit, so that a position is not silently taken for an extent. */
    constexpr explicit CSize(POINT initPt)
        : SIZE { initPt.x, initPt.y }
    {
    }

    constexpr bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
    constexpr CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    /* Nothing stops at zero: (2, 5) - (3, 1) gives (-1, 4). */
    constexpr CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
    constexpr CSize& operator+=(SIZE s)
    {
        cx += s.cx;
        cy += s.cy;
        return *this;
    }
    constexpr CSize& operator-=(SIZE s)
    {
        cx -= s.cx;
        cy -= s.cy;
        return *this;
    }
};
