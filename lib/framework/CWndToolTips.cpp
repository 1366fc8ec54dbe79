// The tooltip members of CWnd.

#include "framework/CToolTipFilter.h"
#include "framework/CWnd.h"

namespace {

// The window whose tooltip last had the mouse, so that it loses its tool when the mouse moves
// on to a window it does not contain.
thread_local HWND t_hLastToolTipOwner = nullptr;

bool IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

} // namespace

// Needs an existing window to enable. Enabling twice keeps the first filter, and disabling always
// succeeds.
BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (!bEnable) {
        m_pToolTips.reset();
        return TRUE;
    }
    if (!m_hWnd)
        return FALSE;
    if (!m_pToolTips) {
        auto filter = std::make_unique<CToolTipFilter>(m_hWnd);
        // The member is set only after this check, so a failed attempt leaves tooltips off.
        if (!filter->Valid())
            return FALSE;
        m_pToolTips = std::move(filter);
    }
    return TRUE;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const HWND hChild
        = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    // A point over no child yields this window itself, and a point outside it yields null.
    if (!hChild || hChild == m_hWnd)
        return -1;
    const int nID = ::GetDlgCtrlID(hChild);
    if (nID == 0 || nID == -1)
        return -1;
    if (pTI) {
        pTI->hwnd = m_hWnd;
        // TTF_IDISHWND makes uId a window handle, so the control identifier travels only in the
        // return value.
        pTI->uId = reinterpret_cast<UINT_PTR>(hChild);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return nID;
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    if (!pMsg || !IsMouseMessage(pMsg->message))
        return;
    CWnd* owner = nullptr;
    // Climbs from the message's window to the nearest one with tooltips, so a parent serves
    // children that have none of their own.
    for (HWND hWnd = pMsg->hwnd; hWnd && !owner; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->m_pToolTips)
            owner = pWnd;
    }
    const HWND hOwner = owner ? owner->m_hWnd : nullptr;
    if (t_hLastToolTipOwner && t_hLastToolTipOwner != hOwner) {
        // Looked up again by handle because the previous owner may have been destroyed or had its
        // tooltips disabled since.
        CWnd* last = FromHandlePermanent(t_hLastToolTipOwner);
        if (last && last->m_pToolTips)
            last->m_pToolTips->Clear();
    }
    t_hLastToolTipOwner = hOwner;
    if (owner)
        owner->m_pToolTips->Update(*owner, *pMsg);
}
