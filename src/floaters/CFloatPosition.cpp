#include "floaters/CFloatPosition.h"

#include <cmath>
#include <cstdio>

IMPLEMENT_DYNAMIC(CFloatPosition, CFloater)

BEGIN_MESSAGE_MAP(CFloatPosition, CFloater)
ON_WM_CREATE()
END_MESSAGE_MAP()

CFloatPosition::~CFloatPosition()
{
    // The labels go with the window while this floater is still whole.
    if (m_hWnd)
        DestroyWindow();
}

namespace {

constexpr char kDegreeSign = char(176); // in the labels' Windows-1252 text
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_RIGHT;
constexpr double kMinuteSlack = 1e-10;

// Degrees, the degree sign, two-digit minutes and the hemisphere suffix; minutes are truncated.
CString FormatDegrees(double value, const char* positive, const char* negative)
{
    const double a = std::fabs(value);
    double degrees = std::trunc(a);
    // 10.35 is 10°21' exactly, though its double lies a hair below and would truncate to 20:
    // the slack is far above that error and far below anything a pointer can point at.
    double minutes = std::trunc((a - degrees) * 60 + kMinuteSlack);
    if (minutes >= 60) {
        degrees += 1;
        minutes = 0;
    }
    // Printed as whole doubles, so a value of any size stays well defined.
    char text[400];
    std::snprintf(text, sizeof text, "%.0f%c%02.0f%s", degrees, kDegreeSign, minutes,
        value >= 0 ? positive : negative);
    return CString(text);
}

bool Shown(double latitude)
{
    return std::isfinite(latitude) && std::fabs(latitude) <= 90;
}

} // namespace

int CFloatPosition::OnCreate(LPCREATESTRUCT cs)
{
    if (CFloater::OnCreate(cs) == -1)
        return -1;
    m_latitudeLabel.Create("0.000N", kLabelStyle, CRect(58, 2, 130, 18), this, 0xFFFF);
    m_longitudeLabel.Create("0.000E", kLabelStyle, CRect(133, 2, 205, 18), this, 0xFFFF);
    return 0;
}

CString CFloatPosition::FormatLongitude(double longitude)
{
    return FormatDegrees(longitude, " E ", " W ");
}

CString CFloatPosition::FormatLatitude(double latitude)
{
    return FormatDegrees(latitude, " N ", " S ");
}

void CFloatPosition::SetPosition(double longitude, double latitude)
{
    const bool shown = Shown(latitude) && std::isfinite(longitude);
    const CString longitudeText = shown ? FormatLongitude(longitude) : CString();
    const CString latitudeText = shown ? FormatLatitude(latitude) : CString();
    if (m_longitudeLabel.m_hWnd)
        m_longitudeLabel.SetWindowText(longitudeText);
    if (m_latitudeLabel.m_hWnd)
        m_latitudeLabel.SetWindowText(latitudeText);
}
