// Relations between windows.

#include "platform/WinBase.h"
#include "platform/remote/CRemoteClient.h"
#include "platform/window/CWindowManager.h"
#include "platform/window/Focus.h"
#include "platform/window/Painting.h"

#include <algorithm>
#include <cstring>

using platform::window::CWindow;
using platform::window::CWindowManager;

BOOL IsWindow(HWND hwnd)
{
    // A proxy handle is answered by the remote client's connection state; the local window table
    // is consulted for the other handles.
    if (platform::remote::CRemoteClient::IsProxy(hwnd))
        return platform::remote::CRemoteClient::Get().Connected(hwnd);
    CWindow* w = CWindowManager::Get().Find(hwnd);
    return w != nullptr;
}

BOOL IsWindowVisible(HWND hwnd)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    return w && CWindowManager::IsVisible(w);
}

BOOL IsWindowEnabled(HWND hwnd)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    return w && !(w->m_style & WS_DISABLED);
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    // Climbs from hwnd through m_parent and stops at the first window that is not a child, so a
    // popup in between ends the search. A window is not its own child, and an unknown handle on
    // either side gives FALSE.
    CWindowManager& wm = CWindowManager::Get();
    CWindow* p = wm.Find(parent);
    CWindow* w = wm.Find(hwnd);
    if (!p || !w || p == w)
        return FALSE;
    for (CWindow* c = w; c && c->IsChild(); c = c->m_parent)
        if (c->m_parent == p)
            return TRUE;
    return FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    return w && (w->m_style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    return w && (w->m_style & WS_MAXIMIZE);
}

HWND GetParent(HWND hwnd)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w)
        return nullptr;
    // A child answers with its parent; a popup answers with its owner, if it has one. An owned
    // window with neither style gets null here, although GetWindow with GW_OWNER still reports the
    // owner.
    if (w->IsChild())
        return w->m_parent ? w->m_parent->m_hwnd : nullptr;
    return (w->m_style & WS_POPUP) && w->m_owner ? w->m_owner->m_hwnd : nullptr;
}

HWND SetParent(HWND child, HWND newParent)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* w = wm.Find(child);
    CWindow* p = newParent ? wm.Find(newParent) : wm.Desktop();
    // Hanging a window beneath its own descendant would close a loop in the tree, and the walks
    // along m_parent and m_children would not end.
    if (!w || !p || wm.IsDescendant(w, p))
        return nullptr;
    HWND old = w->m_parent ? w->m_parent->m_hwnd : nullptr;
    // Visibility and the screen rectangle are taken while the window still hangs under its old
    // parent, since the move changes what both are measured against. The old parent has to repaint
    // the area being left.
    bool visible = CWindowManager::IsVisible(w);
    if (visible)
        platform::window::Expose(w->m_parent, CWindowManager::ScreenWindowRect(w));
    // Unlinking comes before m_parent changes, and linking after it, so that the window is listed
    // under the parent it names. GetWindow depends on that match.
    wm.Unlink(w);
    w->m_parent = p;
    wm.LinkAt(w, 0);
    if (visible)
        platform::window::InvalidateWhole(w);
    platform::window::RefreshHeldDCs();
    // The desktop is reported as null, so null comes back both for a refusal and for a window that
    // was top level.
    return old == wm.Desktop()->m_hwnd ? nullptr : old;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* w = wm.Find(hwnd);
    if (!w || w == wm.Desktop())
        return nullptr;
    // Unlike GetParent, this reads m_parent whatever the style, so a top-level window yields the
    // desktop and a popup never yields its owner.
    if (flags == GA_PARENT)
        return w->m_parent ? w->m_parent->m_hwnd : nullptr;
    CWindow* root = wm.TopLevel(w);
    // Any other flag stops at the top-level window; GA_ROOTOWNER goes on along the owners to the
    // last one.
    if (flags == GA_ROOTOWNER)
        while (root && root->m_owner)
            root = root->m_owner;
    return root ? root->m_hwnd : nullptr;
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w)
        return nullptr;
    // Children and owner are answered before the parent test, so they also work for a window
    // without a parent, such as the desktop.
    if (cmd == GW_CHILD)
        return w->m_children.empty() ? nullptr : w->m_children.front()->m_hwnd;
    if (cmd == GW_OWNER)
        return w->m_owner ? w->m_owner->m_hwnd : nullptr;
    if (!w->m_parent)
        return nullptr;
    const auto& list = w->m_parent->m_children;
    // The sibling steps dereference this position, so the window must be in its parent's list.
    // With siblings A, B, C from front to back, B has C as next and A as previous, and C has no
    // next.
    auto it = std::find(list.begin(), list.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST:
        return list.front()->m_hwnd;
    case GW_HWNDLAST:
        return list.back()->m_hwnd;
    case GW_HWNDNEXT:
        return it + 1 == list.end() ? nullptr : (*(it + 1))->m_hwnd;
    case GW_HWNDPREV:
        return it == list.begin() ? nullptr : (*(it - 1))->m_hwnd;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT cmd)
{
    return GetWindow(hwnd, cmd);
}

HWND GetDesktopWindow()
{
    return CWindowManager::Get().Desktop()->m_hwnd;
}

HWND GetDlgItem(HWND dialog, int id)
{
    CWindow* w = CWindowManager::Get().Find(dialog);
    if (!w)
        return nullptr;
    // Looks at direct children only, not deeper ones; if two share an id, the one nearer the front
    // wins.
    for (CWindow* c : w->m_children)
        if (c->m_id == id)
            return c->m_hwnd;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    return w && w->IsChild() ? static_cast<int>(w->m_id) : 0;
}

// A window of another process of the same user is found when this process has none.
HWND FindWindow(LPCSTR className, LPCSTR windowName)
{
    if (HWND local = CWindowManager::Get().FindTopLevel(className, windowName))
        return local;
    return platform::remote::CRemoteClient::Get().Find(className, windowName);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* p = parent ? wm.Find(parent) : wm.Desktop();
    if (!p || !proc)
        return FALSE;
    // The handles are gathered before the first callback, because a callback may create, destroy
    // or reorder windows and so upset a walk over the live lists. Each window comes ahead of its
    // own children.
    std::vector<HWND> all;
    auto collect = [&](auto&& self, CWindow* w) -> void {
        for (CWindow* c : w->m_children) {
            all.push_back(c->m_hwnd);
            self(self, c);
        }
    };
    collect(collect, p);
    // A window destroyed by an earlier callback is skipped. A callback returning zero ends the
    // walk with FALSE, while a parent without children gives TRUE.
    for (HWND h : all)
        if (IsWindow(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

HWND ChildWindowFromPointEx(HWND parent, POINT p, UINT flags)
{
    CWindow* w = CWindowManager::Get().Find(parent);
    if (!w)
        return nullptr;
    if (const RECT client { 0, 0, w->ClientWidth(), w->ClientHeight() }; !PtInRect(&client, p))
        return nullptr;
    // Front to back, so the first hit is the uppermost child. Its rectangle is compared with p
    // directly, which means m_window is held in the parent's client coordinates.
    for (CWindow* c : w->m_children) {
        if (((flags & CWP_SKIPINVISIBLE) && !(c->m_style & WS_VISIBLE))
            || ((flags & CWP_SKIPDISABLED) && (c->m_style & WS_DISABLED))
            || ((flags & CWP_SKIPTRANSPARENT) && c->IsTransparent()))
            continue;
        if (PtInRect(&c->m_window, p))
            return c->m_hwnd;
    }
    // Inside the client area but over no eligible child, the answer is the parent itself; null is
    // kept for a point outside it or an unknown parent.
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT p)
{
    return ChildWindowFromPointEx(parent, p, CWP_ALL);
}
