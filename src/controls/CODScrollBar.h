#pragma once

// The scroll bar an owner-drawn list keeps in its non-client strip. It is a plain object, not
// a window: the list hands it the mouse and its timer, and every piece is offered to the
// list's parent as a draw request of kind 10 before the bar draws it itself. A horizontal bar
// is laid out but never drawn and ignores the mouse.

#include "framework/CRect.h"
#include "platform/Windows.h"

class CODListBox;

class CODScrollBar {
public:
    // The pieces of the bar, as the draw requests number them.
    enum Piece {
        kUpArrow = 0,
        kDownArrow = 1,
        kGrooveAbove = 2,
        kGrooveBelow = 3,
        kThumb = 4,
        kThumbTracked = 5,
        kPieceCount = 6,
        kNoPiece = -1,
    };
    static constexpr int kArrowSize = 16;
    // Timers of the auto-repeat: the first delay, then the steady repeat.
    static constexpr UINT_PTR kDelayTimer = 1;
    static constexpr UINT_PTR kRepeatTimer = 2;
    static constexpr UINT kDelay = 500;
    static constexpr UINT kRepeat = 100;
    // Thumb positions reported while dragging never exceed this.
    static constexpr int kTrackLimit = 32000;

    CODScrollBar(CODListBox* owner, bool vertical);
    virtual ~CODScrollBar();
    CODScrollBar(const CODScrollBar&) = delete;
    CODScrollBar& operator=(const CODScrollBar&) = delete;

    // The ends are ordered; position and track position become the first value given.
    void SetRange(int a, int b, BOOL redraw);
    // Outside the range nothing changes.
    void SetPos(int position, BOOL redraw);
    int GetMin() const { return m_minimum; }
    int GetMax() const { return m_maximum; }
    int GetPos() const { return m_position; }
    int GetTrackPos() const { return m_trackPosition; }
    bool IsTracking() const { return m_tracking; }
    int TrackedPiece() const { return m_trackedPiece; }

    // The bar's rectangle in the owner's client coordinates (it lies outside the client area).
    void Layout(int x, int y, int width, int height);
    CRect GetRect() const { return CRect(m_x, m_y, m_x + m_width, m_y + m_height); }
    // Piece rectangles in the owner's client coordinates; empty for a piece with no room.
    CRect GetPieceRect(int piece) const;
    int PieceFromPoint(CPoint point) const;

    void Draw();
    void DrawPiece(int piece);

    // Mouse points in the owner's client coordinates.
    void OnLButtonDown(CPoint point);
    void OnMouseMove(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnTimer(UINT_PTR id);

private:
    int ThumbTop() const;
    int TrackRange() const;
    void SendScroll(UINT code, int position) const;
    UINT RequestOf(int piece) const;
    void StopTimer();
    void DrawFallback(HDC dc, int piece, const RECT& r, bool pressed) const;

    bool m_vertical;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_position = 0;
    int m_trackPosition = 0;
    CODListBox* m_owner;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    int m_arrowWidth = kArrowSize;
    int m_arrowHeight = kArrowSize;
    CPoint m_grab;
    bool m_tracking = false;
    int m_trackedPiece = kNoPiece;
    UINT_PTR m_timer = 0;
    bool m_normalLook[kPieceCount] = { true, true, true, true, true, true };
};
