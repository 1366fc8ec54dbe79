/*
 * Passes each reported clip position to the bar, once the bar has a window.
 */
#include "multimedia/CPositionVideoBox.h"

IMPLEMENT_DYNAMIC(CPositionVideoBox, CVideoBox)

void CPositionVideoBox::PositionChanged(DWORD position)
{
    if (m_bar.m_hWnd)
        m_bar.SetPos(static_cast<int>(position), TRUE);
}
