// Making dialogs from templates, and the modal loop.

#include "platform/WinUser.h"
#include "platform/dialog/CDialogState.h"
#include "platform/dialog/CDialogTemplate.h"
#include "platform/dialog/WinDialog.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resource/WinResource.h"

using platform::dialog::CDialogState;
using platform::dialog::CDialogTemplate;

namespace {

// A template the caller built in memory carries no size; it is trusted to be whole, as the
// platform's callers have always had to make it, within this bound.
constexpr size_t kCallerTemplateBound = 1u << 20;

// One filter serves the modal loops of all dialogs; null means none.
constinit platform::dialog::ModalMessageFilter s_filter = nullptr;

// The negative height asks for a character height rather than a cell height: 8 points at 96 dpi
// give -MulDiv(8, 96, 72) = -11. A weight of 0, as a classic template leaves it, becomes
// FW_NORMAL.
HFONT CreateTemplateFont(const CDialogTemplate& t)
{
    HDC dc = GetDC(nullptr);
    const int height = -MulDiv(t.m_pointSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(nullptr, dc);
    return CreateFont(height, 0, 0, 0, t.m_weight ? t.m_weight : FW_NORMAL, t.m_italic, FALSE,
        FALSE, t.m_charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH | FF_DONTCARE, t.m_face.c_str());
}

// With base units 8 and 16, x = 50 becomes 100 pixels and y = 20 becomes 40. Width and height are
// converted apart from the position, so controls of equal size in the template stay equal in
// pixels wherever they stand, despite rounding.
RECT ToPixels(const CDialogState& s, short x, short y, short cx, short cy)
{
    const int left = MulDiv(x, s.m_baseX, 4);
    const int top = MulDiv(y, s.m_baseY, 8);
    return { left, top, left + MulDiv(cx, s.m_baseX, 4), top + MulDiv(cy, s.m_baseY, 8) };
}

// The window rectangle in the coordinates CreateWindowEx takes: the template's place is the
// client area's, relative to the owner's client area (the screen with DS_ABSALIGN or no owner).
RECT DialogRect(const CDialogTemplate& t, const CDialogState& s, HWND owner)
{
    RECT r = ToPixels(s, t.m_x, t.m_y, t.m_cx, t.m_cy);
    // Grows the client rectangle by the frame and caption, so that the client area, not the
    // window's corner, lands on the template's place.
    AdjustWindowRectEx(&r, t.m_style, FALSE, t.m_exStyle);
    const bool child = (t.m_style & WS_CHILD) != 0;
    POINT origin { 0, 0 };
    // A child's coordinates are already relative to its parent's client area, so only other
    // dialogs are moved to the owner's place on the screen.
    if (owner && !child && !(t.m_style & DS_ABSALIGN))
        ClientToScreen(owner, &origin);
    OffsetRect(&r, origin.x, origin.y);
    if (t.m_style & DS_CENTER) {
        RECT area { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
        if (owner && !child)
            GetWindowRect(owner, &area);
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        // Centring drops the position worked out above and keeps only the size: a width of 300 in
        // an area from 0 to 1024 starts at 362.
        SetRect(&r, (area.left + area.right - w) / 2, (area.top + area.bottom - h) / 2, 0, 0);
        r.right = r.left + w;
        r.bottom = r.top + h;
    }
    return r;
}

// Needs the font and base units in `s` to be final. A false answer leaves the controls made so far
// in place; the caller removes them by destroying the dialog.
bool CreateControls(HWND dialog, HINSTANCE instance, const CDialogTemplate& t, CDialogState& s)
{
    for (const CDialogTemplate::Item& item : t.m_items) {
        const RECT r = ToPixels(s, item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(),
            item.title.c_str(), item.style | WS_CHILD, r.left, r.top, r.right - r.left,
            r.bottom - r.top, dialog, reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)),
            instance, nullptr);
        if (!control) {
            // With this style a control that cannot be made is left out and the dialog opens
            // without it.
            if (t.m_style & DS_NOFAILCREATE)
                continue;
            return false;
        }
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(s.m_font), FALSE);
        // The first default push button with a nonzero id wins; later ones do not replace it.
        if ((item.style & 0x0F) == 0x01 && item.className == "BUTTON" && !s.m_defId)
            s.m_defId = static_cast<WORD>(item.id); // BS_DEFPUSHBUTTON
    }
    return true;
}

// Builds the dialog hidden, gives it its state, procedure and controls, and only then sends
// WM_INITDIALOG, so the program's procedure finds all controls in place. The order of these steps
// matters.
HWND CreateFromTemplate(
    HINSTANCE instance, const CDialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param)
{
    platform::dialog::RegisterDialogClass();
    // The window's size depends on the font's base units, which are needed before there is a
    // window to attach state to. This temporary state carries them until then.
    auto probe = std::make_shared<CDialogState>();
    probe->m_font = t.m_hasFont ? CreateTemplateFont(t) : nullptr;
    probe->m_ownsFont = probe->m_font != nullptr;
    platform::dialog::MeasureBaseUnits(probe->m_font, probe->m_baseX, probe->m_baseY);
    const RECT r = DialogRect(t, *probe, owner);
    const char* cls = t.m_className.empty() ? WC_DIALOG : t.m_className.c_str();
    HWND dialog = CreateWindowEx(t.m_exStyle, cls, t.m_caption.c_str(), t.m_style & ~WS_VISIBLE,
        r.left, r.top, r.right - r.left, r.bottom - r.top, owner, nullptr, instance, nullptr);
    if (!dialog) {
        // No state is attached yet, so nothing else would release the font. From Attach on, the
        // dialog's WM_NCDESTROY handling does it.
        if (probe->m_ownsFont)
            DeleteObject(probe->m_font);
        return nullptr;
    }
    auto state = CDialogState::Attach(dialog);
    *state = *probe;
    // The stock font is not owned: m_ownsFont stays false and the font is not deleted with the
    // dialog.
    if (!state->m_font)
        state->m_font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    // Set only after creation, so the messages sent during CreateWindowEx do not reach the
    // program's procedure.
    SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (t.m_hasFont)
        SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state->m_font), FALSE);
    if (!CreateControls(dialog, instance, t, *state)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // A nonzero answer asks for the default focus; zero means the procedure has placed the focus
    // itself.
    if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first)
        platform::dialog::FocusControl(first);
    if (HWND focus = GetFocus(); focus && IsChild(dialog, focus))
        state->m_focus = focus; // what initialisation chose survives the activation below
    // WM_INITDIALOG may have destroyed or ended the dialog. The shared state can still be read
    // here after the window is gone.
    if (IsWindow(dialog) && (t.m_style & WS_VISIBLE) && !state->m_ended)
        ShowWindow(dialog, SW_SHOWNORMAL);
    return IsWindow(dialog) ? dialog : nullptr;
}

HWND CreateIndirect(HINSTANCE instance, const void* data, HWND owner, DLGPROC proc, LPARAM param)
{
    size_t size = platform::resource::ResourceExtent(data);
    CDialogTemplate t;
    // An extent of 0 means that the size is unknown, and the fixed bound takes its place.
    if (!t.Parse(data, size ? size : kCallerTemplateBound))
        return nullptr;
    return CreateFromTemplate(instance, t, owner, proc, param);
}

const void* LoadTemplate(HINSTANCE instance, LPCSTR name)
{
    HRSRC found = FindResource(instance, name, RT_DIALOG);
    return LockResource(LoadResource(instance, found));
}

// The window a modal dialog disables: the top-level window of the owner.
HWND ModalOwner(HWND owner)
{
    // Disabling just a child would leave the rest of its top-level window open to input.
    while (owner && (GetWindowLong(owner, GWL_STYLE) & WS_CHILD))
        owner = GetParent(owner);
    return owner;
}

// Expects a dialog with attached state. EndDialog only marks and hides the dialog; this function
// destroys it and hands back the result.
INT_PTR RunModal(HWND dialog, HWND owner)
{
    auto state = CDialogState::Find(dialog);
    // An owner that was already disabled, for instance by an outer modal dialog, is not enabled
    // again at the end.
    const bool disable = owner && IsWindowEnabled(owner);
    if (disable)
        EnableWindow(owner, FALSE);
    if (!state->m_ended)
        ShowWindow(dialog, SW_SHOWNORMAL);
    MSG msg {};
    // A dialog ended during WM_INITDIALOG skips the loop and still returns its result.
    while (!state->m_ended && IsWindow(dialog)) {
        if (GetMessage(&msg, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // the outer loop must end too
            break;
        }
        if (s_filter && s_filter(&msg))
            continue;
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Comes before DestroyWindow, so that the owner can take the activation when the dialog goes.
    if (disable)
        EnableWindow(owner, TRUE);
    // A dialog that was destroyed without EndDialog, or cut short by WM_QUIT, answers -1.
    const INT_PTR result = state->m_ended ? state->m_result : -1;
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    return result;
}

INT_PTR Modal(HINSTANCE instance, const void* data, HWND owner, DLGPROC proc, LPARAM param)
{
    // The same top-level window becomes the dialog's owner and the window that is disabled.
    HWND top = ModalOwner(owner);
    HWND dialog = CreateIndirect(instance, data, top, proc, param);
    return dialog ? RunModal(dialog, top) : -1;
}

} // namespace

HWND CreateDialogParam(
    HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const void* data = LoadTemplate(instance, templateName);
    return data ? CreateIndirect(instance, data, owner, proc, param) : nullptr;
}

HWND CreateDialogIndirectParam(
    HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND owner, DLGPROC proc, LPARAM param)
{
    return dialogTemplate ? CreateIndirect(instance, dialogTemplate, owner, proc, param) : nullptr;
}

INT_PTR DialogBoxParam(
    HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const void* data = LoadTemplate(instance, templateName);
    return data ? Modal(instance, data, owner, proc, param) : -1;
}

INT_PTR DialogBoxIndirectParam(
    HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND owner, DLGPROC proc, LPARAM param)
{
    return dialogTemplate ? Modal(instance, dialogTemplate, owner, proc, param) : -1;
}

// Does not destroy the window: RunModal does so for a modal dialog, while a modeless one stays,
// hidden, until the program destroys it. FALSE means that the window has no dialog state.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
    auto state = CDialogState::Find(dialog);
    if (!state)
        return FALSE;
    state->m_ended = true;
    state->m_result = result;
    ShowWindow(dialog, SW_HIDE);
    PostMessage(dialog, WM_NULL, 0, 0); // wakes a modal loop waiting for a message
    return TRUE;
}

void platform::dialog::SetModalMessageFilter(ModalMessageFilter filter)
{
    s_filter = filter;
}
