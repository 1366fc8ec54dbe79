/*
 * Shows a scale bar whose two fields stretch with the floater. OnSize lays out the fields between
 * the fixed left part and right end of the face, OnPaint draws just those two ends, and SetScale
 * hands both fields their pixels per unit of distance.
 */
#include "floaters/CFloatScale.h"

#include "app/AppAccess.h"
#include "framework/CPaintDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFloatScale, CFloater)

BEGIN_MESSAGE_MAP(CFloatScale, CFloater)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CFloatScale::~CFloatScale()
{
    // The number fields go with the window while this floater is still whole.
    if (m_hWnd)
        DestroyWindow();
}

namespace {

constexpr int kBoxHeight = 17;
constexpr int kLowerBoxTop = 16;

void SetUpBox(CScaleBox& box, CWnd* parent, const RECT& rect)
{
    // A field that could not be created is left without a window; OnSize tests for that before
    // moving it.
    if (!box.Create(WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return;
    box.SetPalette(app::GetAppPalette());
    box.SetColours(PALETTERGB(127, 127, 192), PALETTERGB(255, 255, 255));
    box.SetWidthAdjust(CFloatScale::kWidthAdjust);
}

} // namespace

int CFloatScale::OnCreate(LPCREATESTRUCT cs)
{
    if (CFloater::OnCreate(cs) == -1)
        return -1;
    SetUpBox(m_milesBox, this, CRect(kLeftPart, 0, kNarrowestRight, kBoxHeight));
    SetUpBox(m_kilometresBox, this,
        CRect(kLeftPart, kLowerBoxTop, kNarrowestRight, kLowerBoxTop + kBoxHeight));
    return 0;
}

void CFloatScale::OnSize(UINT type, int cx, int cy)
{
    // The base class records the size for its dragging code, while this class keeps its own copy
    // for layout and painting.
    CFloater::OnSize(type, cx, cy);
    m_width = cx;
    m_height = cy;
    if (m_width < 1 || m_height < 1)
        return;
    // A width of 300 puts the right edge at 269, making the fields 157 wide. Below a width of 244
    // the edge stays at 213.
    const int right = std::max(m_width - kRightPart, kNarrowestRight);
    if (m_milesBox.m_hWnd)
        m_milesBox.MoveWindow(kLeftPart, 0, right - kLeftPart, kBoxHeight, TRUE);
    if (m_kilometresBox.m_hWnd)
        m_kilometresBox.MoveWindow(kLeftPart, kLowerBoxTop, right - kLeftPart, kBoxHeight, TRUE);
}

void CFloatScale::OnPaint()
{
    CPaintDC dc(this);
    const int w = m_face.Width();
    const int h = m_face.Height();
    if (w <= kRightPart || h <= 0 || m_width <= 0 || m_height <= 0)
        return;
    const RECT left { 0, 0, kLeftPart, h };
    m_face.Draw(&dc, &left, &left);
    const RECT rightSource { w - kRightPart, 0, w, h };
    // The right end is drawn unstretched against the window's right edge, wherever widening has
    // put it.
    const RECT rightAt { m_width - kRightPart, 0, m_width, h };
    m_face.Draw(&dc, &rightAt, &rightSource);
}

void CFloatScale::SetScale(double extent, int viewWidth)
{
    if (extent == 0 || viewWidth == 0) {
        m_milesBox.SetValue(0);
        m_kilometresBox.SetValue(0);
        return;
    }
    // With 100 kilometres across 800 pixels this is 8 pixels per kilometre, and about 12.87 per
    // mile below.
    m_kilometresBox.SetValue(viewWidth / extent);
    m_milesBox.SetValue(viewWidth / (extent * kMilesPerKilometre));
}
