/*
 * Keeps the window handle from construction, because the destructor's ReleaseDC needs the same
 * one.
 */
#include "framework/CWindowDC.h"

#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CWindowDC::CWindowDC(CWnd* pWnd)
    : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (const HDC hDC = Detach())
        ::ReleaseDC(m_hWnd, hDC);
}
