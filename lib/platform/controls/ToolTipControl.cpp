// The tooltip class and the registration of the standard classes.

#include "platform/controls/CToolTip.h"
#include "platform/controls/ControlProcs.h"
#include "platform/controls/WinControls.h"

namespace platform::controls {

namespace {

// The window owns its CToolTip through extra-byte slot 0. The slot is null until WM_NCCREATE fills
// it and again after WM_NCDESTROY, so callers test the result.
CToolTip* TipOf(HWND hwnd)
{
    return reinterpret_cast<CToolTip*>(GetWindowLongPtr(hwnd, 0));
}

// A name that is already registered is left as it is, which makes repeated calls harmless.
void Register(const char* name, WNDPROC proc, int extra, UINT style, LPCSTR cursor = IDC_ARROW)
{
    WNDCLASS wc {};
    if (GetClassInfo(nullptr, name, &wc))
        return;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

} // namespace

LRESULT ToolTipWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(new CToolTip(hwnd)));
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        delete TipOf(hwnd);
        // Clearing the slot makes a later message go to DefWindowProc instead of to the deleted
        // object.
        SetWindowLongPtr(hwnd, 0, 0);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCHITTEST:
        return HTTRANSPARENT; // the tip never takes the mouse from the tool beneath it
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // Nonzero reports the background as erased, so nothing is filled in before the tip paints.
        return 1;
    default:
        break;
    }
    CToolTip* tip = TipOf(hwnd);
    // Messages can arrive before WM_NCCREATE, while there is no object yet to take them.
    return tip ? tip->Message(msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}

void RegisterControlClasses()
{
    Register("STATIC", StaticWindowProc, kStaticExtra, 0);
    Register("BUTTON", ButtonWindowProc, kButtonExtra, CS_DBLCLKS);
    Register(TOOLTIPS_CLASS, ToolTipWindowProc, kToolTipExtra, 0);
    Register("EDIT", EditWindowProc, kEditExtra, CS_DBLCLKS, IDC_IBEAM);
    Register("COMBOBOX", ComboWindowProc, kComboExtra, CS_DBLCLKS);
    // The drop-down list reserves the same number of extra bytes as the combo box itself.
    Register(kComboListClass, ComboListWindowProc, kComboExtra, 0);
}

} // namespace platform::controls

void InitCommonControls()
{
    platform::controls::RegisterControlClasses();
}
