// The standard controls in the headless backend: static texts aligned and coloured as their
// dialog says, buttons clicked by the mouse, and tooltips shown on the platform's clock.
#include "platform/Windows.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/controls/WinControls.h"
#include "platform/dialog/WinDialog.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace hl = platform::headless;

// The background is pure blue and the text pure red, so the red byte of a pixel tells the text
// from the brush behind it.
constexpr COLORREF kBack = RGB(0, 0, 255);
constexpr COLORREF kText = RGB(255, 0, 0);
// A COLORREF keeps red in its low byte, while screen pixels are read as 0xRRGGBB. RGB(0, 0, 255)
// is therefore 0xFF0000 as a COLORREF and 0x0000FF here.
constexpr uint32_t kBackPixel = 0x0000FF;

std::vector<std::pair<int, WORD>> g_commands; // (control id, notification)
// Handed out for WM_CTLCOLORSTATIC, so it must exist before the dialog is created and be deleted
// after the dialog is gone.
HBRUSH g_back = nullptr;

// This outlives a test: DialogBackground must set it back to false, or later dialogs would get the
// hollow brush too.
bool g_hollowDialog = false;

// For the colour messages the returned value is the brush itself, not a "handled" flag. Messages
// not matched here return 0, which leaves them to the dialog manager's default.
INT_PTR CALLBACK ColouringProc(HWND, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_CTLCOLORDLG && g_hollowDialog)
        return reinterpret_cast<INT_PTR>(GetStockObject(HOLLOW_BRUSH));
    if (msg == WM_CTLCOLORSTATIC) {
        SetTextColor(reinterpret_cast<HDC>(wParam), kText);
        // In opaque mode the text would fill its character cells with the DC's background colour
        // instead of letting the brush show between the strokes.
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(g_back);
    }
    if (msg == WM_COMMAND)
        g_commands.push_back({ LOWORD(wParam), HIWORD(wParam) });
    // TRUE for WM_INITDIALOG lets the dialog manager place the initial focus.
    return msg == WM_INITDIALOG;
}

// The rectangle is in screen coordinates, as hl::Pixel and hl::MoveMouse take them. Right and
// bottom are exclusive, so the last column of a control is right - 1.
RECT ScreenRect(HWND hwnd)
{
    RECT r {};
    GetWindowRect(hwnd, &r);
    return r;
}

POINT Centre(HWND hwnd)
{
    const RECT r = ScreenRect(hwnd);
    return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

// Gives each test a fresh modeless dialog that has already painted, so that pixels can be read and
// the mouse used at once.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_back = CreateSolidBrush(kBack);
        g_commands.clear();
        m_dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(11009), nullptr, ColouringProc, 0);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // m_dialog unchecked.
        ASSERT_NE(m_dialog, nullptr);
        // Lets the pending messages through, so that the controls are on the screen before a test
        // looks at them.
        hl::PumpMessages();
    }
    void TearDown() override
    {
        DestroyWindow(m_dialog);
        // Pumped between destroying the window and deleting the brush, so that nothing still
        // waiting is handled with a deleted brush.
        hl::PumpMessages();
        DeleteObject(g_back);
    }
    HWND Item(int id) { return GetDlgItem(m_dialog, id); }

    HWND m_dialog = nullptr;
};

// Scans each static pixel by pixel and takes whatever is not background as text. The leftmost and
// rightmost such columns then show the alignment.
TEST_F(ControlsTest, StaticTextsFollowTheirAlignmentAndTheDialogsColours)
{
    struct Case {
        int id;
        DWORD align;
    } cases[] = { { 100, SS_LEFT }, { 101, SS_CENTER }, { 102, SS_RIGHT } };
    for (const Case& c : cases) {
        const RECT r = ScreenRect(Item(c.id));
        // The extent starts out empty, so a control without text is noticed: for columns 10 to 59,
        // minX begins at 60 and maxX at 9, and the ASSERT_LE below fails.
        int minX = r.right;
        int maxX = r.left - 1;
        int reddest = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const uint32_t p = hl::Pixel(x, y);
                if (p == kBackPixel)
                    continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                // The strongest red is kept because pixels at the edge of a stroke may be blended
                // with the background. One pixel above 200 of 255 is enough.
                reddest = std::max(reddest, static_cast<int>(p >> 16));
            }
        }
        ASSERT_LE(minX, maxX) << "no text drawn in control " << c.id;
        EXPECT_EQ(hl::Pixel(r.left, r.bottom - 1), kBackPixel) << c.id; // the parent's brush
        EXPECT_GT(reddest, 200) << c.id; // the parent's text colour
        if (c.align == SS_LEFT) {
            EXPECT_LE(minX - r.left, 2) << "left text starts at the left";
        }
        if (c.align == SS_RIGHT) {
            EXPECT_LE(r.right - 1 - maxX, 2) << "right text ends at the right";
        }
        if (c.align == SS_CENTER) {
            // For centred text the sum of its end columns equals that of the control's. Columns 10
            // to 59 sum to 69, and text from 30 to 40 to 70, a difference of 1. The sums are twice
            // the centres, so 4 allows two pixels.
            EXPECT_LE(std::abs((minX + maxX) - (r.left + r.right - 1)), 4) << "centred text";
        }
        // Text that filled the whole control would pass the checks above with any alignment. This
        // one demands free room on the left.
        if (c.align != SS_LEFT) {
            EXPECT_GT(minX - r.left, 10) << c.id;
        }
    }
}

// Makes its own dialogs instead of using the fixture, because the flag and the green screen must
// be in place before the dialog first paints.
TEST(DialogBackground, FollowsTheDialogsColourAnswer)
{
    // A picture dialog answers the hollow brush: what lies beneath shows through.
    g_back = CreateSolidBrush(kBack);
    for (bool hollow : { false, true }) {
        g_hollowDialog = hollow;
        HDC screen = GetDC(nullptr);
        RECT all { 0, 0, hl::kScreenWidth, hl::kScreenHeight };
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        // Repainted in both passes, so that green at the probed point means the dialog left it
        // alone, not that an earlier dialog's pixels stayed behind.
        FillRect(screen, &all, green);
        DeleteObject(green);
        ReleaseDC(nullptr, screen);
        HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(11009), nullptr, ColouringProc, 0);
        ASSERT_NE(dialog, nullptr);
        hl::PumpMessages();
        POINT p { 1, 1 }; // dialog client area, clear of every control
        ClientToScreen(dialog, &p);
        const uint32_t face = GetSysColor(COLOR_BTNFACE);
        // Swaps red and blue to turn a COLORREF into a pixel value: 0x112233 becomes 0x332211.
        const uint32_t faceRgb = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
        EXPECT_EQ(hl::Pixel(p.x, p.y), hollow ? 0x00FF00u : faceRgb)
            << (hollow ? "hollow" : "default");
        DestroyWindow(dialog);
        hl::PumpMessages();
    }
    g_hollowDialog = false;
    DeleteObject(g_back);
}

// Press and release are pumped apart, so that the pushed state can be seen between them and the
// pointer can leave the button while it is held down.
TEST_F(ControlsTest, ButtonsClickOnReleaseInside)
{
    struct Case {
        const char* name;
        int id;
        bool moveOutBeforeRelease;
        bool disabled;
        UINT checkAfter;
        size_t clicks;
    } cases[] = {
        { "auto check box toggles", 1040, false, false, BST_CHECKED, 1 },
        { "plain check box only notifies", 1041, false, false, BST_UNCHECKED, 1 },
        { "push button notifies", IDOK, false, false, BST_UNCHECKED, 1 },
        { "release outside cancels", 1040, true, false, BST_UNCHECKED, 0 },
        { "disabled button ignores the mouse", 1040, false, true, BST_UNCHECKED, 0 },
    };
    for (const Case& c : cases) {
        g_commands.clear();
        HWND b = Item(c.id);
        // The cases share one dialog, and control 1040 serves three of them, so check mark and
        // enabled state are set afresh each time.
        CheckDlgButton(m_dialog, c.id, BST_UNCHECKED);
        EnableWindow(b, !c.disabled);
        const POINT p = Centre(b);
        hl::MoveMouse(p.x, p.y);
        hl::PressButton(0);
        hl::PumpMessages();
        if (!c.disabled) {
            EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED) << c.name;
        }
        // Thirty pixels below the button's bottom edge, with the mouse button still down: the
        // release then happens outside.
        if (c.moveOutBeforeRelease)
            hl::MoveMouse(p.x, ScreenRect(b).bottom + 30);
        hl::ReleaseButton(0);
        hl::PumpMessages();
        EXPECT_EQ(IsDlgButtonChecked(m_dialog, c.id), c.checkAfter) << c.name;
        EXPECT_EQ(g_commands.size(), c.clicks) << c.name;
        if (c.clicks) {
            EXPECT_EQ(g_commands[0], std::make_pair(c.id, static_cast<WORD>(BN_CLICKED))) << c.name;
        }
        // The pushed state must end with the release even where no click came of it.
        EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED) << c.name;
        EnableWindow(b, TRUE);
    }
    g_commands.clear();
    // BM_CLICK notifies like a real click, while BM_SETCHECK sends nothing. The list must
    // therefore hold exactly one entry after both.
    SendMessage(Item(IDCANCEL), BM_CLICK, 0, 0);
    SendMessage(Item(IDCANCEL), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(g_commands, (std::vector<std::pair<int, WORD>> { { IDCANCEL, BN_CLICKED } }));
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, IDCANCEL), BST_UNCHECKED); // push buttons have no check
}

// The tooltip tests' tool window answers TTN_NEEDTEXT with a 79-character text.
const std::string kLongText(79, 'W');
// One entry per request for a text, holding the tool's id, so the size shows whether the tip asked
// again.
std::vector<UINT_PTR> g_asked;

LRESULT CALLBACK ToolHost(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        auto* ttt = reinterpret_cast<TOOLTIPTEXT*>(lParam);
        if (ttt->hdr.code == TTN_NEEDTEXT) {
            g_asked.push_back(ttt->hdr.idFrom);
            // szText holds 80 characters, so the 79 and their terminator fill it exactly.
            std::memcpy(ttt->szText, kLongText.c_str(), kLongText.size() + 1);
        }
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A host window with three tools in a row, 10 pixels apart, each taking its text from another
// source: a callback, a literal and the string table.
class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitCommonControls();
        WNDCLASS wc {};
        wc.lpfnWndProc = ToolHost;
        wc.lpszClassName = "ToolHost";
        // The result is not looked at, because from the second test in a process on the class is
        // already registered.
        RegisterClass(&wc);
        m_host = CreateWindowEx(0, "ToolHost", "", WS_POPUP | WS_VISIBLE, 200, 200, 300, 100,
            nullptr, nullptr, nullptr, nullptr);
        m_tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, m_host,
            nullptr, nullptr, nullptr);
        ASSERT_NE(m_tip, nullptr);
        AddTool(1, { 0, 0, 50, 50 }, LPSTR_TEXTCALLBACK);
        AddTool(2, { 60, 0, 110, 50 }, const_cast<LPSTR>("Literal"));
        // MAKEINTRESOURCE puts a number where the text pointer goes, which marks it as a string
        // table id. The text expected for 2201 is "Previous Page".
        AddTool(3, { 120, 0, 170, 50 }, const_cast<LPSTR>(MAKEINTRESOURCE(2201)));
        g_asked.clear();
    }
    void TearDown() override
    {
        // The tip goes before the host that owns it.
        DestroyWindow(m_tip);
        DestroyWindow(m_host);
        hl::PumpMessages();
    }
    void AddTool(UINT_PTR id, RECT r, LPSTR text)
    {
        // The rectangle is in the host's client coordinates, and host and id together name the
        // tool in later messages.
        TOOLINFO ti { sizeof(TOOLINFO), 0, m_host, id, r, nullptr, text, 0 };
        ASSERT_TRUE(SendMessage(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    }
    // The mouse moves to (x, y) of the host's client area and the host relays the move.
    void Hover(int x, int y)
    {
        POINT s { x, y };
        ClientToScreen(m_host, &s);
        hl::MoveMouse(s.x, s.y);
        hl::PumpMessages();
        // The relayed message carries the client position in lParam and the screen position in its
        // point, as a queued one would.
        MSG m { m_host, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)), 0,
            s };
        SendMessage(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    void Wait(DWORD ms)
    {
        // The clock moves first, and the pump then delivers the timers that have come due.
        hl::AdvanceClock(ms);
        hl::PumpMessages();
    }
    int TextWidth(const std::string& text)
    {
        // Measures in the font the tip is expected to use. The tests add 8 for what the window has
        // besides its text.
        HDC dc = GetDC(m_tip);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SIZE size {};
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
        ReleaseDC(m_tip, dc);
        return size.cx;
    }

    HWND m_host = nullptr;
    HWND m_tip = nullptr;
};

// Both times are checked on their last millisecond: still hidden after 499 and shown at 500, still
// shown after another 4999 and gone at 5000.
TEST_F(ToolTipTest, ShowsAfterTheDelayNearThePointerAndPopsLater)
{
    Hover(10, 10);
    Wait(499);
    EXPECT_FALSE(IsWindowVisible(m_tip));
    Wait(1);
    ASSERT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(g_asked, (std::vector<UINT_PTR> { 1 }));
    RECT r = ScreenRect(m_tip);
    EXPECT_EQ(r.right - r.left, TextWidth(kLongText) + 8); // all 79 characters
    POINT cursor {};
    GetCursorPos(&cursor);
    // The tip hangs below the pointer, less than 40 pixels down, with its left edge at the
    // pointer's column.
    EXPECT_GT(r.top, cursor.y);
    EXPECT_LT(r.top - cursor.y, 40);
    EXPECT_EQ(r.left, cursor.x);
    EXPECT_EQ(hl::Pixel(r.left + 1, r.top + 1), 0xFFFFE1u); // yellow inside a black frame
    EXPECT_EQ(hl::Pixel(r.left, r.top), 0x000000u);
    Hover(20, 20); // the same tool: nothing starts again
    Wait(4999);
    EXPECT_TRUE(IsWindowVisible(m_tip));
    Wait(1);
    EXPECT_FALSE(IsWindowVisible(m_tip));
    EXPECT_EQ(g_asked.size(), 1u);
}

// With TTF_IDISHWND the id is a window handle and the rectangle stays empty. The child starts at x
// = 200, clear of the fixture's tools, which end at 170.
TEST_F(ToolTipTest, AWindowCanBeTheTool)
{
    HWND child = CreateWindowEx(0, "ToolHost", "", WS_CHILD | WS_VISIBLE, 200, 50, 40, 40, m_host,
        nullptr, nullptr, nullptr);
    TOOLINFO ti { sizeof(TOOLINFO), TTF_IDISHWND, m_host, reinterpret_cast<UINT_PTR>(child), {},
        nullptr, LPSTR_TEXTCALLBACK, 0 };
    ASSERT_TRUE(SendMessage(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    POINT s { 5, 5 };
    ClientToScreen(child, &s);
    hl::MoveMouse(s.x, s.y);
    // Hover would name the host as the message's window. Here it must be the child, since that is
    // how the tool is recognised.
    MSG m { child, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, s };
    SendMessage(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    Wait(500);
    EXPECT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(g_asked, (std::vector<UINT_PTR> { reinterpret_cast<UINT_PTR>(child) }));
}

TEST_F(ToolTipTest, TextsComeFromTheToolOrTheStringTableAndClicksHideThem)
{
    Hover(70, 10);
    Wait(500);
    ASSERT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(ScreenRect(m_tip).right - ScreenRect(m_tip).left, TextWidth("Literal") + 8);
    Hover(130, 10);
    EXPECT_FALSE(IsWindowVisible(m_tip)); // another tool: the old tip goes at once
    Wait(500);
    ASSERT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(ScreenRect(m_tip).right - ScreenRect(m_tip).left, TextWidth("Previous Page") + 8);
    MSG click { m_host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(130, 10), 0, {} };
    SendMessage(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&click));
    EXPECT_FALSE(IsWindowVisible(m_tip));
    Hover(200, 80); // outside every tool
    Wait(1000);
    EXPECT_FALSE(IsWindowVisible(m_tip));
    // Window and id are enough to find the tool to delete, so the other fields stay empty.
    TOOLINFO gone { sizeof(TOOLINFO), 0, m_host, 2, {}, nullptr, nullptr, 0 };
    SendMessage(m_tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&gone));
    EXPECT_EQ(SendMessage(m_tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    // The place where tool 2 was must now be silent, however long the wait.
    Hover(70, 10);
    Wait(1000);
    EXPECT_FALSE(IsWindowVisible(m_tip));
}

} // namespace
