#include "platform/window/Painting.h"

#include "platform/backend/Backend.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CRegion.h"
#include "platform/gdi/WinGdi.h"
#include "platform/window/CDebugOverlay.h"
#include "platform/window/CWindowManager.h"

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

using gdi::CRegion;

CRegion* RegionOf(HRGN handle)
{
    return gdi::Lookup<CRegion>(handle, gdi::ObjectKind::Region);
}

// A working copy of `source` moved by (dx, dy).
CRegion Moved(const CRegion& source, int dx, int dy)
{
    CRegion moved;
    moved.CopyFrom(source);
    moved.Offset(dx, dy);
    return moved;
}

void AddUpdateRegion(CWindow* w, const CRegion* rgn, bool erase, bool allChildren);

// Transparent siblings above `w` overlapping the screen region `screen` repaint over it.
void ShareWithTransparentAbove(CWindow* w, const CRegion& screen, bool erase)
{
    if (!w->m_parent)
        return;
    for (CWindow* s : w->m_parent->m_children) {
        if (s == w)
            break;
        if (!s->IsTransparent() || !CWindowManager::IsVisible(s))
            continue;
        RECT sr = CWindowManager::ScreenWindowRect(s);
        if (!screen.Intersects(sr))
            continue;
        POINT o = CWindowManager::ClientOrigin(s);
        const CRegion local = Moved(screen, -o.x, -o.y);
        AddUpdateRegion(s, &local, erase, false);
    }
}

// The frame of child `c` (rectangles in its parent's client coordinates) repaints when `rgn`
// touches it.
void ShareWithFrame(CWindow* c, const CRegion& rgn)
{
    if (EqualRect(&c->m_window, &c->m_client))
        return;
    CRegion frame(c->m_window);
    frame.Combine(frame, CRegion(c->m_client), RGN_DIFF);
    frame.Combine(frame, rgn, RGN_AND);
    if (!frame.IsEmpty()) {
        c->m_ncPaint = true;
        g_paintPending = true;
    }
}

void ShareWithChildren(CWindow* w, const CRegion& clientRgn, bool erase, bool allChildren)
{
    bool clips = (w->m_style & WS_CLIPCHILDREN) != 0;
    const RECT box = clientRgn.Box();
    for (CWindow* c : std::vector<CWindow*>(w->m_children)) {
        if (!(c->m_style & WS_VISIBLE) || (clips && !allChildren && !c->IsTransparent())
            || !Overlaps(box, c->m_window))
            continue;
        ShareWithFrame(c, clientRgn);
        const CRegion local = Moved(clientRgn, -c->m_client.left, -c->m_client.top);
        AddUpdateRegion(c, &local, erase, allChildren);
    }
}

// `rgn` in client coordinates; null for the whole client area.
void AddUpdateRegion(CWindow* w, const CRegion* rgn, bool erase, bool allChildren)
{
    if (!CWindowManager::IsVisible(w))
        return;
    CRegion clip(RECT { 0, 0, w->ClientWidth(), w->ClientHeight() });
    if (rgn) {
        clip.Combine(clip, *rgn, RGN_AND);
        if (clip.IsEmpty())
            return;
    }
    if (!w->m_update)
        w->m_update = CreateRectRgn(0, 0, 0, 0);
    if (CRegion* update = RegionOf(w->m_update))
        update->Combine(*update, clip, RGN_OR);
    w->m_erase = w->m_erase || erase;
    g_paintPending = true;
    ShareWithChildren(w, clip, erase, allChildren);
    POINT o = CWindowManager::ClientOrigin(w);
    clip.Offset(o.x, o.y);
    ShareWithTransparentAbove(w, clip, erase);
}

void RemoveUpdateRegion(CWindow* w, const CRegion* rgn, bool children)
{
    if (w->m_update) {
        CRegion* update = RegionOf(w->m_update);
        if (update && rgn)
            update->Combine(*update, *rgn, RGN_DIFF);
        if (!rgn || !update || update->IsEmpty()) {
            DeleteObject(w->m_update);
            w->m_update = nullptr;
            w->m_erase = false;
        }
    }
    if (!children)
        return;
    for (CWindow* c : w->m_children) {
        if (!rgn) {
            RemoveUpdateRegion(c, nullptr, true);
            continue;
        }
        const CRegion local = Moved(*rgn, -c->m_client.left, -c->m_client.top);
        RemoveUpdateRegion(c, &local, true);
    }
}

} // namespace

void MarkPaintPending()
{
    g_paintPending = true;
}

void AddUpdate(CWindow* w, HRGN rgn, bool erase, bool allChildren)
{
    // A handle that names no region adds the whole client area, as a failed clip did.
    AddUpdateRegion(w, rgn ? RegionOf(rgn) : nullptr, erase, allChildren);
}

void RemoveUpdate(CWindow* w, HRGN rgn, bool children)
{
    // A handle that names no region validates nothing.
    const CRegion* region = rgn ? RegionOf(rgn) : nullptr;
    if (rgn && !region)
        return;
    RemoveUpdateRegion(w, region, children);
}

void Invalidate(CWindow* w, HRGN rgn, bool erase)
{
    const CRegion* region = rgn ? RegionOf(rgn) : nullptr;
    if (w->IsTransparent() && w->m_parent && w->m_parent->m_parent) {
        CRegion beneath(RECT { 0, 0, w->ClientWidth(), w->ClientHeight() });
        if (region)
            beneath.Combine(beneath, *region, RGN_AND);
        beneath.Offset(w->m_client.left, w->m_client.top);
        AddUpdateRegion(w->m_parent, &beneath, true, true);
    }
    AddUpdateRegion(w, region, erase, false);
}

void InvalidateWhole(CWindow* w)
{
    if (!CWindowManager::IsVisible(w))
        return;
    if (!EqualRect(&w->m_window, &w->m_client))
        w->m_ncPaint = true;
    AddUpdateRegion(w, nullptr, true, true);
}

void Expose(CWindow* parent, const RECT& rect)
{
    POINT o = CWindowManager::ClientOrigin(parent);
    CRegion local(rect);
    local.Offset(-o.x, -o.y);
    AddUpdateRegion(parent, &local, true, true);
    MarkDirty(rect);
}

HRGN VisibleRegion(CWindow* w, bool whole, bool clipChildren, bool clipSiblings)
{
    auto rgn = std::make_unique<CRegion>();
    if (CWindowManager::IsVisible(w))
        rgn->SetRect(
            whole ? CWindowManager::ScreenWindowRect(w) : CWindowManager::ScreenClientRect(w));
    for (CWindow* c = w; !rgn->IsEmpty() && c->m_parent; c = c->m_parent) {
        CWindow* p = c->m_parent;
        rgn->Combine(*rgn, CRegion(CWindowManager::ScreenClientRect(p)), RGN_AND);
        bool siblings
            = (c == w ? clipSiblings : (c->m_style & WS_CLIPSIBLINGS) != 0) || !p->m_parent;
        if (!siblings)
            continue;
        for (CWindow* s : p->m_children) {
            if (s == c)
                break;
            if (!(s->m_style & WS_VISIBLE) || s->IsTransparent())
                continue;
            rgn->Combine(*rgn, CRegion(CWindowManager::ScreenWindowRect(s)), RGN_DIFF);
        }
    }
    if (clipChildren && !rgn->IsEmpty()) {
        POINT o = CWindowManager::ClientOrigin(w);
        for (CWindow* ch : w->m_children) {
            if (!(ch->m_style & WS_VISIBLE) || ch->IsTransparent())
                continue;
            rgn->Combine(*rgn, CRegion(Offset(ch->m_window, o.x, o.y)), RGN_DIFF);
        }
    }
    return static_cast<HRGN>(gdi::CHandleTable::Instance().Add(std::move(rgn)));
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
    // The WM_PAINT handler may destroy the window, so the handle is kept and looked up again
    // before its children are visited.
    HWND hwnd = w->m_hwnd;
    if (CWindowManager::IsVisible(w) && (w->m_update || w->m_ncPaint || w->m_internalPaint))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    if (!children || !(w = CWindowManager::Get().Find(hwnd)))
        return;
    // Handles are gathered from the bottom up, so upper siblings paint last, and each is looked up
    // anew in case an earlier paint destroyed it.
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
    bool overlay = CDebugOverlay::Enabled();
    backend::CBackend& b = backend::Active();
    gdi::Surface32 screen = b.Screen();
    RECT all { 0, 0, screen.width, screen.height };
    RECT area {};
    if (overlay) {
        b.Present(CDebugOverlay::Compose(screen), all);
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
