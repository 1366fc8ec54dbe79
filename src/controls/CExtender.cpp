#include "controls/CExtender.h"

#include "controls/CODListBox.h"
#include "framework/CPaintDC.h"

IMPLEMENT_DYNAMIC(CExtender, CWnd)

BEGIN_MESSAGE_MAP(CExtender, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CODListBox* CExtender::List() const
{
    return m_hWnd && m_list && m_list->m_hWnd ? m_list : nullptr;
}

namespace {

// The list's client area in screen coordinates.
CRect ListScreenRect(CWnd* list)
{
    CRect r;
    list->GetClientRect(&r);
    list->ClientToScreen(&r);
    return r;
}

} // namespace

void CExtender::ShowRow(int i)
{
    m_row = i;
    CODListBox* list = List();
    HWND owner = list ? ::GetParent(list->m_hWnd) : nullptr;
    if (!owner)
        return;
    MEASUREITEMSTRUCT measure { ODT_LISTBOX, UINT(list->GetDlgCtrlID()), UINT(i), 0, 0,
        DWORD_PTR(i) };
    ::SendMessage(owner, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    const int width = int(measure.itemWidth);
    if (width <= list->ClientWidth() || i < list->GetTopIndex() || i > list->GetBottomIndex()
        || i >= list->GetCount())
        return;
    CRect r;
    list->GetItemRect(i, &r);
    list->ClientToScreen(&r);
    r.right = r.left + width;
    r.InflateRect(1, 1);
    MoveWindow(&r, TRUE);
    ShowWindow(SW_SHOWNOACTIVATE);
    SetCapture();
}

void CExtender::Hide()
{
    if (GetCapture() == this)
        ::ReleaseCapture();
    ShowWindow(SW_HIDE);
}

void CExtender::RefreshRow()
{
    CODListBox* list = List();
    if (!list)
        return;
    POINT cursor {};
    ::GetCursorPos(&cursor);
    list->ScreenToClient(&cursor);
    const int row = list->ItemFromPoint(cursor.x, cursor.y);
    if (row == m_row) {
        Invalidate(FALSE);
        return;
    }
    Hide();
    if (row >= 0)
        ShowRow(row);
}

void CExtender::OnMouseMove(UINT flags, CPoint point)
{
    if (CODListBox* list = List()) {
        CRect mine;
        GetWindowRect(&mine);
        CRect overlap;
        overlap.IntersectRect(&mine, ListScreenRect(list));
        CPoint screen = point;
        ClientToScreen(&screen);
        if (!overlap.PtInRect(screen))
            Hide();
    }
    CWnd::OnMouseMove(flags, point);
}

void CExtender::OnPaint()
{
    CPaintDC dc(this);
    CODListBox* list = List();
    HWND owner = list ? ::GetParent(list->m_hWnd) : nullptr;
    if (!owner)
        return;
    UINT state = m_row == list->GetCurSel() ? ODS_SELECTED : 0;
    if (::GetFocus() == list->m_hWnd)
        state |= ODS_FOCUS;
    DRAWITEMSTRUCT request { ODT_LISTBOX, UINT(list->GetDlgCtrlID()), UINT(m_row), ODA_DRAWENTIRE,
        state, list->m_hWnd, dc.m_hDC, {}, DWORD_PTR(m_row) };
    GetClientRect(&request.rcItem);
    ::SendMessage(owner, WM_DRAWITEM, request.CtlID, reinterpret_cast<LPARAM>(&request));
}

BOOL CExtender::OnEraseBkgnd(CDC* pDC)
{
    CODListBox* list = List();
    if (!list)
        return CWnd::OnEraseBkgnd(pDC);
    CRect box;
    if (pDC->GetClipBox(&box) == NULLREGION || box.IsRectEmpty())
        GetClientRect(&box);
    list->EraseWithParentBrush(pDC->m_hDC, box);
    return TRUE;
}

bool CExtender::ForwardToList(UINT message, UINT flags, CPoint point)
{
    CODListBox* list = List();
    if (!list)
        return false;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (!ListScreenRect(list).PtInRect(screen))
        return false;
    list->ScreenToClient(&screen);
    list->SendMessage(message, flags, MAKELPARAM(screen.x, screen.y));
    return true;
}

void CExtender::OnLButtonDown(UINT flags, CPoint point)
{
    if (ForwardToList(WM_LBUTTONDOWN, flags, point))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    else
        CWnd::OnLButtonDown(flags, point);
}

void CExtender::OnLButtonUp(UINT flags, CPoint point)
{
    if (!ForwardToList(WM_LBUTTONUP, flags, point))
        CWnd::OnLButtonUp(flags, point);
}

void CExtender::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!ForwardToList(WM_LBUTTONDBLCLK, flags, point))
        CWnd::OnLButtonDblClk(flags, point);
}
