/*
 * Runs a CODListBox under a real parent window on the headless screen and compares what it
 * scrolls, selects and paints with hand-worked numbers. The fixture creates the parent, and each
 * test then calls Make to create the list with its styles and row count. Input goes in as direct
 * messages or as simulated mouse moves and clock steps, and a pump lets the windows handle it. The
 * parent records the draw requests, commands and keys it receives, and the tests read those
 * records together with the list's own state.
 */
#include "../app/ShellTestSupport.h"
#include "controls/CODListBox.h"
#include "controls/ScrollPieces.h"
#include "framework/CWinApp.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

CWinApp g_app("lists");

namespace hl = platform::headless;

constexpr UINT kListId = 100;
// The parent reports this height when the list measures its rows, so the expected rectangles are
// multiples of it: with row 3 on top, row 5 lies at y 32 to 48.
constexpr int kRowHeight = 16;
constexpr int kClientWidth = 100;
constexpr int kClientHeight = 80; // five whole rows

// The list's parent: rows 16 high, every draw request kept, notifications and passed keys
// recorded; rows at or past `wideFrom` are measured wider than the list.
class CListParent : public CWnd {
public:
    // Copies, so that they can be read after the handler has returned. Make empties the vector
    // after the first painting; tests that examine a later step clear it again themselves.
    std::vector<DRAWITEMSTRUCT> draws;
    // The raw wParam of each command: control id in the low word, notification code in the high
    // word. It is not cleared within a test, so counts taken from it run from the test's start.
    std::vector<WPARAM> commands;
    std::vector<UINT> passedKeys;
    // The default lies far above any row index used here, so rows measure 40 wide unless a test
    // lowers it.
    int wideFrom = 1 << 30;

    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(wParam);
        return TRUE;
    }

protected:
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT request)
    {
        request->itemHeight = kRowHeight;
        // 250 is wider than the 100 pixel client area and 40 is narrower, which is the difference
        // the extender test relies on.
        request->itemWidth = int(request->itemID) >= wideFrom ? 250 : 40;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT request) { draws.push_back(*request); }
    int OnVKeyToItem(UINT key, CWnd*, UINT)
    {
        passedKeys.push_back(key);
        // For WM_VKEYTOITEM, -1 tells the list to go on with its own default action for the key.
        return -1;
    }
    DECLARE_MESSAGE_MAP()
};

// The three handlers are not virtual overrides; a message reaches them only through its entry
// here.
BEGIN_MESSAGE_MAP(CListParent, CWnd)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_WM_VKEYTOITEM()
END_MESSAGE_MAP()

class ODListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(
            0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        shelltest::Pump();
    }
    void TearDown() override
    {
        // Frees a button that a test left down, for instance after a failed ASSERT, while the list
        // still exists to receive the release.
        hl::ReleaseButton(0);
        shelltest::Pump();
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    void Make(DWORD extra, int rows)
    {
        // The window is 16 pixels wider than the client area to make room for the vertical bar,
        // which so covers x 100 to 116 of the list.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | extra,
            CRect(10, 10, 10 + kClientWidth + 16, 10 + kClientHeight), &parent, kListId));
        // The order matters: the pump carries out the painting caused by creation and the new
        // count, and only then are the draws dropped, so a test sees just the requests it provokes
        // itself.
        list.SetCount(rows);
        shelltest::Pump();
        parent.draws.clear();
    }
    // A point of the list's client coordinates (the bar lies right of the client area) on
    // the screen.
    CPoint Screen(int x, int y) const
    {
        CPoint p(x, y);
        list.ClientToScreen(&p);
        return p;
    }
    // The press and release of the headless mouse happen where the last movement took it.
    static void MouseTo(CPoint p)
    {
        hl::MoveMouse(p.x, p.y);
        shelltest::Pump();
    }
    static void Click(CPoint p)
    {
        MouseTo(p);
        hl::PressButton(0);
        hl::ReleaseButton(0);
        shelltest::Pump();
    }
    void Key(UINT key)
    {
        // Sent straight to the list, so the key arrives whether or not the list has the focus.
        list.SendMessage(WM_KEYDOWN, key, 1);
        shelltest::Pump();
    }
    void Advance(DWORD ms)
    {
        // The clock moves only by this call; the pump afterwards lets timers that have come due be
        // handled, so no real time is waited.
        hl::AdvanceClock(ms);
        shelltest::Pump();
    }
    int SelectionChanges() const
    {
        int n = 0;
        for (WPARAM w : parent.commands)
            n += HIWORD(w) == CODListBox::kSelectionChanged && LOWORD(w) == kListId;
        return n;
    }

    // Declared before the list, so the list object is destroyed first, while its parent object
    // still exists.
    CListParent parent;
    CODListBox list;
};

// The highest top index is rows - 5, so 20 rows stop at 15. A page moves by 4, one row less than
// fits, to keep one row in view: 0 goes to 4 and 10 to 6, while 13 + 4 = 17 is held at 15.
TEST_F(ODListBoxTest, ScrollRequestsMoveTheTopWithinTheRows)
{
    struct Case {
        int rows;
        int startTop;
        UINT code;
        int top;
    } cases[] = {
        { 20, 0, SB_LINEDOWN, 1 },
        { 20, 0, SB_LINEUP, 0 },
        { 20, 3, SB_LINEUP, 2 },
        { 20, 0, SB_PAGEDOWN, 4 },
        { 20, 10, SB_PAGEUP, 6 },
        { 20, 13, SB_PAGEDOWN, 15 }, // never past the last page
        { 20, 7, SB_TOP, 0 },
        { 20, 0, SB_BOTTOM, 15 },
        // Fewer rows than fit: nothing scrolls.
        { 3, 0, SB_LINEDOWN, 0 },
        { 3, 0, SB_PAGEDOWN, 0 },
        { 3, 0, SB_BOTTOM, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.rows << " rows from " << c.startTop << " code " << c.code);
        Make(0, c.rows);
        EXPECT_EQ(list.VerticalBar().GetMax(), std::max(c.rows - 5, 0));
        list.SetTopIndex(c.startTop);
        list.SendMessage(WM_VSCROLL, c.code, LPARAM(list.m_hWnd));
        EXPECT_EQ(list.GetTopIndex(), c.top);
        EXPECT_EQ(list.VerticalBar().GetPos(), c.top);
        // One list object serves all the cases, so its window has to go before Make creates the
        // next.
        list.DestroyWindow();
    }
}

// The steps share one list, each starting where the last ended. From selection 4 on the bottom
// row, VK_NEXT adds 4 to reach 8, and the top becomes 8 - 4 = 4 so that row 8 is the lowest one
// shown. VK_PRIOR from 15 mirrors this: 15 - 4 = 11, which becomes the top.
TEST_F(ODListBoxTest, KeysMoveTheSelectionAndScrollItIntoView)
{
    Make(CODListBox::kNotify | CODListBox::kPassKeys, 20);
    struct Step {
        UINT key;
        int selection;
        int top;
    } steps[] = {
        { VK_DOWN, 0, 0 }, // from no selection to the first row
        { VK_UP, 0, 0 },
        { VK_NEXT, 4, 0 }, // to the bottom row
        { VK_NEXT, 8, 4 }, // on it: a page on (visible - 1), scrolled into view
        { VK_END, 19, 15 },
        { VK_DOWN, 19, 15 },
        { VK_PRIOR, 15, 15 }, // to the top row
        { VK_PRIOR, 11, 11 },
        { VK_HOME, 0, 0 },
    };
    int changes = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.key);
        const int before = list.GetCurSel();
        Key(s.key);
        EXPECT_EQ(list.GetCurSel(), s.selection);
        EXPECT_EQ(list.GetTopIndex(), s.top);
        // Only a real change may notify. VK_UP on row 0 and VK_DOWN on row 19 leave the count as
        // it was, while the first VK_DOWN counts because it starts from -1.
        changes += before != s.selection;
        EXPECT_EQ(SelectionChanges(), changes);
    }
    // Keys that the list uses for moving are not offered to the parent, even with kPassKeys; a
    // letter is.
    EXPECT_TRUE(parent.passedKeys.empty());
    Key('A');
    EXPECT_EQ(parent.passedKeys, std::vector<UINT> { 'A' });
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

// With neither kPassKeys nor kNotify the parent hears of no key and no selection, yet VK_DOWN
// still moves from no selection to row 0.
TEST_F(ODListBoxTest, OtherKeysStayWithTheListWithoutTheKeyStyle)
{
    Make(0, 20);
    Key('A');
    Key(VK_DOWN);
    EXPECT_TRUE(parent.passedKeys.empty());
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_TRUE(parent.commands.empty());
}

// An index out of range returns -1 and keeps the old selection, whereas -1 itself clears it and
// returns -1 too. Only GetCurSel tells the two apart, hence the checks after each.
TEST_F(ODListBoxTest, SelectionOutsideTheRowsIsRefused)
{
    Make(0, 4);
    EXPECT_EQ(list.SetCurSel(2), 2);
    EXPECT_EQ(list.SetCurSel(4), -1);
    EXPECT_EQ(list.SetCurSel(-2), -1);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.SetCurSel(-1), -1);
    EXPECT_EQ(list.GetCurSel(), -1);
    // Without a window the list answers -1 to counts and selection alike.
    CODListBox unmade;
    EXPECT_EQ(unmade.GetCount(), -1);
    EXPECT_EQ(unmade.SetCurSel(0), -1);
    EXPECT_EQ(unmade.GetVisibleCount(), -1);
}

TEST_F(ODListBoxTest, AnEmptyListAsksForTheFocusMarkOnTheFirstRowsPlace)
{
    Make(0, 0);
    list.SetFocus();
    shelltest::Pump();
    bool asked = false;
    for (const DRAWITEMSTRUCT& d : parent.draws)
        if (d.CtlType == ODT_LISTBOX) {
            EXPECT_EQ(int(d.itemID), -1);
            EXPECT_EQ(d.itemAction, ODA_FOCUS);
            EXPECT_EQ(CRect(d.rcItem), CRect(0, 0, kClientWidth, kRowHeight));
            // Not each focus request has to carry ODS_FOCUS, but at least one must.
            asked = asked || (d.itemState & ODS_FOCUS);
        }
    EXPECT_TRUE(asked);
}

TEST_F(ODListBoxTest, PaintingAsksForEachWholeVisibleRowBetweenTheFocusMarks)
{
    Make(0, 20);
    list.SetTopIndex(3);
    list.SetCurSel(4);
    list.SetFocus();
    shelltest::Pump();
    // Cleared after the focus change has been painted, so that only the repaint requested next is
    // recorded.
    parent.draws.clear();
    list.Invalidate(TRUE);
    shelltest::Pump();
    // The offset keeps the two kinds apart in one vector: a focus request for row 4 becomes -104,
    // which no row number can equal.
    std::vector<std::pair<int, UINT>> rows; // item, state; focus requests as item -100 - item
    for (const DRAWITEMSTRUCT& d : parent.draws)
        if (d.CtlType == ODT_LISTBOX)
            rows.push_back(
                { d.itemAction == ODA_FOCUS ? -100 - int(d.itemID) : int(d.itemID), d.itemState });
    // First the mark on row 4 is requested without ODS_FOCUS, then the five visible rows 3 to 7
    // from top to bottom, and last the mark with ODS_FOCUS, over the finished rows.
    const std::vector<std::pair<int, UINT>> expected { { -104, ODS_SELECTED }, { 3, 0 },
        { 4, ODS_SELECTED | ODS_FOCUS }, { 5, 0 }, { 6, 0 }, { 7, 0 },
        { -104, ODS_SELECTED | ODS_FOCUS } };
    EXPECT_EQ(rows, expected);
    for (const DRAWITEMSTRUCT& d : parent.draws) {
        if (d.CtlType == ODT_LISTBOX && d.itemID == 5) {
            EXPECT_EQ(CRect(d.rcItem), CRect(0, 32, kClientWidth, 48));
        }
    }
}

TEST_F(ODListBoxTest, TheBarsPiecesAreOfferedToTheParentInWindowCoordinates)
{
    Make(0, 20);
    list.SetTopIndex(15); // the thumb at the bottom of its groove
    parent.draws.clear();
    list.VerticalBar().Draw();
    std::vector<CRect> pieces(6);
    for (const DRAWITEMSTRUCT& d : parent.draws) {
        ASSERT_EQ(d.CtlType, controls::kScrollPieceKind);
        EXPECT_EQ(d.CtlID, kListId);
        EXPECT_EQ(d.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(d.itemState, 0u);
        // The item id serves as the index here, so the pieces have to be numbered 0 to 5.
        pieces[d.itemID] = d.rcItem;
    }
    // The bar lies to the right of the client area, so its pieces begin at x = 100, outside the
    // list's client coordinates.
    const int x = kClientWidth;
    EXPECT_EQ(pieces[0], CRect(x, 0, x + 16, 16));
    EXPECT_EQ(pieces[1], CRect(x, 64, x + 16, 80));
    EXPECT_EQ(pieces[2], CRect(x, 16, x + 16, 48)); // 16 + 15 * (80 - 48) / 15
    EXPECT_TRUE(pieces[3].IsRectEmpty());
    EXPECT_EQ(pieces[4], CRect(x, 48, x + 16, 64));
}

TEST_F(ODListBoxTest, HoldingAnArrowRepeatsAfterHalfASecondThenTenTimesASecond)
{
    Make(0, 40);
    // The middle of the lower arrow, which covers y 64 to 80.
    const CPoint arrow = Screen(kClientWidth + 8, kClientHeight - 8);
    MouseTo(arrow);
    hl::PressButton(0);
    shelltest::Pump();
    EXPECT_EQ(list.GetTopIndex(), 1); // once at once
    bool shownPressed = false;
    // Item 1 is the lower arrow of the bar. Row 1 cannot be mistaken for it, because no row is
    // selected.
    for (const DRAWITEMSTRUCT& d : parent.draws)
        shownPressed = shownPressed || (d.itemID == 1 && (d.itemState & ODS_SELECTED));
    EXPECT_TRUE(shownPressed);
    struct Step {
        DWORD ms;
        // The steps add up to the two delays: 499 + 1 = 500 ms until the first repeat, then 99 + 1
        // = 100 ms and another 100 ms for the next two.
        int top;
    } held[] = { { 499, 1 }, { 1, 2 }, { 99, 2 }, { 1, 3 }, { 100, 4 } };
    for (const Step& s : held) {
        Advance(s.ms);
        EXPECT_EQ(list.GetTopIndex(), s.top) << "at +" << s.ms;
    }
    // Off the arrow the repeat pauses without letting go; back on it goes on.
    const CPoint off = Screen(40, 40);
    MouseTo(off);
    Advance(300);
    EXPECT_EQ(list.GetTopIndex(), 4);
    EXPECT_EQ(CWnd::GetCapture(), &list);
    MouseTo(arrow);
    Advance(100);
    EXPECT_EQ(list.GetTopIndex(), 5);
    hl::ReleaseButton(0);
    shelltest::Pump();
    // Long enough for ten repeats, so a timer left running after the release would show.
    Advance(1000);
    EXPECT_EQ(list.GetTopIndex(), 5);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ODListBoxTest, DraggingTheThumbToTheBottomShowsTheLastPage)
{
    Make(0, 40);
    // With row 0 on top the thumb covers y 16 to 32, and this is its middle. The press alone must
    // not scroll.
    const CPoint thumb = Screen(kClientWidth + 8, 16 + 8);
    MouseTo(thumb);
    hl::PressButton(0);
    shelltest::Pump();
    EXPECT_EQ(list.GetTopIndex(), 0);
    const CPoint half = Screen(kClientWidth + 8, 16 + 8 + 16);
    MouseTo(half);
    EXPECT_EQ(list.GetTopIndex(), 35 / 2); // 16 of the 32 pixels of travel
    // 30 pixels below the end of the bar: the thumb stops at the end of its travel and the top at
    // 40 - 5 = 35.
    const CPoint bottom = Screen(kClientWidth + 8, kClientHeight + 30);
    MouseTo(bottom);
    hl::ReleaseButton(0);
    shelltest::Pump();
    EXPECT_EQ(list.GetTopIndex(), 35);
    EXPECT_EQ(list.VerticalBar().GetPos(), 35);
    EXPECT_EQ(list.GetBottomIndex(), 39);
}

TEST_F(ODListBoxTest, ClicksSelectAndDoubleClicksNotify)
{
    Make(CODListBox::kNotify, 20);
    list.SetTopIndex(3);
    const CPoint row = Screen(20, 2 * kRowHeight + 4); // row 5
    Click(row);
    EXPECT_EQ(list.GetCurSel(), 5);
    EXPECT_EQ(SelectionChanges(), 1);
    EXPECT_EQ(CWnd::GetFocus(), &list);
    // The clock has not moved since the first click, so this one makes a double click. Row 5 is
    // already selected, so no second selection change follows.
    Click(row);
    int doubles = 0;
    for (WPARAM w : parent.commands)
        doubles += HIWORD(w) == CODListBox::kDoubleClicked;
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(SelectionChanges(), 1);
}

TEST_F(ODListBoxTest, TheExtenderCoversOnlyRowsTooWideForTheList)
{
    parent.wideFrom = 2;
    Make(0, 20);
    ASSERT_TRUE(list.EnableExtender(TRUE));
    CExtender& extender = list.Extender();
    // A row that fits never shows it.
    CPoint p = Screen(20, 1 * kRowHeight + 4);
    MouseTo(p);
    EXPECT_FALSE(extender.IsWindowVisible());
    // A wide one: 1 pixel larger than the row on every side, as wide as the row needs.
    p = Screen(20, 2 * kRowHeight + 4);
    MouseTo(p);
    ASSERT_TRUE(extender.IsWindowVisible());
    CRect at;
    extender.GetWindowRect(&at);
    const CPoint corner = Screen(0, 2 * kRowHeight);
    EXPECT_EQ(at, CRect(corner.x - 1, corner.y - 1, corner.x + 251, corner.y + kRowHeight + 1));
    // A click on it selects the row beneath, and the extender repaints selected.
    parent.draws.clear();
    Click(p);
    EXPECT_EQ(list.GetCurSel(), 2);
    bool selectedLook = false;
    // The width of 250 singles out the extender's painting, since the list's own rows are drawn
    // 100 wide.
    for (const DRAWITEMSTRUCT& d : parent.draws)
        selectedLook = selectedLook
            || (d.hDC && d.itemID == 2 && d.rcItem.right == 250 && (d.itemState & ODS_SELECTED));
    EXPECT_TRUE(selectedLook);
    // Off the list, though still over the part that sticks out: hidden.
    const CPoint outside = Screen(kClientWidth + 60, 2 * kRowHeight + 4);
    // x = 160 lies beyond the list's window, which ends at 116, but within the extender, which
    // reaches 251.
    MouseTo(outside);
    EXPECT_FALSE(extender.IsWindowVisible());
    EXPECT_FALSE(list.EnableExtender(FALSE));
    EXPECT_EQ(extender.m_hWnd, nullptr);
}

} // namespace
