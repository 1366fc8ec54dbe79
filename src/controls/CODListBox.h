#pragma once

// The program's own list box: rows are only numbers, and the parent draws every row (and,
// piece by piece, the list's vertical scroll bar) through the owner-draw messages. The list
// keeps the top row, the selection and the focus mark, scrolls by mouse and keys, and can show
// an extender over rows too wide for it.

#include "controls/CExtender.h"
#include "controls/CODScrollBar.h"
#include "framework/CString.h"
#include "framework/CWnd.h"

class CODListBox : public CWnd {
    DECLARE_DYNAMIC(CODListBox)

public:
    // Style bits the list reads.
    static constexpr DWORD kNotify = 0x0001;
    static constexpr DWORD kPassKeys = 0x0400;
    // What the window itself is created without, so the platform adds no scroll bars.
    static constexpr DWORD kOwnStyleBits = WS_VSCROLL | WS_HSCROLL | 0xFFFF;
    static constexpr int kBarSize = 16;
    // Notification codes to the parent.
    static constexpr UINT kSelectionChanged = 1;
    static constexpr UINT kDoubleClicked = 2;

    CODListBox();
    ~CODListBox() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetCount(int n);
    int GetCount() const;
    int GetVisibleCount() const;
    int GetTopIndex() const;
    int SetTopIndex(int i);
    int GetBottomIndex() const;
    int SetBottomIndex(int i);
    int GetCurSel() const;
    // -1 or a row; anything else answers -1 and changes nothing.
    int SetCurSel(int i);
    int GetItemRect(int i, LPRECT rect) const;
    int ItemFromPoint(int x, int y) const;
    BOOL EnableExtender(BOOL on);

    DWORD GetListStyle() const { return m_style; }
    int ItemWidth() const { return m_itemWidth; }
    int ItemHeight() const { return m_itemHeight; }
    int ClientWidth() const { return m_width; }
    int ClientHeight() const { return m_height; }
    CODScrollBar& VerticalBar() { return m_vBar; }
    CExtender& Extender() { return m_extender; }

    // Fills r of `dc` with the parent's list-box brush, or white without one.
    void EraseWithParentBrush(HDC dc, const RECT& r) const;
    // Offers scroll-bar piece `piece` to the parent; false when the parent did not draw it.
    bool OfferPiece(HDC dc, int piece, const RECT& r, bool pressed) const;
    // Where the client area starts in window coordinates (a border moves it).
    CPoint ClientOrigin() const;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnSize(UINT type, int cx, int cy);
    void OnNcPaint();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    UINT OnNcHitTest(CPoint point);
    void OnNcLButtonDown(UINT hit, CPoint point);
    void OnNcLButtonDblClk(UINT hit, CPoint point);
    void OnNcLButtonUp(UINT hit, CPoint point);
    void OnNcMouseMove(UINT hit, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    UINT OnGetDlgCode();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnVScroll(UINT code, UINT position, CWnd* bar);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    bool HasFocus() const;
    bool IsVisibleRow(int i) const;
    void DrawRow(HDC dc, int i, UINT action, UINT state) const;
    void DrawRowNow(int i, UINT action, UINT state);
    void DrawFocusMark(bool on);
    void Notify(UINT code) const;
    int KeyTarget(UINT key) const;
    CPoint ScreenToListClient(CPoint screen) const;
    void UpdateBarRange();

    DWORD m_style = 0;
    int m_width = 0;
    int m_height = 0;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_vBarWidth = kBarSize;
    int m_hBarHeight = kBarSize;
    int m_count = 0;
    int m_topIndex = 0;
    int m_selection = -1;
    CString m_extenderClass;
    CExtender m_extender;
    CODScrollBar m_vBar;
    CODScrollBar m_hBar;
};
