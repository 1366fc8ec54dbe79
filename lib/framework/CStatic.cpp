/*
 * Creates a window of the "STATIC" class, registering the control classes first so that the name
 * resolves.
 */
#include "framework/CStatic.h"

#include "platform/controls/WinControls.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    platform::controls::RegisterControlClasses();
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}
