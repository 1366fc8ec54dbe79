// Keyboard focus, activation and mouse capture.

#include "platform/window/Focus.h"

#include "platform/backend/Backend.h"
#include "platform/window/CWindowManager.h"

namespace platform::window {

namespace {

// Callers change m_capture before calling this, so a handler that asks GetCapture sees the new
// owner. A window that captures again while already holding the capture hears nothing.
void SendCaptureChanged(HWND old, HWND now)
{
    if (old && old != now)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(now));
}

} // namespace

void ActivateWindow(CWindow* w, WORD state)
{
    // The new handle is stored before any message goes out, so a handler that asks for the active
    // window, or activates the same one again, finds the change already made. A null `w` leaves no
    // window active.
    CWindowManager& wm = CWindowManager::Get();
    HWND hwnd = w ? w->m_hwnd : nullptr;
    HWND old = wm.m_active;
    if (old == hwnd)
        return;
    wm.m_active = hwnd;
    if (old && IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
    }
    // The deactivation messages run program code that may destroy the incoming window, so its
    // handle is tested again.
    if (hwnd && IsWindow(hwnd)) {
        // The window coming to the front may realise its palette, as it always could.
        SendMessage(hwnd, WM_QUERYNEWPALETTE, 0, 0);
        SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
        SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(state, 0), reinterpret_cast<LPARAM>(old));
    }
}

void ForgetFocusWithin(CWindow* w)
{
    CWindowManager& wm = CWindowManager::Get();
    if (wm.m_capture && wm.IsDescendant(w, wm.Find(wm.m_capture)))
        ReleaseCapture();
    if (wm.m_focus && wm.IsDescendant(w, wm.Find(wm.m_focus))) {
        // Focus moves to the nearest ancestor that stays, as the documentation has it for a
        // window that is hidden or destroyed.
        CWindow* keep = w->IsChild() ? w->m_parent : nullptr;
        // A parent that has no parent of its own is the desktop, which cannot hold the focus, so
        // the focus is cleared instead.
        SetFocus(keep && keep->m_parent ? keep->m_hwnd : nullptr);
    }
    if (wm.m_active && wm.m_active == w->m_hwnd) {
        // Activation passes to the owner only while that is visible; otherwise no window is active
        // afterwards.
        CWindow* next = w->m_owner && IsWindowVisible(w->m_owner->m_hwnd) ? w->m_owner : nullptr;
        ActivateWindow(next, WA_ACTIVE);
        if (next)
            SetFocus(next->m_hwnd);
    }
}

} // namespace platform::window

using platform::window::CWindow;
using platform::window::CWindowManager;

HWND SetFocus(HWND hwnd)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* w = hwnd ? wm.Find(hwnd) : nullptr;
    if (hwnd && (!w || w == wm.Desktop()))
        return nullptr;
    HWND old = wm.m_focus;
    if (old == hwnd)
        return old;
    // Activation comes before the focus moves, so WM_ACTIVATE reaches the top-level window ahead
    // of WM_KILLFOCUS and WM_SETFOCUS. Its handlers may destroy the target, and then m_focus is
    // not set to it.
    if (w) {
        CWindow* top = wm.TopLevel(w);
        if (top && top->m_hwnd != wm.m_active)
            platform::window::ActivateWindow(top, WA_ACTIVE);
        if (!IsWindow(hwnd))
            return nullptr;
    }
    wm.m_focus = hwnd;
    if (old && IsWindow(old))
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may move the focus elsewhere, in which case this window no longer
    // has it and must not be told that it does.
    if (hwnd && wm.m_focus == hwnd)
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus()
{
    return CWindowManager::Get().m_focus;
}

HWND SetActiveWindow(HWND hwnd)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* w = wm.Find(hwnd);
    HWND old = wm.m_active;
    if (!w || w->IsChild())
        return nullptr;
    platform::window::ActivateWindow(w, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow()
{
    return CWindowManager::Get().m_active;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    // SetActiveWindow also returns null when it succeeds with no window active before, so the
    // second test tells that case from a refusal.
    return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == hwnd;
}

HWND GetForegroundWindow()
{
    return GetActiveWindow();
}

HWND SetCapture(HWND hwnd)
{
    CWindowManager& wm = CWindowManager::Get();
    if (!wm.Find(hwnd))
        return nullptr;
    HWND old = wm.m_capture;
    wm.m_capture = hwnd;
    platform::window::SendCaptureChanged(old, hwnd);
    // The desktop may refuse (it does without a real pointer); capture still holds for the
    // program's own routing.
    platform::backend::Active().CaptureMouse(true);
    return old;
}

BOOL ReleaseCapture()
{
    CWindowManager& wm = CWindowManager::Get();
    HWND old = wm.m_capture;
    // Cleared before the notice goes out, so GetCapture is already null inside a WM_CAPTURECHANGED
    // handler. With no capture held, the backend is still told but no message is sent.
    wm.m_capture = nullptr;
    platform::backend::Active().CaptureMouse(false);
    platform::window::SendCaptureChanged(old, nullptr);
    return TRUE;
}

HWND GetCapture()
{
    return CWindowManager::Get().m_capture;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* w = wm.Find(hwnd);
    if (!w)
        return FALSE;
    bool wasDisabled = (w->m_style & WS_DISABLED) != 0;
    // Both sides are true when the state is already as asked: enabling an enabled window compares
    // false with false and returns without a message. The result is the earlier disabled state,
    // not success.
    if (wasDisabled == !enable)
        return wasDisabled;
    if (enable) {
        w->m_style &= ~WS_DISABLED;
    } else {
        // A window being disabled ends whatever it was tracking first (its default handling
        // releases the capture), as documented.
        SendMessage(hwnd, WM_CANCELMODE, 0, 0);
        // The WM_CANCELMODE handler may have destroyed the window, so the pointer is looked up
        // afresh before the style is written.
        if (!(w = wm.Find(hwnd)))
            return wasDisabled;
        w->m_style |= WS_DISABLED;
        if (wm.m_focus && wm.IsDescendant(w, wm.Find(wm.m_focus)))
            SetFocus(nullptr);
    }
    if (IsWindow(hwnd))
        SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}
