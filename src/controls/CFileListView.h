#pragma once

// The file dialog's list: the entries of a folder listing, one row each, folders marked, in the
// dialog's colours. Only the rows in sight are drawn, so a folder of many thousand files paints
// as fast as a small one. Arrows, Page Up and Down, Home and End move the selection, a letter
// jumps to the next entry starting with it, Backspace asks for the folder above; the parent
// hears of a new selection (kSelChange), an entry opened by double click (kOpen) and the way up
// (kGoUp) through WM_COMMAND with the list's id.

#include "controls/CFolderListing.h"
#include "framework/CWnd.h"

class CFileListView : public CWnd {
    DECLARE_DYNAMIC(CFileListView)

public:
    static constexpr UINT kSelChange = 1;
    static constexpr UINT kOpen = 2;
    static constexpr UINT kGoUp = 0x100;
    // The width of the scroll gauge at the right edge.
    static constexpr int kGaugeWidth = 8;

    CFileListView() = default;
    ~CFileListView() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The listing stays the caller's; call again whenever it was reopened.
    void SetListing(const CFolderListing* listing);
    // The handles stay the caller's.
    void SetLook(HFONT font, HPALETTE palette, COLORREF text, COLORREF back);
    int GetCurSel() const { return m_selected; }
    void SetCurSel(int row);
    int GetTopIndex() const { return m_top; }
    int GetRowHeight() const { return m_rowHeight; }
    int VisibleRows() const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    UINT OnGetDlgCode();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    int Count() const { return m_listing ? m_listing->GetCount() : 0; }
    void MeasureRows();
    void Select(int row, bool notify);
    void ScrollTo(int top);
    void Notify(UINT code);
    void DrawRow(HDC dc, int row, const RECT& area);
    void DrawGauge(HDC dc, const RECT& client);
    int RowAt(int y) const;

    const CFolderListing* m_listing = nullptr;
    HFONT m_font = nullptr;
    HPALETTE m_palette = nullptr;
    COLORREF m_text = 0;
    COLORREF m_back = 0;
    int m_selected = -1;
    int m_top = 0;
    int m_rowHeight = 16;
    int m_height = 0;
    UINT m_id = 0;
    bool m_focused = false;
};
