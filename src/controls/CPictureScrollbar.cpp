/*
 * Maps a value range onto the horizontal travel of a knob and back. A press on the knob captures
 * the mouse and notes the distance to the knob's centre; moves and the release turn the pointer
 * into a value and send it to the parent. Only SetPos changes the stored position, so the knob
 * follows the pointer just as far as the parent agrees. Both conversions rely on the width
 * recorded by the size message.
 */
#include "controls/CPictureScrollbar.h"

#include "framework/CPaintDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPictureScrollbar, CWnd)

BEGIN_MESSAGE_MAP(CPictureScrollbar, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CPictureScrollbar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(nullptr, nullptr, style, rect, parent, id))
        return FALSE;
    // Pictures loaded earlier are dropped, so load the knob and background after this call.
    m_background.Release();
    m_knob.Release();
    return TRUE;
}

BOOL CPictureScrollbar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.style & kTransparent)
        cs.dwExStyle |= WS_EX_TRANSPARENT;
    return CWnd::PreCreateWindow(cs);
}

int CPictureScrollbar::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_transparent = (cs->style & kTransparent) != 0;
    return 0;
}

void CPictureScrollbar::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    m_width = cx;
    m_height = cy;
}

void CPictureScrollbar::SetKnobBitmap(LPCSTR path)
{
    const bool loaded = m_knob.Load(path) && m_knob.IsValid();
    // A failed load sets the size to 0, which makes the knob rectangle empty, so it cannot be
    // grabbed.
    m_knobWidth = loaded ? m_knob.Width() : 0;
    m_knobHeight = loaded ? m_knob.Height() : 0;
}

void CPictureScrollbar::SetRange(int a, int b, BOOL redraw)
{
    m_minimum = std::min(a, b);
    m_maximum = std::max(a, b);
    if (redraw)
        Repaint(nullptr);
}

int CPictureScrollbar::SetPos(int position, BOOL redraw)
{
    const int previous = m_position;
    position = std::clamp(position, m_minimum, m_maximum);
    if (position == m_position)
        return previous;
    // The old place needs a repaint as well as the new one. When the range exceeds the travel,
    // several values share one pixel, and moving between them repaints nothing.
    const RECT before = GetKnobRect();
    m_position = position;
    const RECT after = GetKnobRect();
    if (redraw && !EqualRect(&before, &after)) {
        Repaint(&before);
        Repaint(&after);
    }
    return previous;
}

RECT CPictureScrollbar::GetKnobRect() const
{
    RECT knob { 0, 0, m_knobWidth, m_knobHeight };
    const int range = m_maximum - m_minimum;
    const bool area = m_knobWidth > 0 && m_knobHeight > 0 && m_width > 0 && m_height > 0;
    if (range != 0 && area) {
        // The 64-bit product keeps wide ranges from overflowing. In a control 220 wide with a knob
        // of 20 and a range of 0 to 100, position 25 gives 25 * 200 / 100 = 50.
        const long long shift
            = static_cast<long long>(m_position - m_minimum) * (m_width - m_knobWidth) / range;
        OffsetRect(&knob, static_cast<int>(shift), 0);
    }
    return knob;
}

int CPictureScrollbar::ValueAt(int knobCentreX) const
{
    const int travel = m_width - m_knobWidth;
    // With no room to travel the division below would be by zero; the answer is the value in the
    // range closest to 0.
    if (travel == 0)
        return std::min(std::max(m_minimum, 0), m_maximum);
    // The reverse of GetKnobRect: with the sizes used there, a centre at 60 gives (60 - 10) * 100
    // / 200 = 25. The clamp covers a pointer dragged past either end.
    const long long value = m_minimum
        + static_cast<long long>(knobCentreX - m_knobWidth / 2) * (m_maximum - m_minimum) / travel;
    return static_cast<int>(std::clamp<long long>(value, m_minimum, m_maximum));
}

// Invalidates with erasing and updates at once; a transparent control has its parent repaint
// the same place first, so the picture behind the knob is there before the knob is drawn.
void CPictureScrollbar::Repaint(const RECT* rect)
{
    if (!m_hWnd)
        return;
    RECT area { 0, 0, m_width, m_height };
    if (rect)
        area = *rect;
    CWnd* parent = GetParent();
    if (m_transparent && parent) {
        RECT onParent = area;
        MapWindowPoints(parent, &onParent);
        parent->InvalidateRect(&onParent, TRUE);
        InvalidateRect(&area, TRUE);
        parent->UpdateWindow();
    } else {
        InvalidateRect(&area, TRUE);
    }
    UpdateWindow();
}

BOOL CPictureScrollbar::OnEraseBkgnd(CDC* pDC)
{
    if (m_background.IsValid())
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CPictureScrollbar::OnPaint()
{
    CPaintDC dc(this);
    if (m_background.IsValid())
        m_background.Paint(&dc);
    const RECT knob = GetKnobRect();
    RECT meet {};
    if (m_knob.IsValid() && IntersectRect(&meet, &knob, &dc.m_ps.rcPaint))
        m_knob.Draw(&dc, &knob);
}

void CPictureScrollbar::OnLButtonDown(UINT, CPoint point)
{
    const RECT knob = GetKnobRect();
    if (!PtInRect(&knob, POINT { point.x, point.y }))
        return;
    SetCapture();
    m_dragging = TRUE;
    // Keeps the knob from jumping to the pointer: a knob centred at 60 and pressed at 55 stores 5,
    // and moving to 105 then asks for the value at 110.
    m_grabX = (knob.left + knob.right) / 2 - point.x;
    m_grabY = (knob.top + knob.bottom) / 2 - point.y;
}

void CPictureScrollbar::OnMouseMove(UINT, CPoint point)
{
    if (m_dragging)
        Report(kDragged, ValueAt(point.x + m_grabX));
}

void CPictureScrollbar::OnLButtonUp(UINT, CPoint point)
{
    if (!m_dragging)
        return;
    ReleaseCapture();
    m_dragging = FALSE;
    Report(kReleased, ValueAt(point.x + m_grabX));
}

void CPictureScrollbar::Report(WPARAM what, int value)
{
    CWnd* parent = GetParent();
    // A value equal to the current position is not sent, so a release passes without a message
    // when the parent has already taken the last dragged value.
    if (value != m_position && parent)
        parent->SendMessage(WM_USER, what, value);
}
