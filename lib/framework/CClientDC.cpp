/*
 * Borrows a device context from GetDC for the object's lifetime.
 */
#include "framework/CClientDC.h"

#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd)
    : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    // A context from GetDC must go back through ReleaseDC, so it is detached before the base
    // destructor runs.
    if (const HDC hDC = Detach())
        ::ReleaseDC(m_hWnd, hDC);
}
