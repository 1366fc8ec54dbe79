#pragma once

// A video box that moves a position bar along with its clip: every position the clip reports
// (each step while it plays, a seek, the rewind at its end) puts the bar's knob there.

#include "controls/CPictureScrollbar.h"
#include "multimedia/CVideoBox.h"

class CPositionVideoBox : public CVideoBox {
    DECLARE_DYNAMIC(CPositionVideoBox)

public:
    // The bar (not owned) must outlive the box.
    explicit CPositionVideoBox(CPictureScrollbar& bar)
        : m_bar(bar)
    {
    }

    void PositionChanged(DWORD position) override;

private:
    CPictureScrollbar& m_bar;
};
