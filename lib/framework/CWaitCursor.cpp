/*
 * Shows the wait cursor and keeps the handle SetCursor returns for the destructor.
 */
#include "framework/CWaitCursor.h"

CWaitCursor::CWaitCursor()
    : m_hPrevious(::SetCursor(::LoadCursor(nullptr, IDC_WAIT)))
{
}

CWaitCursor::~CWaitCursor()
{
    ::SetCursor(m_hPrevious);
}

void CWaitCursor::Restore()
{
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}
