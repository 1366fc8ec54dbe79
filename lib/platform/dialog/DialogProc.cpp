// The dialog class and its window procedure: the program's dialog procedure first, then the
// defaults every dialog has.

#include "platform/WinUser.h"
#include "platform/controls/WinControls.h"
#include "platform/dialog/CDialogState.h"
#include "platform/dialog/WinDialog.h"
#include "platform/gdi/WinGdi.h"

using platform::dialog::CDialogState;

namespace {

// Messages whose answer is the dialog procedure's return value itself, not DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg)
{
    // The WM_CTLCOLOR messages, for example, return their brush this way.
    return msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC)
        || msg == WM_COMPAREITEM || msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM;
}

// The old button is restyled before m_defId is overwritten, as its id would otherwise be lost.
// Controls that do not report themselves as push buttons keep their style, and an id of 0 just
// clears the default.
void SetDefaultButton(HWND dialog, CDialogState& s, WORD id)
{
    auto restyle = [&](WORD which, DWORD type) {
        HWND b = which ? GetDlgItem(dialog, which) : nullptr;
        if (b
            && (SendMessage(b, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            SendMessage(b, BM_SETSTYLE, type, TRUE);
    };
    restyle(s.m_defId, BS_PUSHBUTTON);
    s.m_defId = id;
    restyle(id, BS_DEFPUSHBUTTON);
}

void EraseBackground(HWND dialog, HDC dc)
{
    // The dialog sends itself the message, so its procedure can choose the brush; a null answer
    // gives the button face colour.
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(
        dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    RECT r {};
    GetClientRect(dialog, &r);
    FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
}

// The dialog passes the focus on to the control that had it last, or to its first tab stop.
void RestoreFocus(HWND dialog, CDialogState& s)
{
    // The remembered control may have been destroyed, disabled or hidden since it was saved.
    const bool valid = s.m_focus && IsChild(dialog, s.m_focus) && IsWindowEnabled(s.m_focus)
        && IsWindowVisible(s.m_focus);
    // Uses SetFocus rather than FocusControl, so an edit that gets the focus back is not selected
    // anew.
    if (HWND target = valid ? s.m_focus : GetNextDlgTabItem(dialog, nullptr, FALSE))
        SetFocus(target);
}

void SaveFocus(HWND dialog, CDialogState& s)
{
    HWND focus = GetFocus();
    // Focus outside the dialog leaves the earlier remembered control in place.
    if (focus && IsChild(dialog, focus))
        s.m_focus = focus;
}

void NextControl(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    // A nonzero low word of lParam makes wParam the control's handle; otherwise wParam is the
    // direction, nonzero meaning backwards.
    HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target && IsChild(dialog, target))
        SetFocus(target);
}

// Holding the shared pointer keeps the state alive for the whole call, even when a message handled
// here leads to the dialog's destruction.
LRESULT Defaults(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto s = CDialogState::Find(dialog);
    // There is no state before Attach, during the window's creation, nor after Detach.
    if (!s)
        return DefWindowProc(dialog, msg, wParam, lParam);
    switch (msg) {
    case WM_ERASEBKGND:
        EraseBackground(dialog, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_CLOSE:
        // Closing acts like Cancel: the program's procedure decides whether the dialog ends, and
        // nothing is destroyed here.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
            reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case DM_GETDEFID:
        // Zero tells PressEnter that there is no default button, and it falls back to IDOK.
        return s->m_defId ? MAKELRESULT(s->m_defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        SetDefaultButton(dialog, *s, static_cast<WORD>(wParam));
        return TRUE;
    case WM_SETFONT:
        return 0; // the dialog keeps the template's font; controls got it at creation
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->m_font);
    case WM_SETFOCUS:
        RestoreFocus(dialog, *s);
        return 0;
    case WM_ACTIVATE:
        // Losing activation records the focus, and gaining it restores the focus unless a control
        // of the dialog already has it.
        if (LOWORD(wParam) == WA_INACTIVE)
            SaveFocus(dialog, *s);
        else if (!GetFocus() || !IsChild(dialog, GetFocus()))
            RestoreFocus(dialog, *s);
        return 0;
    case WM_NEXTDLGCTL:
        NextControl(dialog, wParam, lParam);
        return 0;
    case WM_NCDESTROY:
        // A stock font is not owned and must not be deleted here.
        if (s->m_ownsFont)
            DeleteObject(s->m_font);
        CDialogState::Detach(dialog);
        break;
    default:
        break;
    }
    return DefWindowProc(dialog, msg, wParam, lParam);
}

LRESULT DialogWindowProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProc(dialog, msg, wParam, lParam);
}

} // namespace

// A nonzero answer from the program's procedure ends the handling, and Defaults runs only when it
// declines. A window without a procedure or state goes straight to Defaults.
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC));
    if (proc && CDialogState::Find(dialog)) {
        // Cleared so that a procedure that sets no result does not return the one left by an
        // earlier message.
        SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(dialog, msg, wParam, lParam);
        if (handled)
            return AnswersDirectly(msg) ? handled : GetWindowLongPtr(dialog, DWLP_MSGRESULT);
        // Zero has a meaning of its own here, so CreateFromTemplate must get it unchanged, without
        // the defaults running.
        if (msg == WM_INITDIALOG)
            return 0;
    }
    return Defaults(dialog, msg, wParam, lParam);
}

namespace platform::dialog {

void RegisterDialogClass()
{
    platform::controls::RegisterControlClasses();
    WNDCLASS wc {};
    if (GetClassInfo(nullptr, WC_DIALOG, &wc))
        return;
    wc.lpfnWndProc = DialogWindowProc;
    // Reserves room for the DWLP_ slots: with 8-byte pointers they lie at 0, 8 and 16, which makes
    // 24 bytes.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_DIALOG;
    RegisterClass(&wc);
}

} // namespace platform::dialog
