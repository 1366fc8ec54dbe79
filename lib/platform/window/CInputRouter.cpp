#include "platform/window/CInputRouter.h"

#include "platform/window/CWindowManager.h"
#include "platform/window/Focus.h"
#include "platform/window/Painting.h"

#include <cstdlib>

namespace platform::window {

POINT Confine(POINT p);

namespace {

constexpr UINT kDown[3] = { WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN };
constexpr UINT kUp[3] = { WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP };
constexpr UINT kDouble[3] = { WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK };
constexpr int kButtonKey[3] = { VK_LBUTTON, VK_RBUTTON, VK_MBUTTON };
// Client-area mouse messages and their non-client twins are 0x160 apart.
constexpr UINT kNonClientShift = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

LPARAM PointParam(POINT p)
{
    // Each coordinate keeps its low 16 bits: -5 travels as 0xFFFB, and the receiver must read it
    // as a signed value.
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

// The deepest window at `p` that claims it: children first (topmost first), then the window
// itself; null when every candidate answered HTTRANSPARENT.
CWindow* Probe(CWindow* w, POINT p, int* hit)
{
    HWND self = w->m_hwnd;
    if (const RECT client = CWindowManager::ScreenClientRect(w); PtInRect(&client, p)) {
        std::vector<HWND> kids;
        for (CWindow* c : w->m_children)
            kids.push_back(c->m_hwnd);
        for (HWND k : kids) {
            CWindow* c = CWindowManager::Get().Find(k);
            if (!c || !(c->m_style & WS_VISIBLE) || (c->m_style & WS_DISABLED))
                continue;
            if (const RECT r = CWindowManager::ScreenWindowRect(c); !PtInRect(&r, p))
                continue;
            if (CWindow* found = Probe(c, p, hit))
                return found;
        }
    }
    LRESULT code = SendMessage(self, WM_NCHITTEST, 0, PointParam(p));
    if (code == HTTRANSPARENT || !CWindowManager::Get().Find(self))
        return nullptr;
    *hit = static_cast<int>(code);
    return CWindowManager::Get().Find(self);
}

// A press over a child tells each ancestor, where the point is, unless a window on the way
// opts out.
void NotifyParentsOfClick(CWindow* w, UINT msg, POINT screen)
{
    for (CWindow* c = w; c && c->IsChild() && !(c->m_exStyle & WS_EX_NOPARENTNOTIFY);) {
        CWindow* p = c->m_parent;
        if (!p || !p->m_parent)
            break;
        POINT o = CWindowManager::ClientOrigin(p);
        HWND next = p->m_hwnd;
        SendMessage(next, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(msg), 0),
            PointParam({ screen.x - o.x, screen.y - o.y }));
        c = CWindowManager::Get().Find(next);
    }
}

// The desktop moved a top-level window: the program's idea of where it is follows, so that
// what it places relative to it (its dialogs, the cursor's confinement) lands where the user
// sees it.
void FollowDesktopMove(const backend::Event& e)
{
    CWindow* w = CWindowManager::Get().Find(e.window);
    if (!w || w->m_parent != CWindowManager::Get().Desktop())
        return;
    // The event gives the corner of the client area, and taking off the frame's thickness yields
    // the window's corner. With a client area 4 to the right of the window's edge, an event x of
    // 104 becomes 100.
    int x = e.x - (w->m_client.left - w->m_window.left);
    int y = e.y - (w->m_client.top - w->m_window.top);
    if (x != w->m_window.left || y != w->m_window.top)
        SetWindowPos(e.window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

CInputRouter& CInputRouter::Get()
{
    static CInputRouter router;
    return router;
}

HWND CInputRouter::HitTest(POINT screen, int* hit, HWND within)
{
    CWindowManager& wm = CWindowManager::Get();
    *hit = HTNOWHERE;
    std::vector<HWND> tops;
    CWindow* only = within ? wm.Find(within) : nullptr;
    if (only && only->m_parent == wm.Desktop())
        tops.push_back(within);
    else
        for (CWindow* t : wm.Desktop()->m_children)
            tops.push_back(t->m_hwnd);
    for (HWND h : tops) {
        CWindow* t = wm.Find(h);
        if (!t || !(t->m_style & WS_VISIBLE))
            continue;
        if (const RECT r = CWindowManager::ScreenWindowRect(t); !PtInRect(&r, screen))
            continue;
        if (t->m_style & WS_DISABLED) {
            *hit = HTERROR;
            return h;
        }
        if (CWindow* found = Probe(t, screen, hit))
            return found->m_hwnd;
    }
    return nullptr;
}

void CInputRouter::Inject(const backend::Event& event)
{
    m_injected.push_back(event);
}

void CInputRouter::PushFront(const MSG& msg)
{
    m_pending.push_front(msg);
}

std::optional<MSG> CInputRouter::Next(const message::Filter& filter, bool remove)
{
    backend::CBackend& b = backend::Active();
    for (;;) {
        // Messages the filter rejects stay where they are, so their order holds for a later call
        // with another filter.
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (!filter.Matches(it->hwnd, it->message))
                continue;
            MSG m = *it;
            if (remove)
                m_pending.erase(it);
            return m;
        }
        // Injected events go before the backend's. Conversion takes place even when the caller
        // only peeks; the resulting message then waits in m_pending.
        backend::Event e;
        if (!m_injected.empty()) {
            e = m_injected.front();
            m_injected.pop_front();
        } else if (!b.PollEvent(e)) {
            return std::nullopt;
        }
        // An event may yield no message, or one the filter rejects, so the scan starts over until
        // something matches or the events run out.
        Convert(e);
    }
}

void CInputRouter::Push(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const CWindowManager& wm = CWindowManager::Get();
    m_pending.push_back({ hwnd, msg, wParam, lParam, backend::Active().Now(), wm.m_cursorPos });
}

WPARAM CInputRouter::MouseKeys() const
{
    const BYTE* k = CWindowManager::Get().m_keys;
    WPARAM mk = 0;
    if (k[VK_LBUTTON] & 0x80)
        mk |= MK_LBUTTON;
    if (k[VK_RBUTTON] & 0x80)
        mk |= MK_RBUTTON;
    if (k[VK_MBUTTON] & 0x80)
        mk |= MK_MBUTTON;
    if (k[VK_SHIFT] & 0x80)
        mk |= MK_SHIFT;
    if (k[VK_CONTROL] & 0x80)
        mk |= MK_CONTROL;
    return mk;
}

bool CInputRouter::Convert(const backend::Event& e)
{
    CWindowManager& wm = CWindowManager::Get();
    switch (e.kind) {
    case backend::EventKind::MouseMove:
    case backend::EventKind::ButtonDown:
    case backend::EventKind::ButtonUp:
        ConvertMouse(e);
        return true;
    case backend::EventKind::Wheel: {
        HWND target = wm.m_focus ? wm.m_focus : wm.m_active;
        if (target)
            Push(target, WM_MOUSEWHEEL,
                MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(e.delta * 120)),
                PointParam(wm.m_cursorPos));
        return true;
    }
    case backend::EventKind::KeyDown:
    case backend::EventKind::KeyUp:
    case backend::EventKind::Text:
        ConvertKey(e);
        return true;
    case backend::EventKind::CloseRequest:
        if (e.window && IsWindow(e.window))
            Push(e.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case backend::EventKind::Quit:
        if (wm.m_active)
            Push(wm.m_active, WM_CLOSE, 0, 0);
        return true;
    case backend::EventKind::Moved:
        FollowDesktopMove(e);
        return true;
    case backend::EventKind::Expose:
        if (CWindow* w = wm.Find(e.window)) {
            MarkDirty(CWindowManager::ScreenClientRect(w));
            PresentScreen();
        }
        return true;
    }
    return false;
}

bool CInputRouter::ClickActivate(HWND target, int hit, UINT msg)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* top = wm.TopLevel(wm.Find(target));
    if (!top || top->m_hwnd == wm.m_active)
        return true;
    LRESULT r = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->m_hwnd),
        MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(msg)));
    if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT || r == 0) {
        if ((top = wm.TopLevel(wm.Find(target)))) {
            // A window clicked into activation comes to the front, as on any desktop.
            SetWindowPos(
                top->m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ActivateWindow(top, WA_CLICKACTIVE);
            if (!wm.m_focus || !wm.IsDescendant(top, wm.Find(wm.m_focus)))
                SetFocus(top->m_hwnd);
        }
    }
    return r != MA_ACTIVATEANDEAT && r != MA_NOACTIVATEANDEAT && IsWindow(target);
}

bool CInputRouter::IsDoubleClick(HWND target, int button, POINT pt, DWORD now)
{
    int dx = std::abs(pt.x - m_last.pt.x);
    int dy = std::abs(pt.y - m_last.pt.y);
    bool dbl = !m_last.wasDouble && m_last.hwnd == target && m_last.button == button
        && now - m_last.time <= GetDoubleClickTime() && dx <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
        && dy <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    m_last = { target, button, now, pt, dbl };
    return dbl;
}

void CInputRouter::ConvertMouse(const backend::Event& e)
{
    CWindowManager& wm = CWindowManager::Get();
    wm.m_cursorPos = Confine({ e.x, e.y });
    POINT pt = wm.m_cursorPos;
    int b = e.button < 0 || e.button > 2 ? 0 : e.button;
    bool down = e.kind == backend::EventKind::ButtonDown;
    bool up = e.kind == backend::EventKind::ButtonUp;
    if (down || up)
        wm.m_keys[kButtonKey[b]] = down ? 0x80 : 0;
    UINT msg = down ? kDown[b] : up ? kUp[b] : WM_MOUSEMOVE;
    HWND target = wm.m_capture;
    int hit = HTCLIENT;
    if (!target) {
        target = HitTest(pt, &hit, e.window);
        if (!target)
            return;
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
            MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(msg)));
        if (hit == HTERROR || !IsWindow(target))
            return;
        if (down && !ClickActivate(target, hit, msg))
            return;
    }
    CWindow* w = wm.Find(target);
    if (!w)
        return;
    if (down && !wm.m_capture)
        NotifyParentsOfClick(w, msg, pt);
    bool client = hit == HTCLIENT;
    if (down && IsDoubleClick(target, b, pt, backend::Active().Now())
        && (!client || (w->m_class && (w->m_class->m_wc.style & CS_DBLCLKS))))
        msg = kDouble[b];
    if (client) {
        POINT o = CWindowManager::ClientOrigin(w);
        Push(target, msg, MouseKeys(), PointParam({ pt.x - o.x, pt.y - o.y }));
    } else {
        Push(target, msg - kNonClientShift, static_cast<WPARAM>(hit), PointParam(pt));
    }
}

void CInputRouter::ConvertKey(const backend::Event& e)
{
    CWindowManager& wm = CWindowManager::Get();
    HWND target = wm.m_focus ? wm.m_focus : wm.m_active;
    bool alt = (wm.m_keys[VK_MENU] & 0x80) != 0;
    if (e.kind == backend::EventKind::Text) {
        if (target)
            Push(target, alt ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(e.text), 1);
        return;
    }
    int vk = e.key & 0xFF;
    bool down = e.kind == backend::EventKind::KeyDown;
    BYTE& state = wm.m_keys[vk];
    bool wasDown = (state & 0x80) != 0;
    state = static_cast<BYTE>(
        (down ? 0x80 : 0) | ((down && !wasDown) ? (state & 1) ^ 1 : (state & 1)));
    alt = (wm.m_keys[VK_MENU] & 0x80) != 0;
    if (!target)
        return;
    bool sys = alt || vk == VK_MENU || vk == VK_F10 || !wm.m_focus;
    LPARAM lp = 1 | (alt ? (1 << 29) : 0) | (wasDown ? (1 << 30) : 0)
        | (down ? 0 : static_cast<LPARAM>(static_cast<uint32_t>(1u << 31)));
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    Push(target, msg, static_cast<WPARAM>(vk), lp);
}

} // namespace platform::window

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg
        || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_KEYUP
            && msg->message != WM_SYSKEYUP))
        return FALSE;
    // Printable characters arrive as text from the desktop; the control keys make theirs here.
    char c = 0;
    switch (msg->wParam) {
    case VK_RETURN:
        c = '\r';
        break;
    case VK_ESCAPE:
        c = 0x1B;
        break;
    case VK_BACK:
        c = '\b';
        break;
    case VK_TAB:
        c = '\t';
        break;
    default:
        break;
    }
    if (c && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN))
        platform::window::CInputRouter::Get().PushFront({ msg->hwnd,
            msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
            static_cast<WPARAM>(static_cast<unsigned char>(c)), msg->lParam, msg->time, msg->pt });
    return TRUE;
}

HWND WindowFromPoint(POINT screenPoint)
{
    int hit = 0;
    return platform::window::CInputRouter::Get().HitTest(screenPoint, &hit);
}
