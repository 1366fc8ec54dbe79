/*
 * Tests the picture menus with strips whose cells hold plain numbers, so that one pixel of the
 * menu's face tells which image is showing. The fixture creates the main window, and Make adds a
 * menu with two buttons and an inert area before giving it its strip. Mouse messages are sent
 * straight to the menu and take effect at once, while the commands it posts wait in the queue
 * until Commands takes them out.
 */
#include "../app/ShellTestSupport.h"
#include "controls/CDropMenu.h"
#include "framework/CWinApp.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

CWinApp g_app("menus");

constexpr UINT kFirst = 100;
constexpr UINT kSecond = 101;

// A strip of `states` cells of 40 × 20 side by side; cell k is filled with the value k + 1, so
// a face pixel tells which state image an item shows.
CDib Strip(int states, int cellWidth = 40, int cellHeight = 20)
{
    CDib strip;
    strip.Create(8, cellWidth * states, cellHeight);
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth * states; ++x)
            strip.Row(y)[x] = BYTE(x / cellWidth + 1);
    return strip;
}

class PictureMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(main.CreateEx(
            0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        g_app.m_pMainWnd = &main;
    }
    // g_app outlives the fixture and its window, so the pointer must not stay behind.
    void TearDown() override { g_app.m_pMainWnd = nullptr; }
    void Make(CPictureMenu& menu, DWORD style, int states)
    {
        // The rectangle of 1 × 1 only sets the corner; with kSizeToCell the menu takes the size of
        // one cell once it has its bitmap.
        ASSERT_TRUE(menu.Create(WS_CHILD | WS_VISIBLE | CPictureMenu::kSizeToCell | style,
            CRect(50, 100, 51, 101), &main, 7));
        // The item with id 0 covers the whole cell and is the inert area. It comes last, so the
        // two buttons above it are found first.
        static constexpr CPictureMenu::ItemDef kItems[] = { { kFirst, { 0, 0, 20, 20 } },
            { kSecond, { 20, 0, 40, 20 } }, { 0, { 0, 0, 40, 20 } } };
        menu.SetItems(kItems, 3);
        menu.SetBitmap(Strip(states));
    }
    // The state image item `x` shows.
    static int Shown(const CPictureMenu& menu, int x) { return menu.GetFace().PixelAt(x, 5) - 1; }
    // Coordinates are relative to the menu, and a point outside it, such as (100, 100), stands for
    // a release elsewhere.
    static void Mouse(CPictureMenu& menu, UINT message, int x, int y)
    {
        menu.SendMessage(message, MK_LBUTTON, MAKELPARAM(x, y));
    }
    std::vector<std::pair<HWND, UINT>> Commands()
    {
        std::vector<std::pair<HWND, UINT>> seen;
        MSG msg {};
        // A null window accepts commands for any window of this thread, and PM_REMOVE takes them
        // out. Calling this and ignoring the result therefore clears the queue before a step.
        while (::PeekMessage(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            seen.push_back({ msg.hwnd, UINT(msg.wParam) });
        return seen;
    }

    CWnd main;
};

// Cell 0 is the normal image; pressed, checked and disabled follow in that order, but only those
// whose style is set take up a cell. A missing checked or disabled image falls back to the pressed
// one and a missing pressed image to the normal one. With pressed and disabled only, the cells are
// 0, 1 and 2, and a checked item shows 1.
TEST_F(PictureMenuTest, EachStateShowsItsImageOfTheStrip)
{
    using M = CPictureMenu;
    struct Case {
        const char* name;
        DWORD style;
        int states;
        int pressed, checked, disabled;
    } cases[] = {
        { "all images", M::kPressedImage | M::kCheckedImage | M::kDisabledImage, 4, 1, 2, 3 },
        { "pressed only", M::kPressedImage, 2, 1, 1, 1 },
        { "normal only", 0, 1, 0, 0, 0 },
        { "no checked image", M::kPressedImage | M::kDisabledImage, 3, 1, 1, 2 },
        { "no pressed image", M::kCheckedImage | M::kDisabledImage, 3, 0, 1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPictureMenu menu;
        Make(menu, c.style, c.states);
        EXPECT_EQ(menu.CellWidth(), 40);
        CRect window;
        menu.GetWindowRect(&window);
        EXPECT_EQ(window.Size(), CSize(40, 20));
        Mouse(menu, WM_LBUTTONDOWN, 25, 5);
        EXPECT_EQ(Shown(menu, 25), c.pressed);
        EXPECT_EQ(Shown(menu, 5), 0);
        // Released outside the menu, which ends the press without a command.
        Mouse(menu, WM_LBUTTONUP, 100, 100);
        // CheckItem and EnableItem return the previous state of their own flag, so the first call
        // gives 0 and the later one the flag that was set. An unknown id gives -1.
        EXPECT_EQ(menu.CheckItem(kSecond, M::kChecked), 0);
        EXPECT_EQ(Shown(menu, 25), c.checked);
        // The item is still checked at this point, so the disabled image has to win over the
        // checked one.
        EXPECT_EQ(menu.EnableItem(kSecond, M::kDisabled), 0);
        EXPECT_EQ(Shown(menu, 25), c.disabled);
        EXPECT_EQ(menu.CheckItem(kSecond, 0), int(M::kChecked));
        EXPECT_EQ(menu.EnableItem(kSecond, 0), int(M::kDisabled));
        EXPECT_EQ(Shown(menu, 25), 0);
        EXPECT_EQ(menu.CheckItem(555, 0), -1);
        Commands();
    }
}

TEST_F(PictureMenuTest, AReleaseInsideThePressedItemPostsItsCommand)
{
    CPictureMenu menu;
    Make(menu, CPictureMenu::kPressedImage, 2);
    Commands();
    Mouse(menu, WM_LBUTTONDOWN, 25, 5);
    // While the button is held, leaving the item shows its normal image, and coming back shows it
    // pressed again.
    Mouse(menu, WM_MOUSEMOVE, 5, 5);
    EXPECT_EQ(Shown(menu, 25), 0);
    Mouse(menu, WM_MOUSEMOVE, 30, 5);
    EXPECT_EQ(Shown(menu, 25), 1);
    Mouse(menu, WM_LBUTTONUP, 30, 5);
    EXPECT_EQ(Shown(menu, 25), 0);
    EXPECT_EQ(Commands(), (std::vector<std::pair<HWND, UINT>> { { main.m_hWnd, kSecond } }));
    // Released outside, on an inert area, or on a disabled item: no command.
    Mouse(menu, WM_LBUTTONDOWN, 25, 5);
    // Pressed on the second item and released on the first: neither of them may post.
    Mouse(menu, WM_LBUTTONUP, 5, 5);
    menu.EnableItem(kFirst, CPictureMenu::kDisabled);
    EXPECT_EQ(Shown(menu, 5), 1); // without a disabled image the pressed one stands in
    Mouse(menu, WM_LBUTTONDOWN, 5, 5);
    Mouse(menu, WM_LBUTTONUP, 5, 5);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(PictureMenuTest, ParentNotificationCarriesTheControl)
{
    CPictureMenu menu;
    Make(menu, CPictureMenu::kNotifyParent, 1);
    Commands();
    Mouse(menu, WM_LBUTTONDOWN, 5, 5);
    Mouse(menu, WM_LBUTTONUP, 5, 5);
    MSG msg {};
    ASSERT_TRUE(::PeekMessage(&msg, main.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(kFirst));
    // With kNotifyParent the lParam names the menu, so a parent can tell which control sent the
    // command.
    EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(menu.m_hWnd));
}

TEST_F(PictureMenuTest, ItemOperations)
{
    CPictureMenu menu;
    Make(menu, 0, 1);
    // An insertion goes in front of an existing item. Position 3 is one past the last of three
    // items and is refused, as is position 0 in an empty menu below.
    EXPECT_FALSE(menu.InsertItem(3, CPictureMenu::kByPosition, 300));
    EXPECT_TRUE(menu.InsertItem(0, CPictureMenu::kByPosition, 300));
    EXPECT_EQ(menu.GetItemID(0), 300);
    EXPECT_EQ(menu.GetItemCount(), 4);
    // The menu is only 20 high, so this point lies below it: -1 for nothing hit, as opposed to 0
    // for the inert area.
    EXPECT_EQ(menu.ItemFromPoint(30, 30), -1);
    EXPECT_EQ(menu.ItemFromPoint(25, 5), int(kSecond));
    EXPECT_TRUE(menu.DeleteItem(kSecond, 0));
    EXPECT_EQ(menu.ItemFromPoint(25, 5), 0); // the inert area under it
    EXPECT_EQ(menu.GetItemState(kSecond, 0), -1);
    CPictureMenu empty;
    EXPECT_FALSE(empty.InsertItem(0, CPictureMenu::kByPosition, 1));
}

TEST_F(PictureMenuTest, DropDownsOpenUpwardsAndCloseOnASecondClick)
{
    CPictureMenu menu;
    Make(menu, 0, 1);
    CPictureMenu drop;
    // Created without WS_VISIBLE, so it stays hidden until its item is clicked.
    ASSERT_TRUE(drop.Create(WS_CHILD | CPictureMenu::kSizeToCell, CRect(0, 0, 1, 1), &main, 0));
    drop.SetBitmap(Strip(1, 30, 40));
    ASSERT_TRUE(menu.SetItemWindow(kSecond, 0, &drop));
    Mouse(menu, WM_LBUTTONDOWN, 25, 5);
    Mouse(menu, WM_LBUTTONUP, 25, 5);
    ASSERT_TRUE(drop.IsWindowVisible());
    CRect at;
    drop.GetWindowRect(&at);
    main.ScreenToClient(&at);
    // The item starts at 50 + 20 = 70 and the menu's top is at 100. The 30 × 40 drop-down stands
    // on that edge, from y 60 to 100.
    EXPECT_EQ(at, CRect(70, 60, 100, 100));
    Mouse(menu, WM_LBUTTONDOWN, 25, 5);
    Mouse(menu, WM_LBUTTONUP, 25, 5);
    EXPECT_FALSE(drop.IsWindowVisible());
    Mouse(menu, WM_LBUTTONDOWN, 25, 5);
    Mouse(menu, WM_LBUTTONUP, 25, 5);
    // Pressing another item closes the drop-down already on the press. The release then happens
    // outside, so the first item posts nothing.
    Mouse(menu, WM_LBUTTONDOWN, 5, 5);
    EXPECT_FALSE(drop.IsWindowVisible());
    Mouse(menu, WM_LBUTTONUP, 100, 100);
    EXPECT_TRUE(Commands().empty());
    // drop is declared after menu and so destroyed before it; detaching it keeps the menu from
    // holding a pointer to a window object that is gone.
    menu.SetItemWindow(kSecond, 0, nullptr);
}

TEST_F(PictureMenuTest, AnimationFramesWrapAfterRowsTimesColumns)
{
    CPictureMenu menu;
    Make(menu, 0, 1);
    CDib frames;
    ASSERT_TRUE(frames.Create(8, 30, 20)); // 2 rows × 3 columns of 10 × 10
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            frames.Row(y)[x] = BYTE(50 + x / 10 + 3 * (y / 10));
    ASSERT_TRUE(menu.SetItemAnimation(kFirst, 0, frames, 2, 3));
    std::vector<int> shown;
    for (int tick = 0; tick < 7; ++tick) {
        // Each 500 ms step brings one frame. The first tick shows frame 0, so the seventh is the
        // first to repeat it.
        platform::headless::AdvanceClock(500);
        shelltest::Pump();
        shown.push_back(menu.GetFace().PixelAt(0, 0));
    }
    EXPECT_EQ(shown, (std::vector<int> { 50, 51, 52, 53, 54, 55, 50 }));
    EXPECT_EQ(menu.GetFace().PixelAt(15, 5), 1); // outside the frame the face is untouched
    // An empty picture with no rows or columns ends the animation. The face keeps the last frame,
    // 50, where a running one would have gone on to 51.
    ASSERT_TRUE(menu.SetItemAnimation(kFirst, 0, CDib(), 0, 0));
    platform::headless::AdvanceClock(500);
    shelltest::Pump();
    EXPECT_EQ(menu.GetFace().PixelAt(0, 0), 50);
}

TEST_F(PictureMenuTest, ToolTipsNameTheItemAndHoldAtMost79Characters)
{
    CPictureMenu menu;
    Make(menu, 0, 1);
    TOOLINFO info {};
    EXPECT_EQ(menu.OnToolHitTest(CPoint(25, 5), &info), INT_PTR(kSecond));
    EXPECT_EQ(info.uId, kSecond);
    EXPECT_EQ(CRect(info.rect), CRect(20, 0, 40, 20));
    struct Case {
        UINT id;
        // The tip's text field holds 80 characters including the closing NUL, which leaves 79. An
        // id without a text gives an empty tip.
        std::string text;
    } cases[] = { { kSecond, "Second button" }, { 32900, std::string(79, 'T') }, { 4242, "" } };
    for (const Case& c : cases) {
        TOOLTIPTEXT tip {};
        tip.hdr.code = TTN_NEEDTEXT;
        tip.hdr.idFrom = c.id;
        LRESULT result = 0;
        menu.OnNotify(0, reinterpret_cast<LPARAM>(&tip), &result);
        EXPECT_EQ(std::string(tip.szText), c.text) << c.id;
    }
}

TEST_F(PictureMenuTest, DropMenuSplicesItemsIntoItsStrip)
{
    shelltest::CScratchFolder folder("dropmenu");
    // A stacked strip (normal above pressed) of two items 20 wide; a new 10-wide item.
    folder.Write("item.bmp",
        shelltest::MakeBmp(10, 40, [](int, int y) { return uint8_t(y < 20 ? 70 : 71); }));
    folder.Write("drop.bmp",
        shelltest::MakeBmp(60, 30, [](int x, int) { return uint8_t(x < 30 ? 80 : 81); }));
    CDropMenu menu;
    ASSERT_TRUE(menu.Create(WS_CHILD | WS_VISIBLE | 0x126, CRect(50, 100, 51, 101), &main, 0));
    CDib strip;
    strip.Create(8, 40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            strip.Row(y)[x] = BYTE((x < 20 ? 1 : 2) + (y < 20 ? 0 : 10));
    static constexpr CPictureMenu::ItemDef kItems[]
        = { { kFirst, { 0, 0, 20, 20 } }, { kSecond, { 20, 0, 40, 20 } } };
    menu.SetItems(kItems, 2);
    menu.SetBitmap(strip);
    // The new item goes in front of kSecond and widens the strip from 40 to 50. Columns 20 to 29
    // now show the new picture, and kSecond moves right by 10, both its pixels and its rectangle.
    ASSERT_TRUE(menu.AddItem(kSecond, 0, 10000, "item.bmp", "drop.bmp", 3));
    EXPECT_EQ(menu.CellWidth(), 50);
    std::vector<int> face;
    for (int x : { 0, 19, 20, 29, 30, 49 })
        face.push_back(menu.GetFace().PixelAt(x, 5));
    EXPECT_EQ(face, (std::vector<int> { 1, 1, 70, 70, 2, 2 }));
    CRect r;
    ASSERT_TRUE(menu.GetItemRect(kSecond, 0, &r));
    EXPECT_EQ(r, CRect(30, 0, 50, 20));
    ASSERT_TRUE(menu.GetItemRect(10000, 0, &r));
    EXPECT_EQ(r, CRect(20, 0, 30, 20));
    auto* drop = dynamic_cast<CPictureMenu*>(menu.GetItemWindow(10000, 0));
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetItemCount(), 3);
    // The entries of the drop-down are numbered on from the new item's own id, so the third is
    // 10000 + 2. The picture's height of 30 is shared by three entries of 10, which puts the third
    // at y 20 to 30.
    EXPECT_EQ(drop->GetItemID(2), 10002);
    ASSERT_TRUE(drop->GetItemRect(2, CPictureMenu::kByPosition, &r));
    EXPECT_EQ(r, CRect(0, 20, 30, 30));
    // An open drop-down stays while the cursor is over the menu or over it, and goes otherwise.
    Mouse(menu, WM_LBUTTONDOWN, 25, 5);
    Mouse(menu, WM_LBUTTONUP, 25, 5);
    ASSERT_TRUE(drop->IsWindowVisible());
    CRect menuOnScreen;
    menu.GetWindowRect(&menuOnScreen);
    platform::headless::MoveMouse(menuOnScreen.left + 1, menuOnScreen.top + 1);
    shelltest::Pump();
    menu.HideDropDowns();
    EXPECT_TRUE(drop->IsWindowVisible());
    // Ten pixels above the menu lies the drop-down, which opens upwards and is 30 high.
    platform::headless::MoveMouse(menuOnScreen.left + 25, menuOnScreen.top - 10);
    shelltest::Pump();
    menu.HideDropDowns();
    EXPECT_TRUE(drop->IsWindowVisible());
    platform::headless::MoveMouse(menuOnScreen.right + 50, menuOnScreen.bottom + 50);
    shelltest::Pump();
    menu.HideDropDowns();
    EXPECT_FALSE(drop->IsWindowVisible());
    Commands();
    // An unknown neighbour and a picture that cannot be found are both refused.
    EXPECT_FALSE(menu.AddItem(555, 0, 10010, "item.bmp", nullptr, 0));
    EXPECT_FALSE(menu.AddItem(kSecond, 0, 10010, "missing.bmp", nullptr, 0));
    ASSERT_TRUE(menu.RemoveItem(10000, 0));
    EXPECT_EQ(menu.CellWidth(), 40);
    ASSERT_TRUE(menu.GetItemRect(kSecond, 0, &r));
    EXPECT_EQ(r, CRect(20, 0, 40, 20));
    // Column 25 holds the second item's value again, so removal has closed the gap in the picture
    // as well as in the rectangles.
    EXPECT_EQ(menu.GetFace().PixelAt(25, 5), 2);
}

} // namespace
