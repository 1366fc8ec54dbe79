#pragma once

// The legend floater: a scrolling owner-drawn list with one row per legend entry of the map,
// each a small sample of how the entry is drawn (ellipse, bar, symbol or "abc") and its name.
// The list holds no data: rows are drawn by index from the map window's legend entries.

#include "controls/CDib.h"
#include "controls/CODListBox.h"
#include "floaters/CFloater.h"
#include "framework/CBrush.h"

class CAtlasBox;

class CFloatLegend : public CFloater {
    DECLARE_DYNAMIC(CFloatLegend)

public:
    static constexpr UINT kListId = 100;
    static constexpr DWORD kListStyle = 0x50202010;
    static constexpr int kMinRowHeight = 16;
    // Legend entry kinds.
    enum Kind { kArea = 0, kLine = 1, kSymbol = 2, kText = 3 };
    // The column of the legend's symbol in the symbol picture.
    static constexpr int kSymbolColumn = 14;

    CFloatLegend();
    ~CFloatLegend() override;

    // Remembers the map window and makes the list one row per legend entry.
    void SetMapWindow(CAtlasBox* map);
    CAtlasBox* GetMapWindow() const { return m_mapWindow; }
    CODListBox& List() { return m_list; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT request);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT request);
    DECLARE_MESSAGE_MAP()

private:
    void DrawRow(CDC& dc, const DRAWITEMSTRUCT& request) const;
    void DrawSample(CDC& dc, int entry, const CRect& r, bool selected) const;
    static void DrawFocusMark(CDC& dc, const DRAWITEMSTRUCT& request);

    CDib m_scrollPicture;
    CDib m_symbolPicture;
    CAtlasBox* m_mapWindow = nullptr;
    CODListBox m_list;
    int m_rowHeight = 0;
    CBrush m_lightBrush;
    CBrush m_midBrush;
    CBrush m_darkBrush;
};
