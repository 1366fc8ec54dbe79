/*
 * Works out where the cursor may go during a drag, in screen coordinates, and where the window's
 * corner lands.
 */
#include "controls/DragLimits.h"

#include "framework/CWnd.h"

namespace controls {

RECT ParentArea(const CWnd& window)
{
    CWnd* parent = window.GetParent();
    if (!parent || !parent->m_hWnd)
        return { 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) };
    RECT area {};
    parent->GetClientRect(&area);
    parent->ClientToScreen(&area);
    return area;
}

RECT MovingLimits(const CWnd& window, POINT press, int width, int height)
{
    const RECT p = ParentArea(window);
    // Right and bottom are exclusive, hence the + 1: in a parent from 0 to 800, a window 200 wide
    // pressed at x = 30 lets the cursor reach 630, which puts its left edge at 600.
    return { p.left + press.x, p.top + press.y, p.right + press.x - width + 1,
        p.bottom + press.y - height + 1 };
}

RECT WideningLimits(const CWnd& window, POINT press, int width, int faceWidth)
{
    const RECT p = ParentArea(window);
    RECT w {};
    window.GetClientRect(&w);
    window.ClientToScreen(&w);
    POINT cursor {};
    ::GetCursorPos(&cursor);
    // One row high, so the cursor moves just sideways.
    return { w.left + press.x + (faceWidth - width), cursor.y, p.right + press.x - width + 1,
        cursor.y + 1 };
}

POINT MovedCorner(const CWnd& window, int dx, int dy)
{
    POINT corner { dx, dy };
    window.ClientToScreen(&corner);
    CWnd* parent = window.GetParent();
    // SetWindowPos takes parent client coordinates for a child, screen ones otherwise.
    if ((window.GetStyle() & WS_CHILD) && parent && parent->m_hWnd)
        parent->ScreenToClient(&corner);
    return corner;
}

} // namespace controls
