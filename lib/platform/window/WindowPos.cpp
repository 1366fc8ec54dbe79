// Showing, moving, sizing and restacking windows. The documented rule for repainting is kept
// without copying bits: the place a window leaves is repainted by what lies beneath it, and the
// window repaints wherever it now shows.

#include "platform/WinBase.h"
#include "platform/backend/Backend.h"
#include "platform/gdi/WinGdi.h"
#include "platform/window/CWindowManager.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Painting.h"

#include <algorithm>

namespace platform::window {

// Brings moving, sizing, restacking, showing and hiding together in SetWindowPos. The window may
// first amend the request in WM_WINDOWPOSCHANGING; the change is then applied, repainted and
// passed to the backend, and WM_WINDOWPOSCHANGED reports it before any activation. The client area
// comes from WM_NCCALCSIZE, while the default frame calculation also serves to turn client sizes
// into window sizes. Z-order is the position in the parent's child list, with index 0 on top.
// Messages may destroy the window, so pointers are looked up again after them.
RECT DefaultClientRect(DWORD style, DWORD exStyle, const RECT& r)
{
    RECT c = r;
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    // Only one frame width applies: a thick frame goes before a dialog frame, and that before a
    // plain border.
    InflateRect(&c, -frame, -frame);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain
    // border alone has no caption.
    if ((style & WS_CAPTION) == WS_CAPTION)
        c.top += GetSystemMetrics(SM_CYCAPTION);
    if (exStyle & WS_EX_CLIENTEDGE)
        InflateRect(&c, -2, -2);
    if (style & WS_VSCROLL)
        c.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        c.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its frame would get its sides crossed. If it is 10 wide and the scroll
    // bar 17, right would be -7, and is put back to left for a width of 0.
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    return c;
}

RECT CalcClientRect(CWindow* w, const RECT& windowRect)
{
    // On the way in the three rectangles are the proposed window, the present window and the
    // present client area; on return the first holds the new client area. Callers must therefore
    // store the new rectangles only afterwards, and look the window up again, since the handler
    // may destroy it.
    NCCALCSIZE_PARAMS params {};
    params.rgrc[0] = windowRect;
    params.rgrc[1] = w->m_window;
    params.rgrc[2] = w->m_client;
    SendMessage(w->m_hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    RECT c = params.rgrc[0];
    // A client area never leaves the window.
    RECT clipped {};
    // With no overlap the client area becomes a zero-sized one at the window's corner, not the
    // all-zero rectangle IntersectRect leaves.
    if (!IntersectRect(&clipped, &c, &windowRect))
        clipped = { windowRect.left, windowRect.top, windowRect.left, windowRect.top };
    return clipped;
}

void SendMoveAndSize(CWindow* w)
{
    HWND hwnd = w->m_hwnd;
    // Both values are packed before the first message, because the WM_SIZE handler may destroy
    // `w`. Each half is 16 bits: a left of -5 travels as 0xFFFB and reads back as -5 when taken as
    // signed.
    LPARAM size
        = MAKELPARAM(static_cast<WORD>(w->ClientWidth()), static_cast<WORD>(w->ClientHeight()));
    LPARAM pos
        = MAKELPARAM(static_cast<WORD>(w->m_client.left), static_cast<WORD>(w->m_client.top));
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, size);
    if (IsWindow(hwnd))
        SendMessage(hwnd, WM_MOVE, 0, pos);
}

void SyncTopLevel(CWindow* w)
{
    // Passes only direct children of the desktop: the desktop has no parent, and a nested window
    // has a grandparent.
    if (!w->m_parent || w->m_parent->m_parent)
        return;
    backend::TopLevelState state;
    state.client = CWindowManager::ScreenClientRect(w);
    state.visible = (w->m_style & WS_VISIBLE) != 0;
    state.framed = (w->m_style & WS_CAPTION) == WS_CAPTION;
    state.owned = w->m_owner != nullptr;
    // Borrowed from the window's own string, so the pointer holds only until that text changes or
    // the window goes.
    state.title = w->m_text.c_str();
    backend::Active().TopLevelChanged(w->m_hwnd, state);
}

namespace {

size_t ZIndex(CWindow* w, HWND after)
{
    // Expects `w` to be unlinked already, so the index returned is the place to insert it among
    // the others.
    auto& list = w->m_parent->m_children;
    bool topLevel = !w->m_parent->m_parent;
    // Counts the topmost windows at the head of the list. It stays 0 among children, which have no
    // such group.
    size_t firstNormal = 0;
    if (topLevel)
        while (firstNormal < list.size() && (list[firstNormal]->m_exStyle & WS_EX_TOPMOST))
            ++firstNormal;
    // An ordinary top-level window asking for the top stops just below the topmost group.
    if (after == HWND_TOP)
        return (topLevel && !(w->m_exStyle & WS_EX_TOPMOST)) ? firstNormal : 0;
    if (after == HWND_TOPMOST)
        return 0;
    if (after == HWND_NOTOPMOST)
        return firstNormal;
    if (after == HWND_BOTTOM)
        return list.size();
    auto it = std::find_if(
        list.begin(), list.end(), [after](CWindow* c) { return c->m_hwnd == after; });
    // The slot directly below the named window: found at 2, the answer is 3. A handle that is no
    // sibling gives the top.
    return it == list.end() ? 0 : static_cast<size_t>(it - list.begin()) + 1;
}

// Windows a top-level window owns stay above it, in their own order, wherever it goes.
void KeepOwnedAbove(CWindow* owner)
{
    if (owner->m_parent->m_parent)
        return;
    auto& list = owner->m_parent->m_children;
    std::vector<CWindow*> owned;
    for (CWindow* c : list)
        if (c->m_owner == owner && c != owner)
            owned.push_back(c);
    if (owned.empty())
        return;
    // All owned windows come out before the owner is located, because removing them shifts its
    // index. From A, owner, P, Q the list shrinks to A, owner; the owner is at 1, and the result
    // is A, P, Q, owner.
    for (CWindow* c : owned)
        CWindowManager::Get().Unlink(c);
    size_t at = static_cast<size_t>(std::find(list.begin(), list.end(), owner) - list.begin());
    for (size_t i = 0; i < owned.size(); ++i)
        CWindowManager::Get().LinkAt(owned[i], at + i);
}

bool Restack(CWindow* w, HWND after)
{
    if (after == HWND_TOPMOST)
        w->m_exStyle |= WS_EX_TOPMOST;
    else if (after == HWND_NOTOPMOST)
        w->m_exStyle &= ~WS_EX_TOPMOST;
    auto& list = w->m_parent->m_children;
    // Noted while `w` is still linked. In A, w, B it is 1; placed after A again, it goes in at 1
    // once more, so the comparison below reports no change.
    size_t before = static_cast<size_t>(std::find(list.begin(), list.end(), w) - list.begin());
    CWindowManager::Get().Unlink(w);
    size_t at = ZIndex(w, after);
    CWindowManager::Get().LinkAt(w, at);
    KeepOwnedAbove(w);
    return at != before;
}

// Repaints after a change: the old place from beneath, the new place in the window.
void RepaintAfter(CWindow* w, const RECT& oldScreen, bool wasVisible, bool changed)
{
    bool visible = CWindowManager::IsVisible(w);
    RECT now = CWindowManager::ScreenWindowRect(w);
    // A window that stays visible in the same place uncovers nothing, so a mere restack repaints
    // just the window itself.
    if (wasVisible && (!visible || !EqualRect(&oldScreen, &now)))
        Expose(w->m_parent, oldScreen);
    if (visible && changed)
        InvalidateWhole(w);
}

} // namespace

} // namespace platform::window

using namespace platform::window;

namespace platform::window {

namespace {

// Holds what really changed, not what was asked. Moving a window to where it already is leaves
// these false, which can spare the repaint and WM_WINDOWPOSCHANGED.
struct Change {
    bool sized = false;
    bool moved = false;
    bool restacked = false;
    // Can be set alone: SWP_FRAMECHANGED may give a new client area inside the same window
    // rectangle.
    bool clientMoved = false;
    bool Any() const { return sized || moved || restacked || clientMoved; }
};

// Restacks, moves and sizes `w` as `pos` asks; false when the window went away meanwhile.
bool ApplyPosition(HWND hwnd, WINDOWPOS& pos, Change& change)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* w = wm.Find(hwnd);
    RECT old = w->m_window;
    RECT r = old;
    // The move comes first because the size is measured from the new corner. 10,10,110,60 moved to
    // 30,20 is 30,20,130,70; sized 50 by 50 it ends as 30,20,80,70.
    if (!(pos.flags & SWP_NOMOVE))
        OffsetRect(&r, pos.x - r.left, pos.y - r.top);
    if (!(pos.flags & SWP_NOSIZE))
        r.right = r.left + std::max(0, pos.cx), r.bottom = r.top + std::max(0, pos.cy);
    change.sized = (r.right - r.left) != (old.right - old.left)
        || (r.bottom - r.top) != (old.bottom - old.top);
    change.moved = r.left != old.left || r.top != old.top;
    change.restacked = !(pos.flags & SWP_NOZORDER) && Restack(w, pos.hwndInsertAfter);
    RECT oldClient = w->m_client;
    if (change.sized || change.moved || (pos.flags & SWP_FRAMECHANGED)) {
        // The window keeps its old rectangles during this call, as WM_NCCALCSIZE reports them.
        // Both new ones are stored together once the window is known to have survived.
        RECT client = CalcClientRect(w, r);
        if (!(w = wm.Find(hwnd)))
            return false;
        w->m_window = r;
        w->m_client = client;
    }
    change.clientMoved = !EqualRect(&oldClient, &w->m_client);
    // Visibility is written straight into the style, without a style-change call that would
    // repaint a second time. Given both flags, hiding wins because it comes later.
    if (pos.flags & SWP_SHOWWINDOW)
        w->m_style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW)
        w->m_style &= ~WS_VISIBLE;
    return true;
}

} // namespace

} // namespace platform::window

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* w = wm.Find(hwnd);
    if (!w || w == wm.Desktop())
        return FALSE;
    WINDOWPOS pos { hwnd, insertAfter, x, y, cx, cy, flags };
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!(w = wm.Find(hwnd)))
            return FALSE;
    }
    // The handler may have rewritten the request, so its flags replace the caller's from here on.
    flags = pos.flags;
    // Place and visibility must be taken before the change, which overwrites the only record of
    // them.
    RECT oldScreen = CWindowManager::ScreenWindowRect(w);
    bool wasVisible = CWindowManager::IsVisible(w);
    Change change;
    if (!ApplyPosition(hwnd, pos, change) || !(w = wm.Find(hwnd)))
        return FALSE;
    bool shown = CWindowManager::IsVisible(w) != wasVisible;
    if (!(flags & SWP_NOREDRAW))
        RepaintAfter(w, oldScreen, wasVisible, change.Any() || shown || (flags & SWP_FRAMECHANGED));
    RefreshHeldDCs();
    SyncTopLevel(w);
    if ((flags & SWP_HIDEWINDOW) && wasVisible)
        ForgetFocusWithin(w);
    if (change.Any() || shown || (flags & SWP_FRAMECHANGED)) {
        // Filled anew from the window, so the handler sees the final position and size even when
        // SWP_NOMOVE or SWP_NOSIZE made the caller's numbers meaningless.
        pos = { hwnd, pos.hwndInsertAfter, w->m_window.left, w->m_window.top,
            w->m_window.right - w->m_window.left, w->m_window.bottom - w->m_window.top, flags };
        SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    // Activation comes last, for a visible window that is not a child, and only if it outlived the
    // message above.
    if ((w = wm.Find(hwnd)) && !w->IsChild() && !(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW))
        && CWindowManager::IsVisible(w))
        ActivateWindow(w, WA_ACTIVE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // Without SWP_NOACTIVATE a visible top-level window is activated as well as raised.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hwnd, int cmdShow)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* w = wm.Find(hwnd);
    if (!w || w == wm.Desktop())
        return FALSE;
    // The result is the earlier visibility, not success: showing a hidden window returns FALSE.
    bool was = (w->m_style & WS_VISIBLE) != 0;
    // Any command other than SW_HIDE counts as showing, and asking for the present state sends no
    // message.
    bool show = cmdShow != SW_HIDE;
    if (show == was)
        return was;
    SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    if (!IsWindow(hwnd))
        return was;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    bool activate = show && !w->IsChild() && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE
        && cmdShow != SW_SHOWMINNOACTIVE;
    // A window shown without activation also keeps its place in the z-order, so HWND_TOP below is
    // ignored.
    if (!activate)
        flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
    return was;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = CWindowManager::ScreenWindowRect(w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = { 0, 0, w->ClientWidth(), w->ClientHeight() };
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    // The frame is the same on every side of a given width, so measure it on a large window.
    RECT probe { 0, 0, 1000, 1000 };
    RECT client = DefaultClientRect(style, exStyle, probe);
    // What the probe lost on each side is added to the rectangle. With a frame of 4 and a caption
    // of 20 the client is 4,24,996,996, so the rectangle grows by 4 left, 24 up, 4 right and 4
    // down.
    rect->left -= client.left;
    rect->top -= client.top;
    rect->right += probe.right - client.right;
    rect->bottom += probe.bottom - client.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = CWindowManager::ClientOrigin(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = CWindowManager::ClientOrigin(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    CWindowManager& wm = CWindowManager::Get();
    // Null stands for the desktop, which makes the points on that side screen coordinates.
    CWindow* a = from ? wm.Find(from) : wm.Desktop();
    CWindow* b = to ? wm.Find(to) : wm.Desktop();
    if (!a || !b) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    POINT oa = CWindowManager::ClientOrigin(a);
    POINT ob = CWindowManager::ClientOrigin(b);
    // With origins at 100,50 and 30,20 the shift is 70,30, and the point 5,5 becomes 75,35. Two
    // windows with the same origin give 0, the same answer as a bad handle, which also sets the
    // error.
    int dx = oa.x - ob.x;
    int dy = oa.y - ob.y;
    for (UINT i = 0; points && i < count; ++i)
        points[i].x += dx, points[i].y += dy;
    // Documented: the low word is the horizontal shift, the high word the vertical one.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}
