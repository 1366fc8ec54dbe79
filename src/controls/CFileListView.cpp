#include "controls/CFileListView.h"

#include "framework/CPaintDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFileListView, CWnd)

BEGIN_MESSAGE_MAP(CFileListView, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr int kTextLeft = 20;
constexpr int kWheelRows = 3;

char Folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

CFileListView::~CFileListView()
{
    // All three belong to the caller.
    m_listing = nullptr;
    m_font = nullptr;
    m_palette = nullptr;
}

BOOL CFileListView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    m_id = id;
    if (!CWnd::Create(nullptr, nullptr, style, rect, parent, id))
        return FALSE;
    MeasureRows();
    return TRUE;
}

void CFileListView::SetListing(const CFolderListing* listing)
{
    m_listing = listing;
    m_top = 0;
    m_selected = Count() > 0 ? 0 : -1;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CFileListView::SetLook(HFONT font, HPALETTE palette, COLORREF text, COLORREF back)
{
    m_font = font;
    m_palette = palette;
    m_text = text;
    m_back = back;
    MeasureRows();
    if (m_hWnd)
        Invalidate(FALSE);
}

void CFileListView::MeasureRows()
{
    if (!m_hWnd)
        return;
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = m_font ? ::SelectObject(dc, m_font) : nullptr;
    TEXTMETRIC metrics {};
    ::GetTextMetrics(dc, &metrics);
    if (old)
        ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    m_rowHeight = std::max(12, static_cast<int>(metrics.tmHeight) + 2);
}

int CFileListView::VisibleRows() const
{
    return std::max(1, m_height / m_rowHeight);
}

int CFileListView::RowAt(int y) const
{
    return y < 0 ? -1 : m_top + y / m_rowHeight;
}

void CFileListView::SetCurSel(int row)
{
    Select(row, false);
}

void CFileListView::Select(int row, bool notify)
{
    if (Count() == 0)
        return;
    row = std::clamp(row, 0, Count() - 1);
    if (row < m_top)
        ScrollTo(row);
    else if (row >= m_top + VisibleRows())
        ScrollTo(row - VisibleRows() + 1);
    if (row != m_selected) {
        m_selected = row;
        if (m_hWnd)
            Invalidate(FALSE);
    }
    if (notify)
        Notify(kSelChange);
}

void CFileListView::ScrollTo(int top)
{
    top = std::clamp(top, 0, std::max(0, Count() - VisibleRows()));
    if (top != m_top) {
        m_top = top;
        if (m_hWnd)
            Invalidate(FALSE);
    }
}

void CFileListView::Notify(UINT code)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(
            WM_COMMAND, MAKEWPARAM(LOWORD(m_id), code), reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CFileListView::OnEraseBkgnd(CDC*)
{
    // Painting covers every pixel.
    return TRUE;
}

void CFileListView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_height = cy;
    ScrollTo(m_top);
}

void CFileListView::OnPaint()
{
    CPaintDC dc(this);
    RECT client {};
    GetClientRect(&client);
    HPALETTE oldPalette = m_palette ? ::SelectPalette(dc, m_palette, FALSE) : nullptr;
    if (m_palette)
        ::RealizePalette(dc);
    HGDIOBJ oldFont = m_font ? ::SelectObject(dc, m_font) : nullptr;
    const int saved = ::SaveDC(dc);
    ::SetBkMode(dc, TRANSPARENT);
    RECT rows = client;
    rows.right -= kGaugeWidth;
    const int last = std::min(Count(), m_top + VisibleRows() + 1);
    for (int row = m_top; row < last; ++row) {
        const int y = (row - m_top) * m_rowHeight;
        DrawRow(dc, row, RECT { rows.left, y, rows.right, y + m_rowHeight });
    }
    HBRUSH back = ::CreateSolidBrush(m_back);
    const RECT below { rows.left, (last - m_top) * m_rowHeight, rows.right, rows.bottom };
    if (below.top < below.bottom)
        ::FillRect(dc, &below, back);
    ::DeleteObject(back);
    DrawGauge(dc, client);
    ::RestoreDC(dc, saved);
    if (oldFont)
        ::SelectObject(dc, oldFont);
    if (oldPalette)
        ::SelectPalette(dc, oldPalette, FALSE);
}

void CFileListView::DrawRow(HDC dc, int row, const RECT& area)
{
    const CFolderListing::Entry& entry = m_listing->At(row);
    const bool selected = row == m_selected;
    HBRUSH fill = ::CreateSolidBrush(selected ? m_text : m_back);
    ::FillRect(dc, &area, fill);
    ::DeleteObject(fill);
    const COLORREF ink = selected ? m_back : m_text;
    if (entry.folder) {
        // A folder: a small closed file folder in the text colour.
        HBRUSH mark = ::CreateSolidBrush(ink);
        const int top = area.top + (m_rowHeight - 9) / 2;
        const RECT tab { area.left + 4, top, area.left + 9, top + 2 };
        const RECT body { area.left + 4, top + 2, area.left + 16, top + 10 };
        ::FillRect(dc, &tab, mark);
        ::FillRect(dc, &body, mark);
        ::DeleteObject(mark);
    }
    ::SetTextColor(dc, ink);
    ::TextOut(dc, area.left + kTextLeft, area.top + 1, entry.display, entry.display.GetLength());
    if (selected && m_focused)
        ::DrawFocusRect(dc, &area);
}

void CFileListView::DrawGauge(HDC dc, const RECT& client)
{
    const RECT track { client.right - kGaugeWidth, client.top, client.right, client.bottom };
    HBRUSH back = ::CreateSolidBrush(m_back);
    ::FillRect(dc, &track, back);
    ::DeleteObject(back);
    const int count = Count();
    const int height = track.bottom - track.top;
    if (count <= VisibleRows() || height <= 0)
        return;
    const int thumbTop = static_cast<int>(static_cast<long long>(m_top) * height / count);
    const int thumbHeight
        = std::max(6, static_cast<int>(static_cast<long long>(VisibleRows()) * height / count));
    const RECT thumb { track.left + 2, thumbTop, track.right - 1,
        std::min<int>(track.bottom, thumbTop + thumbHeight) };
    HBRUSH ink = ::CreateSolidBrush(m_text);
    ::FillRect(dc, &thumb, ink);
    ::DeleteObject(ink);
}

UINT CFileListView::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CFileListView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int page = std::max(1, VisibleRows() - 1);
    switch (nChar) {
    case VK_UP:
        Select(m_selected - 1, true);
        break;
    case VK_DOWN:
        Select(m_selected + 1, true);
        break;
    case VK_PRIOR:
        Select(m_selected - page, true);
        break;
    case VK_NEXT:
        Select(m_selected + page, true);
        break;
    case VK_HOME:
        Select(0, true);
        break;
    case VK_END:
        Select(Count() - 1, true);
        break;
    case VK_BACK:
        Notify(kGoUp);
        break;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CFileListView::OnChar(UINT nChar, UINT, UINT)
{
    const char wanted = Folded(static_cast<char>(nChar));
    if (static_cast<unsigned char>(nChar) <= ' ' || Count() == 0)
        return;
    // The next entry after the selection starting with the letter, round to the start.
    for (int step = 1; step <= Count(); ++step) {
        const int row = (std::max(m_selected, 0) + step) % Count();
        const CString& shown = m_listing->At(row).display;
        if (!shown.IsEmpty() && Folded(LPCSTR(shown)[0]) == wanted) {
            Select(row, true);
            return;
        }
    }
}

void CFileListView::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    RECT client {};
    GetClientRect(&client);
    if (point.x >= client.right - kGaugeWidth) {
        // The gauge pages up or down toward where it was pressed.
        const int thumbTop = Count() ? m_top * (client.bottom - client.top) / Count() : 0;
        ScrollTo(m_top + (point.y < thumbTop ? -1 : 1) * VisibleRows());
        return;
    }
    const int row = RowAt(point.y);
    if (row >= 0 && row < Count())
        Select(row, true);
}

void CFileListView::OnLButtonDblClk(UINT, CPoint point)
{
    const int row = RowAt(point.y);
    if (row >= 0 && row < Count() && row == m_selected)
        Notify(kOpen);
}

BOOL CFileListView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    ScrollTo(m_top + (zDelta > 0 ? -kWheelRows : kWheelRows));
    return TRUE;
}

void CFileListView::OnSetFocus(CWnd*)
{
    m_focused = true;
    Invalidate(FALSE);
}

void CFileListView::OnKillFocus(CWnd*)
{
    m_focused = false;
    Invalidate(FALSE);
}
