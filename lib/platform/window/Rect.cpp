// Rectangles, right and bottom exclusive: a rectangle whose right is not past its left, or whose
// bottom is not below its top, is empty.

#include "platform/WinUser.h"

#include <algorithm>

// Does the arithmetic on half-open rectangles, each function answering with a BOOL. Emptiness is
// the rule the combining functions share: intersection, union and subtraction store an all-zero
// rectangle and return FALSE when nothing is left. Null pointers are turned down before anything
// is written, and a null rectangle counts as empty.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = { left, top, right, bottom };
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT dst, LPCRECT src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL IsRectEmpty(LPCRECT r)
{
    return !r || r->right <= r->left || r->bottom <= r->top;
}

BOOL EqualRect(LPCRECT a, LPCRECT b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right
        && a->bottom == b->bottom;
}

BOOL PtInRect(LPCRECT r, POINT p)
{
    // With right at 10, x = 9 is inside and x = 10 is not, so adjoining rectangles never both
    // claim a point.
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL OffsetRect(LPRECT r, int dx, int dy)
{
    if (!r)
        return FALSE;
    r->left += dx, r->right += dx, r->top += dy, r->bottom += dy;
    return TRUE;
}

BOOL InflateRect(LPRECT r, int dx, int dy)
{
    if (!r)
        return FALSE;
    r->left -= dx, r->right += dx, r->top -= dy, r->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    if (!dst || !a || !b)
        return FALSE;
    // Built in a local, so `dst` may be the same rectangle as `a` or `b`. Spans 0..10 and 10..20
    // give left 10 and right 10, which is empty.
    RECT r { std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
        std::min(a->bottom, b->bottom) };
    if (IsRectEmpty(&r)) {
        *dst = {};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    if (!dst || !a || !b)
        return FALSE;
    bool ea = IsRectEmpty(a);
    bool eb = IsRectEmpty(b);
    if (ea && eb) {
        *dst = {};
        return FALSE;
    }
    // An empty rectangle's coordinates must not stretch the result, so the other one is copied
    // alone.
    if (ea || eb) {
        *dst = ea ? *b : *a;
        return TRUE;
    }
    *dst = { std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
        std::max(a->bottom, b->bottom) };
    return TRUE;
}

// Only a subtraction that leaves a rectangle changes `a`: `b` must cover a whole side of it.
BOOL SubtractRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    if (!dst || !a || !b)
        return FALSE;
    RECT r = *a;
    RECT cut {};
    if (IntersectRect(&cut, a, b)) {
        // For 0,0,10,10 less 6,0,20,10 the cut is 6,0,10,10: full height and touching the right
        // side, so right becomes 6. A cut equal to `a` moves left onto right, and the result is
        // empty.
        if (cut.top == r.top && cut.bottom == r.bottom) {
            if (cut.left == r.left)
                r.left = cut.right;
            else if (cut.right == r.right)
                r.right = cut.left;
        } else if (cut.left == r.left && cut.right == r.right) {
            if (cut.top == r.top)
                r.top = cut.bottom;
            else if (cut.bottom == r.bottom)
                r.bottom = cut.top;
        }
    }
    if (IsRectEmpty(&r)) {
        *dst = {};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}
