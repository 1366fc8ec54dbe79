/*
 * Runs a drop-down box as one object behind two windows: Message serves the field, and ListMessage
 * serves the pop-up that Create makes once and Open and Close show and hide. Both work on the same
 * item vector and three indexes into it: m_sel is the chosen item, m_hot the marked row and m_top
 * the first visible row. Mouse and keyboard input goes through ListMouse, Key, Char and Wheel to
 * Step, ScrollTo or Close, which send the parent its notifications, while the CB_ messages change
 * the items or the selection without a CBN_SELCHANGE. Insert, Delete and Reset must keep the
 * indexes in step with the vector, because painting uses them without a further check.
 */
#include "platform/controls/CComboControl.h"

#include "platform/controls/ControlObject.h"
#include "platform/controls/ControlProcs.h"
#include "platform/controls/ControlText.h"
#include "platform/gdi/WinGdi.h"
#include "platform/system/AsciiCase.h"

#include <algorithm>
#include <cstring>

namespace platform::controls {

namespace {

constexpr int kFieldPadding = 6; // frame and space above and below the field's item
constexpr int kScrollWidth = 12;
constexpr int kWheelRows = 3;

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return text.size() >= n
        && system::EqualNoCaseAscii(std::string_view(text).substr(0, n), prefix);
}

bool LessNoCase(const std::string& a, const std::string& b)
{
    return system::LowerAscii(a) < system::LowerAscii(b);
}

} // namespace

// The style is read afresh on each call, so the answer follows a later change of the window's
// style. The test accepts fixed and variable owner drawing alike.
bool CComboControl::OwnerDrawn() const
{
    return (GetWindowLong(m_hwnd, GWL_STYLE) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// Decides which half of an Item is in use when a message carries an item value. Strings are the
// rule; only an owner-drawn box without CBS_HASSTRINGS takes the value itself into data, and then
// text stays empty.
bool CComboControl::HasStrings() const
{
    return !OwnerDrawn() || (GetWindowLong(m_hwnd, GWL_STYLE) & CBS_HASSTRINGS) != 0;
}

// SendMessage returns only after the parent has handled the code, and the parent may send CB_
// messages back in the meantime. Members must therefore be consistent before the call, and a
// caller must not rely on counts or indexes it read earlier.
void CComboControl::Notify(UINT code)
{
    SendMessage(GetParent(m_hwnd), WM_COMMAND,
        MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(m_hwnd)), static_cast<WORD>(code)),
        reinterpret_cast<LPARAM>(m_hwnd));
}

void CComboControl::Create(const CREATESTRUCT* cs)
{
    // The height given at creation covers field and list together. It has to be kept before
    // Measure runs, since Measure ends in Resize, which passes m_droppedHeight on.
    m_droppedHeight = cs ? cs->cy : m_droppedHeight;
    // The list starts hidden at 1 by 1 pixel, and Open gives it its real place and size. Its owner
    // is the root window, because a pop-up belongs to a top-level window and not to a child. The
    // last argument comes back in ComboListWindowProc as lpCreateParams and ties the list to this
    // object.
    m_list = CreateWindowEx(WS_EX_TOPMOST, kComboListClass, "", WS_POPUP | WS_BORDER, 0, 0, 1, 1,
        GetAncestor(m_hwnd, GA_ROOT), nullptr, cs ? cs->hInstance : nullptr, this);
    Measure(false);
}

void CComboControl::Measure(bool measured)
{
    HDC dc = GetDC(m_hwnd);
    // Without a font from WM_SETFONT the system font is measured, the same choice DrawItem makes,
    // so row height and drawn text agree. The old font goes back before the dc is released.
    HGDIOBJ old = SelectObject(dc, m_font ? m_font : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    // Owner-drawn heights are the parent's answer at creation, as it has always been.
    if (!OwnerDrawn() || !measured)
        m_itemHeight = m_fieldItemHeight = std::max(1, static_cast<int>(tm.tmHeight) + 2);
    if (OwnerDrawn() && !measured) {
        // Item number 0xFFFFFFFF, which is -1, asks for the field's height, and 0 asks for the
        // height shared by the rows. The field comes first, so m_itemHeight still holds the font's
        // height when it is offered as the default in both requests; a parent that leaves
        // itemHeight alone keeps that default.
        for (UINT item : { 0xFFFFFFFFu, 0u }) {
            MEASUREITEMSTRUCT mi { ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(m_hwnd)), item, 0,
                static_cast<UINT>(m_itemHeight), 0 };
            SendMessage(GetParent(m_hwnd), WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
            const int h = std::max(1, static_cast<int>(mi.itemHeight));
            (item == 0 ? m_itemHeight : m_fieldItemHeight) = h;
        }
    }
    Resize();
}

// Asks for the full height on purpose. The WM_WINDOWPOSCHANGING that SetWindowPos sends is
// answered in Message, which stores this height again and cuts the window down to the field, so
// one path sets the field's height for every caller.
void CComboControl::Resize()
{
    RECT r {};
    GetWindowRect(m_hwnd, &r);
    SetWindowPos(m_hwnd, nullptr, 0, 0, r.right - r.left, m_droppedHeight,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CComboControl::InvalidateList()
{
    if (m_list && m_dropped) // a null window would be the whole screen
        InvalidateRect(m_list, nullptr, TRUE);
}

int CComboControl::Rows() const
{
    // The 2 is the list's top and bottom border. With m_droppedHeight 100, a field item of 16 and
    // rows of 16, room is (100 - 16 - 6 - 2) / 16 = 4.
    const int room = (m_droppedHeight - m_fieldItemHeight - kFieldPadding - 2) / m_itemHeight;
    // At least one row is reported even for an empty list or a height that leaves no room, so the
    // list never opens with no height and PaintList never gets a zero here.
    return std::max(1, std::min(Count(), room));
}

RECT CComboControl::ListClient() const
{
    RECT r {};
    GetClientRect(m_list, &r);
    return r;
}

// The right edge of the rows in list coordinates, which is also the left edge of the scroll strip
// when there is one. PaintList and ListMouse both use it, so what is drawn and what is hit stay
// the same.
int CComboControl::ItemsRight() const
{
    return ListClient().right - (Scrolls() ? kScrollWidth : 0);
}

// A negative position means append, or sort in when the box has strings and CBS_SORT; a position
// up to Count() is taken as given. Returns the index where the item landed, or CB_ERR beyond the
// end.
LRESULT CComboControl::Insert(int at, LPARAM value)
{
    Item item;
    if (HasStrings())
        item.text = value ? reinterpret_cast<const char*>(value) : "";
    else
        item.data = static_cast<DWORD_PTR>(value);
    if (at < 0 && HasStrings() && (GetWindowLong(m_hwnd, GWL_STYLE) & CBS_SORT)) {
        // The search needs the items to be in this order already. It finds the place behind equal
        // strings, so adding "apple" to "Apple", "Pear" gives 1 and equal entries keep the order
        // in which they were added.
        at = static_cast<int>(
            std::upper_bound(m_items.begin(), m_items.end(), item,
                [](const Item& a, const Item& b) { return LessNoCase(a.text, b.text); })
            - m_items.begin());
    }
    if (at < 0)
        at = Count();
    if (at > Count())
        return CB_ERR;
    m_items.insert(m_items.begin() + at, item);
    // The indexes must follow their items: with m_sel at 2, an insert at 1 moves the selection to
    // 3. Since at is 0 or more here, -1 stays -1.
    if (m_sel >= at)
        ++m_sel;
    if (m_hot >= at)
        ++m_hot;
    InvalidateList();
    return at;
}

LRESULT CComboControl::Delete(int at)
{
    if (at < 0 || at >= Count())
        return CB_ERR;
    m_items.erase(m_items.begin() + at);
    // An index on the deleted item becomes -1, a later one moves down by one and an earlier one
    // stays. Deleting item 2 turns 2 into -1, 3 into 2 and leaves 1.
    auto shift = [at](int& index) { index = index == at ? -1 : (index > at ? index - 1 : index); };
    shift(m_sel);
    shift(m_hot);
    // Looks like a call without effect, but ScrollTo limits the value against the new count. Ten
    // items with 4 rows allow a top row of 6; with nine left, the limit is 5.
    ScrollTo(m_top);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    InvalidateList();
    return Count();
}

void CComboControl::Reset()
{
    m_items.clear();
    m_sel = m_hot = -1;
    m_top = 0;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    InvalidateList();
}

// Any index outside the items, -1 included, clears the selection and returns CB_ERR. The parent is
// not notified here, so a program's own CB_SETCURSEL stays silent; Step adds the notification for
// the user's input.
LRESULT CComboControl::SetCurSel(int index)
{
    const bool valid = index >= 0 && index < Count();
    m_sel = m_hot = valid ? index : -1;
    if (valid)
        EnsureVisible(index);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    InvalidateList();
    return valid ? index : CB_ERR;
}

bool CComboControl::Matches(const Item& item, LPARAM value, bool exact) const
{
    if (!HasStrings())
        return item.data == static_cast<DWORD_PTR>(value);
    const char* text = value ? reinterpret_cast<const char*>(value) : "";
    return exact ? system::EqualNoCaseAscii(item.text, text) : StartsWithNoCase(item.text, text);
}

// Searches in a circle, beginning behind start and reaching start itself last. With 5 items and
// start 3 the order is 4, 0, 1, 2, 3. A start outside the items, such as -1, begins at 0; with no
// items the loop does not run, so nothing is divided by zero.
LRESULT CComboControl::Find(int start, LPARAM value, bool exact) const
{
    const int n = Count();
    const int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (Matches(m_items[static_cast<size_t>(i)], value, exact))
            return i;
    }
    return CB_ERR;
}

// The caller must provide the room, since no size is passed: the text length plus one for the
// terminating zero, or a whole DWORD_PTR when the items are plain values. The result does not
// count the terminator.
LRESULT CComboControl::GetLBText(int index, char* buffer) const
{
    if (index < 0 || index >= Count() || !buffer)
        return CB_ERR;
    const Item& item = m_items[static_cast<size_t>(index)];
    if (!HasStrings()) {
        std::memcpy(buffer, &item.data, sizeof item.data);
        return sizeof item.data;
    }
    std::memcpy(buffer, item.text.c_str(), item.text.size() + 1);
    return static_cast<LRESULT>(item.text.size());
}

void CComboControl::ScrollTo(int top)
{
    // The last top row that still fills the list: 10 items with 4 rows visible give 6. When every
    // item fits it is 0, so any request ends at the first row.
    const int last = std::max(0, Count() - Rows());
    top = std::max(0, std::min(top, last));
    if (top != m_top) {
        m_top = top;
        InvalidateList();
    }
}

// Scrolls by the smallest amount that shows the row. With 4 rows and m_top 0, row 5 asks for top
// 2, which puts it on the last line; a row already in view changes nothing.
void CComboControl::EnsureVisible(int row)
{
    if (row < m_top)
        ScrollTo(row);
    else if (row >= m_top + Rows())
        ScrollTo(row - Rows() + 1);
}

void CComboControl::Open()
{
    if (m_dropped || !m_list)
        return;
    // Has to come before the size is worked out, because Rows depends on how many items the parent
    // leaves in the list.
    Notify(CBN_DROPDOWN); // the parent may fill the list now
    RECT field {};
    GetWindowRect(m_hwnd, &field);
    RECT frame { 0, 0, field.right - field.left, Rows() * m_itemHeight };
    // Grows the frame from the wanted client height by the border, so that exactly Rows() rows fit
    // inside. Only the height is used; the width stays that of the field.
    AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOPMOST);
    const int w = field.right - field.left;
    const int h = frame.bottom - frame.top;
    int y = field.bottom;
    if (y + h > GetSystemMetrics(SM_CYSCREEN))
        y = field.top - h; // above the field when the screen ends below it
    m_hot = m_sel;
    // Set before the list is scrolled and redrawn, since InvalidateList does nothing while this is
    // false.
    m_dropped = true;
    m_scrolling = false;
    SetWindowPos(m_list, HWND_TOPMOST, field.left, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ScrollTo(m_top);
    EnsureVisible(std::max(0, m_hot));
    InvalidateList();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    // With the capture, clicks outside the list also arrive in ListMouse, which is how a click
    // elsewhere closes it.
    SetCapture(m_list);
}

// Hides the list and, with commit, takes the marked row as the selection. CBN_SELCHANGE goes out
// only if the selection really changes, and after m_sel is set, so a parent asking for
// CB_GETCURSEL gets the new value. CBN_CLOSEUP follows in either case.
void CComboControl::Close(bool commit)
{
    if (!m_dropped)
        return;
    // Must be cleared before the capture is released. ReleaseCapture sends WM_CAPTURECHANGED to
    // the list, whose handler calls Close(false); that inner call then returns at once and does
    // not send a second CBN_CLOSEUP.
    m_dropped = false;
    m_scrolling = false;
    if (GetCapture() == m_list)
        ReleaseCapture();
    ShowWindow(m_list, SW_HIDE);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    const bool changed = commit && m_hot >= 0 && m_hot != m_sel;
    if (changed)
        m_sel = m_hot;
    if (changed)
        Notify(CBN_SELCHANGE);
    Notify(CBN_CLOSEUP);
}

void CComboControl::Toggle()
{
    if (m_dropped)
        Close(true);
    else
        Open();
}

void CComboControl::Step(int to)
{
    if (Count() == 0)
        return;
    // Callers may pass positions outside the list, as Key does for a page up from row 1. They end
    // at the first or last item, and the empty list has been dealt with above.
    to = std::max(0, std::min(to, Count() - 1));
    if (m_dropped) {
        m_hot = to;
        EnsureVisible(to);
        InvalidateList();
        return;
    }
    // At either end of the list the limited position equals the selection, so holding an arrow key
    // there does not repeat CBN_SELCHANGE.
    if (to == m_sel)
        return;
    SetCurSel(to);
    Notify(CBN_SELCHANGE);
}

// Returns whether the key was used; Message passes the others to DefWindowProc. Movement starts
// from the marked row while the list is down and from the selection otherwise.
bool CComboControl::Key(WPARAM key)
{
    const int at = m_dropped ? m_hot : m_sel;
    // A page is one row less than the list shows, so one row stays in view as a landmark: 4 rows
    // give steps of 3. The minimum of 1 keeps the page keys working in a one-row list.
    const int page = std::max(1, Rows() - 1);
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        Step(at < 0 ? 0 : at - 1);
        return true;
    case VK_DOWN:
    case VK_RIGHT:
        Step(at + 1);
        return true;
    case VK_PRIOR:
        Step(at - page);
        return true;
    case VK_NEXT:
        Step(at + page);
        return true;
    case VK_HOME:
        Step(0);
        return true;
    case VK_END:
        Step(Count() - 1);
        return true;
    case VK_F4:
        Toggle();
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        Close(key == VK_RETURN);
        return true;
    default:
        return false;
    }
}

// Jumps to the next item that begins with the typed character, ignoring ASCII case. As Find begins
// behind the current row, repeating a letter goes round the matches: in "Ann", "Bob", "Al" the key
// a leads from 0 to 2 and then back to 0.
void CComboControl::Char(char c)
{
    if (static_cast<unsigned char>(c) < 0x20 || !HasStrings())
        return;
    const char prefix[2] = { c, '\0' };
    const LRESULT found = Find(m_dropped ? m_hot : m_sel, reinterpret_cast<LPARAM>(prefix), false);
    if (found != CB_ERR)
        Step(static_cast<int>(found));
}

// A positive delta means the wheel turned away from the user, which moves towards the first item.
// A dropped list scrolls without changing the marked row; a closed box changes its selection, but
// only with the focus.
void CComboControl::Wheel(int delta)
{
    if (m_dropped)
        ScrollTo(m_top - (delta > 0 ? kWheelRows : -kWheelRows));
    else if (m_focused)
        Step((m_sel < 0 ? 0 : m_sel) + (delta > 0 ? -1 : 1));
}

LRESULT CComboControl::DialogCode(const MSG* msg) const
{
    const LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // While the list is down, Enter and Esc close it instead of the dialog.
    if (m_dropped && msg && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return code | DLGC_WANTALLKEYS;
    return code;
}

// Puts the default colours into the dc first and then calls ParentColour, so whatever that call
// sets on the dc takes precedence. Without a brush from it the window colour is the background.
HBRUSH CComboControl::Colours(HDC dc)
{
    const bool enabled = IsWindowEnabled(m_hwnd);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HBRUSH back = ParentColour(m_hwnd, WM_CTLCOLORLISTBOX, dc);
    SetBkMode(dc, TRANSPARENT);
    return back ? back : GetSysColorBrush(COLOR_WINDOW);
}

// Draws one item for the field or a list row. An index of -1 stands for an empty field: an
// owner-drawing parent then receives item number 0xFFFFFFFF with data 0, and otherwise only
// highlight and focus frame are drawn.
void CComboControl::DrawItem(HDC dc, int index, RECT r, UINT state)
{
    if (OwnerDrawn()) {
        DRAWITEMSTRUCT di { ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(m_hwnd)),
            static_cast<UINT>(index), ODA_DRAWENTIRE, state, m_hwnd, dc, r,
            index >= 0 ? m_items[static_cast<size_t>(index)].data : 0 };
        SendMessage(GetParent(m_hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
        return;
    }
    const COLORREF text = GetTextColor(dc);
    if (state & ODS_SELECTED) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    if (index >= 0) {
        RECT inner = r;
        inner.left += 2;
        const std::string& s = m_items[static_cast<size_t>(index)].text;
        HGDIOBJ old = SelectObject(dc, m_font ? m_font : GetStockObject(SYSTEM_FONT));
        DrawText(dc, s.c_str(), static_cast<int>(s.size()), &inner,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    // The highlight colour must not leak into what the caller draws next with the same dc.
    SetTextColor(dc, text);
    if (state & ODS_FOCUS)
        DrawFocusRect(dc, &r);
}

// While the list is down, light and shadow edges change places and the arrow moves one pixel right
// and down, which makes the button look pressed.
void CComboControl::PaintButton(HDC dc, RECT r)
{
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = r;
    FrameRect(dc, &edge, GetSysColorBrush(m_dropped ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
    edge = { r.left, r.bottom - 1, r.right, r.bottom };
    FillRect(dc, &edge, GetSysColorBrush(m_dropped ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
    edge = { r.right - 1, r.top, r.right, r.bottom };
    FillRect(dc, &edge, GetSysColorBrush(m_dropped ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
    const int cx = (r.left + r.right) / 2 + (m_dropped ? 1 : 0);
    const int cy = (r.top + r.bottom) / 2 - 1 + (m_dropped ? 1 : 0);
    HBRUSH arrow = GetSysColorBrush(IsWindowEnabled(m_hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (int i = 0; i < 4; ++i) { // a downward triangle, 7 pixels wide
        // Each row loses a pixel on both sides, so the widths are 7, 5, 3 and 1.
        RECT row { cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i };
        FillRect(dc, &row, arrow);
    }
}

void CComboControl::PaintField()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT r {};
    GetClientRect(m_hwnd, &r);
    HBRUSH back = Colours(dc);
    FillRect(dc, &r, back);
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    // The button is roughly square but no narrower than the list's scroll strip: a field 22 pixels
    // high gets one 18 wide.
    const int button = std::max(kScrollWidth, static_cast<int>(r.bottom - r.top) - 4);
    PaintButton(dc, { r.right - 1 - button, r.top + 1, r.right - 1, r.bottom - 1 });
    RECT item { r.left + 2, r.top + 2, r.right - 2 - button, r.bottom - 2 };
    // While the list is down the mark is shown on its row, so the field gives up its own highlight
    // and focus frame.
    const bool marked = m_focused && !m_dropped;
    UINT state = ODS_COMBOBOXEDIT | (marked ? ODS_SELECTED | ODS_FOCUS : 0);
    if (!IsWindowEnabled(m_hwnd))
        state |= ODS_DISABLED;
    DrawItem(dc, m_sel, item, state);
    EndPaint(m_hwnd, &ps);
}

void CComboControl::PaintList(HWND list)
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(list, &ps);
    HBRUSH back = Colours(dc);
    RECT client = ListClient();
    FillRect(dc, &client, back);
    const int right = ItemsRight();
    const COLORREF text = GetTextColor(dc);
    for (int row = 0; row < Rows() && m_top + row < Count(); ++row) {
        const int index = m_top + row;
        RECT r { 0, row * m_itemHeight, right, (row + 1) * m_itemHeight };
        // Set again for each row, because an owner-drawing parent receives the same dc and may
        // leave another colour in it.
        SetTextColor(dc, text);
        DrawItem(dc, index, r, index == m_hot ? ODS_SELECTED | ODS_FOCUS : 0);
    }
    if (Scrolls()) {
        RECT track { right, 0, client.right, client.bottom };
        FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
        const int span = client.bottom;
        // The thumb's share of the track is the visible share of the items. With a track of 64, 4
        // of 16 rows visible and m_top 6, it is 16 high and starts at (64 - 16) * 6 / 12 = 24. The
        // minimum of 8 keeps it visible in long lists. Count() is above zero here because
        // Scrolls() holds.
        const int thumbH = std::max(8, span * Rows() / Count());
        const int thumbY = (span - thumbH) * m_top / std::max(1, Count() - Rows());
        RECT thumb { right, thumbY, client.right, thumbY + thumbH };
        FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(dc, &thumb, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    EndPaint(list, &ps);
}

void CComboControl::TrackScroll(int y)
{
    const int span = std::max(1, static_cast<int>(ListClient().bottom));
    // Centres the view on the item that corresponds to the pointer: y 32 in a track of 64 with 16
    // items and 4 rows gives 8 - 2 = 6. During a drag y can lie outside the list, and ScrollTo
    // limits the result.
    ScrollTo(y * Count() / span - Rows() / 2);
}

// Pressing or moving over an item marks it, and releasing the button there takes it. A press in
// the field can therefore be dragged into the list and released on an item, while a release
// outside the items leaves the list open.
void CComboControl::ListMouse(HWND list, UINT msg, LPARAM lParam)
{
    POINT pt { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    const RECT client = ListClient();
    const bool inside = PtInRect(&client, pt);
    const bool inItems = inside && pt.x < ItemsRight();
    const int row = m_top + pt.y / m_itemHeight;
    if (msg == WM_LBUTTONDOWN && !inside) {
        Close(false); // a click anywhere else, the field included, closes the list
        return;
    }
    // Once a drag has begun on the scroll strip it keeps all mouse input until the button is
    // released, even when the pointer leaves the strip, so it cannot mark or take an item by
    // accident.
    if (m_scrolling || (msg == WM_LBUTTONDOWN && !inItems)) {
        m_scrolling = msg != WM_LBUTTONUP;
        TrackScroll(pt.y);
        return;
    }
    if (inItems && row < Count() && row != m_hot) {
        m_hot = row;
        InvalidateRect(list, nullptr, TRUE);
    }
    if (msg == WM_LBUTTONUP && inItems && row < Count())
        Close(true);
}

LRESULT CComboControl::ListMessage(HWND list, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        PaintList(list);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        // The list must not become active. The focus would leave the field, and the WM_KILLFOCUS
        // handler would close the list.
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ListMouse(list, WM_LBUTTONDOWN, lParam);
        return 0;
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        ListMouse(list, msg, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        Wheel(static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_CAPTURECHANGED:
        // Another window has taken the capture, so clicks outside would no longer be seen; the
        // list closes without taking the marked row.
        if (reinterpret_cast<HWND>(lParam) != list)
            Close(false);
        return 0;
    case WM_NCDESTROY:
        // Gone with the combo box, or before it with the window that owns it.
        m_list = nullptr;
        m_dropped = false;
        return DefWindowProc(list, msg, wParam, lParam);
    default:
        return DefWindowProc(list, msg, wParam, lParam);
    }
}

LRESULT CComboControl::Message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        Create(reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    case WM_DESTROY:
        m_dropped = false; // nothing to tell a parent that is going too
        if (m_list)
            DestroyWindow(m_list);
        return 0;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        // WS_VSCROLL and WS_HSCROLL are the dropped list's: the field keeps no scroll bar of
        // its own, so its client area is the whole window.
        return 0;
    case WM_WINDOWPOSCHANGING:
        // Any request that sets a size passes through here. A height of 100 with a field item of
        // 16 is remembered as the dropped height, and the window itself becomes 16 + 6 = 22 high.
        // Moves without a size are left alone, as cy means nothing then.
        if (auto* pos = reinterpret_cast<WINDOWPOS*>(lParam); pos && !(pos->flags & SWP_NOSIZE)) {
            m_droppedHeight = std::max(pos->cy, m_fieldItemHeight + kFieldPadding);
            pos->cy = m_fieldItemHeight + kFieldPadding;
        }
        return 0;
    case WM_PAINT:
        PaintField();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        // String boxes take both heights from the new font, replacing any set by CB_SETITEMHEIGHT.
        // Owner-drawn boxes keep theirs.
        Measure(true);
        if (LOWORD(lParam))
            InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        const std::string text
            = m_sel >= 0 && HasStrings() ? m_items[static_cast<size_t>(m_sel)].text : "";
        // The size in wParam includes the terminating zero, so "Hello" with a size of 5 is copied
        // as "Hell" and 4 is returned. The test for 0 above keeps the subtraction from wrapping.
        const size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return m_sel >= 0 && HasStrings()
            ? static_cast<LRESULT>(m_items[static_cast<size_t>(m_sel)].text.size())
            : 0;
    case WM_ENABLE:
        if (!wParam)
            Close(false);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_focused = msg == WM_SETFOCUS;
        // Closing comes first, so the parent sees CBN_CLOSEUP before CBN_KILLFOCUS.
        if (!m_focused)
            Close(false);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        Notify(m_focused ? CBN_SETFOCUS : CBN_KILLFOCUS);
        return 0;
    case WM_CANCELMODE:
        Close(false);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GetFocus() != m_hwnd)
            SetFocus(m_hwnd);
        Toggle();
        return 0;
    case WM_MOUSEWHEEL:
        Wheel(static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_KEYDOWN:
        return Key(wParam) ? 0 : DefWindowProc(m_hwnd, msg, wParam, lParam);
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP) {
            Toggle();
            return 0;
        }
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    case WM_CHAR:
        Char(static_cast<char>(wParam));
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case CB_ADDSTRING:
        return Insert(-1, lParam);
    case CB_INSERTSTRING:
        // A negative index is turned into Count() here, because Insert would read it as a request
        // to sort. That is the difference from CB_ADDSTRING: this message always appends.
        return Insert(static_cast<int>(wParam) < 0 ? Count() : static_cast<int>(wParam), lParam);
    case CB_DELETESTRING:
        return Delete(static_cast<int>(wParam));
    case CB_RESETCONTENT:
        Reset();
        return 0;
    case CB_GETCOUNT:
        return Count();
    case CB_GETCURSEL:
        return m_sel;
    case CB_SETCURSEL:
        return SetCurSel(static_cast<int>(wParam));
    case CB_GETLBTEXT:
        return GetLBText(static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
    case CB_GETLBTEXTLEN: {
        const int i = static_cast<int>(wParam);
        if (i < 0 || i >= Count())
            return CB_ERR;
        return HasStrings() ? static_cast<LRESULT>(m_items[static_cast<size_t>(i)].text.size())
                            : static_cast<LRESULT>(sizeof(DWORD_PTR));
    }
    case CB_SETITEMDATA:
    case CB_GETITEMDATA: {
        const int i = static_cast<int>(wParam);
        if (i < 0 || i >= Count())
            return CB_ERR;
        DWORD_PTR& data = m_items[static_cast<size_t>(i)].data;
        if (msg == CB_GETITEMDATA)
            return static_cast<LRESULT>(data);
        data = static_cast<DWORD_PTR>(lParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return Find(static_cast<int>(wParam), lParam, msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        // Selects by prefix, not by whole string. When nothing matches, the current selection
        // stays as it is.
        const LRESULT found = Find(static_cast<int>(wParam), lParam, false);
        return found == CB_ERR ? CB_ERR : SetCurSel(static_cast<int>(found));
    }
    case CB_SHOWDROPDOWN:
        if (wParam)
            Open();
        else
            Close(false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped;
    case CB_SETITEMHEIGHT:
        // Zero must be refused because the row height is a divisor in Rows and ListMouse. A
        // negative wParam means the field; any other value means the rows.
        if (static_cast<int>(lParam) <= 0 || static_cast<int>(lParam) > 255)
            return CB_ERR;
        (static_cast<int>(wParam) < 0 ? m_fieldItemHeight : m_itemHeight)
            = static_cast<int>(lParam);
        Resize();
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case CB_GETITEMHEIGHT:
        return static_cast<int>(wParam) < 0 ? m_fieldItemHeight : m_itemHeight;
    default:
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    }
}

LRESULT ComboWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlObjectProc<CComboControl>(hwnd, msg, wParam, lParam);
}

// The object's pointer lives in the window's extra bytes at offset 0. Messages that arrive before
// WM_NCCREATE find 0 there and go to DefWindowProc.
LRESULT ComboListWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(cs ? cs->lpCreateParams : nullptr));
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    // Not owned: the combo box destroys its list.
    auto* combo = reinterpret_cast<CComboControl*>(GetWindowLongPtr(hwnd, 0));
    if (msg == WM_NCDESTROY)
        SetWindowLongPtr(hwnd, 0, 0);
    return combo ? combo->ListMessage(hwnd, msg, wParam, lParam)
                 : DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace platform::controls
