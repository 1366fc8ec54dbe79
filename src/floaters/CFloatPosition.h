#pragma once

// The long/lat floater: the longitude and latitude under the mouse in degrees and minutes with
// a hemisphere letter, on two labels over its face.

#include "floaters/CFloater.h"
#include "framework/CStatic.h"
#include "framework/CString.h"

class CFloatPosition : public CFloater {
    DECLARE_DYNAMIC(CFloatPosition)

public:
    CFloatPosition() = default;
    ~CFloatPosition() override;

    void SetPosition(double longitude, double latitude);
    // "<degrees>°<minutes> E " and the like; minutes are truncated, never rounded.
    static CString FormatLongitude(double longitude);
    static CString FormatLatitude(double latitude);

    CStatic& LongitudeLabel() { return m_longitudeLabel; }
    CStatic& LatitudeLabel() { return m_latitudeLabel; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()

private:
    CStatic m_longitudeLabel;
    CStatic m_latitudeLabel;
};
