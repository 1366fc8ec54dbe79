// The map view's four tool floaters: each window is made when the floater is shown and
// destroyed when it is hidden; the floater objects stay, so each reappears where it stood.

#include "app/AppAccess.h"
#include "map/CWinGAtlasBox.h"
#include "map/WindowExists.h"

using map::Exists;

namespace {

constexpr UINT kLocatorCommand = 32784;
constexpr UINT kPositionCommand = 32785;
constexpr UINT kLegendCommand = 32786;
constexpr UINT kScaleCommand = 32787;
// Sized to the face, a close corner, and the third floater bit; the scale floater widens too.
constexpr DWORD kToolFloaterStyle = 0x54000007;
constexpr DWORD kScaleFloaterStyle = 0x5600000F;

} // namespace

// Returns TRUE only when this call made the window. An open floater and a failed Create both give
// FALSE, so callers send first values only to a new window.
BOOL CWinGAtlasBox::ShowFloater(CFloater& floater, UINT command, DWORD style, LPCSTR picture)
{
    if (Exists(floater))
        return FALSE;
    const CRect where(CW_USEDEFAULT, CW_USEDEFAULT, 1, 1);
    if (!floater.Create(style, where, this, command))
        return FALSE;
    floater.SetBitmap(app::GetGraphicPath() + picture);
    // The floater arrives as a base reference, so the legend is recognised by its address. It gets
    // the map before UpdateWindow forces the first paint.
    if (&floater == &m_legendFloater)
        m_legendFloater.SetMapWindow(this);
    floater.Invalidate(TRUE);
    floater.BringWindowToTop();
    floater.UpdateWindow();
    return TRUE;
}

// The face is taken away while the window still exists. Hiding a floater that is not open returns
// at once.
void CWinGAtlasBox::HideFloater(CFloater& floater)
{
    if (!Exists(floater))
        return;
    floater.SetBitmap(nullptr);
    floater.DestroyWindow();
}

void CWinGAtlasBox::ShowLocatorFloater()
{
    if (ShowFloater(m_locatorFloater, kLocatorCommand, kToolFloaterStyle, "locator.bmp"))
        UpdateLocatorFloater();
}

void CWinGAtlasBox::ShowPositionFloater()
{
    if (ShowFloater(m_positionFloater, kPositionCommand, kToolFloaterStyle, "longlat.bmp"))
        UpdatePositionFloater();
}

void CWinGAtlasBox::ShowLegendFloater()
{
    // The result is not needed: ShowFloater has already given the legend its map.
    ShowFloater(m_legendFloater, kLegendCommand, kToolFloaterStyle, "legend.bmp");
}

void CWinGAtlasBox::ShowScaleFloater()
{
    if (ShowFloater(m_scaleFloater, kScaleCommand, kScaleFloaterStyle, "scale.bmp"))
        UpdateScaleFloater();
}

void CWinGAtlasBox::HideLocatorFloater()
{
    HideFloater(m_locatorFloater);
}

void CWinGAtlasBox::HidePositionFloater()
{
    HideFloater(m_positionFloater);
}

void CWinGAtlasBox::HideLegendFloater()
{
    HideFloater(m_legendFloater);
}

void CWinGAtlasBox::HideScaleFloater()
{
    HideFloater(m_scaleFloater);
}

void CWinGAtlasBox::UpdateFloaters()
{
    UpdatePositionFloater();
    UpdateLocatorFloater();
    UpdateScaleFloater();
}

// Reads the cursor position itself, so a caller needs no mouse message. Off the map the conversion
// fails and the last position stays.
void CWinGAtlasBox::UpdatePositionFloater()
{
    if (!Exists(m_positionFloater))
        return;
    POINT cursor {};
    ::GetCursorPos(&cursor);
    // GetCursorPos answers in screen coordinates, while PointToLonLat is given client ones.
    ScreenToClient(&cursor);
    double lon = 0, lat = 0;
    if (PointToLonLat(cursor.x, cursor.y, &lon, &lat))
        m_positionFloater.SetPosition(lon, lat);
}

void CWinGAtlasBox::UpdateLocatorFloater()
{
    if (!Exists(m_locatorFloater))
        return;
    // The view is described by two opposite corners of the buffer. If either corner has no
    // longitude and latitude, the locator keeps its earlier view.
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    if (PointToLonLat(0, 0, &lon1, &lat1)
        && PointToLonLat(m_bufferWidth, m_bufferHeight, &lon2, &lat2))
        m_locatorFloater.SetView(lon1, lat1, lon2, lat2);
}

void CWinGAtlasBox::UpdateScaleFloater()
{
    if (!Exists(m_scaleFloater))
        return;
    // Without an extent the scale floater is left as it was.
    double extent = 0;
    if (GetExtent(&extent))
        m_scaleFloater.SetScale(extent, Width());
}

void CWinGAtlasBox::RefreshLegendFloater()
{
    if (Exists(m_legendFloater))
        m_legendFloater.SetMapWindow(this);
}
