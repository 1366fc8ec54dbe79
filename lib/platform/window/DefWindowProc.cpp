// The default handling of every message a window does not handle itself.

#include "platform/gdi/WinGdi.h"
#include "platform/system/SystemText.h"
#include "platform/window/CWindowManager.h"
#include "platform/window/Geometry.h"

#include <algorithm>
#include <cstring>

namespace platform::window {

namespace {

// The desktop is recognised by its missing parent, since it has no class to take a brush from.
// Null means the background is not to be erased.
HBRUSH ClassBrush(const CWindow* w)
{
    if (!w->m_parent)
        return GetSysColorBrush(COLOR_DESKTOP);
    if (!w->m_class)
        return nullptr;
    HBRUSH b = w->m_class->m_wc.hbrBackground;
    // A system colour index + 1 stands for that colour's brush, as in a class definition.
    auto v = reinterpret_cast<uintptr_t>(b);
    // Small values cannot be real handles: COLOR_WINDOW + 1 in the class gives the brush of
    // COLOR_WINDOW. Zero stays null.
    if (v && v <= COLOR_BTNHIGHLIGHT + 1)
        return GetSysColorBrush(static_cast<int>(v - 1));
    return b;
}

LRESULT EraseBackground(CWindow* w, HDC dc)
{
    HBRUSH brush = ClassBrush(w);
    // The 0 tells the sender of WM_ERASEBKGND that nothing was painted.
    if (!brush)
        return 0;
    RECT r { 0, 0, w->ClientWidth(), w->ClientHeight() };
    FillRect(dc, &r, brush);
    return 1;
}

// Takes a screen point and tests from the inside out. The scroll bars count as the strips beside
// the client area; the corner where both would meet belongs to neither and falls through to
// HTBORDER.
LRESULT HitTestFrame(CWindow* w, POINT p)
{
    RECT win = CWindowManager::ScreenWindowRect(w);
    if (!PtInRect(&win, p))
        return HTNOWHERE;
    RECT client = CWindowManager::ScreenClientRect(w);
    if (PtInRect(&client, p))
        return HTCLIENT;
    if ((w->m_style & WS_VSCROLL) && p.x >= client.right && p.y >= client.top
        && p.y < client.bottom)
        return HTVSCROLL;
    if ((w->m_style & WS_HSCROLL) && p.y >= client.bottom && p.x >= client.left
        && p.x < client.right)
        return HTHSCROLL;
    // The caption is the band of SM_CYCAPTION pixels directly above the client area; what lies
    // above that band is border.
    if ((w->m_style & WS_CAPTION) == WS_CAPTION && p.y < client.top
        && p.y >= client.top - GetSystemMetrics(SM_CYCAPTION))
        return HTCAPTION;
    return HTBORDER;
}

// The frame: caption strip and border lines. On a real desktop top-level frames are drawn by
// the desktop's window manager and this picture is never shown; children's borders are ours.
void PaintFrame(CWindow* w)
{
    if (EqualRect(&w->m_window, &w->m_client))
        return;
    HDC dc = GetWindowDC(w->m_hwnd);
    RECT r { 0, 0, w->m_window.right - w->m_window.left, w->m_window.bottom - w->m_window.top };
    RECT client = w->m_client;
    // A window DC has its origin at the window's top left corner, so both rectangles are moved
    // there from the parent's client coordinates.
    OffsetRect(&client, -w->m_window.left, -w->m_window.top);
    HRGN frame = CreateRectRgnIndirect(&r);
    HRGN inner = CreateRectRgnIndirect(&client);
    // Taking the client area out of the region keeps the fill from painting over the window's
    // contents.
    CombineRgn(frame, frame, inner, RGN_DIFF);
    FillRgn(dc, frame, GetSysColorBrush(COLOR_BTNFACE));
    if ((w->m_style & WS_CAPTION) == WS_CAPTION) {
        int frameWidth = GetSystemMetrics(SM_CXDLGFRAME);
        RECT cap { frameWidth, frameWidth, r.right - frameWidth, client.top - 1 };
        // The colour depends on the active window at this moment, so activation has to be recorded
        // before the frame is repainted.
        FillRect(dc, &cap,
            GetSysColorBrush(
                w->m_hwnd == GetActiveWindow() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    }
    if (w->m_style & WS_BORDER)
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    DeleteObject(frame);
    DeleteObject(inner);
    ReleaseDC(w->m_hwnd, dc);
}

LRESULT SetCursorDefault(CWindow* w, LPARAM lParam)
{
    // The parent is asked first and can settle the cursor by answering nonzero. A parent that also
    // uses this default passes the question further up, and wParam names the child that asked.
    if (w->IsChild() && w->m_parent
        && SendMessage(
            w->m_parent->m_hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(w->m_hwnd), lParam))
        return TRUE;
    // Hit codes can be negative: HTERROR is -2 and arrives as 0xFFFE in the low word, so the cast
    // to SHORT is needed for the comparison below.
    int hit = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
    if (hit == HTCLIENT) {
        HCURSOR c = w->m_class ? w->m_class->m_wc.hCursor : nullptr;
        if (c) {
            SetCursor(c);
            return TRUE;
        }
        return FALSE;
    }
    if (hit == HTERROR)
        return FALSE;
    // Over the frame the arrow is set, yet FALSE is returned, so a child that asked its parent
    // goes on with its own handling.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return FALSE;
}

LRESULT Text(CWindow* w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT:
        w->m_text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // The text must be stored before this call, which is given only the window.
        SyncTopLevel(w);
        return TRUE;
    case WM_GETTEXT:
        return static_cast<LRESULT>(
            system::CopyTruncated(w->m_text, reinterpret_cast<char*>(lParam), wParam));
    // WindowDefault passes on just three text messages, so this branch is WM_GETTEXTLENGTH. The
    // length leaves out the terminating null.
    default:
        return static_cast<LRESULT>(w->m_text.size());
    }
}

void MinMax(MINMAXINFO* info)
{
    int cx = GetSystemMetrics(SM_CXSCREEN);
    int cy = GetSystemMetrics(SM_CYSCREEN);
    info->ptMaxSize = { cx, cy };
    info->ptMaxPosition = { 0, 0 };
    info->ptMinTrackSize = { GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK) };
    info->ptMaxTrackSize = { cx, cy };
}

// Static text, buttons, dialogs and message boxes get the button face colour; edit fields, list
// boxes and scroll bars get the window colour. The text background matches the returned brush, so
// no differently coloured boxes show behind the letters.
LRESULT ControlColour(HDC dc, UINT msg)
{
    bool face = msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORDLG || msg == WM_CTLCOLORBTN
        || msg == WM_CTLCOLORMSGBOX;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(face ? COLOR_BTNFACE : COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(face ? COLOR_BTNFACE : COLOR_WINDOW));
}

LRESULT Frame(CWindow* w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCALCSIZE: {
        // The rectangle is both input and output: the proposed window rectangle comes in and the
        // client rectangle replaces it. lParam must not be null.
        auto* r = reinterpret_cast<RECT*>(lParam); // rgrc[0] or a lone RECT: the same first field
        *r = DefaultClientRect(w->m_style, w->m_exStyle, *r);
        return 0;
    }
    case WM_NCHITTEST:
        // The GET_X_LPARAM and GET_Y_LPARAM macros keep the sign, which matters for points left of
        // or above the screen's origin.
        return HitTestFrame(w, { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
    case WM_NCPAINT:
        PaintFrame(w);
        return 0;
    case WM_NCACTIVATE:
        if (!w->IsChild())
            PaintFrame(w);
        // TRUE lets the change of activation go ahead.
        return TRUE;
    default:
        (void)wParam;
        return 0;
    }
}

} // namespace

} // namespace platform::window

using platform::window::CWindow;
using platform::window::CWindowManager;

namespace platform::window {

namespace {

// Mouse, activation and focus defaults; false when `msg` is not one of them.
bool InputDefault(CWindow* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HWND hwnd = w->m_hwnd;
    switch (msg) {
    case WM_SETCURSOR:
        result = SetCursorDefault(w, lParam);
        return true;
    case WM_MOUSEACTIVATE:
        result = MA_ACTIVATE;
        // A nonzero answer from the parent replaces MA_ACTIVATE, so a dialog can refuse activation
        // for a click on one of its controls.
        if (w->IsChild() && w->m_parent)
            if (LRESULT r = SendMessage(w->m_parent->m_hwnd, WM_MOUSEACTIVATE, wParam, lParam))
                result = r;
        return true;
    case WM_ACTIVATE:
        // Focus already inside this window, on a child for instance, is left where it is. It moves
        // here only if nothing has it or it lies in another tree.
        if (LOWORD(wParam) != WA_INACTIVE
            && (!GetFocus()
                || !CWindowManager::Get().IsDescendant(w, CWindowManager::Get().Find(GetFocus()))))
            SetFocus(hwnd);
        result = 0;
        return true;
    case WM_CANCELMODE:
        // Only the window's own capture is released; another window's stays.
        if (GetCapture() == hwnd)
            ReleaseCapture();
        result = 0;
        return true;
    default:
        return false;
    }
}

// Creation, closing, text and geometry defaults; false when `msg` is not one of them.
bool WindowDefault(CWindow* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HWND hwnd = w->m_hwnd;
    result = 0;
    switch (msg) {
    case WM_NCCREATE:
        // The title comes from the creation data, and a missing name leaves the text empty. The
        // TRUE below lets creation continue, while 0 would stop it.
        if (auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam); cs && cs->lpszName)
            w->m_text = cs->lpszName;
        result = TRUE;
        return true;
    case WM_CLOSE:
        // `w` may be gone after this call, so nothing may use it from here on.
        DestroyWindow(hwnd);
        return true;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved, so 0xF063 still counts as SC_CLOSE
        // (0xF060). Closing goes through WM_CLOSE, which gives the window a chance to refuse.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(hwnd, WM_CLOSE, 0, 0);
        return true;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        result = Text(w, msg, wParam, lParam);
        return true;
    case WM_WINDOWPOSCHANGED:
        // The follow-up messages are sent if the window moved or changed size. A window that
        // handles this message without passing it on here does not get them from this default.
        if (auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            pos && (!(pos->flags & SWP_NOSIZE) || !(pos->flags & SWP_NOMOVE)))
            SendMoveAndSize(w);
        return true;
    case WM_GETMINMAXINFO:
        MinMax(reinterpret_cast<MINMAXINFO*>(lParam));
        return true;
    default:
        return false;
    }
}

} // namespace

} // namespace platform::window

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    // An unknown or already freed handle is answered with 0, so a late message does no harm.
    if (!w)
        return 0;
    LRESULT result = 0;
    // The helpers say by their return value whether the message was theirs, because 0 is also a
    // valid result.
    if (platform::window::InputDefault(w, msg, wParam, lParam, result)
        || platform::window::WindowDefault(w, msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_NCCALCSIZE:
    case WM_NCHITTEST:
    case WM_NCPAINT:
    case WM_NCACTIVATE:
        return platform::window::Frame(w, msg, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps {};
        // The empty pair marks the update region as painted. Without it the window would stay
        // invalid and WM_PAINT would come again and again.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return platform::window::EraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return platform::window::ControlColour(reinterpret_cast<HDC>(wParam), msg);
    default:
        return 0;
    }
}
