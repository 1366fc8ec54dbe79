/*
 * Turns mouse and timer events passed in by the owning list into WM_VSCROLL messages, and works
 * out where each piece of the bar lies and how it looks. A press starts tracking, moves and timer
 * ticks act on the tracked piece, and release ends it. The bar never moves its own position in
 * answer to the mouse: m_position changes only through SetRange and SetPos, so the thumb stays put
 * until one of them is called. Drawing and hit testing share GetPieceRect, which keeps what is
 * seen and what is clicked in step.
 */
#include "controls/CODScrollBar.h"

#include "controls/CODListBox.h"

#include <algorithm>
#include <cstdint>

namespace {

// Whether a piece is pressed and held under the mouse (arrows and grooves) rather than dragged.
bool RepeatsWhileHeld(int piece)
{
    // Relies on the enum order: pieces 0 to 3 qualify, while the thumb (4) and kNoPiece (-1) do
    // not.
    return piece >= CODScrollBar::kUpArrow && piece <= CODScrollBar::kGrooveBelow;
}

} // namespace

CODScrollBar::CODScrollBar(CODListBox* owner, bool vertical)
    : m_vertical(vertical)
    , m_owner(owner)
{
}

CODScrollBar::~CODScrollBar()
{
    // m_owner is still read here, so the list must outlive the bar. As a member of the list, the
    // bar is destroyed before the CWnd base.
    StopTimer();
}

void CODScrollBar::SetRange(int a, int b, BOOL redraw)
{
    // Ordering the ends keeps m_maximum - m_minimum from being reversed and meets std::clamp's
    // precondition in OnMouseMove. SetRange(10, 0) gives the range 0 to 10 with the position at
    // 10.
    m_minimum = std::min(a, b);
    m_maximum = std::max(a, b);
    m_position = m_trackPosition = a;
    if (redraw)
        Draw();
}

void CODScrollBar::SetPos(int position, BOOL redraw)
{
    if (position < m_minimum || position > m_maximum)
        return;
    m_position = m_trackPosition = position;
    if (redraw)
        Draw();
}

void CODScrollBar::Layout(int x, int y, int width, int height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

int CODScrollBar::TrackRange() const
{
    // The thumb's travel: the height less two arrows and the thumb, all m_arrowHeight tall. A
    // height of 148 leaves 148 - 48 = 100; a bar under 48 gives a negative result, which callers
    // must handle.
    return m_height - 3 * m_arrowHeight;
}

int CODScrollBar::ThumbTop() const
{
    const int range = m_maximum - m_minimum;
    // In 64 bits: a long list times a tall bar passes the range of int.
    const int offset
        = range > 0 ? int(int64_t(m_position - m_minimum) * std::max(TrackRange(), 0) / range) : 0;
    // Measured from the bar's top. With range 0 to 200, position 100 and travel 100, the offset is
    // 50 and the top is 66. An empty range puts the thumb right below the up arrow.
    return m_arrowHeight + offset;
}

CRect CODScrollBar::GetPieceRect(int piece) const
{
    const int h = m_height;
    const int top = ThumbTop();
    CRect r;
    switch (piece) {
    case kUpArrow:
        r = CRect(0, 0, m_width, m_arrowHeight);
        break;
    case kDownArrow:
        r = CRect(0, h - m_arrowHeight, m_width, h);
        break;
    case kGrooveAbove:
        r = CRect(0, m_arrowHeight, m_width, top);
        break;
    case kGrooveBelow:
        r = CRect(0, top + m_arrowHeight, m_width, h - m_arrowHeight);
        break;
    case kThumb:
    case kThumbTracked:
        r = CRect(0, top, m_width, top + m_arrowHeight);
        break;
    default:
        return CRect();
    }
    // At the minimum the groove above has no height, and at the maximum the one below has none;
    // such pieces can be neither hit nor drawn.
    if (r.bottom <= r.top || r.right <= r.left)
        return CRect();
    r.OffsetRect(m_x, m_y);
    return r;
}

int CODScrollBar::PieceFromPoint(CPoint point) const
{
    // The thumb lies over the grooves' ends when the bar is short: it wins.
    for (int piece : { kThumb, kUpArrow, kDownArrow, kGrooveAbove, kGrooveBelow }) {
        const CRect r = GetPieceRect(piece);
        if (r.PtInRect(point))
            return piece;
    }
    return kNoPiece;
}

void CODScrollBar::Draw()
{
    for (int piece : { kUpArrow, kDownArrow, kGrooveAbove, kGrooveBelow, kThumb })
        DrawPiece(piece);
}

void CODScrollBar::DrawPiece(int piece)
{
    if (!m_vertical || !m_owner->m_hWnd || piece < 0 || piece >= kPieceCount)
        return;
    CRect r = GetPieceRect(piece);
    if (r.IsRectEmpty())
        return;
    // The window DC starts at the window's corner, not the client area's, so the client origin is
    // added before drawing.
    r.OffsetRect(m_owner->ClientOrigin());
    HDC dc = ::GetWindowDC(m_owner->m_hWnd);
    if (!dc)
        return;
    const bool pressed = !m_normalLook[piece];
    if (!m_owner->OfferPiece(dc, piece, r, pressed))
        DrawFallback(dc, piece, r, pressed);
    ::ReleaseDC(m_owner->m_hWnd, dc);
}

void CODScrollBar::DrawFallback(HDC dc, int piece, const RECT& r, bool pressed) const
{
    const int grey = pressed ? DKGRAY_BRUSH : LTGRAY_BRUSH;
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(grey)));
    ::FrameRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    if (piece != kUpArrow && piece != kDownArrow)
        return;
    // A small solid triangle pointing the way the arrow scrolls.
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // The sign flips the triangle: for the up arrow, -3 puts the base at cy + 3 and the apex at cy
    // - 3.
    const int tip = piece == kUpArrow ? -3 : 3;
    const POINT points[] = { { cx - 4, cy - tip }, { cx + 4, cy - tip }, { cx, cy + tip } };
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::Polygon(dc, points, 3);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
}

UINT CODScrollBar::RequestOf(int piece) const
{
    switch (piece) {
    case kUpArrow:
        return SB_LINEUP;
    case kDownArrow:
        return SB_LINEDOWN;
    case kGrooveAbove:
        return SB_PAGEUP;
    // Callers pass only pieces accepted by RepeatsWhileHeld, so this case stands for the groove
    // below.
    default:
        return SB_PAGEDOWN;
    }
}

void CODScrollBar::SendScroll(UINT code, int position) const
{
    if (m_owner->m_hWnd)
        ::SendMessage(m_owner->m_hWnd, WM_VSCROLL, MAKEWPARAM(code, WORD(position)),
            reinterpret_cast<LPARAM>(m_owner->m_hWnd));
}

void CODScrollBar::StopTimer()
{
    if (m_timer && m_owner->m_hWnd)
        ::KillTimer(m_owner->m_hWnd, m_timer);
    m_timer = 0;
}

void CODScrollBar::OnLButtonDown(CPoint point)
{
    const int piece = m_vertical ? PieceFromPoint(point) : kNoPiece;
    if (piece == kNoPiece || !m_owner->m_hWnd)
        return;
    m_owner->SetFocus();
    m_owner->SetCapture();
    m_tracking = true;
    m_trackedPiece = piece;
    if (RepeatsWhileHeld(piece)) {
        m_normalLook[piece] = false;
        DrawPiece(piece);
        SendScroll(RequestOf(piece), m_position);
        // The delay and repeat timers have different ids, so setting one would not replace the
        // other; m_timer can remember only one.
        StopTimer();
        m_timer = ::SetTimer(m_owner->m_hWnd, kDelayTimer, kDelay, nullptr);
        return;
    }
    const CRect thumb = GetPieceRect(kThumb);
    // Remembers where inside the thumb it was gripped, so that it does not jump to the cursor on
    // the first move.
    m_grab = CPoint(point.x - thumb.left, point.y - thumb.top);
    SendScroll(SB_THUMBTRACK, m_position);
}

void CODScrollBar::OnTimer(UINT_PTR id)
{
    if (id != kDelayTimer && id != kRepeatTimer)
        return;
    // A WM_TIMER already queued can still arrive after KillTimer, so a tick without a held arrow
    // or groove only stops the timer.
    if (!m_tracking || !RepeatsWhileHeld(m_trackedPiece)) {
        StopTimer();
        return;
    }
    // The first tick switches to the steady timer and still scrolls below: steps come at the
    // press, after 500 ms, then about every 100 ms.
    if (id == kDelayTimer) {
        StopTimer();
        m_timer = ::SetTimer(m_owner->m_hWnd, kRepeatTimer, kRepeat, nullptr);
    }
    POINT cursor {};
    ::GetCursorPos(&cursor);
    m_owner->ScreenToClient(&cursor);
    // Off the piece the repeat pauses; it goes on once the cursor is back.
    if (PieceFromPoint(cursor) == m_trackedPiece)
        SendScroll(RequestOf(m_trackedPiece), m_position);
}

void CODScrollBar::OnMouseMove(CPoint point)
{
    if (!m_tracking)
        return;
    if (RepeatsWhileHeld(m_trackedPiece)) {
        const bool over = PieceFromPoint(point) == m_trackedPiece;
        // Equal values mean the look is out of date: normal while the cursor is over the piece, or
        // pressed while it is off. Redrawing only then avoids a repaint on every move.
        if (m_normalLook[m_trackedPiece] == over) {
            m_normalLook[m_trackedPiece] = !over;
            DrawPiece(m_trackedPiece);
        }
        return;
    }
    const int span = TrackRange();
    if (span <= 0)
        return;
    // The wanted thumb top less the top of its travel. With m_y 0 and a grip 4 pixels down, a
    // cursor at 95 gives 95 - 4 - 16 = 75; over a range of 0 to 200 and a span of 100 that is
    // position 150.
    const int offset = point.y - m_grab.y - (m_y + m_arrowHeight);
    const int64_t position = int64_t(offset) * (m_maximum - m_minimum) / span;
    m_trackPosition = int(std::clamp<int64_t>(position, m_minimum, m_maximum));
    SendScroll(SB_THUMBTRACK, std::min(m_trackPosition, kTrackLimit));
    DrawPiece(kGrooveAbove);
    DrawPiece(kGrooveBelow);
    DrawPiece(kThumb);
}

void CODScrollBar::OnLButtonUp(CPoint)
{
    if (!m_tracking)
        return;
    // Tracking ends before the capture is released and messages are sent, so a nested call finds
    // no drag in progress.
    m_tracking = false;
    StopTimer();
    if (::GetCapture() == m_owner->m_hWnd)
        ::ReleaseCapture();
    const int piece = m_trackedPiece;
    m_trackedPiece = kNoPiece;
    if (RepeatsWhileHeld(piece)) {
        m_normalLook[piece] = true;
        DrawPiece(piece);
        return;
    }
    // Copied first because drawing calls out to the parent, and any SetPos made meanwhile would
    // overwrite m_trackPosition.
    const int finalPosition = m_trackPosition;
    DrawPiece(kGrooveAbove);
    DrawPiece(kGrooveBelow);
    DrawPiece(kThumb);
    SendScroll(SB_THUMBPOSITION, finalPosition);
}
