// Mouse and keyboard input: routing to the capture window, hit testing with HTTRANSPARENT,
// WM_SETCURSOR climbing to the parent, double clicks per class, cursor confinement,
// WM_PARENTNOTIFY, disabled windows and keys.

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

using namespace wintest;
namespace hl = platform::headless;

namespace {

// Keeps client and non-client mouse messages in the order they were logged. Hit tests and cursor
// questions are left out, so the tests can count exact numbers of moves and clicks.
std::vector<Logged> Mouse()
{
    return Only({ WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN,
        WM_NCMOUSEMOVE, WM_NCLBUTTONDBLCLK });
}

} // namespace

class InputTest : public ::testing::Test {
protected:
    void TearDown() override { Cleanup(); }
};

TEST_F(InputTest, CaptureWindowGetsMovesOutsideItInClientCoordinates)
{
    HWND top = MakeTop(100, 100, 300, 300);
    HWND a = MakeChild(top, 0, 0, 50, 50);
    HWND b = MakeChild(top, 100, 100, 50, 50);
    hl::PumpMessages();
    SetCapture(a);
    ResetLog();
    // The top window and a both start at screen (100, 100), so this point is (120, 130) in a's
    // client area, far outside its 50 x 50 size.
    hl::MoveMouse(220, 230); // over b
    hl::PumpMessages();
    auto got = Mouse();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, a);
    EXPECT_EQ(GET_X_LPARAM(got[0].lParam), 120);
    EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), 130);
    EXPECT_TRUE(Only({ WM_SETCURSOR }).empty()); // no cursor questions while captured
    ResetLog();
    // WM_CAPTURECHANGED is sent from inside the call, which is why it is looked for before any
    // messages are pumped.
    ReleaseCapture();
    auto changed = Only({ WM_CAPTURECHANGED });
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].hwnd, a);
    // With the capture gone, hit testing decides again and b gets the move.
    hl::MoveMouse(221, 230);
    hl::PumpMessages();
    got = Mouse();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, b);
}

// The message a press makes is decided when it is read, so a capture taken on the press
// catches the movement that follows it.
TEST_F(InputTest, CaptureTakenOnPressCatchesTheNextMove)
{
    HWND top = MakeTop(0, 0, 300, 300);
    HWND a = MakeChild(top, 0, 0, 50, 50);
    MakeChild(top, 100, 0, 50, 50);
    Handlers()[a] = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_LBUTTONDOWN)
            SetCapture(hwnd);
        return std::nullopt;
    };
    hl::PumpMessages();
    ResetLog();
    // All four events are queued before any is read. The move to x = 120 lies over the second
    // child, so it reaches a only if its target is chosen after a's handler has taken the capture.
    hl::MoveMouse(10, 10);
    hl::PressButton(0);
    hl::MoveMouse(120, 10);
    hl::ReleaseButton(0);
    hl::PumpMessages();
    for (const Logged& l : Mouse())
        EXPECT_EQ(l.hwnd, a) << "message " << l.msg;
    // A move, a press, a second move and a release.
    EXPECT_EQ(Mouse().size(), 4u);
}

// One run of three clicks: gap is how far the clock advances after each click, dx shifts only the
// second click, and expected holds one press message per click.
struct ClickCase {
    const char* name;
    bool dblClass;
    DWORD gap;
    int dx;
    std::vector<UINT> expected;
};

// Deriving from InputTest gives each parameter case the same cleanup afterwards.
class DoubleClickTest : public InputTest, public ::testing::WithParamInterface<ClickCase> { };

TEST_P(DoubleClickTest, MadeOnlyForDoubleClickClassesWithinTimeAndDistance)
{
    const ClickCase& c = GetParam();
    HWND top = MakeTop(0, 0, 200, 200);
    MakeChild(top, 0, 0, 100, 100, WS_CHILD | WS_VISIBLE, 0, 0, c.dblClass);
    hl::PumpMessages();
    ResetLog();
    for (int i = 0; i < 3; ++i) {
        // Clicks one and three share a point, so a large dx separates the second click from both
        // of its neighbours.
        hl::Click(50 + (i == 1 ? c.dx : 0), 50);
        hl::PumpMessages();
        hl::AdvanceClock(c.gap);
    }
    std::vector<UINT> downs;
    for (const Logged& l : Only({ WM_LBUTTONDOWN, WM_LBUTTONDBLCLK }))
        downs.push_back(l.msg);
    EXPECT_EQ(downs, c.expected);
}

// The rows bracket both limits: a gap of 100 still pairs two clicks and 501 does not; a shift of 2
// pixels still pairs them and 3 does not. Where a double click is made it uses up both presses, so
// the third click is a plain press again, although it is just as near in time and place.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleClickTest,
    ::testing::Values(
        ClickCase { "dblclks", true, 100, 0, { WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN } },
        ClickCase {
            "noDblclks", false, 100, 0, { WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN } },
        ClickCase { "tooSlow", true, 501, 0, { WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN } },
        ClickCase { "tooFar", true, 100, 3, { WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN } },
        ClickCase {
            "edgeOfDistance", true, 100, 2, { WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN } }),
    [](const auto& info) { return info.param.name; });

TEST_F(InputTest, TransparentHitPassesTheMouseToTheWindowBeneath)
{
    HWND top = MakeTop(0, 0, 200, 200);
    // Both children cover the same rectangle. The one made first is on top, so without
    // HTTRANSPARENT it would take the click.
    HWND glass = MakeChild(top, 0, 0, 100, 100);
    HWND beneath = MakeChild(top, 0, 0, 100, 100);
    Handlers()[glass] = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_NCHITTEST)
            return HTTRANSPARENT;
        return std::nullopt;
    };
    hl::PumpMessages();
    ResetLog();
    hl::Click(10, 10);
    hl::PumpMessages();
    for (const Logged& l : Mouse())
        EXPECT_EQ(l.hwnd, beneath);
    // A click is three messages here: the move to the point, the press and the release.
    EXPECT_EQ(Mouse().size(), 3u);
    // Looking a window up by point follows the same rule as mouse routing.
    EXPECT_EQ(WindowFromPoint({ 10, 10 }), beneath);
}

TEST_F(InputTest, SetCursorAsksTheParentFirst)
{
    HWND top = MakeTop(0, 0, 200, 200);
    HWND child = MakeChild(top, 10, 10, 50, 50);
    static bool parentDecides = true;
    // The child has no handler, so default processing passes its WM_SETCURSOR to the parent. A
    // nonzero answer ends the matter with the parent's cursor; zero lets the child set its class
    // cursor, the I-beam.
    Handlers()[top] = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_SETCURSOR) {
            SetCursor(LoadCursor(nullptr, IDC_CROSS));
            return parentDecides ? TRUE : FALSE;
        }
        return std::nullopt;
    };
    SetClassLongPtr(
        child, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(LoadCursor(nullptr, IDC_IBEAM)));
    hl::PumpMessages();
    for (bool decides : { true, false }) {
        parentDecides = decides;
        ResetLog();
        // The point is (21, 20) in the first pass and (20, 20) in the second, so the mouse really
        // moves each time.
        hl::MoveMouse(20 + decides, 20);
        hl::PumpMessages();
        auto asks = Only({ WM_SETCURSOR });
        // The child is logged first because it receives the message first, although the parent's
        // answer takes precedence.
        ASSERT_EQ(asks.size(), 2u);
        EXPECT_EQ(asks[0].hwnd, child);
        EXPECT_EQ(asks[1].hwnd, top);
        EXPECT_EQ(LOWORD(asks[0].lParam), HTCLIENT);
        EXPECT_EQ(HIWORD(asks[0].lParam), WM_MOUSEMOVE);
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, decides ? IDC_CROSS : IDC_IBEAM));
    }
    // The cursor belongs to the window class, not to this window, so it would otherwise carry over
    // to later windows of that class.
    SetClassLongPtr(child, GCLP_HCURSOR, 0);
}

TEST_F(InputTest, ClipCursorKeepsTheCursorInsideWithRightAndBottomExclusive)
{
    RECT box { 100, 100, 200, 150 };
    ClipCursor(&box);
    struct Case {
        // A point past the far corner stops at (199, 149), since right 200 and bottom 150 are
        // outside the box. Points inside are unchanged.
        POINT to, expected;
    } cases[] = { { { 50, 50 }, { 100, 100 } }, { { 500, 500 }, { 199, 149 } },
        { { 150, 120 }, { 150, 120 } } };
    for (const Case& c : cases) {
        hl::MoveMouse(c.to.x, c.to.y);
        hl::PumpMessages();
        POINT p {};
        GetCursorPos(&p);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
    RECT got {};
    GetClipCursor(&got);
    EXPECT_TRUE(EqualRect(&got, &box));
    // A null rectangle lifts the confinement, which is global and would otherwise also hold the
    // cursor in later tests.
    ClipCursor(nullptr);
    hl::MoveMouse(500, 500);
    hl::PumpMessages();
    POINT p {};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 500);
}

TEST_F(InputTest, PressOverChildTellsAncestorsUnlessOptedOut)
{
    HWND top = MakeTop(0, 0, 300, 300);
    HWND mid = MakeChild(top, 50, 50, 200, 200);
    HWND leaf = MakeChild(mid, 10, 10, 50, 50);
    HWND quiet = MakeChild(mid, 100, 100, 50, 50, WS_CHILD | WS_VISIBLE, WS_EX_NOPARENTNOTIFY);
    hl::PumpMessages();
    ResetLog();
    // The leaf covers screen (60, 60) to (110, 110), so this presses it. The nearest ancestor is
    // told first, and each gets the point in its own client coordinates: x is 70 - 50 = 20 for mid
    // and 70 for top.
    hl::Click(70, 80);
    hl::PumpMessages();
    auto notes = Only({ WM_PARENTNOTIFY });
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].hwnd, mid);
    EXPECT_EQ(LOWORD(notes[0].wParam), WM_LBUTTONDOWN);
    EXPECT_EQ(GET_X_LPARAM(notes[0].lParam), 20);
    EXPECT_EQ(notes[1].hwnd, top);
    EXPECT_EQ(GET_X_LPARAM(notes[1].lParam), 70);
    ResetLog();
    // This hits quiet, which starts at (150, 150). Its WS_EX_NOPARENTNOTIFY style stops the notice
    // at the source, so neither mid nor top hears of the press.
    hl::Click(160, 160);
    hl::PumpMessages();
    EXPECT_TRUE(Only({ WM_PARENTNOTIFY }).empty());
    (void)leaf;
    (void)quiet;
}

TEST_F(InputTest, DisabledChildLetsItsParentHaveTheClick)
{
    HWND top = MakeTop(0, 0, 200, 200);
    HWND child = MakeChild(top, 0, 0, 100, 100);
    EnableWindow(child, FALSE);
    hl::PumpMessages();
    ResetLog();
    // The disabled child is passed over in hit testing, and the enabled window behind it takes the
    // whole click.
    hl::Click(10, 10);
    hl::PumpMessages();
    auto got = Mouse();
    ASSERT_FALSE(got.empty());
    for (const Logged& l : got)
        EXPECT_EQ(l.hwnd, top);
    EnableWindow(top, FALSE);
    ResetLog();
    hl::Click(150, 150);
    hl::PumpMessages();
    EXPECT_TRUE(Mouse().empty()); // a disabled top-level window hears nothing
}

TEST_F(InputTest, NonClientPressesCarryHitCodeAndScreenPoint)
{
    HWND top = MakeTop(100, 100, 200, 200, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    hl::PumpMessages();
    ResetLog();
    // Five pixels below the window's top edge, which is inside the caption.
    hl::Click(150, 105);
    hl::PumpMessages();
    auto got = Only({ WM_NCLBUTTONDOWN });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, top);
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(HTCAPTION));
    // Non-client messages carry screen coordinates: 150 here, where a position relative to the
    // window would be 50.
    EXPECT_EQ(GET_X_LPARAM(got[0].lParam), 150);
}

TEST_F(InputTest, KeysGoToTheFocusWithStateAndTranslatedControlCharacters)
{
    HWND top = MakeTop(0, 0, 100, 100);
    HWND edit = MakeChild(top, 0, 0, 50, 50);
    SetFocus(edit);
    ResetLog();
    // Pressing only queues the key. GetKeyState follows the messages already read, so Shift counts
    // as down only after the pump.
    hl::PressKey(VK_SHIFT);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000); // state changes as messages are read
    hl::PumpMessages();
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    hl::PressKey(VK_RETURN);
    hl::TypeText("a");
    hl::ReleaseKey(VK_RETURN);
    hl::ReleaseKey(VK_SHIFT);
    hl::PumpMessages();
    std::vector<std::pair<UINT, WPARAM>> got;
    for (const Logged& l : Only({ WM_KEYDOWN, WM_KEYUP, WM_CHAR }))
        got.push_back({ l.msg, l.wParam });
    // Return yields a key-down and a translated '\r', Shift yields no character, and typed text
    // arrives as WM_CHAR alone, without key messages around it.
    std::vector<std::pair<UINT, WPARAM>> expected { { WM_KEYDOWN, VK_SHIFT },
        { WM_KEYDOWN, VK_RETURN }, { WM_CHAR, '\r' }, { WM_CHAR, 'a' }, { WM_KEYUP, VK_RETURN },
        { WM_KEYUP, VK_SHIFT } };
    EXPECT_EQ(got, expected);
    for (const Logged& l : Only({ WM_KEYDOWN, WM_KEYUP, WM_CHAR }))
        EXPECT_EQ(l.hwnd, edit);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

// Disabling a window, or a message box coming up, cancels what the capture window was tracking.
TEST_F(InputTest, CancelModeEndsTheCapture)
{
    HWND top = MakeTop(0, 0, 200, 200);
    HWND dragger = MakeChild(top, 0, 0, 50, 50);
    SetCapture(dragger);
    ResetLog();
    // The messages are sent during the call, so no pump is needed. Default handling of
    // WM_CANCELMODE releases the capture, which puts WM_CAPTURECHANGED between it and WM_ENABLE.
    EnableWindow(dragger, FALSE);
    auto got = Only({ WM_CANCELMODE, WM_ENABLE, WM_CAPTURECHANGED });
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].msg, WM_CANCELMODE);
    EXPECT_EQ(got[1].msg, WM_CAPTURECHANGED);
    EXPECT_EQ(got[2].msg, WM_ENABLE);
    EXPECT_EQ(GetCapture(), nullptr);
    // The window is enabled and captured again, so that the message box is the only thing left
    // that can end the capture.
    EnableWindow(dragger, TRUE);
    SetCapture(dragger);
    ::testing::internal::CaptureStderr();
    MessageBox(top, "text", "caption", MB_OK);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(top)); // the owner is enabled again afterwards
}
