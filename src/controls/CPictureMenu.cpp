/*
 * Runs a panel of picture buttons from one off-screen picture, m_face, which starts as the first
 * cell of m_strip. DrawItem changes an item's look by copying its rectangle from a cell of the
 * strip into the face, animation frames are copied in the same way, and OnPaint puts the face on
 * the window. A press captures the mouse, moves switch the look at the item's edge, and the
 * release posts a command or toggles a drop-down. OnCreate reads the style bits that tell how the
 * strip is divided, so the window has to exist before SetBitmap is called.
 */
#include "controls/CPictureMenu.h"

#include "framework/Afx.h"
#include "framework/CPaintDC.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CPictureMenu, CWnd)

BEGIN_MESSAGE_MAP(CPictureMenu, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kAnimationTimerId = 1;
constexpr UINT kAnimationPeriod = 500;
// TOOLTIPTEXT::szText holds 80 characters, so this leaves one for the closing NUL.
constexpr int kTipLength = 79;

} // namespace

CPictureMenu::~CPictureMenu()
{
    if (m_hWnd && m_animationTimer)
        KillTimer(m_animationTimer);
}

BOOL CPictureMenu::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

BOOL CPictureMenu::PreCreateWindow(CREATESTRUCT& cs)
{
    // Extended styles have to be set before the window is made, so these bits are handled here and
    // not in OnCreate.
    if (cs.style & kTransparent)
        cs.dwExStyle |= WS_EX_TRANSPARENT;
    if (cs.style & kTopmost)
        cs.dwExStyle |= WS_EX_TOPMOST;
    return CWnd::PreCreateWindow(cs);
}

int CPictureMenu::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    const DWORD style = cs->style;
    m_statesSideBySide = !(style & kStacked);
    // Stored as bool, a set bit such as 4 becomes 1, which lets StateCount and StripOffset add
    // these flags up as cell counts.
    m_hasPressedImage = style & kPressedImage;
    m_hasCheckedImage = style & kCheckedImage;
    m_hasDisabledImage = style & kDisabledImage;
    m_sizeToCell = style & kSizeToCell;
    m_notifyParent = style & kNotifyParent;
    m_anchorRight = style & kAnchorRight;
    m_anchorBottom = style & kAnchorBottom;
    return 0;
}

BOOL CPictureMenu::SetBitmap(LPCSTR path)
{
    CDib strip;
    const BOOL loaded = strip.Load(path) && strip.IsValid();
    // Passed on even after a failed load: a strip that is not valid empties the face instead of
    // leaving the old picture.
    SetBitmap(strip);
    return loaded;
}

int CPictureMenu::StateCount() const
{
    return 1 + m_hasPressedImage + m_hasCheckedImage + m_hasDisabledImage;
}

BOOL CPictureMenu::SetBitmap(const CDib& strip)
{
    m_strip = strip;
    m_cellWidth = m_cellHeight = 0;
    m_face.Release();
    if (!m_strip.IsValid())
        return FALSE;
    // With all four states, a side-by-side strip 400 pixels wide gives cells 100 wide. The count
    // is at least 1, so it can divide.
    m_cellWidth = m_statesSideBySide ? m_strip.Width() / StateCount() : m_strip.Width();
    m_cellHeight = m_statesSideBySide ? m_strip.Height() : m_strip.Height() / StateCount();
    const RECT cell { 0, 0, m_cellWidth, m_cellHeight };
    m_face = m_strip.Cut(&cell);
    if (m_sizeToCell)
        ResizeToCell();
    // Items resting checked or disabled keep their look across a new strip.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (RestingState(int(i)) != kNormal)
            DrawItem(int(i), RestingState(int(i)));
    if (m_hWnd)
        Invalidate(TRUE);
    return TRUE;
}

void CPictureMenu::ResizeToCell()
{
    if (!m_hWnd)
        return;
    CRect window;
    GetWindowRect(&window);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&window);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!m_anchorRight && !m_anchorBottom)
        flags |= SWP_NOMOVE;
    // An anchored edge stays put: with the right edge at 300 and a cell 80 wide, the left edge
    // moves to 220.
    const int left = m_anchorRight ? window.right - m_cellWidth : window.left;
    const int top = m_anchorBottom ? window.bottom - m_cellHeight : window.top;
    SetWindowPos(nullptr, left, top, m_cellWidth, m_cellHeight, flags);
}

BOOL CPictureMenu::GetFaceRect(LPRECT rect) const
{
    if (!rect)
        return FALSE;
    *rect = { 0, 0, m_face.Width(), m_face.Height() };
    return TRUE;
}

int CPictureMenu::StripOffset(int state) const
{
    switch (state) {
    case kPressed:
        return m_hasPressedImage;
    case kCheckedState:
        return m_hasPressedImage + m_hasCheckedImage;
    case kDisabledState:
        // With all copies present, pressed, checked and disabled lie in cells 1, 2 and 3; without
        // a checked copy the disabled one moves up to cell 2 (1 + 1 + 0).
        return m_hasPressedImage + m_hasDisabledImage + (m_hasDisabledImage && m_hasCheckedImage);
    default:
        return 0;
    }
}

int CPictureMenu::RestingState(int index) const
{
    const UINT state = m_items[size_t(index)].state;
    // Disabled outranks checked when an item has both bits.
    return state & kDisabled ? kDisabledState : state & kChecked ? kCheckedState : kNormal;
}

void CPictureMenu::DrawItem(int index, int state)
{
    if (!m_strip.IsValid() || !m_face.IsValid() || index < 0 || index >= GetItemCount())
        return;
    const RECT& r = m_items[size_t(index)].rect;
    RECT source = r;
    // Item rectangles count from the cell's corner: with side-by-side cells 100 wide, an item at x
    // = 10 is read from x = 310 when k is 3.
    const int k = StripOffset(state);
    ::OffsetRect(&source, m_statesSideBySide ? k * m_cellWidth : 0,
        m_statesSideBySide ? 0 : k * m_cellHeight);
    m_face.CopyFrom(m_strip, &r, &source);
    if (m_hWnd) {
        InvalidateRect(&r, TRUE);
        UpdateWindow();
    }
}

void CPictureMenu::OnPaint()
{
    CPaintDC dc(this);
    m_face.Paint(&dc);
}

void CPictureMenu::OnLButtonDown(UINT, CPoint point)
{
    for (Item& item : m_items) {
        CWnd* drop = item.dropDown;
        // The pressed item's own drop-down is left open here; if it were closed now,
        // ToggleDropDown would find it hidden on release and open it again.
        if (!::PtInRect(&item.rect, point) && drop && drop->m_hWnd && drop->IsWindowVisible())
            drop->ShowWindow(SW_HIDE);
    }
    int hit = -1;
    // Items with id 0 take no clicks, and where rectangles overlap the first in the list wins.
    for (size_t i = 0; i < m_items.size() && hit < 0; ++i)
        if (m_items[i].id != 0 && ::PtInRect(&m_items[i].rect, point))
            hit = int(i);
    if (hit < 0 || (m_items[size_t(hit)].state & kDisabled))
        return;
    DrawItem(hit, kPressed);
    m_pressedIndex = hit;
    m_pressedShown = true;
    m_tracking = true;
    // With the capture, the release reaches OnLButtonUp even when the cursor has left the window.
    SetCapture();
}

void CPictureMenu::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Windows can send the second press of a quick pair as a double-click; it has to start a click
    // of its own.
    OnLButtonDown(nFlags, point);
}

void CPictureMenu::OnMouseMove(UINT, CPoint point)
{
    // The list may have shrunk or the item been disabled since the press, so both are checked
    // before drawing.
    if (!m_tracking || m_pressedIndex >= GetItemCount()
        || (m_items[size_t(m_pressedIndex)].state & kDisabled)) {
        Default();
        return;
    }
    const bool inside = ::PtInRect(&m_items[size_t(m_pressedIndex)].rect, point);
    if (inside == m_pressedShown)
        return;
    m_pressedShown = inside;
    DrawItem(m_pressedIndex, inside ? kPressed : RestingState(m_pressedIndex));
}

void CPictureMenu::OnLButtonUp(UINT, CPoint point)
{
    if (!m_tracking) {
        Default();
        return;
    }
    m_tracking = false;
    if (m_pressedIndex < GetItemCount()) {
        const Item& item = m_items[size_t(m_pressedIndex)];
        if (!(item.state & kDisabled))
            DrawItem(m_pressedIndex, RestingState(m_pressedIndex));
        if (::PtInRect(&item.rect, point)) {
            if (!item.dropDown || !item.dropDown->m_hWnd)
                PostItemCommand(item.id);
            else
                ToggleDropDown(item);
        }
    }
    ::ReleaseCapture();
}

// The parent gets the command in the form of a button click, with this control's handle in lParam;
// the main window gets it like a menu command, with lParam 0. Posting lets the mouse handler
// finish first.
void CPictureMenu::PostItemCommand(UINT id)
{
    if (m_notifyParent) {
        if (CWnd* parent = GetParent())
            parent->PostMessage(
                WM_COMMAND, MAKEWPARAM(LOWORD(id), 0), reinterpret_cast<LPARAM>(m_hWnd));
        return;
    }
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd)
        main->PostMessage(WM_COMMAND, id, 0);
}

void CPictureMenu::ToggleDropDown(const Item& item)
{
    CWnd* drop = item.dropDown;
    if (drop->IsWindowVisible()) {
        drop->ShowWindow(SW_HIDE);
        return;
    }
    // The drop-down opens upwards: its bottom edge on the item's top edge.
    CRect size;
    drop->GetWindowRect(&size);
    POINT corner { item.rect.left, item.rect.top };
    ClientToScreen(&corner);
    if (CWnd* parent = drop->GetParent())
        parent->ScreenToClient(&corner);
    drop->BringWindowToTop();
    // With the item's top at y = 500 and a drop-down 120 high, its top goes to 380. It is moved
    // while still hidden, so it does not flash at its old place.
    drop->MoveWindow(corner.x, corner.y - size.Height(), size.Width(), size.Height(), TRUE);
    drop->ShowWindow(SW_SHOW);
}

void CPictureMenu::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kAnimationTimerId || !m_face.IsValid()) {
        Default();
        return;
    }
    for (Item& item : m_items)
        if (item.animation)
            AnimateItem(item);
}

void CPictureMenu::AnimateItem(Item& item)
{
    Animation& a = *item.animation;
    // Both counts are divisors here, so an animation attached to an item must have neither at
    // zero.
    const int fw = a.picture.Width() / a.columns;
    const int fh = a.picture.Height() / a.rows;
    // In 2 rows of 4 columns, frame 5 is column 1 of row 1, and frame 7 is followed by frame 0.
    const int column = a.frame % a.columns;
    const int row = a.frame / a.columns;
    const RECT source { column * fw, row * fh, (column + 1) * fw, (row + 1) * fh };
    const RECT at { item.rect.left, item.rect.top, item.rect.left + fw, item.rect.top + fh };
    m_face.CopyFrom(a.picture, &at, &source);
    if (m_hWnd) {
        InvalidateRect(&item.rect, TRUE);
        UpdateWindow();
    }
    a.frame = (a.frame + 1) % (a.rows * a.columns);
}

void CPictureMenu::UpdateAnimationTimer()
{
    bool animated = false;
    for (const Item& item : m_items)
        animated = animated || item.animation;
    // One timer serves all animated items and stops when none is left. A failed SetTimer leaves 0,
    // so the next call tries again.
    if (animated && !m_animationTimer && m_hWnd)
        m_animationTimer = SetTimer(kAnimationTimerId, kAnimationPeriod, nullptr);
    else if (!animated && m_animationTimer) {
        if (m_hWnd)
            KillTimer(m_animationTimer);
        m_animationTimer = 0;
    }
}

INT_PTR CPictureMenu::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    for (const Item& item : m_items) {
        if (item.id == 0 || !::PtInRect(&item.rect, point))
            continue;
        if (pTI) {
            pTI->hwnd = m_hWnd;
            pTI->uId = item.id;
            pTI->rect = item.rect;
            // The tooltip asks for its text when it needs it, and OnNotify answers with the string
            // resource of the item's id.
            pTI->lpszText = LPSTR_TEXTCALLBACK;
        }
        return INT_PTR(item.id);
    }
    return -1;
}

BOOL CPictureMenu::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TTN_NEEDTEXT) {
        auto* tip = reinterpret_cast<TOOLTIPTEXT*>(lParam);
        UINT id = UINT(header->idFrom);
        // With this flag idFrom holds a window handle instead of an id.
        if (tip->uFlags & TTF_IDISHWND)
            id = UINT(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
        CString text;
        text.LoadString(id);
        std::memset(tip->szText, 0, sizeof tip->szText);
        std::strncpy(tip->szText, text, kTipLength);
        tip->lpszText = tip->szText;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}
