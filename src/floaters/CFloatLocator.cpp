/*
 * Shows on a small world map which part of the world the map view covers. SetView reduces the
 * view's corners to a centre and a span in degrees and asks for a repaint; OnPaint then draws the
 * face and DrawView adds the lightened area, frame and cross-hair. MapPoint turns degrees into
 * face pixels, and the lightening works on palette indices through a table built once in the
 * constructor.
 */
#include "floaters/CFloatLocator.h"

#include "framework/CPaintDC.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CFloatLocator, CFloater)

BEGIN_MESSAGE_MAP(CFloatLocator, CFloater)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr int kFirstRamp = 10;
constexpr int kRampLength = 13;
constexpr int kRampCount = 15;
// Beyond this a position lies off the map area on any side, and truncating it stays defined.
constexpr double kFarOff = 3600;

int WholeDegrees(double value)
{
    return int(std::trunc(std::clamp(value, -kFarOff, kFarOff)));
}

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

} // namespace

CFloatLocator::CFloatLocator()
    : m_table(BuildLighteningTable())
{
}

std::array<BYTE, 256> CFloatLocator::BuildLighteningTable()
{
    std::array<BYTE, 256> table {};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = BYTE(i);
    for (int ramp = 0; ramp < kRampCount; ++ramp)
        for (int k = 0; k < kRampLength; ++k) {
            // With k as the place in the ramp, entry 10 becomes 12, entry 20 (k = 10) becomes 21,
            // and 21 and 22 stay. No shade can therefore spill into the next ramp.
            const int index = kFirstRamp + ramp * kRampLength + k;
            const int lighter = k < 10 ? 2 : k == 10 ? 1 : 0;
            table[size_t(index)] = BYTE(index + lighter);
        }
    return table;
}

POINT CFloatLocator::MapPoint(double longitude, double latitude)
{
    const RECT& a = kMapArea;
    const int halfWidth = (a.right - a.left) / 2;
    const int halfHeight = (a.bottom - a.top) / 2;
    // Multiplying before dividing keeps the precision in whole numbers. The half sizes are 124 and
    // 50, so longitude 90 gives 4 + 62 + 124 = 190 and latitude 45 gives 16 + 50 - 25 = 41.
    const int x = a.left + WholeDegrees(longitude) * halfWidth / 180 + halfWidth;
    const int y = a.top + halfHeight - WholeDegrees(latitude) * halfHeight / 90;
    return { std::clamp(x, int(a.left), int(a.right)), std::clamp(y, int(a.top), int(a.bottom)) };
}

void CFloatLocator::SetView(
    double longitude1, double latitude1, double longitude2, double latitude2)
{
    // A view across the 180° meridian: the corner farther from it goes round the world.
    if (longitude2 < longitude1) {
        // Corners 170 and -170 become 170 and 190: centre 180, span 20. Corners 170 and -100
        // become -190 and -100: centre -145, span 90.
        if (std::fabs(longitude1) > std::fabs(longitude2))
            longitude1 -= 360;
        else
            longitude2 += 360;
    }
    m_centreLongitude = (longitude1 + longitude2) / 2;
    m_centreLatitude = (latitude1 + latitude2) / 2;
    m_spanLongitude = std::fabs(longitude2 - longitude1);
    m_spanLatitude = std::fabs(latitude1 - latitude2);
    m_hasView = true;
    // No erasing is needed, as the face is painted over the old view.
    if (m_hWnd)
        Invalidate(FALSE);
}

void CFloatLocator::OnPaint()
{
    CPaintDC dc(this);
    if (!m_face.IsValid())
        return;
    m_face.Draw(&dc);
    if (m_hasView)
        DrawView(dc);
}

void CFloatLocator::DrawView(CDC& dc) const
{
    const RECT& a = kMapArea;
    const double halfLongitude = m_spanLongitude / 2;
    const double halfLatitude = m_spanLatitude / 2;
    // MapPoint clamps both corners, so a view reaching past the map's edge is cut off there and
    // does not reappear on the other side.
    POINT p1 = MapPoint(m_centreLongitude - halfLongitude, m_centreLatitude + halfLatitude);
    POINT p2 = MapPoint(m_centreLongitude + halfLongitude, m_centreLatitude - halfLatitude);
    POINT c = MapPoint(m_centreLongitude, m_centreLatitude);
    // A view as wide or as tall as the world is the whole map area.
    if (a.right - a.left <= p2.x - p1.x || a.bottom - a.top <= p2.y - p1.y) {
        p1 = { a.left, a.top };
        p2 = { a.right, a.bottom };
        c = { (a.left + a.right) / 2, (a.top + a.bottom) / 2 };
    }
    // A view with no width or no height has nothing to lighten or frame, and only the cross-hair
    // is drawn.
    const bool framed = m_spanLongitude != 0 && m_spanLatitude != 0;
    if (framed) {
        const RECT view { p1.x, p1.y, p2.x, p2.y };
        // The table is applied to a piece cut from the face, which is then drawn back at the place
        // it came from.
        CDib lit = m_face.Cut(&view);
        if (lit.IsValid() && lit.Remap(m_table.data()))
            lit.Draw(&dc, &view);
    }
    HDC h = dc.m_hDC;
    HGDIOBJ oldPen = ::SelectObject(h, ::GetStockObject(BLACK_PEN));
    // The black lines lie one pixel below and to the right of the white ones. White is drawn
    // second, so it stays on top where they cross.
    Line(h, a.left, c.y + 1, a.right, c.y + 1);
    Line(h, c.x + 1, a.top, c.x + 1, a.bottom);
    if (framed) {
        ::MoveToEx(h, p2.x + 1, p1.y, nullptr);
        ::LineTo(h, p2.x + 1, p2.y + 1);
        ::LineTo(h, p1.x, p2.y + 1);
    }
    ::SelectObject(h, ::GetStockObject(WHITE_PEN));
    Line(h, a.left, c.y, a.right, c.y);
    Line(h, c.x, a.top, c.x, a.bottom);
    if (framed) {
        ::MoveToEx(h, p1.x - 1, p2.y, nullptr);
        ::LineTo(h, p1.x - 1, p1.y - 1);
        ::LineTo(h, p2.x, p1.y - 1);
    }
    ::SelectObject(h, oldPen);
}
