// The "BUTTON" class: push buttons, check boxes and group boxes, drawn
// plainly with the GDI. A click (mouse, Space or BM_CLICK) sends BN_CLICKED to the parent.

#include "platform/controls/ControlProcs.h"
#include "platform/controls/ControlText.h"
#include "platform/controls/WinControls.h"
#include "platform/gdi/WinGdi.h"

namespace platform::controls {

namespace {

// Both slots are byte offsets into the window's extra bytes: the font handle first, the BST_ bits
// right after it. The window class must therefore reserve room for two LONG_PTR values.
constexpr int kFontSlot = 0;
constexpr int kStateSlot = static_cast<int>(sizeof(LONG_PTR));
constexpr int kBoxSize = 13;

DWORD Type(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsCheckBox(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

UINT State(HWND hwnd)
{
    return static_cast<UINT>(GetWindowLongPtr(hwnd, kStateSlot));
}

// Repaints only on a real change, so the stream of mouse moves during a press, or a repeating
// Space key, costs no redraw.
void SetState(HWND hwnd, UINT state)
{
    if (State(hwnd) == state)
        return;
    SetWindowLongPtr(hwnd, kStateSlot, static_cast<LONG_PTR>(state));
    InvalidateRect(hwnd, nullptr, TRUE);
}

void SetFlag(HWND hwnd, UINT flag, bool on)
{
    SetState(hwnd, on ? (State(hwnd) | flag) : (State(hwnd) & ~flag));
}

// An automatic check box flips before the parent is told, so a parent that asks for the check
// while handling BN_CLICKED gets the new value; a plain BS_CHECKBOX leaves the change to the
// parent. SendMessage returns only after the parent has handled the click, and the parent may
// destroy the button meanwhile, so callers make this their last use of hwnd.
void Click(HWND hwnd)
{
    if (Type(hwnd) == BS_AUTOCHECKBOX)
        SetState(hwnd, State(hwnd) ^ BST_CHECKED);
    SendMessage(GetParent(hwnd), WM_COMMAND,
        MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), BN_CLICKED),
        reinterpret_cast<LPARAM>(hwnd));
}

// Draws four one-pixel edges from two system colour indexes. The bottom and right edges come last
// and so own the corners they share with the top and left ones. Swapping the two colours turns a
// raised button into a sunken one.
void Frame(HDC dc, RECT r, int topLeft, int bottomRight)
{
    HBRUSH light = GetSysColorBrush(topLeft);
    HBRUSH dark = GetSysColorBrush(bottomRight);
    RECT edge { r.left, r.top, r.right, r.top + 1 };
    FillRect(dc, &edge, light);
    edge = { r.left, r.top, r.left + 1, r.bottom };
    FillRect(dc, &edge, light);
    edge = { r.left, r.bottom - 1, r.right, r.bottom };
    FillRect(dc, &edge, dark);
    edge = { r.right - 1, r.top, r.right, r.bottom };
    FillRect(dc, &edge, dark);
}

void PaintPushButton(HWND hwnd, HDC dc, RECT r, HFONT font)
{
    const UINT state = State(hwnd);
    const bool pushed = state & BST_PUSHED;
    if (HBRUSH around = ParentColour(hwnd, WM_CTLCOLORBTN, dc))
        FillRect(dc, &r, around);
    // The default button gives its outermost pixel to a dark frame; shrinking r keeps the face,
    // edges and focus rectangle inside it.
    if (Type(hwnd) == BS_DEFPUSHBUTTON) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    Frame(dc, r, pushed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT,
        pushed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    // The label moves one pixel down and right with the press, on a copy, so the focus rectangle
    // taken from r stays put.
    RECT text = r;
    if (pushed)
        OffsetRect(&text, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawControlText(hwnd, dc, font, WindowText(hwnd), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (state & BST_FOCUS) {
        InflateRect(&r, -3, -3);
        DrawFocusRect(dc, &r);
    }
}

void PaintCheckBox(HWND hwnd, HDC dc, RECT r, HFONT font)
{
    if (HBRUSH back = ParentColour(hwnd, WM_CTLCOLORSTATIC, dc))
        FillRect(dc, &r, back);
    const bool leftText = GetWindowLong(hwnd, GWL_STYLE) & BS_LEFTTEXT;
    // Centres the box vertically: a control 21 pixels high leaves (21 - 13) / 2 = 4 pixels above
    // it.
    const int top = r.top + (r.bottom - r.top - kBoxSize) / 2;
    const int left = leftText ? r.right - kBoxSize : r.left;
    RECT box { left, top, left + kBoxSize, top + kBoxSize };
    FillRect(dc, &box, GetSysColorBrush((State(hwnd) & BST_PUSHED) ? COLOR_BTNFACE : COLOR_WINDOW));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
    if (State(hwnd) & BST_CHECKED) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
        // With the box at 0,0 the first stroke runs from 3,5 through 5,7 to 10,2, and the next two
        // repeat it one pixel lower each.
        for (int i = 0; i < 3; ++i) { // a tick, three pixels thick
            MoveToEx(dc, left + 3, top + 5 + i, nullptr);
            LineTo(dc, left + 5, top + 7 + i);
            LineTo(dc, left + 10, top + 2 + i);
        }
        SelectObject(dc, old);
    }
    RECT text = r;
    if (leftText)
        text.right = left - 4;
    else
        text.left = left + kBoxSize + 4;
    const UINT format = (leftText ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE;
    const std::string label = WindowText(hwnd);
    DrawControlText(hwnd, dc, font, label, text, format);
    // Without a label there are no words to surround, so focus is not shown.
    if ((State(hwnd) & BST_FOCUS) && !label.empty()) {
        // Around the words only, a pixel clear of them.
        HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
        SIZE extent {};
        GetTextExtentPoint32(dc, label.c_str(), static_cast<int>(label.size()), &extent);
        SelectObject(dc, old);
        // Repeats the centring that DT_VCENTER gives the label, so the rectangle lines up with the
        // drawn words.
        const int top = text.top + (text.bottom - text.top - extent.cy) / 2;
        const int x = leftText ? text.right - extent.cx : text.left;
        RECT focus { x - 1, top - 1, x + extent.cx + 1, top + extent.cy + 1 };
        // A label wider or taller than the control would otherwise push the rectangle outside the
        // client area.
        IntersectRect(&focus, &focus, &r);
        DrawFocusRect(dc, &focus);
    }
}

void PaintGroupBox(HWND hwnd, HDC dc, RECT r, HFONT font)
{
    HBRUSH back = ParentColour(hwnd, WM_CTLCOLORSTATIC, dc);
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    RECT frame = r;
    // Lowers the top line to the middle of the caption: with text 16 pixels high it starts 8
    // pixels down.
    frame.top += tm.tmHeight / 2;
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
    const std::string text = WindowText(hwnd);
    if (text.empty())
        return;
    SIZE extent {};
    old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    // The gap in the frame line reaches two pixels past the caption on both sides. A caption 40
    // pixels wide clears 8 to 52 and, after the shift below, is drawn from 10 to 50. The fill has
    // to follow FrameRect, or the line would run through the words. The inside of the group is
    // left unpainted.
    RECT label { r.left + 8, r.top, r.left + 8 + extent.cx + 4, r.top + tm.tmHeight };
    if (back)
        FillRect(dc, &label, back);
    OffsetRect(&label, 2, 0);
    DrawControlText(hwnd, dc, font, text, label, DT_LEFT | DT_SINGLELINE);
}

// BeginPaint also validates the update region; without it WM_PAINT would keep arriving. Any type
// that is neither a check box nor a group box is drawn as a push button.
void Paint(HWND hwnd)
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r {};
    GetClientRect(hwnd, &r);
    auto font = reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, kFontSlot));
    const DWORD type = Type(hwnd);
    if (IsCheckBox(type))
        PaintCheckBox(hwnd, dc, r, font);
    else if (type == BS_GROUPBOX)
        PaintGroupBox(hwnd, dc, r, font);
    else
        PaintPushButton(hwnd, dc, r, font);
    EndPaint(hwnd, &ps);
}

// Separate codes for default and plain push buttons let dialog code tell which one holds the
// default frame.
LRESULT DialogCode(DWORD type)
{
    if (type == BS_GROUPBOX)
        return DLGC_STATIC;
    if (type == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
}

LRESULT Mouse(HWND hwnd, UINT msg, LPARAM lParam)
{
    RECT r {};
    GetClientRect(hwnd, &r);
    // The coordinates are signed, since under capture the pointer can be left of or above the
    // client area.
    const bool inside = PtInRect(&r, POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        // Capture keeps moves and the release coming here even when the pointer leaves the button.
        SetCapture(hwnd);
        SetFocus(hwnd);
        SetFlag(hwnd, BST_PUSHED, true);
    } else if (msg == WM_MOUSEMOVE && GetCapture() == hwnd) {
        // Sliding off lifts the button and sliding back presses it again, so the user can back out
        // of a click.
        SetFlag(hwnd, BST_PUSHED, inside);
    } else if (msg == WM_LBUTTONUP && GetCapture() == hwnd) {
        // Read first, because both the next line and the WM_CAPTURECHANGED caused by
        // ReleaseCapture clear the flag. The click goes out last, when the mouse is free for
        // whatever the parent opens.
        const bool click = State(hwnd) & BST_PUSHED;
        SetFlag(hwnd, BST_PUSHED, false);
        ReleaseCapture();
        if (click && inside)
            Click(hwnd);
    }
    return 0;
}

LRESULT ButtonMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case BM_GETCHECK:
        return IsCheckBox(Type(hwnd)) ? (State(hwnd) & (BST_CHECKED | BST_INDETERMINATE)) : 0;
    // Changes the check without sending BN_CLICKED, so a parent can set it while handling a click
    // without starting another. Other button types ignore it.
    case BM_SETCHECK:
        if (IsCheckBox(Type(hwnd)))
            SetState(
                hwnd, (State(hwnd) & ~(BST_CHECKED | BST_INDETERMINATE)) | (wParam & BST_CHECKED));
        return 0;
    case BM_GETSTATE:
        return State(hwnd);
    case BM_SETSTATE:
        SetFlag(hwnd, BST_PUSHED, wParam != 0);
        return 0;
    // Replaces the type bits only; other style bits, such as BS_LEFTTEXT, survive. The low word of
    // lParam asks for a redraw.
    case BM_SETSTYLE:
        SetWindowLong(hwnd, GWL_STYLE,
            static_cast<LONG>(
                (GetWindowLong(hwnd, GWL_STYLE) & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd))
            Click(hwnd);
        return 0;
    default:
        return 0;
    }
}

} // namespace

LRESULT ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg >= BM_GETCHECK && msg <= BM_CLICK)
        return ButtonMessage(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    // Reports the erase as done without drawing; the paint functions fill the background they
    // need, which avoids a flash between erase and paint.
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        SetWindowLongPtr(hwnd, kFontSlot, static_cast<LONG_PTR>(wParam));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtr(hwnd, kFontSlot);
    case WM_SETTEXT:
    case WM_ENABLE: {
        // The default handler stores the new text or enabled state; the whole control is then
        // marked for repainting, as its look is read afresh on painting.
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_NCHITTEST:
        // A group box lets the mouse through to the windows it surrounds.
        return Type(hwnd) == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        return Mouse(hwnd, msg, lParam);
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // Losing the capture drops the press without a click.
        SetFlag(hwnd, BST_PUSHED, false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            SetFlag(hwnd, BST_PUSHED, true);
        return 0;
    case WM_KEYUP:
        // Only a Space pressed here counts: if the key went down elsewhere, or focus was lost in
        // between, the flag is clear and the release does nothing.
        if (wParam == VK_SPACE && (State(hwnd) & BST_PUSHED)) {
            SetFlag(hwnd, BST_PUSHED, false);
            Click(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        SetFlag(hwnd, BST_FOCUS, msg == WM_SETFOCUS);
        if (msg == WM_KILLFOCUS)
            SetFlag(hwnd, BST_PUSHED, false);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(Type(hwnd));
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::controls
