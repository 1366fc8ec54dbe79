/*
 * Keeps a grid of globe frames and draws one cell at a time over the middle of the menu's face
 * picture, wiping the previous frame with m_strip. SetGlobe loads the grid and stops the timer, so
 * SetSpin has to follow it for the globe to spin. The timer then steps the frames, until a press
 * on the globe stops it and lets the mouse choose the frame. The frame on show and the cursor's
 * place on the disc together give the longitude.
 */
#include "floaters/CGlobeMenu.h"

#include "framework/Afx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CGlobeMenu, CPictureMenu)

BEGIN_MESSAGE_MAP(CGlobeMenu, CPictureMenu)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The frames show a globe tilted towards the viewer: latitudes are stretched north of the
// centre row and squeezed south of it.
constexpr double kNorthStretch = 0.2777777777777778;
constexpr double kSouthStretch = 0.1111111111111111;

double Degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

} // namespace

CGlobeMenu::~CGlobeMenu()
{
    StopSpinTimer();
}

BOOL CGlobeMenu::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CPictureMenu::Create(style, rect, parent, id))
        return FALSE;
    m_frames.Release();
    return TRUE;
}

void CGlobeMenu::StopSpinTimer()
{
    if (m_spinTimer && m_hWnd)
        KillTimer(m_spinTimer);
    m_spinTimer = 0;
}

void CGlobeMenu::SetGlobe(LPCSTR path, int rows, int columns, int count)
{
    m_frameWidth = m_frameHeight = 0;
    m_frameCount = 0;
    m_currentFrame = 0;
    StopSpinTimer();
    m_frames.Load(path);
    if (m_frames.IsValid() && rows > 0 && columns > 0) {
        m_rows = rows;
        m_columns = columns;
        m_frameWidth = m_frames.Width() / columns;
        m_frameHeight = m_frames.Height() / rows;
        // Cells beyond count are kept for the globe's appearance: 40 cells with a count of 36
        // leave frames 36 to 39 outside the turning cycle.
        m_frameCount = count ? count : rows * columns;
    } else {
        m_frames.Release();
        m_rows = m_columns = 1;
    }
    DrawFrame(0);
}

void CGlobeMenu::DrawFrame(int n)
{
    if (!m_face.IsValid())
        return;
    if (n == 0 && m_frameCount == 0) {
        m_currentFrame = 0;
        const RECT whole { 0, 0, m_face.Width(), m_face.Height() };
        m_face.CopyFrom(m_strip, &whole, &whole);
        if (m_hWnd) {
            InvalidateRect(&whole, FALSE);
            UpdateWindow();
        }
        return;
    }
    if (!m_frames.IsValid() || n < 0 || n >= m_rows * m_columns)
        return;
    m_currentFrame = n;
    const int left = (m_face.Width() - m_frameWidth) / 2;
    const int top = (m_face.Height() - m_frameHeight) / 2;
    const RECT at { left, top, left + m_frameWidth, top + m_frameHeight };
    const int column = n % m_columns;
    const int row = n / m_columns;
    const RECT cell { column * m_frameWidth, row * m_frameHeight, (column + 1) * m_frameWidth,
        (row + 1) * m_frameHeight };
    // The compass shows again where the last frame was and this one is transparent; without
    // it a shrinking globe would leave the larger one behind.
    m_face.CopyFrom(m_strip, &at, &at);
    m_face.CopyFrom(m_frames, &at, &cell, m_transparentIndex);
    if (m_hWnd) {
        InvalidateRect(&at, FALSE);
        UpdateWindow();
    }
}

// Turning the spin off leaves the timer running, or starts it, because SpinStep then plays the
// frames backwards before the globe goes away.
void CGlobeMenu::SetSpin(BOOL on)
{
    m_spinning = on;
    if (m_frameCount > 0 && !m_spinTimer && m_hWnd)
        m_spinTimer = SetTimer(kSpinTimer, kSpinPeriod, nullptr);
}

void CGlobeMenu::SpinStep()
{
    const int cells = m_rows * m_columns;
    if (m_spinning) {
        // Frames past the turning cycle play once (the globe appearing), then it turns.
        DrawFrame(m_currentFrame >= m_frameCount ? (m_currentFrame + 1) % cells
                                                 : (m_currentFrame + 1) % m_frameCount);
        return;
    }
    // With the spin off the frames run down to 0, jump to the last cell and go back through the
    // appearance. With 36 turning frames in 40 cells that is 1, 0, 39, 38, 37, 36, and the next
    // tick removes the globe and stops the timer.
    if (m_currentFrame == m_frameCount) {
        SetGlobe(nullptr, 1, 1, 0);
        return;
    }
    DrawFrame(m_currentFrame == 0 ? cells - 1 : m_currentFrame - 1);
}

void CGlobeMenu::OnTimer(UINT_PTR id)
{
    if (id == kSpinTimer && m_spinTimer && m_frameCount > 0)
        SpinStep();
}

CPoint CGlobeMenu::Centre() const
{
    return CPoint(m_face.Width() / 2, m_face.Height() / 2);
}

bool CGlobeMenu::IsOnGlobe(CPoint point) const
{
    if (m_frameCount == 0)
        return false;
    const CPoint c = Centre();
    const int r = Radius();
    const int dx = point.x - c.x;
    const int dy = point.y - c.y;
    return r * r + 1 >= dx * dx + dy * dy;
}

double CGlobeMenu::HorizontalAngle(CPoint point) const
{
    const CPoint c = Centre();
    if (!IsOnGlobe(point))
        return point.x < c.x ? -90 : point.x > c.x ? 90 : 0;
    const int r = Radius();
    const int dy = point.y - c.y;
    // The angle runs evenly along the globe's width at the cursor's row. With radius 50 and a
    // point 30 below the centre, the chord is 80 and its half 40, so 20 pixels to the right is 45
    // degrees.
    const int chord = std::abs(dy) > r ? 0 : int(2 * std::sqrt(double(r * r - dy * dy)));
    const int h = chord / 2;
    return h > 0 ? 90.0 * (point.x - c.x) / h : 0;
}

double CGlobeMenu::LongitudeAt(CPoint point) const
{
    // Frame 30 of 36 stands for 300 degrees; a point 45 degrees to the right makes 345, which
    // comes out as -15.
    double longitude = 360.0 / m_frameCount * m_currentFrame + HorizontalAngle(point);
    if (longitude < 0)
        longitude += 360;
    if (longitude >= 360)
        longitude -= 360;
    if (longitude > 180)
        longitude -= 360;
    return longitude;
}

double CGlobeMenu::LatitudeAt(CPoint point) const
{
    const CPoint c = Centre();
    if (!IsOnGlobe(point))
        return point.y < c.y ? 90 : point.y > c.y ? -90 : 0;
    const int r = Radius();
    if (r == 0)
        return 0;
    // With radius 50, a point 25 above the centre gives 30 degrees, stretched to about 38.3. Above
    // roughly 70 degrees the stretch would pass the pole, so the result is held at 90.
    const double a = Degrees(std::asin(std::clamp(double(c.y - point.y) / r, -1.0, 1.0)));
    const double t = a >= 0 ? a * kNorthStretch : (a + 90) * kSouthStretch;
    return std::clamp(a + t, -90.0, 90.0);
}

double CGlobeMenu::GetGlobeLongitude() const
{
    return m_frameCount ? LongitudeAt(m_lastPoint) : 0;
}

double CGlobeMenu::GetGlobeLatitude() const
{
    return m_frameCount ? LatitudeAt(m_lastPoint) : 0;
}

void CGlobeMenu::TurnTo(CPoint point)
{
    const double step = 360.0 / m_frameCount;
    const double grab = m_grabLongitude < 0 ? m_grabLongitude + 360 : m_grabLongitude;
    // This is LongitudeAt solved for the frame, so that the grabbed longitude lies under the
    // cursor again. Grabbing -15 makes 345; with the cursor at 45 degrees, 300 remains, and at 10
    // degrees a frame that is frame 30.
    double d = grab - HorizontalAngle(point);
    if (d < 0)
        d += 360;
    if (d >= 360)
        d -= 360;
    int frame = int(std::trunc(d / step));
    if (frame < 0)
        frame += m_frameCount;
    DrawFrame(frame);
}

void CGlobeMenu::OnLButtonDown(UINT flags, CPoint point)
{
    if (!IsOnGlobe(point)) {
        CPictureMenu::OnLButtonDown(flags, point);
        return;
    }
    // A running timer would turn the globe away from the cursor. It stays stopped after the
    // release until SetSpin is called.
    StopSpinTimer();
    SetCapture();
    m_dragging = true;
    m_grabLongitude = LongitudeAt(point);
    m_lastPoint = point;
}

void CGlobeMenu::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_dragging) {
        CPictureMenu::OnMouseMove(flags, point);
        return;
    }
    TurnTo(point);
    m_lastPoint = point;
}

void CGlobeMenu::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_dragging) {
        CPictureMenu::OnLButtonUp(flags, point);
        return;
    }
    if (GetCapture() == this)
        ::ReleaseCapture();
    m_dragging = false;
}

void CGlobeMenu::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!IsOnGlobe(point)) {
        CPictureMenu::OnLButtonDblClk(flags, point);
        return;
    }
    // The first press of the double click has stopped the timer, and SetSpin starts it again.
    // After the posted command, GetGlobeLongitude and GetGlobeLatitude still answer for the last
    // press or drag point.
    if (flags & MK_RBUTTON)
        SetSpin(TRUE);
    else if (m_globeCommand)
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_COMMAND, m_globeCommand, 0);
}

void CGlobeMenu::OnDestroy()
{
    StopSpinTimer();
    CWnd::OnDestroy();
}

INT_PTR CGlobeMenu::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The globe is one tool of the window's own, not one of the menu's items.
    if (IsOnGlobe(point))
        return CWnd::OnToolHitTest(point, pTI); // NOLINT(bugprone-parent-virtual-call)
    return CPictureMenu::OnToolHitTest(point, pTI);
}
