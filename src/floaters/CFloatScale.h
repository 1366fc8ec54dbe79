#pragma once

// The scale floater: a scale bar with the distance it covers in miles (upper field) and in
// kilometres (lower field). It is the one tool floater that widens; the fields stretch with
// it, so the numbers grow while it is widened.

#include "floaters/CFloater.h"
#include "floaters/CScaleBox.h"

class CFloatScale : public CFloater {
    DECLARE_DYNAMIC(CFloatScale)

public:
    // Kilometres in a mile's stead: miles = kilometres × this.
    static constexpr double kMilesPerKilometre = 0.62137;
    // The face keeps its left part and its right end; the fields lie between.
    static constexpr int kLeftPart = 112;
    static constexpr int kRightPart = 31;
    static constexpr int kNarrowestRight = 213;
    static constexpr int kWidthAdjust = -28;

    CFloatScale() = default;
    ~CFloatScale() override;

    // extent: kilometres across the map view; viewWidth: its client width in pixels.
    void SetScale(double extent, int viewWidth);
    CScaleBox& MilesBox() { return m_milesBox; }
    CScaleBox& KilometresBox() { return m_kilometresBox; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CScaleBox m_milesBox;
    CScaleBox m_kilometresBox;
    int m_width = 0;
    int m_height = 0;
};
