#pragma once

// The ON_WM_xxx entries: each unpacks its message into the handler's usual parameters. Window
// and device-context parameters arrive as CWnd* and CDC* (temporary wrappers for handles no
// object owns). Included by MessageMap.h; the classes named here are complete wherever a table
// is written.

// The kinds of WM_CTLCOLOR requests, as OnCtlColor's nCtlColor receives them.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

#define ATLAS_WM(msg, body) ATLAS_MSG_ENTRY(msg, 0, 0, 0, nullptr, body return TRUE;)
#define ATLAS_WND(v) CWnd::FromHandle(reinterpret_cast<HWND>(v))
#define ATLAS_DC(v) CDC::FromHandle(reinterpret_cast<HDC>(v))
#define ATLAS_PT() CPoint(c.lParam)
#define ATLAS_RESULT(expr) *c.pResult = static_cast<LRESULT>(expr);

// int OnCreate(LPCREATESTRUCT): -1 stops the creation.
#define ON_WM_CREATE()                                                                             \
    ATLAS_WM(WM_CREATE, ATLAS_RESULT(self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam))))
// BOOL OnNcCreate(LPCREATESTRUCT)
#define ON_WM_NCCREATE()                                                                           \
    ATLAS_WM(                                                                                      \
        WM_NCCREATE, ATLAS_RESULT(self->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam))))
#define ON_WM_DESTROY() ATLAS_WM(WM_DESTROY, self->OnDestroy();)
#define ON_WM_NCDESTROY() ATLAS_WM(WM_NCDESTROY, self->OnNcDestroy();)
#define ON_WM_CLOSE() ATLAS_WM(WM_CLOSE, self->OnClose();)
#define ON_WM_PAINT() ATLAS_WM(WM_PAINT, self->OnPaint();)
#define ON_WM_NCPAINT() ATLAS_WM(WM_NCPAINT, self->OnNcPaint();)
#define ON_WM_CANCELMODE() ATLAS_WM(WM_CANCELMODE, self->OnCancelMode();)
// void OnMove(int x, int y)
#define ON_WM_MOVE()                                                                               \
    ATLAS_WM(WM_MOVE, self->OnMove(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam));)
// void OnSize(UINT nType, int cx, int cy)
#define ON_WM_SIZE()                                                                               \
    ATLAS_WM(                                                                                      \
        WM_SIZE, self->OnSize(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));)
// void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
#define ON_WM_ACTIVATE()                                                                           \
    ATLAS_WM(WM_ACTIVATE,                                                                          \
             self->OnActivate(LOWORD(c.wParam), ATLAS_WND(c.lParam), HIWORD(c.wParam) != 0);)
// void OnActivateApp(BOOL bActive, DWORD dwThreadID)
#define ON_WM_ACTIVATEAPP()                                                                        \
    ATLAS_WM(WM_ACTIVATEAPP, self->OnActivateApp(c.wParam != 0, static_cast<DWORD>(c.lParam));)
// BOOL OnNcActivate(BOOL bActive)
#define ON_WM_NCACTIVATE() ATLAS_WM(WM_NCACTIVATE, ATLAS_RESULT(self->OnNcActivate(c.wParam != 0)))
#define ON_WM_SETFOCUS() ATLAS_WM(WM_SETFOCUS, self->OnSetFocus(ATLAS_WND(c.wParam));)
#define ON_WM_KILLFOCUS() ATLAS_WM(WM_KILLFOCUS, self->OnKillFocus(ATLAS_WND(c.wParam));)
#define ON_WM_ENABLE() ATLAS_WM(WM_ENABLE, self->OnEnable(c.wParam != 0);)
#define ON_WM_CAPTURECHANGED()                                                                     \
    ATLAS_WM(WM_CAPTURECHANGED, self->OnCaptureChanged(ATLAS_WND(c.lParam));)
// void OnShowWindow(BOOL bShow, UINT nStatus)
#define ON_WM_SHOWWINDOW()                                                                         \
    ATLAS_WM(WM_SHOWWINDOW, self->OnShowWindow(c.wParam != 0, static_cast<UINT>(c.lParam));)
// BOOL OnEraseBkgnd(CDC* pDC): nonzero when the background is erased.
#define ON_WM_ERASEBKGND()                                                                         \
    ATLAS_WM(WM_ERASEBKGND, ATLAS_RESULT(self->OnEraseBkgnd(ATLAS_DC(c.wParam))))
// HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor), for every WM_CTLCOLORxxx message.
#define ON_WM_CTLCOLOR()                                                                           \
    ATLAS_WM(WM_CTLCOLOR,                                                                          \
        ATLAS_RESULT(reinterpret_cast<LRESULT>(self->OnCtlColor(                                   \
            ATLAS_DC(c.wParam), ATLAS_WND(c.lParam), c.message - WM_CTLCOLORMSGBOX))))
// BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message); nHitTest keeps its sign, so it
// compares equal to HTERROR.
#define ON_WM_SETCURSOR()                                                                          \
    ATLAS_WM(WM_SETCURSOR,                                                                         \
        ATLAS_RESULT(self->OnSetCursor(ATLAS_WND(c.wParam),                                        \
            static_cast<UINT>(static_cast<SHORT>(LOWORD(c.lParam))), HIWORD(c.lParam))))
// int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
#define ON_WM_MOUSEACTIVATE()                                                                      \
    ATLAS_WM(WM_MOUSEACTIVATE,                                                                     \
        ATLAS_RESULT(self->OnMouseActivate(ATLAS_WND(c.wParam),                                    \
            static_cast<UINT>(static_cast<SHORT>(LOWORD(c.lParam))), HIWORD(c.lParam))))
// UINT OnNcHitTest(CPoint point), the point in screen coordinates.
#define ON_WM_NCHITTEST()                                                                          \
    ATLAS_WM(WM_NCHITTEST, ATLAS_RESULT(static_cast<int>(self->OnNcHitTest(ATLAS_PT()))))
// void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
#define ON_WM_NCCALCSIZE()                                                                         \
    ATLAS_WM(WM_NCCALCSIZE,                                                                        \
             self->OnNcCalcSize(c.wParam != 0, reinterpret_cast<NCCALCSIZE_PARAMS*>(c.lParam));)
#define ON_WM_GETMINMAXINFO()                                                                      \
    ATLAS_WM(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c.lParam));)
#define ON_WM_WINDOWPOSCHANGING()                                                                  \
    ATLAS_WM(                                                                                      \
        WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(c.lParam));)
#define ON_WM_WINDOWPOSCHANGED()                                                                   \
    ATLAS_WM(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(c.lParam));)
// UINT OnGetDlgCode()
#define ON_WM_GETDLGCODE() ATLAS_WM(WM_GETDLGCODE, ATLAS_RESULT(self->OnGetDlgCode()))
// void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT): a window with the handler answers TRUE, so a
// control that draws itself when nobody answers leaves the drawing to it.
#define ON_WM_DRAWITEM()                                                                           \
    ATLAS_WM(WM_DRAWITEM,                                                                          \
             self->OnDrawItem(                                                                     \
                 static_cast<int>(c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam));        \
             ATLAS_RESULT(TRUE))
// void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT)
#define ON_WM_MEASUREITEM()                                                                        \
    ATLAS_WM(WM_MEASUREITEM,                                                                       \
             self->OnMeasureItem(                                                                  \
                 static_cast<int>(c.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam));)
// int OnVKeyToItem(UINT nKey, CWnd* pListBox, UINT nIndex): -1 and -2 as documented.
#define ON_WM_VKEYTOITEM()                                                                         \
    ATLAS_WM(WM_VKEYTOITEM,                                                                        \
        ATLAS_RESULT(self->OnVKeyToItem(LOWORD(c.wParam), ATLAS_WND(c.lParam), HIWORD(c.wParam))))
// void OnHScroll/OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar)
#define ON_WM_HSCROLL()                                                                            \
    ATLAS_WM(WM_HSCROLL, self->OnHScroll(LOWORD(c.wParam), HIWORD(c.wParam), ATLAS_WND(c.lParam));)
#define ON_WM_VSCROLL()                                                                            \
    ATLAS_WM(WM_VSCROLL, self->OnVScroll(LOWORD(c.wParam), HIWORD(c.wParam), ATLAS_WND(c.lParam));)
// void OnTimer(UINT_PTR nIDEvent)
#define ON_WM_TIMER() ATLAS_WM(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(c.wParam));)
// void OnSysCommand(UINT nID, LPARAM lParam)
#define ON_WM_SYSCOMMAND()                                                                         \
    ATLAS_WM(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(c.wParam), c.lParam);)
// void OnParentNotify(UINT message, LPARAM lParam): message is the whole first parameter (the
// event in its low word, a child's identifier in its high word for create and destroy).
#define ON_WM_PARENTNOTIFY()                                                                       \
    ATLAS_WM(WM_PARENTNOTIFY, self->OnParentNotify(static_cast<UINT>(c.wParam), c.lParam);)
// BOOL OnQueryNewPalette(): nonzero when the window realised a palette.
#define ON_WM_QUERYNEWPALETTE()                                                                    \
    ATLAS_WM(WM_QUERYNEWPALETTE, ATLAS_RESULT(self->OnQueryNewPalette()))
#define ON_WM_PALETTECHANGED()                                                                     \
    ATLAS_WM(WM_PALETTECHANGED, self->OnPaletteChanged(ATLAS_WND(c.wParam));)
#define ON_WM_PALETTEISCHANGING()                                                                  \
    ATLAS_WM(WM_PALETTEISCHANGING, self->OnPaletteIsChanging(ATLAS_WND(c.wParam));)

// void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) and the same for the other key messages.
#define ATLAS_KEY(msg, fn)                                                                         \
    ATLAS_WM(msg, self->fn(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));)
#define ON_WM_KEYDOWN() ATLAS_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() ATLAS_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() ATLAS_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() ATLAS_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() ATLAS_KEY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() ATLAS_KEY(WM_SYSCHAR, OnSysChar)

// void OnLButtonDown(UINT nFlags, CPoint point) and the same for the other mouse messages; the
// point is in client coordinates (screen coordinates for the non-client ones, whose first
// parameter is the hit-test code).
#define ATLAS_MOUSE(msg, fn) ATLAS_WM(msg, self->fn(static_cast<UINT>(c.wParam), ATLAS_PT());)
#define ON_WM_MOUSEMOVE() ATLAS_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() ATLAS_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ATLAS_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ATLAS_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ATLAS_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ATLAS_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() ATLAS_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() ATLAS_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() ATLAS_MOUSE(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_NCMOUSEMOVE() ATLAS_MOUSE(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() ATLAS_MOUSE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() ATLAS_MOUSE(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() ATLAS_MOUSE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() ATLAS_MOUSE(WM_NCRBUTTONDOWN, OnNcRButtonDown)
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
#define ON_WM_MOUSEWHEEL()                                                                         \
    ATLAS_WM(WM_MOUSEWHEEL,                                                                        \
        ATLAS_RESULT(self->OnMouseWheel(                                                           \
            LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)), ATLAS_PT())))
