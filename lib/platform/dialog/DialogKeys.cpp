// The keyboard interface of dialogs.

#include "platform/WinUser.h"
#include "platform/controls/WinControls.h"
#include "platform/dialog/CDialogState.h"
#include "platform/dialog/WinDialog.h"

#include <vector>

namespace {

// Looks at direct children only, in their z-order, which sets the Tab order. The list is built
// anew on each call, so controls shown, hidden or disabled meanwhile are taken into account.
std::vector<HWND> TabStops(HWND dialog)
{
    std::vector<HWND> stops;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const LONG style = GetWindowLong(c, GWL_STYLE);
        if ((style & WS_TABSTOP) && IsWindowVisible(c) && IsWindowEnabled(c))
            stops.push_back(c);
    }
    return stops;
}

// The direct child of the dialog that holds `hwnd` (itself, or a control's own child).
HWND ControlOf(HWND dialog, HWND hwnd)
{
    // Ends with null when `hwnd` is not inside the dialog, and also for the dialog itself.
    while (hwnd && GetParent(hwnd) != dialog)
        hwnd = GetParent(hwnd);
    return hwnd;
}

void Command(HWND dialog, int id, HWND control)
{
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
        reinterpret_cast<LPARAM>(control));
}

// Enter: a focused push button clicks itself, anything else the default button (or IDOK).
void PressEnter(HWND dialog, HWND focus, LRESULT code)
{
    // Either bit marks a push button. A disabled one swallows Enter without falling back to the
    // default button.
    if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        if (IsWindowEnabled(focus))
            Command(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    const int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    // Without a control of this id the command is still sent, with a null handle; only a disabled
    // button holds it back.
    if (!button || IsWindowEnabled(button))
        Command(dialog, id, button);
}

// Serves WM_KEYDOWN and WM_CHAR alike, since Tab, Enter and Esc have the same values as key codes
// and as characters.
bool IsDialogKey(WPARAM key)
{
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

} // namespace

void platform::dialog::FocusControl(HWND control)
{
    SetFocus(control);
    // The range 0 to -1 selects the whole text.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    const std::vector<HWND> stops = TabStops(dialog);
    if (stops.empty())
        return nullptr;
    // The value stops.size() stands for "not among the stops", as with a null control; the search
    // then starts from either end.
    size_t at = stops.size();
    for (size_t i = 0; i < stops.size(); ++i) {
        if (stops[i] == ControlOf(dialog, control))
            at = i;
    }
    if (at == stops.size())
        return previous ? stops.back() : stops.front();
    const size_t n = stops.size();
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with three
    // stops, going back from 0 gives 2, and going on from 2 gives 0.
    return stops[previous ? (at + n - 1) % n : (at + 1) % n];
}

BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
    if (!msg || !dialog || !IsWindow(dialog)
        || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    const bool keyDown = msg->message == WM_KEYDOWN;
    const bool keyChar = msg->message == WM_CHAR;
    if ((keyDown || keyChar) && IsDialogKey(msg->wParam)) {
        // The control is asked first, with the message itself, so that it can claim the key; a
        // claimed key is dispatched below like other input.
        const LRESULT code
            = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        const bool wanted
            = (code & DLGC_WANTALLKEYS) || (msg->wParam == VK_TAB && (code & DLGC_WANTTAB));
        if (!wanted) {
            if (keyDown) {
                HWND focus = ControlOf(dialog, GetFocus());
                if (msg->wParam == VK_TAB) {
                    if (HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0))
                        platform::dialog::FocusControl(next);
                } else if (msg->wParam == VK_RETURN) {
                    // Asks again, because the message's window may be a child inside the control
                    // that ControlOf found.
                    PressEnter(dialog, focus, focus ? SendMessage(focus, WM_GETDLGCODE, 0, 0) : 0);
                } else {
                    Command(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
                }
            }
            return TRUE; // the character of a key already handled goes nowhere
        }
    }
    // TRUE means that the message has been dealt with, so the caller must not dispatch it again.
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
