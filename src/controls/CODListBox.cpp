/*
 * Runs a list whose rows the parent measures and draws, with scroll bars kept in strips outside
 * the client area. OnCreate asks the parent once for the row size through WM_MEASUREITEM; from
 * then on rows are mere indices, sent out with WM_DRAWITEM. The state is m_count, m_topIndex and
 * m_selection, and SetCount resets the last two. Mouse and key handlers find a target row, let
 * SetCurSel redraw it and scroll it into view, and then call Notify; SetCurSel on its own tells
 * the parent nothing. Scroll codes arrive in OnVScroll and end in SetTopIndex, which also moves
 * the vertical bar.
 */
#include "controls/CODListBox.h"

#include "controls/ScrollPieces.h"
#include "framework/Afx.h"
#include "framework/CPaintDC.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CODListBox, CWnd)

BEGIN_MESSAGE_MAP(CODListBox, CWnd)
ON_WM_CREATE()
ON_WM_NCCALCSIZE()
ON_WM_SIZE()
ON_WM_NCPAINT()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_NCHITTEST()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_NCLBUTTONUP()
ON_WM_NCMOUSEMOVE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_VSCROLL()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// Vertical redraw, horizontal redraw, double clicks, saved bits.
constexpr UINT kExtenderClassStyle = 0x80B;
constexpr DWORD kExtenderStyle = WS_POPUP | WS_BORDER;

} // namespace

CODListBox::CODListBox()
    : m_extender(this)
    , m_vBar(this, true)
    , m_hBar(this, false)
{
}

CODListBox::~CODListBox()
{
    // The bars and the extender must see the window go while they still exist.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CODListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Set before the window exists, because OnCreate and OnNcCalcSize already ask it. The window
    // itself is made without the kOwnStyleBits, so the code tests m_style and not the window's
    // style.
    m_style = style;
    return CWnd::Create(nullptr, nullptr, style & ~kOwnStyleBits, rect, parent, id);
}

int CODListBox::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // Width and height start at 0. A parent that does not answer leaves them so, and
    // GetVisibleCount then gives -1.
    MEASUREITEMSTRUCT measure { ODT_LISTBOX, UINT(GetDlgCtrlID()), 0, 0, 0, 0 };
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    m_itemWidth = int(measure.itemWidth);
    m_itemHeight = int(measure.itemHeight);
    if (m_style & WS_VSCROLL)
        m_vBar.SetRange(0, 0, FALSE);
    if (m_style & WS_HSCROLL)
        m_hBar.SetRange(0, 0, FALSE);
    return 0;
}

void CODListBox::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    Default();
    RECT& client = params->rgrc[0];
    // max keeps the area from turning inside out: 10 wide with a bar of 16 becomes 0 wide.
    if (m_style & WS_VSCROLL)
        client.right = std::max(client.left, client.right - m_vBarWidth);
    if (m_style & WS_HSCROLL)
        client.bottom = std::max(client.top, client.bottom - m_hBarHeight);
}

void CODListBox::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    m_width = cx;
    m_height = cy;
    m_vBar.Layout(m_width, 0, m_vBarWidth, m_height);
    m_hBar.Layout(0, m_height, m_width, m_hBarHeight);
    m_vBar.Draw();
    m_hBar.Draw();
}

CPoint CODListBox::ClientOrigin() const
{
    if (!m_hWnd)
        return CPoint(0, 0);
    CRect window;
    GetWindowRect(&window);
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    return CPoint(origin.x - window.left, origin.y - window.top);
}

CPoint CODListBox::ScreenToListClient(CPoint screen) const
{
    ScreenToClient(&screen);
    return screen;
}

void CODListBox::OnNcPaint()
{
    Default();
    m_vBar.Draw();
}

bool CODListBox::HasFocus() const
{
    return m_hWnd && ::GetFocus() == m_hWnd;
}

void CODListBox::DrawRow(HDC dc, int i, UINT action, UINT state) const
{
    HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return;
    // Rows hold no data, so the index goes out twice, as itemID and itemData. For -1 itemID is
    // UINT(-1), and GetItemRect answers with row 0.
    DRAWITEMSTRUCT request { ODT_LISTBOX, UINT(GetDlgCtrlID()), UINT(i), action, state, m_hWnd, dc,
        {}, DWORD_PTR(i) };
    GetItemRect(i, &request.rcItem);
    ::SendMessage(parent, WM_DRAWITEM, request.CtlID, reinterpret_cast<LPARAM>(&request));
}

void CODListBox::DrawRowNow(int i, UINT action, UINT state)
{
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return;
    DrawRow(dc, i, action, state);
    ::ReleaseDC(m_hWnd, dc);
}

void CODListBox::DrawFocusMark(bool on)
{
    if (!m_hWnd)
        return;
    const UINT selected = m_selection >= 0 ? ODS_SELECTED : 0;
    DrawRowNow(m_selection, ODA_FOCUS, selected | (on ? ODS_FOCUS : 0));
}

void CODListBox::OnPaint()
{
    CPaintDC dc(this);
    m_vBar.Draw();
    const bool focused = HasFocus();
    // The focus mark is taken off before the rows are drawn and put back after them, so that off
    // and on stay paired for a parent that draws it by inverting.
    if (focused)
        DrawRow(dc.m_hDC, m_selection, ODA_FOCUS, m_selection >= 0 ? ODS_SELECTED : 0);
    const int rows = std::max(GetVisibleCount(), 0);
    for (int i = m_topIndex; i < m_topIndex + rows && i < m_count; ++i) {
        CRect row;
        GetItemRect(i, &row);
        CRect meets;
        if (!meets.IntersectRect(&row, &dc.m_ps.rcPaint))
            continue;
        UINT state = i == m_selection ? ODS_SELECTED : 0;
        if (focused && i == m_selection)
            state |= ODS_FOCUS;
        DrawRow(dc.m_hDC, i, ODA_DRAWENTIRE, state);
    }
    if (focused)
        DrawRow(
            dc.m_hDC, m_selection, ODA_FOCUS, (m_selection >= 0 ? ODS_SELECTED : 0) | ODS_FOCUS);
}

void CODListBox::EraseWithParentBrush(HDC dc, const RECT& r) const
{
    HBRUSH brush = nullptr;
    if (HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr)
        brush = reinterpret_cast<HBRUSH>(::SendMessage(parent, WM_CTLCOLORLISTBOX,
            reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd)));
    if (!brush)
        brush = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    ::FillRect(dc, &r, brush);
}

BOOL CODListBox::OnEraseBkgnd(CDC* pDC)
{
    CRect box;
    if (pDC->GetClipBox(&box) == NULLREGION || box.IsRectEmpty())
        GetClientRect(&box);
    EraseWithParentBrush(pDC->m_hDC, box);
    return TRUE;
}

bool CODListBox::OfferPiece(HDC dc, int piece, const RECT& r, bool pressed) const
{
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent)
        return false;
    // Goes out as WM_DRAWITEM like a row, so the parent must tell the two apart by the first
    // member, kScrollPieceKind against ODT_LISTBOX. The piece travels as itemID.
    DRAWITEMSTRUCT request { controls::kScrollPieceKind, UINT(GetDlgCtrlID()), UINT(piece),
        ODA_DRAWENTIRE, pressed ? ODS_SELECTED : 0u, m_hWnd, dc, r, 0 };
    return ::SendMessage(parent, WM_DRAWITEM, request.CtlID, reinterpret_cast<LPARAM>(&request))
        != 0;
}

UINT CODListBox::OnNcHitTest(CPoint point)
{
    const CPoint client = ScreenToListClient(point);
    if ((m_style & WS_VSCROLL) && m_vBar.GetRect().PtInRect(client))
        return HTVSCROLL;
    if ((m_style & WS_HSCROLL) && m_hBar.GetRect().PtInRect(client))
        return HTHSCROLL;
    return static_cast<UINT>(Default());
}

void CODListBox::OnNcLButtonDown(UINT hit, CPoint point)
{
    // A press on the bar does not reach Default, which would start the standard scroll bar's own
    // tracking.
    if (hit == HTVSCROLL)
        m_vBar.OnLButtonDown(ScreenToListClient(point));
    else
        Default();
}

void CODListBox::OnNcLButtonDblClk(UINT hit, CPoint point)
{
    // The second of two quick presses arrives as a double click; taken as a press, it still counts
    // for the bar.
    OnNcLButtonDown(hit, point);
}

void CODListBox::OnNcLButtonUp(UINT, CPoint point)
{
    m_vBar.OnLButtonUp(ScreenToListClient(point));
}

void CODListBox::OnNcMouseMove(UINT, CPoint point)
{
    m_vBar.OnMouseMove(ScreenToListClient(point));
}

void CODListBox::OnMouseMove(UINT flags, CPoint point)
{
    // With the capture held, moves go to the bar wherever the pointer is, and leave the rows
    // alone.
    if (GetCapture() == this) {
        m_vBar.OnMouseMove(point);
        return;
    }
    if (m_extender.m_hWnd) {
        const int row = ItemFromPoint(point.x, point.y);
        if (row >= 0)
            m_extender.ShowRow(row);
    }
    CWnd::OnMouseMove(flags, point);
}

void CODListBox::OnLButtonUp(UINT flags, CPoint point)
{
    if (GetCapture() == this)
        m_vBar.OnLButtonUp(point);
    else
        CWnd::OnLButtonUp(flags, point);
}

void CODListBox::OnLButtonDown(UINT, CPoint point)
{
    if (GetCapture() == this)
        return;
    SetFocus();
    const int row = ItemFromPoint(point.x, point.y);
    if (row < 0 || row == m_selection)
        return;
    SetCurSel(row);
    Notify(kSelectionChanged);
}

void CODListBox::OnLButtonDblClk(UINT, CPoint point)
{
    if (GetCapture() == this)
        return;
    if (ItemFromPoint(point.x, point.y) >= 0)
        Notify(kDoubleClicked);
}

void CODListBox::Notify(UINT code) const
{
    if (!(m_style & kNotify))
        return;
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(
            parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

void CODListBox::OnSetFocus(CWnd* old)
{
    CWnd::OnSetFocus(old);
    DrawFocusMark(true);
}

void CODListBox::OnKillFocus(CWnd* next)
{
    CWnd::OnKillFocus(next);
    DrawFocusMark(false);
}

UINT CODListBox::OnGetDlgCode()
{
    // Without this a dialog would use the arrow keys to move between its controls.
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS;
}

int CODListBox::KeyTarget(UINT key) const
{
    const int visible = std::max(GetVisibleCount(), 1);
    switch (key) {
    case VK_PRIOR:
        // First to the top row, then a page up that keeps one row in view. With top 20 and 10 rows
        // visible, 25 goes to 20 and 20 to 11, which shows 11 to 20.
        return m_selection == m_topIndex ? m_topIndex - visible + 1 : m_topIndex;
    case VK_NEXT: {
        const int bottom = GetBottomIndex();
        // The mirror case: from bottom row 29 to 38, which shows 29 to 38. The result may pass the
        // last row; OnKeyDown clamps it.
        return m_selection == bottom ? bottom + visible - 1 : bottom;
    }
    case VK_END:
        return m_count - 1;
    case VK_HOME:
        return 0;
    case VK_UP:
        return m_selection - 1;
    case VK_DOWN:
        return m_selection + 1;
    default:
        return m_selection;
    }
}

void CODListBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (m_count > 0) {
        const bool navigation = key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME
            || key == VK_UP || key == VK_DOWN;
        if (!navigation && (m_style & kPassKeys))
            if (HWND parent = ::GetParent(m_hWnd))
                ::SendMessage(parent, WM_VKEYTOITEM, MAKEWPARAM(key, WORD(m_selection)),
                    reinterpret_cast<LPARAM>(m_hWnd));
        const int target = navigation ? std::clamp(KeyTarget(key), 0, m_count - 1) : m_selection;
        if (target != m_selection) {
            // The selection moves before Notify, so a parent that asks for it in its handler gets
            // the new one.
            SetCurSel(target);
            if (m_extender.m_hWnd)
                m_extender.RefreshRow();
            Notify(kSelectionChanged);
        }
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

void CODListBox::OnVScroll(UINT code, UINT position, CWnd* bar)
{
    if (m_count > 0) {
        const int visible = std::max(GetVisibleCount(), 1);
        int top = m_topIndex;
        switch (code) {
        case SB_LINEUP:
            top -= 1;
            break;
        case SB_LINEDOWN:
            top += 1;
            break;
        case SB_PAGEUP:
            top = top - visible + 1;
            break;
        case SB_PAGEDOWN:
            top = top + visible - 1;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // Read from the bar, because the message's position has only 16 bits.
            top = m_vBar.GetTrackPos();
            break;
        case SB_TOP:
            top = 0;
            break;
        case SB_BOTTOM:
            top = m_count - 1;
            break;
        default:
            break;
        }
        // The outer max handles a list shorter than the window: 5 rows with 10 visible give -5,
        // hence 0.
        top = std::max(std::min(top, m_count - visible), 0);
        if (top != m_topIndex)
            SetTopIndex(top);
    }
    CWnd::OnVScroll(code, position, bar);
}

void CODListBox::OnTimer(UINT_PTR id)
{
    m_vBar.OnTimer(id);
}

void CODListBox::UpdateBarRange()
{
    // The range is that of the top index, not of the rows: 100 rows with 10 visible run from 0 to
    // 90.
    if (m_style & WS_VSCROLL)
        m_vBar.SetRange(0, std::max(m_count - std::max(GetVisibleCount(), 0), 0), TRUE);
}

void CODListBox::SetCount(int n)
{
    if (!m_hWnd)
        return;
    m_count = std::max(n, 0);
    // A new count starts afresh, at the top and with no selection, and sends the parent no
    // kSelectionChanged.
    m_topIndex = 0;
    m_selection = -1;
    UpdateBarRange();
    Invalidate(TRUE);
}

int CODListBox::GetCount() const
{
    return m_hWnd ? m_count : -1;
}

int CODListBox::GetVisibleCount() const
{
    if (!m_hWnd || m_height == 0 || m_itemHeight == 0)
        return -1;
    return m_height / m_itemHeight;
}

int CODListBox::GetTopIndex() const
{
    return m_hWnd ? m_topIndex : -1;
}

int CODListBox::SetTopIndex(int i)
{
    if (!m_hWnd || i < 0 || i >= m_count)
        return -1;
    const int visible = std::max(GetVisibleCount(), 0);
    // Keeps the last page full: with 100 rows and 10 visible, 95 becomes 90.
    const int top = std::max(std::min(i, m_count - visible), 0);
    if (top == m_topIndex)
        return 0;
    const int d = m_topIndex - top;
    m_topIndex = top;
    // Rows still in view are moved and only the uncovered strip is painted. From top 20 to 17, d
    // is 3 and the picture goes down by three rows. A jump of a page or more keeps nothing.
    if (std::abs(d) < visible) {
        const CRect rows(0, 0, m_width, visible * m_itemHeight);
        ::ScrollWindow(m_hWnd, 0, d * m_itemHeight, &rows, &rows);
        UpdateWindow();
    } else {
        Invalidate(TRUE);
    }
    m_vBar.SetPos(m_topIndex, TRUE);
    return 0;
}

int CODListBox::GetBottomIndex() const
{
    if (!m_hWnd)
        return -1;
    // Gives 0 for an empty list too, which is why IsVisibleRow tests against m_count as well.
    return std::max(std::min(m_topIndex + GetVisibleCount() - 1, m_count - 1), 0);
}

int CODListBox::SetBottomIndex(int i)
{
    return SetTopIndex(i - GetVisibleCount() + 1);
}

int CODListBox::GetCurSel() const
{
    return m_hWnd ? m_selection : -1;
}

bool CODListBox::IsVisibleRow(int i) const
{
    return i >= 0 && i < m_count && i >= m_topIndex && i <= GetBottomIndex();
}

int CODListBox::SetCurSel(int i)
{
    if (!m_hWnd || (i != -1 && (i < 0 || i >= m_count)))
        return -1;
    if (i == m_selection)
        return i;
    const bool focused = HasFocus();
    // The old row is drawn while m_selection still names it, since DrawFocusMark reads that
    // member.
    if (IsVisibleRow(m_selection)) {
        if (focused)
            DrawFocusMark(false);
        DrawRowNow(m_selection, ODA_SELECT, 0);
    }
    m_selection = i;
    // A row out of view is not drawn here: the scrolling below brings it in, and OnPaint draws it
    // as selected.
    if (IsVisibleRow(i)) {
        DrawRowNow(i, ODA_SELECT, ODS_SELECTED);
        if (focused)
            DrawFocusMark(true);
    }
    if (i >= 0) {
        if (i < m_topIndex)
            SetTopIndex(i);
        else if (i > GetBottomIndex())
            SetBottomIndex(i);
    }
    return i;
}

int CODListBox::GetItemRect(int i, LPRECT rect) const
{
    if (!m_hWnd || !rect)
        return -1;
    // Not limited to the window: a row above the top gets a negative place. Row 23 with top 20 and
    // height 16 lies at 48 to 64.
    const int row = std::max(i, 0) - m_topIndex;
    *rect = { 0, row * m_itemHeight, m_width, (row + 1) * m_itemHeight };
    return 0;
}

int CODListBox::ItemFromPoint(int, int y) const
{
    // y is tested first because -5 / 16 rounds to 0 and would hit the top row.
    if (!m_hWnd || m_itemHeight <= 0 || y < 0)
        return -1;
    const int i = m_topIndex + y / m_itemHeight;
    return i < m_count ? i : -1;
}

BOOL CODListBox::EnableExtender(BOOL on)
{
    if (!m_hWnd)
        return FALSE;
    if (!on) {
        if (m_extender.m_hWnd)
            m_extender.DestroyWindow();
        return FALSE;
    }
    // Registered at the first use and kept for later windows.
    if (m_extenderClass.IsEmpty())
        m_extenderClass
            = AfxRegisterWndClass(kExtenderClassStyle, ::LoadCursor(nullptr, IDC_ARROW));
    if (!m_extender.m_hWnd)
        m_extender.CreateEx(
            0, m_extenderClass, nullptr, kExtenderStyle, CRect(0, 0, 1, 1), this, 0);
    // FALSE when the window could not be made, so the caller learns of it.
    return m_extender.m_hWnd != nullptr;
}
