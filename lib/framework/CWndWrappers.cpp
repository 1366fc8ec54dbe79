// The thin members of CWnd that forward to the platform's window functions for m_hWnd.

#include "framework/Afx.h"
#include "framework/CDC.h"
#include "framework/CFont.h"
#include "framework/CRgn.h"
#include "framework/CWinApp.h"
#include "framework/CWnd.h"
#include "platform/dialog/WinDialog.h"

// ---- Attributes --------------------------------------------------------------------------------

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

namespace {

// Shared by ModifyStyle and ModifyStyleEx; `index` picks which style word changes. The result
// tells whether the bits differed, not whether the platform accepted the new value.
BOOL ModifyLong(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const auto old = static_cast<DWORD>(::GetWindowLong(hWnd, index));
    // Removal comes first, so a bit in both masks ends up set. With old 0x5, remove 0x4 and add
    // 0x2, the result is 0x3.
    const DWORD now = (old & ~dwRemove) | dwAdd;
    if (old == now)
        return FALSE;
    ::SetWindowLong(hWnd, index, static_cast<LONG>(now));
    // Callers pass extra SWP_ bits here, such as SWP_FRAMECHANGED to have the frame recalculated.
    // The fixed flags keep size, position, order and activation as they were, which is why the
    // zeros are ignored. Nothing happens here when the style was already right.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

// Like the other lookups here, this goes through FromHandle: an attached object comes back as
// itself, another window as a temporary wrapper, and no window as nullptr.
CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    // Returns the previous parent. A null argument makes the desktop the new parent, but the
    // WS_CHILD and WS_POPUP bits are not adjusted; use ModifyStyle for that.
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetTopLevelParent() const
{
    // GA_ROOT follows the chain of parents but not of owners, so a dialog gives itself rather than
    // the window that owns it.
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetTopWindow() const
{
    return FromHandle(::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const
{
    return FromHandle(::GetNextWindow(m_hWnd, nFlag));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    // The point is in client coordinates. Inside this window but over no child, the answer is this
    // window, so compare handles before treating it as a child.
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    return ::IsZoomed(m_hWnd);
}

void CWnd::SetWindowText(LPCSTR lpszString)
{
    ::SetWindowText(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

// Replaces the string's contents. The length excludes the terminating null, hence the extra one in
// the count: for "Save" the length is 4, the call gets 5, and 4 characters are copied.
void CWnd::GetWindowText(CString& rString) const
{
    const int length = ::GetWindowTextLength(m_hWnd);
    const int copied = ::GetWindowText(m_hWnd, rString.GetBuffer(length), length + 1);
    // The copied count is used because the reported length may be larger than the real text. Zero
    // leaves an empty string.
    rString.ReleaseBuffer(copied > 0 ? copied : 0);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLength(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // The control receives only the handle, so the font must outlive its use there. A null pFont
    // selects the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    // A control still using the system font answers WM_GETFONT with a null handle.
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

// ---- Child controls by identifier ---------------------------------------------------------------

void CWnd::SetDlgItemText(int nID, LPCSTR lpszString)
{
    ::SetDlgItemText(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Cleared first, so a missing control leaves an empty string instead of the caller's old text.
    rString.Empty();
    const HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (!hItem)
        return 0;
    // Works on the control's handle directly, with the same length and terminator handling as
    // GetWindowText.
    const int length = ::GetWindowTextLength(hItem);
    const int copied = ::GetWindowText(hItem, rString.GetBuffer(length), length + 1);
    rString.ReleaseBuffer(copied > 0 ? copied : 0);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}

// ---- Position and coordinates ------------------------------------------------------------------

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

// A RECT is laid out as two consecutive points, so both corners are mapped in one call. With the
// client origin at screen (100, 50), {10, 10, 30, 20} becomes {110, 60, 130, 70}.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

// The reverse of ClientToScreen for rectangles: the null source stands for the screen.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// A null pwndTo maps to screen coordinates. The points are changed in place.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    MapWindowPoints(pwndTo, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // A null rectangle is ignored. The edges become a size: {10, 20, 110, 70} moves the window to
    // (10, 20) with width 100 and height 50.
    if (lpRect)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
            lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pWndInsertAfter equals HWND_TOP, so it raises the window unless nFlags has
    // SWP_NOZORDER.
    return ::SetWindowPos(
        m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    // The result is whether the window was visible before, not whether the call succeeded.
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::BringWindowToTop()
{
    ::BringWindowToTop(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // Nonzero means the window was disabled before the call.
    return ::EnableWindow(m_hWnd, bEnable);
}

// ---- Focus, capture, activation ----------------------------------------------------------------

CWnd* CWnd::SetFocus()
{
    // Returns the window that had the focus before, or nullptr if there was none.
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    // Sees only the calling thread's focus, so nullptr can mean that another thread's window has
    // it.
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    // Returns the previous capture window, which loses the capture and is told by
    // WM_CAPTURECHANGED.
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

BOOL CWnd::SetForegroundWindow()
{
    return ::SetForegroundWindow(m_hWnd);
}

// ---- Painting ----------------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

// A null region invalidates the whole client area, as a null rectangle does in InvalidateRect.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    ::ValidateRect(m_hWnd, lpRect);
}

// Sends WM_PAINT straight to the window procedure if an update region is pending, so painting
// handlers run before this returns.
void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    // With both the rectangle and the region null, the whole client area is affected. A region
    // takes precedence over a rectangle.
    return ::RedrawWindow(m_hWnd, lpRectUpdate,
        prgnUpdate ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr, flags);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
    return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}

CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    // Release through the same window the context came from, since its handle is passed along. A
    // null pDC returns 0.
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    // For use while handling WM_PAINT. It validates the update region, and the same PAINTSTRUCT
    // must go to EndPaint.
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    ::EndPaint(m_hWnd, lpPaint);
}

// ---- Messages and timers -----------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Returns only after the message has been processed, so pointers to locals may be passed in
    // lParam.
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Returns before the message is handled, so anything lParam points to must live until then.
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    // With a null lpfnTimer the ticks arrive as WM_TIMER. Reusing an identifier on this window
    // replaces its running timer.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    // Without a caption the application's name is used; the platform's own default would be
    // "Error".
    return ::MessageBox(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // Does nothing when there is no application object.
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(dwData, nCmd);
}
