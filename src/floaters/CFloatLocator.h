#pragma once

// The locator floater: a flat world map on its face with the part the map view shows
// lightened and a cross-hair through its centre.

#include "floaters/CFloater.h"

#include <array>

class CFloatLocator : public CFloater {
    DECLARE_DYNAMIC(CFloatLocator)

public:
    // Where the face shows the world, longitude -180..180 across and latitude 90..-90 down.
    static constexpr RECT kMapArea { 4, 16, 252, 116 };

    CFloatLocator();

    // The map view's top-left and bottom-right corners in degrees.
    void SetView(double longitude1, double latitude1, double longitude2, double latitude2);
    double CentreLongitude() const { return m_centreLongitude; }
    double CentreLatitude() const { return m_centreLatitude; }
    double SpanLongitude() const { return m_spanLongitude; }
    double SpanLatitude() const { return m_spanLatitude; }

    // Inside the fifteen 13-shade ramps at 10-204 each shade goes two shades lighter, the
    // eleventh one shade and the last two not at all; every other entry maps to itself.
    static std::array<BYTE, 256> BuildLighteningTable();
    // The point of the map area for a position, whole degrees only.
    static POINT MapPoint(double longitude, double latitude);
    const BYTE* Table() const { return m_table.data(); }

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void DrawView(CDC& dc) const;

    double m_centreLongitude = 0;
    double m_centreLatitude = 0;
    double m_spanLongitude = 0;
    double m_spanLatitude = 0;
    // Until the first view the locator shows its face alone.
    bool m_hasView = false;
    std::array<BYTE, 256> m_table;
};
