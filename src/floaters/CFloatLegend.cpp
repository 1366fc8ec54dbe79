/*
 * Draws the map legend as an owner-drawn list that stores no row data: the list asks for a row by
 * index, and its name, style and colours are fetched from the map window at that moment.
 * SetMapWindow gives the list its row count, OnMeasureItem its row height, and OnDrawItem passes
 * requests on to the focus mark, the row or a scroll bar piece. The application palette, when
 * there is one, is selected before drawing because the colours are palette-relative.
 */
#include "floaters/CFloatLegend.h"

#include "app/AppAccess.h"
#include "controls/ScrollPieces.h"
#include "map/CAtlasBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFloatLegend, CFloater)

BEGIN_MESSAGE_MAP(CFloatLegend, CFloater)
ON_WM_CREATE()
ON_WM_CTLCOLOR()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

namespace {

constexpr RECT kListRect { 20, 27, 204, 245 };
constexpr int kSymbolCell = 16;
// Where the sample and the name lie in a row.
constexpr int kSampleIndent = 5;
constexpr int kSampleWidth = 22;
constexpr int kSymbolIndent = 8;
constexpr int kNameIndent = 32;

// Fills r with a brush of `colour`, drawing its outline with the current pen.
template <typename Shape> void FillShape(HDC dc, COLORREF colour, const RECT& r, Shape shape)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    // The old brush goes back before the new one is deleted, since GDI does not delete a brush
    // that is still selected into a device context.
    HGDIOBJ old = ::SelectObject(dc, brush);
    shape(dc, r.left, r.top, r.right, r.bottom);
    ::SelectObject(dc, old);
    ::DeleteObject(brush);
}

} // namespace

CFloatLegend::CFloatLegend()
    : m_lightBrush(PALETTERGB(247, 247, 247))
    , m_midBrush(PALETTERGB(123, 132, 173))
    , m_darkBrush(PALETTERGB(90, 107, 115))
{
}

CFloatLegend::~CFloatLegend()
{
    // The list's last messages reach this floater while it is still whole.
    if (m_hWnd)
        DestroyWindow();
}

int CFloatLegend::OnCreate(LPCREATESTRUCT cs)
{
    if (CFloater::OnCreate(cs) == -1)
        return -1;
    // Creating the list already sends owner-draw messages to this floater, so the handlers below
    // must work before the pictures are loaded. Returning -1 makes the creation of the whole
    // floater fail.
    if (!m_list.Create(kListStyle, kListRect, this, kListId))
        return -1;
    const CString graphics = app::GetGraphicPath();
    m_scrollPicture.Load(graphics + "buttons\\vswhite.bmp");
    m_symbolPicture.Load(graphics + "gazsyms.bmp");
    // The list's bar was drawn before the pictures were there.
    m_list.VerticalBar().Draw();
    return 0;
}

void CFloatLegend::SetMapWindow(CAtlasBox* map)
{
    // The pointer is only borrowed. Before the list window exists nothing but the pointer is kept;
    // a null map empties the list.
    m_mapWindow = map;
    if (m_list.m_hWnd)
        m_list.SetCount(map ? map->GetLegendCount() : 0);
}

HBRUSH CFloatLegend::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CFloater::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor != CTLCOLOR_LISTBOX)
        return brush;
    // The brush returned below has a PALETTERGB colour, which on a palette display is matched
    // against the palette selected here.
    if (HPALETTE palette = app::GetAppPalette()) {
        ::SelectPalette(pDC->m_hDC, palette, FALSE);
        ::RealizePalette(pDC->m_hDC);
    }
    return m_lightBrush;
}

void CFloatLegend::OnMeasureItem(int id, LPMEASUREITEMSTRUCT request)
{
    if (id != int(kListId)) {
        CFloater::OnMeasureItem(id, request);
        return;
    }
    // m_rowHeight starts at 0, so the minimum of 16 applies, which is just the height of one
    // symbol cell.
    request->itemHeight = UINT(std::max(m_rowHeight, kMinRowHeight));
}

void CFloatLegend::OnDrawItem(int id, LPDRAWITEMSTRUCT request)
{
    if (id != int(kListId) || !request)
        return;
    CDC* dc = CDC::FromHandle(request->hDC);
    // The font and palette selected below are undone together by RestoreDC, so the list gets its
    // device context back as it lent it.
    const int saved = dc->SaveDC();
    if (HFONT font = app::GetScreenFont())
        ::SelectObject(dc->m_hDC, font);
    if (HPALETTE palette = app::GetAppPalette()) {
        ::SelectPalette(dc->m_hDC, palette, FALSE);
        ::RealizePalette(dc->m_hDC);
    }
    if (request->CtlType == ODT_LISTBOX) {
        // An item of -1 means an empty list, where only the focus mark can be shown. A pure focus
        // change also draws just the frame and leaves the row's contents alone.
        if (int(request->itemID) == -1 || (request->itemAction & ODA_FOCUS))
            DrawFocusMark(*dc, *request);
        else if (request->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
            DrawRow(*dc, *request);
    } else if (request->CtlType == controls::kScrollPieceKind
        && (request->itemAction & ODA_DRAWENTIRE)) {
        controls::DrawScrollPiece(*request, m_scrollPicture);
    }
    dc->RestoreDC(saved);
}

void CFloatLegend::DrawFocusMark(CDC& dc, const DRAWITEMSTRUCT& request)
{
    // Framing in the window colour takes a mark away again.
    HBRUSH brush = (request.itemState & ODS_FOCUS)
        ? static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH))
        : ::GetSysColorBrush(COLOR_WINDOW);
    ::FrameRect(dc.m_hDC, &request.rcItem, brush);
}

void CFloatLegend::DrawRow(CDC& dc, const DRAWITEMSTRUCT& request) const
{
    const bool selected = request.itemState & ODS_SELECTED;
    const CRect r = request.rcItem;
    ::FillRect(dc.m_hDC, &r, selected ? m_midBrush : m_lightBrush);
    // The background is already filled, so without a map, or with an index past a legend that has
    // since become shorter, the row is left blank.
    const int entry = int(request.itemID);
    if (!m_mapWindow || entry < 0 || entry >= m_mapWindow->GetLegendCount())
        return;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF text = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const COLORREF oldColour = dc.SetTextColor(text);
    DrawSample(dc, entry, r, selected);
    // A text sample leaves its own colour in the device context, so the name's colour is set
    // again.
    dc.SetTextColor(text);
    const CString name = m_mapWindow->GetLegendName(entry);
    if (!name.IsEmpty())
        dc.TextOut(r.left + kNameIndent, r.top, name);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

void CFloatLegend::DrawSample(CDC& dc, int entry, const CRect& r, bool selected) const
{
    const int x = r.left;
    const int y = r.top;
    // The caller has checked the map window and the index. A style outside the four kinds gets no
    // sample, but its name is still drawn.
    switch (m_mapWindow->GetLegendStyle(entry)) {
    case kArea:
        FillShape(dc.m_hDC, m_mapWindow->GetLegendFillColour(entry),
            { x + kSampleIndent, y + 2, x + kSampleIndent + kSampleWidth, y + 14 }, ::Ellipse);
        break;
    case kLine:
        FillShape(dc.m_hDC, m_mapWindow->GetLegendLineColour(entry),
            { x + kSampleIndent, y + 6, x + kSampleIndent + kSampleWidth, y + 10 }, ::Rectangle);
        break;
    case kSymbol: {
        // The picture holds the normal symbol in its top row and the selected one below. Column 14
        // gives x from 224 to 240, and a selected row gives y from 16 to 32.
        const int row = selected ? 1 : 0;
        const RECT cell { kSymbolColumn * kSymbolCell, row * kSymbolCell,
            (kSymbolColumn + 1) * kSymbolCell, (row + 1) * kSymbolCell };
        const RECT at { x + kSymbolIndent, y, x + kSymbolIndent + kSymbolCell, y + kSymbolCell };
        m_symbolPicture.Draw(&dc, &at, &cell);
        break;
    }
    case kText: {
        dc.SetTextColor(m_mapWindow->GetLegendLineColour(entry));
        // The box ends at the name's indent, so the centred "abc" stays in the sample column.
        RECT box { x, y, x + kNameIndent, y + kSymbolCell };
        dc.DrawText("abc", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        break;
    }
    default:
        break;
    }
}
