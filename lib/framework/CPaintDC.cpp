#include "framework/CPaintDC.h"

#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd)
    : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    if (m_hWnd)
        Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // EndPaint is due even when BeginPaint gave no context: it ends the paint either way.
    if (m_hWnd)
        ::EndPaint(m_hWnd, &m_ps);
    Detach();
}
