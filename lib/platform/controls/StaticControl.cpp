// The "STATIC" class: a text drawn with the control's font in the colours its parent gives on
// WM_CTLCOLORSTATIC, aligned by SS_LEFT, SS_CENTER or SS_RIGHT.

#include "platform/controls/ControlProcs.h"
#include "platform/controls/ControlText.h"
#include "platform/controls/WinControls.h"
#include "platform/gdi/WinGdi.h"

namespace platform::controls {

namespace {

// Byte offset of the font handle in the window's extra bytes, which hold just this one value.
constexpr int kFontSlot = 0;

UINT TextFormat(DWORD style)
{
    UINT format = 0;
    // The alignment types are values within a mask, not separate flags, so they are compared
    // whole.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format = DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format = DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        format = DT_LEFT | DT_SINGLELINE;
        break;
    default:
        format = DT_LEFT | DT_WORDBREAK;
        break;
    }
    // Without DT_NOPREFIX an ampersand is not drawn but underlines the character after it.
    return format | DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client {};
    GetClientRect(hwnd, &client);
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    // Asked before the text is drawn, because the parent sets the text colours on this dc while
    // answering. With no brush the background is left unfilled.
    if (HBRUSH brush = ParentColour(hwnd, WM_CTLCOLORSTATIC, dc))
        FillRect(dc, &client, brush);
    auto font = reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, kFontSlot));
    DrawControlText(hwnd, dc, font, WindowText(hwnd), client, TextFormat(style));
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; // painted with the parent's brush in WM_PAINT
    case WM_SETFONT:
        // Only the handle is kept; the font still belongs to the sender and must outlive its use
        // here.
        SetWindowLongPtr(hwnd, kFontSlot, static_cast<LONG_PTR>(wParam));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtr(hwnd, kFontSlot);
    case WM_SETTEXT: {
        // The new text has to be stored first, since Paint reads it back from the window.
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_NCHITTEST:
        // Texts let the mouse through to what lies beneath unless they report clicks.
        return (GetWindowLong(hwnd, GWL_STYLE) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    // Mouse clicks arrive here only with SS_NOTIFY, as the hit test above passes the others on.
    // The parent gets the control's id in the low word and STN_CLICKED in the high word.
    case WM_LBUTTONDOWN:
        SendMessage(GetParent(hwnd), WM_COMMAND,
            MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), STN_CLICKED),
            reinterpret_cast<LPARAM>(hwnd));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::controls
