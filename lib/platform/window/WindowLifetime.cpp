// Creating and destroying windows, with the messages and the order the documentation gives.

#include "platform/WinBase.h"
#include "platform/backend/Backend.h"
#include "platform/gdi/WinGdi.h"
#include "platform/message/CTimerList.h"
#include "platform/window/CWindowManager.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Painting.h"

namespace platform::window {

namespace {

// Creates a window linked into the tree but hidden, takes it through WM_NCCREATE, the client
// calculation, WM_CREATE, size, move and parent notification, and shows it last. Destruction hides
// it, tells the ancestors, then takes down the tree before freeing it. Window procedures run
// inside these messages and may destroy the window, so the code keeps the HWND and looks the
// CWindow up again before using it. A failed creation is undone by the same tree destruction.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Each ancestor hears of a child's birth and death unless a window on the way opts out.
void NotifyParents(CWindow* w, UINT event)
{
    // Handle and id are read up front, because a handler called in the loop may destroy the
    // window.
    HWND child = w->m_hwnd;
    WPARAM wParam = MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(w->m_id));
    for (CWindow* c = w; c && c->IsChild() && !(c->m_exStyle & WS_EX_NOPARENTNOTIFY);) {
        CWindow* p = c->m_parent;
        // A parent without a parent of its own is the desktop, which is not notified.
        if (!p || !p->m_parent)
            break;
        HWND next = p->m_hwnd;
        SendMessage(next, WM_PARENTNOTIFY, wParam, reinterpret_cast<LPARAM>(child));
        // Looked up by handle because the handler may have destroyed this ancestor; null ends the
        // climb.
        c = CWindowManager::Get().Find(next);
    }
}

RECT InitialRect(const CWindow* w, int x, int y, int cx, int cy)
{
    if (!w->IsChild()) {
        gdi::Surface32 screen = backend::Active().Screen();
        // CW_USEDEFAULT in the width sets the height too, and in x sets y too. Size comes first
        // because centring needs it: 640 by 480 on a 1920 by 1080 screen lands at 640, 300.
        if (cx == CW_USEDEFAULT)
            cx = kDefaultWidth, cy = kDefaultHeight;
        if (x == CW_USEDEFAULT)
            x = (screen.width - cx) / 2, y = (screen.height - cy) / 2;
    } else {
        if (x == CW_USEDEFAULT)
            x = 0, y = 0;
        if (cx == CW_USEDEFAULT)
            cx = 0, cy = 0;
    }
    return { x, y, x + cx, y + cy };
}

CWindow* ResolveParent(DWORD style, HWND parent, CWindow*& owner)
{
    CWindowManager& wm = CWindowManager::Get();
    // A null result makes creation fail: a child without a valid parent, or another window given
    // an unknown owner.
    owner = nullptr;
    if (style & WS_CHILD)
        return parent ? wm.Find(parent) : nullptr;
    if (parent) {
        CWindow* p = wm.Find(parent);
        if (!p)
            return nullptr;
        // Owners are top-level windows. A child passed as owner is replaced by the top-level
        // window it sits in, and the desktop counts as no owner.
        owner = p == wm.Desktop() ? nullptr : wm.TopLevel(p);
    }
    return wm.Desktop();
}

CWindow* Build(const CWindowClass* cls, DWORD exStyle, LPCSTR name, DWORD style, CWindow* parent,
    CWindow* owner, HMENU menu, HINSTANCE instance)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* w = wm.Allocate(parent);
    w->m_class = cls;
    // Visibility is held back until ShowWindow at the end of creation, which does nothing for a
    // window already marked visible.
    w->m_style = style & ~WS_VISIBLE;
    w->m_exStyle = exStyle;
    w->m_owner = owner;
    w->m_proc = cls->m_wc.lpfnWndProc;
    w->m_instance = instance ? instance : cls->m_wc.hInstance;
    // A negative count is taken as 0, since the cast would make it enormous. The bytes start as
    // zero.
    w->m_extra.assign(static_cast<size_t>(std::max(0, cls->m_wc.cbWndExtra)), 0);
    w->m_text = name ? name : "";
    // For a child the menu argument carries its id instead.
    if (w->IsChild())
        w->m_id = reinterpret_cast<LONG_PTR>(menu);
    // New children go to the bottom of the z-order; top-level windows to the top, below any
    // topmost window unless they are topmost themselves.
    size_t at = w->IsChild() ? parent->m_children.size() : 0;
    // Index 0 is the top. With topmost windows at 0 and 1, an ordinary top-level window goes in at
    // 2.
    if (!w->IsChild() && !(exStyle & WS_EX_TOPMOST))
        while (
            at < parent->m_children.size() && (parent->m_children[at]->m_exStyle & WS_EX_TOPMOST))
            ++at;
    wm.LinkAt(w, at);
    return w;
}

} // namespace

// Declared ahead for the failure path of CreateWindowEx.
void DestroyTree(CWindow* w);

} // namespace platform::window

using namespace platform::window;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    CWindowManager& wm = CWindowManager::Get();
    const CWindowClass* cls = wm.FindClass(className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    CWindow* owner = nullptr;
    CWindow* p = ResolveParent(style, parent, owner);
    if (!p) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    CWindow* w = Build(cls, exStyle, windowName, style, p, owner, menuOrId, instance);
    HWND hwnd = w->m_hwnd;
    RECT r = InitialRect(w, x, y, width, height);
    CREATESTRUCT cs { param, w->m_instance, menuOrId, parent, r.bottom - r.top, r.right - r.left,
        r.top, r.left, static_cast<LONG>(style), windowName, className, exStyle };
    // Until WM_NCCREATE has been accepted the client area is taken to be the whole window, so the
    // handler finds both rectangles filled in.
    w->m_window = r;
    w->m_client = r;
    // Captures the handle, not the pointer: if the handler has already destroyed the window,
    // nothing is found and nothing is destroyed twice.
    auto fail = [hwnd]() -> HWND {
        if (CWindow* dead = CWindowManager::Get().Find(hwnd))
            DestroyTree(dead);
        return nullptr;
    };
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)))
        return fail();
    if (!(w = wm.Find(hwnd)))
        return nullptr;
    w->m_client = CalcClientRect(w, w->m_window);
    // Here -1 cancels creation, whereas WM_NCCREATE cancels with 0.
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
        return fail();
    if (!(w = wm.Find(hwnd)))
        return nullptr;
    SendMoveAndSize(w);
    if (!(w = wm.Find(hwnd)))
        return nullptr;
    NotifyParents(w, WM_CREATE);
    if ((style & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(
        0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

namespace platform::window {

// WM_DESTROY goes to the window before its children; WM_NCDESTROY after them.
void DestroyTree(CWindow* w)
{
    CWindowManager& wm = CWindowManager::Get();
    HWND hwnd = w->m_hwnd;
    // A handler that calls DestroyWindow on this window from now on gets TRUE at once instead of
    // starting a second destruction.
    w->m_destroying = true;
    ForgetFocusWithin(w);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    if (!(w = wm.Find(hwnd)))
        return;
    // Handles are collected first because freeing a child changes m_children, and a handler may
    // destroy siblings before their turn.
    std::vector<HWND> children;
    for (CWindow* c : w->m_children)
        children.push_back(c->m_hwnd);
    for (HWND c : children)
        if (CWindow* cw = wm.Find(c))
            DestroyTree(cw);
    if (!(w = wm.Find(hwnd)))
        return;
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    if (!(w = wm.Find(hwnd)))
        return;
    // Cleared only after the last message, so the handle still works in WM_NCDESTROY. Free comes
    // last because the steps before it still use `w`.
    message::CTimerList::Get().KillWindow(hwnd);
    ForgetWindow(w);
    if (!w->IsChild())
        backend::Active().TopLevelDestroyed(hwnd);
    wm.Free(w);
}

} // namespace platform::window

BOOL DestroyWindow(HWND hwnd)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* w = wm.Find(hwnd);
    if (!w || w == wm.Desktop()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (w->m_destroying)
        return TRUE;
    // Windows this one owns go first.
    std::vector<HWND> owned;
    // Owned windows are searched for among the desktop's children, and gathered as handles since
    // each destruction changes that list.
    for (CWindow* t : wm.Desktop()->m_children)
        if (t->m_owner == w)
            owned.push_back(t->m_hwnd);
    for (HWND o : owned)
        DestroyWindow(o);
    if (!(w = wm.Find(hwnd)))
        return TRUE;
    // Hiding while the window still exists lets SetWindowPos repaint what lies beneath and drop
    // the focus.
    if (w->m_style & WS_VISIBLE)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(w = wm.Find(hwnd)))
        return TRUE;
    // Sent for this window only; descendants destroyed with it are not announced separately.
    NotifyParents(w, WM_DESTROY);
    if ((w = wm.Find(hwnd)))
        DestroyTree(w);
    return TRUE;
}
