#pragma once

// Lines the way the documented GDI draws them: Bresenham steps from the start point, the last
// point left out so that joined segments never paint a pixel twice (which matters with
// R2_XORPEN), styled pens stepping through their dash pattern across joined segments, and
// wide pens drawn as round dabs along the path.

#include "platform/gdi/CRaster.h"

namespace platform::gdi {

class CLineDrawer {
public:
    // `gap` paints the spaces of a styled pen; null leaves them (transparent background).
    CLineDrawer(const CRaster& raster, const Ink& ink, int style, int width, const Ink* gap);

    void Segment(POINT from, POINT to);

private:
    void Plot(int x, int y);
    void Steps(POINT from, POINT to);
    // Cuts a very long segment down to the part near the clip, so a line running far off the
    // target costs no more than what can be seen.
    bool Shorten(POINT& from, POINT& to, bool& drawEnd) const;

    const CRaster& m_raster;
    const Ink& m_ink;
    const Ink* m_gap;
    int m_width;
    const int* m_pattern = nullptr; // alternating on/off lengths, ending with 0
    int m_patternIndex = 0;
    int m_patternLeft = 0;
};

} // namespace platform::gdi
