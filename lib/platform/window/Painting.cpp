#include "platform/window/Painting.h"

#include "platform/backend/Backend.h"
#include "platform/gdi/WinGdi.h"
#include "platform/window/CWindowManager.h"
#include "platform/window/DebugOverlay.h"

namespace platform::window {

namespace {

bool g_paintPending = false;
RECT g_dirty {};
DWORD g_lastPresent = 0;
constexpr DWORD kFrameMs = 16;

RECT Offset(RECT r, int dx, int dy)
{
    return { r.left + dx, r.top + dy, r.right + dx, r.bottom + dy };
}

bool Overlaps(const RECT& a, const RECT& b)
{
    RECT r {};
    return IntersectRect(&r, &a, &b) != 0;
}

// `rgn` (client coordinates of `w`) clipped to the client area; null when nothing is left.
HRGN ClipToClient(CWindow* w, HRGN rgn)
{
    HRGN clip = CreateRectRgn(0, 0, w->ClientWidth(), w->ClientHeight());
    if (rgn && CombineRgn(clip, clip, rgn, RGN_AND) == NULLREGION) {
        DeleteObject(clip);
        return nullptr;
    }
    return clip;
}

// Transparent siblings above `w` overlapping the screen region `screen` repaint over it.
void ShareWithTransparentAbove(CWindow* w, HRGN screen, bool erase)
{
    if (!w->m_parent)
        return;
    for (CWindow* s : w->m_parent->m_children) {
        if (s == w)
            break;
        if (!s->IsTransparent() || !CWindowManager::IsVisible(s))
            continue;
        RECT sr = CWindowManager::ScreenWindowRect(s);
        if (!RectInRegion(screen, &sr))
            continue;
        POINT o = CWindowManager::ClientOrigin(s);
        HRGN local = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(local, screen, nullptr, RGN_COPY);
        OffsetRgn(local, -o.x, -o.y);
        AddUpdate(s, local, erase, false);
        DeleteObject(local);
    }
}

// The frame of child `c` (rectangles in its parent's client coordinates) repaints when `rgn`
// touches it.
void ShareWithFrame(CWindow* c, HRGN rgn)
{
    if (EqualRect(&c->m_window, &c->m_client))
        return;
    HRGN frame = CreateRectRgnIndirect(&c->m_window);
    HRGN client = CreateRectRgnIndirect(&c->m_client);
    CombineRgn(frame, frame, client, RGN_DIFF);
    if (CombineRgn(frame, frame, rgn, RGN_AND) != NULLREGION) {
        c->m_ncPaint = true;
        g_paintPending = true;
    }
    DeleteObject(frame);
    DeleteObject(client);
}

void ShareWithChildren(CWindow* w, HRGN clientRgn, bool erase, bool allChildren)
{
    bool clips = (w->m_style & WS_CLIPCHILDREN) != 0;
    RECT box {};
    GetRgnBox(clientRgn, &box);
    for (CWindow* c : std::vector<CWindow*>(w->m_children)) {
        if (!(c->m_style & WS_VISIBLE) || (clips && !allChildren && !c->IsTransparent())
            || !Overlaps(box, c->m_window))
            continue;
        ShareWithFrame(c, clientRgn);
        HRGN local = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(local, clientRgn, nullptr, RGN_COPY);
        OffsetRgn(local, -c->m_client.left, -c->m_client.top);
        AddUpdate(c, local, erase, allChildren);
        DeleteObject(local);
    }
}

} // namespace

void MarkPaintPending()
{
    g_paintPending = true;
}

void AddUpdate(CWindow* w, HRGN rgn, bool erase, bool allChildren)
{
    if (!CWindowManager::IsVisible(w))
        return;
    HRGN clip = ClipToClient(w, rgn);
    if (!clip)
        return;
    if (!w->m_update)
        w->m_update = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(w->m_update, w->m_update, clip, RGN_OR);
    w->m_erase = w->m_erase || erase;
    g_paintPending = true;
    ShareWithChildren(w, clip, erase, allChildren);
    POINT o = CWindowManager::ClientOrigin(w);
    OffsetRgn(clip, o.x, o.y);
    ShareWithTransparentAbove(w, clip, erase);
    DeleteObject(clip);
}

void RemoveUpdate(CWindow* w, HRGN rgn, bool children)
{
    if (w->m_update) {
        if (!rgn || CombineRgn(w->m_update, w->m_update, rgn, RGN_DIFF) == NULLREGION) {
            DeleteObject(w->m_update);
            w->m_update = nullptr;
            w->m_erase = false;
        }
    }
    if (!children)
        return;
    for (CWindow* c : w->m_children) {
        if (!rgn) {
            RemoveUpdate(c, nullptr, true);
            continue;
        }
        HRGN local = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(local, rgn, nullptr, RGN_COPY);
        OffsetRgn(local, -c->m_client.left, -c->m_client.top);
        RemoveUpdate(c, local, true);
        DeleteObject(local);
    }
}

void Invalidate(CWindow* w, HRGN rgn, bool erase)
{
    if (w->IsTransparent() && w->m_parent && w->m_parent->m_parent) {
        HRGN beneath = CreateRectRgn(0, 0, w->ClientWidth(), w->ClientHeight());
        if (rgn)
            CombineRgn(beneath, beneath, rgn, RGN_AND);
        OffsetRgn(beneath, w->m_client.left, w->m_client.top);
        AddUpdate(w->m_parent, beneath, true, true);
        DeleteObject(beneath);
    }
    AddUpdate(w, rgn, erase, false);
}

void InvalidateWhole(CWindow* w)
{
    if (!CWindowManager::IsVisible(w))
        return;
    if (!EqualRect(&w->m_window, &w->m_client))
        w->m_ncPaint = true;
    AddUpdate(w, nullptr, true, true);
}

void Expose(CWindow* parent, const RECT& rect)
{
    POINT o = CWindowManager::ClientOrigin(parent);
    HRGN local = CreateRectRgnIndirect(&rect);
    OffsetRgn(local, -o.x, -o.y);
    AddUpdate(parent, local, true, true);
    DeleteObject(local);
    MarkDirty(rect);
}

HRGN VisibleRegion(CWindow* w, bool whole, bool clipChildren, bool clipSiblings)
{
    if (!CWindowManager::IsVisible(w))
        return CreateRectRgn(0, 0, 0, 0);
    RECT r = whole ? CWindowManager::ScreenWindowRect(w) : CWindowManager::ScreenClientRect(w);
    HRGN rgn = CreateRectRgnIndirect(&r);
    for (CWindow* c = w; c->m_parent; c = c->m_parent) {
        CWindow* p = c->m_parent;
        RECT pr = CWindowManager::ScreenClientRect(p);
        HRGN bound = CreateRectRgnIndirect(&pr);
        CombineRgn(rgn, rgn, bound, RGN_AND);
        DeleteObject(bound);
        bool siblings
            = (c == w ? clipSiblings : (c->m_style & WS_CLIPSIBLINGS) != 0) || !p->m_parent;
        if (!siblings)
            continue;
        for (CWindow* s : p->m_children) {
            if (s == c)
                break;
            if (!(s->m_style & WS_VISIBLE) || s->IsTransparent())
                continue;
            RECT sr = CWindowManager::ScreenWindowRect(s);
            HRGN cut = CreateRectRgnIndirect(&sr);
            CombineRgn(rgn, rgn, cut, RGN_DIFF);
            DeleteObject(cut);
        }
    }
    if (clipChildren) {
        POINT o = CWindowManager::ClientOrigin(w);
        for (CWindow* ch : w->m_children) {
            if (!(ch->m_style & WS_VISIBLE) || ch->IsTransparent())
                continue;
            RECT cr = Offset(ch->m_window, o.x, o.y);
            HRGN cut = CreateRectRgnIndirect(&cr);
            CombineRgn(rgn, rgn, cut, RGN_DIFF);
            DeleteObject(cut);
        }
    }
    return rgn;
}

std::optional<MSG> FindPaintMessage(const message::Filter& filter)
{
    if (!g_paintPending
        || !filter.Matches(
            filter.hwnd == reinterpret_cast<HWND>(-1) ? nullptr : filter.hwnd, WM_PAINT))
        return std::nullopt;
    CWindowManager& wm = CWindowManager::Get();
    CWindow* found = nullptr;
    wm.VisitPaintOrder(wm.Desktop(), [&](CWindow* w) {
        if (!(w->m_style & WS_VISIBLE))
            return true; // hidden subtrees paint when they are shown
        if ((w->m_update || w->m_ncPaint || w->m_internalPaint)
            && filter.Matches(w->m_hwnd, WM_PAINT) && CWindowManager::IsVisible(w)) {
            found = w;
            return false;
        }
        return true;
    });
    if (!found) {
        if (!filter.hwnd)
            g_paintPending = false;
        return std::nullopt;
    }
    MSG msg {};
    msg.hwnd = found->m_hwnd;
    msg.message = WM_PAINT;
    return msg;
}

void PaintNow(CWindow* w, bool children)
{
    HWND hwnd = w->m_hwnd;
    if (CWindowManager::IsVisible(w) && (w->m_update || w->m_ncPaint || w->m_internalPaint))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    if (!children || !(w = CWindowManager::Get().Find(hwnd)))
        return;
    std::vector<HWND> kids;
    for (auto it = w->m_children.rbegin(); it != w->m_children.rend(); ++it)
        kids.push_back((*it)->m_hwnd);
    for (HWND k : kids)
        if (CWindow* c = CWindowManager::Get().Find(k))
            PaintNow(c, true);
}

void MarkDirty(const RECT& screenRect)
{
    RECT u {};
    UnionRect(&u, &g_dirty, &screenRect);
    g_dirty = u;
}

void PresentScreen()
{
    if (IsRectEmpty(&g_dirty))
        return;
    g_lastPresent = backend::Active().Now();
    bool overlay = DebugOverlay::Enabled();
    backend::CBackend& b = backend::Active();
    gdi::Surface32 screen = b.Screen();
    RECT all { 0, 0, screen.width, screen.height };
    RECT area {};
    if (overlay) {
        b.Present(DebugOverlay::Compose(screen), all);
        area = all;
    } else if (IntersectRect(&area, &g_dirty, &all)) {
        b.Present(screen, area);
    }
    g_dirty = {};
}

void PresentIfDue()
{
    if (!IsRectEmpty(&g_dirty) && backend::Active().Now() - g_lastPresent >= kFrameMs)
        PresentScreen();
}

} // namespace platform::window
