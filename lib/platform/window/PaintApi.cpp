// Invalidation, validation and forced repainting.

#include "platform/gdi/WinGdi.h"
#include "platform/window/CWindowManager.h"
#include "platform/window/Painting.h"

using platform::window::CWindow;
using platform::window::CWindowManager;

namespace {

// A null handle stands for the desktop, while a handle that is not found gives null and makes the
// callers fail.
CWindow* Target(HWND hwnd)
{
    return hwnd ? CWindowManager::Get().Find(hwnd) : CWindowManager::Get().Desktop();
}

// Null means the whole client area to the region functions, so a missing rectangle stays null. An
// empty rectangle instead becomes an empty region, which invalidates nothing.
HRGN RegionOf(LPCRECT rect)
{
    return rect ? CreateRectRgnIndirect(rect) : nullptr;
}

} // namespace

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    CWindow* w = Target(hwnd);
    if (!w)
        return FALSE;
    // With no window given, `rgn` is ignored: the whole desktop and its visible descendants are
    // invalidated.
    if (!hwnd)
        platform::window::AddUpdate(w, nullptr, erase != 0, true);
    else
        platform::window::Invalidate(w, rgn, erase != 0);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase)
{
    // The temporary region belongs to this function; the update code combines it into regions of
    // its own, so it can be deleted straight after.
    HRGN rgn = RegionOf(rect);
    BOOL ok = InvalidateRgn(hwnd, rgn, erase);
    if (rgn)
        DeleteObject(rgn);
    return ok;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn)
{
    CWindow* w = Target(hwnd);
    if (!w)
        return FALSE;
    platform::window::RemoveUpdate(w, rgn, false);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect)
{
    HRGN rgn = RegionOf(rect);
    BOOL ok = ValidateRgn(hwnd, rgn);
    if (rgn)
        DeleteObject(rgn);
    return ok;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w)
        return FALSE;
    RECT box {};
    if (w->m_update)
        GetRgnBox(w->m_update, &box);
    if (rect)
        *rect = box;
    if (erase && w->m_update && w->m_erase) {
        w->m_erase = false;
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(clip, w->m_update, nullptr, RGN_COPY);
        HDC dc = GetDCEx(
            hwnd, clip, DCX_INTERSECTRGN | ((w->m_style & WS_CLIPCHILDREN) ? DCX_CLIPCHILDREN : 0));
        SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(hwnd, dc);
        DeleteObject(clip);
    }
    return !IsRectEmpty(&box);
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w || !rgn)
        return ERROR;
    // Called for its erasing alone. That sends a message which may destroy or validate the window,
    // hence the fresh lookup before the region is copied.
    GetUpdateRect(hwnd, nullptr, erase);
    if (!(w = CWindowManager::Get().Find(hwnd)) || !w->m_update) {
        SetRectRgn(rgn, 0, 0, 0, 0);
        return NULLREGION;
    }
    return CombineRgn(rgn, w->m_update, nullptr, RGN_COPY);
}

BOOL UpdateWindow(HWND hwnd)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w)
        return FALSE;
    platform::window::PaintNow(w, false);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT update, HRGN updateRgn, UINT flags)
{
    CWindow* w = Target(hwnd);
    if (!w)
        return FALSE;
    HRGN rgn = updateRgn;
    // A region passed in takes precedence over the rectangle. `owned` is set only for a region
    // made here, so the caller's own is never deleted.
    HRGN owned = nullptr;
    if (!rgn && update)
        rgn = owned = CreateRectRgnIndirect(update);
    bool all = (flags & RDW_ALLCHILDREN) != 0;
    if (flags & RDW_INVALIDATE) {
        if ((flags & RDW_FRAME) && !EqualRect(&w->m_window, &w->m_client))
            w->m_ncPaint = true;
        platform::window::AddUpdate(w, rgn, (flags & RDW_ERASE) != 0, all);
        // AddUpdate raises the pending flag only if some client area is left after clipping; a
        // repaint of the frame alone needs it raised here.
        platform::window::MarkPaintPending();
    }
    if (flags & RDW_INTERNALPAINT)
        w->m_internalPaint = true, platform::window::MarkPaintPending();
    // Validation follows invalidation, so when both flags are given the region is taken out again.
    if (flags & RDW_VALIDATE) {
        platform::window::RemoveUpdate(w, rgn, all);
        if (flags & RDW_NOFRAME)
            w->m_ncPaint = false;
        if (flags & RDW_NOINTERNALPAINT)
            w->m_internalPaint = false;
    }
    if (flags & RDW_NOERASE)
        w->m_erase = false;
    if (owned)
        DeleteObject(owned);
    // Either flag sends the full WM_PAINT, and descendants are painted too unless RDW_NOCHILDREN
    // is given.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        platform::window::PaintNow(w, !(flags & RDW_NOCHILDREN));
    return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip, HRGN updateRgn,
    LPRECT updateRect, UINT flags)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w)
        return ERROR;
    RECT area = scroll ? *scroll : RECT { 0, 0, w->ClientWidth(), w->ClientHeight() };
    if (clip)
        IntersectRect(&area, &area, clip);
    if (flags & SW_SCROLLCHILDREN) {
        for (CWindow* c : std::vector<CWindow*>(w->m_children))
            SetWindowPos(c->m_hwnd, nullptr, c->m_window.left + dx, c->m_window.top + dy, 0, 0,
                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    if (updateRgn)
        SetRectRgn(updateRgn, area.left, area.top, area.right, area.bottom);
    if (updateRect)
        *updateRect = area;
    if (flags & SW_INVALIDATE)
        InvalidateRect(hwnd, &area, (flags & SW_ERASE) != 0);
    return IsRectEmpty(&area) ? NULLREGION : SIMPLEREGION;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip)
{
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr,
               SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN))
        != ERROR;
}
