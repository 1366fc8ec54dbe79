// The window tree: creation and destruction with their messages, frames and metrics,
// coordinates, z-order, showing and focus.

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

using namespace wintest;
namespace hl = platform::headless;

// Checks the window calls by building small trees of real windows and comparing messages, return
// values and rectangles with fixed expectations. Tests that care about messages set up their
// windows first, call ResetLog so that the log holds only the step under test, then read it back
// through Log or Only. The scroll bar and activation tests also go through the headless backend,
// pumping messages around a simulated click. Several tests leave their windows standing, and a
// failed ASSERT leaves a body early, so TearDown calls Cleanup after each test.
class WindowTest : public ::testing::Test {
protected:
    void TearDown() override { Cleanup(); }
};

TEST_F(WindowTest, CreationSendsTheDocumentedSequenceAndTellsTheParent)
{
    HWND parent = MakeTop(0, 0, 200, 200);
    ResetLog();
    // The 77 is the child's identifier, which the parent's notification must carry back.
    HWND child = MakeChild(parent, 10, 10, 50, 50, WS_CHILD | WS_VISIBLE, 0, 77);
    std::vector<UINT> forChild;
    for (const Logged& l : Log())
        if (l.hwnd == child)
            forChild.push_back(l.msg);
    std::vector<UINT> expected { WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
        WM_SHOWWINDOW };
    // The copy below takes the first six messages, so a shorter log has to stop the test here
    // rather than read past its end. Messages after the sixth are not compared.
    ASSERT_GE(forChild.size(), expected.size());
    EXPECT_EQ(std::vector<UINT>(forChild.begin(), forChild.begin() + 6), expected);
    // WM_PARENTNOTIFY packs two values into wParam, the event in the low word and the child's
    // identifier in the high word, and puts the child's handle in lParam.
    auto notes = Only({ WM_PARENTNOTIFY });
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].hwnd, parent);
    EXPECT_EQ(LOWORD(notes[0].wParam), WM_CREATE);
    EXPECT_EQ(HIWORD(notes[0].wParam), 77);
    EXPECT_EQ(reinterpret_cast<HWND>(notes[0].lParam), child);
}

TEST_F(WindowTest, CreateFailsCleanlyWhenTheWindowRefuses)
{
    // WM_CREATE arrives while CreateWindowEx is still running, before the caller has a handle to
    // use as a key in Handlers(), so the handler has to be in place beforehand. Answering -1
    // refuses the window, and creation then returns null.
    NextHandler() = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_CREATE)
            return -1;
        return std::nullopt;
    };
    HWND w = MakeTop(0, 0, 10, 10);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(CreateWindowEx(
                  0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    // The class is valid here; it is WS_CHILD with a null parent that makes creation fail.
    EXPECT_EQ(CreateWindowEx(0, RecordingClass(), "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr,
                  nullptr, nullptr),
        nullptr);
}

// Destruction makes two passes over the tree: WM_DESTROY goes down while the descendants still
// exist, and WM_NCDESTROY comes back up, so a parent gets its last message after its children have
// had theirs.
TEST_F(WindowTest, DestroyGoesParentFirstThenChildrenAndFinalMessagesLast)
{
    HWND parent = MakeTop(0, 0, 100, 100);
    HWND child = MakeChild(parent, 0, 0, 10, 10);
    HWND grandchild = MakeChild(child, 0, 0, 5, 5);
    ResetLog();
    DestroyWindow(parent);
    std::vector<std::pair<HWND, UINT>> got;
    for (const Logged& l : Only({ WM_DESTROY, WM_NCDESTROY }))
        got.push_back({ l.hwnd, l.msg });
    std::vector<std::pair<HWND, UINT>> expected { { parent, WM_DESTROY }, { child, WM_DESTROY },
        { grandchild, WM_DESTROY }, { grandchild, WM_NCDESTROY }, { child, WM_NCDESTROY },
        { parent, WM_NCDESTROY } };
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandchild));
}

// The main window: 640 x 480 outside, the caption and frame reported as metrics inside.
TEST_F(WindowTest, CaptionedWindowKeepsOuterSizeAndShrinksItsClient)
{
    HWND w = MakeTop(100, 50, 640, 480, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    RECT outer {}, client {};
    GetWindowRect(w, &outer);
    GetClientRect(w, &client);
    EXPECT_EQ(outer.right - outer.left, 640);
    EXPECT_EQ(outer.bottom - outer.top, 480);
    // The frame is taken off both sides, but the caption only from the top. That is why the client
    // height loses it once and the client origin below sits one frame plus one caption under the
    // window's top edge.
    int frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    EXPECT_EQ(client.right, 640 - 2 * frame);
    EXPECT_EQ(client.bottom,
        480 - 2 * GetSystemMetrics(SM_CYFIXEDFRAME) - GetSystemMetrics(SM_CYCAPTION));
    POINT origin { 0, 0 };
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x, 100 + frame);
    EXPECT_EQ(origin.y, 50 + frame + GetSystemMetrics(SM_CYCAPTION));
    // AdjustWindowRect goes the other way, from client area to outer size. It moves the left and
    // top edges below zero, so widths and heights are compared and not corners.
    RECT adjusted = client;
    AdjustWindowRect(&adjusted, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE);
    EXPECT_EQ(adjusted.right - adjusted.left, 640);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 480);
}

TEST_F(WindowTest, CoordinatesMapThroughNestedBorderedChildren)
{
    HWND top = MakeTop(100, 100, 300, 300);
    HWND a = MakeChild(top, 10, 20, 200, 200, WS_CHILD | WS_VISIBLE | WS_BORDER);
    HWND b = MakeChild(a, 5, 5, 50, 50);
    // A null window stands for the screen. The 1 in the sums is the border of a, which shifts its
    // client area: b starts at 100 + 10 + 1 + 5 = 116 across and 126 down. From b to top, the
    // point (1, 2) becomes 1 + 5 + 1 + 10 = 17 and 2 + 5 + 1 + 20 = 28.
    struct Case {
        HWND from, to;
        POINT in, out;
    } cases[] = {
        { b, nullptr, { 0, 0 }, { 100 + 10 + 1 + 5, 100 + 20 + 1 + 5 } },
        { nullptr, b, { 116, 126 }, { 0, 0 } },
        { b, top, { 1, 2 }, { 17, 28 } },
        { top, a, { 11, 21 }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        POINT p = c.in;
        MapWindowPoints(c.from, c.to, &p, 1);
        EXPECT_EQ(p.x, c.out.x);
        EXPECT_EQ(p.y, c.out.y);
    }
    POINT p { 3, 4 };
    ClientToScreen(b, &p);
    ScreenToClient(b, &p);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    RECT r {};
    GetWindowRect(b, &r);
    EXPECT_EQ(r.left, 116);
    EXPECT_EQ(r.right, 166);
}

// GW_CHILD answers the frontmost child, so a newly created child goes behind its older siblings.
TEST_F(WindowTest, ChildrenStackInCreationOrderAndRestackOnRequest)
{
    HWND top = MakeTop(0, 0, 100, 100);
    HWND first = MakeChild(top, 0, 0, 10, 10);
    HWND second = MakeChild(top, 0, 0, 10, 10);
    EXPECT_EQ(GetWindow(top, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    BringWindowToTop(second);
    EXPECT_EQ(GetWindow(top, GW_CHILD), second);
    SetWindowPos(second, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), first);
    // The second argument names the window to be placed behind, so first goes directly under
    // second and second becomes the front one.
    SetWindowPos(first, second, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), second);
}

TEST_F(WindowTest, SetWindowPosHonoursItsFlags)
{
    HWND top = MakeTop(0, 0, 200, 200);
    HWND c = MakeChild(top, 10, 10, 30, 30);
    // Each case asks for position (50, 60) and size 70 x 80 from the same start, and the flags
    // decide which half is ignored. With SWP_NOMOVE the corner stays at (10, 10) and the far edges
    // become 10 + 70 = 80 and 10 + 80 = 90; with SWP_NOSIZE they are 50 + 30 = 80 and 60 + 30 =
    // 90.
    struct Case {
        UINT flags;
        RECT expected; // window rectangle in the parent's client coordinates
    } cases[] = {
        { SWP_NOZORDER, { 50, 60, 120, 140 } },
        { SWP_NOZORDER | SWP_NOMOVE, { 10, 10, 80, 90 } },
        { SWP_NOZORDER | SWP_NOSIZE, { 50, 60, 80, 90 } },
        { SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE, { 10, 10, 40, 40 } },
    };
    for (const Case& k : cases) {
        // Undoes the previous case, since a flag that keeps the old place or size would otherwise
        // keep that case's result.
        MoveWindow(c, 10, 10, 30, 30, FALSE);
        SetWindowPos(c, nullptr, 50, 60, 70, 80, k.flags);
        RECT r {};
        GetWindowRect(c, &r);
        // GetWindowRect answers in screen coordinates; the rectangle is mapped as two points, its
        // top-left and bottom-right corners.
        MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_TRUE(EqualRect(&r, &k.expected)) << "flags " << k.flags << ": " << r.left << ","
                                                << r.top << "," << r.right << "," << r.bottom;
    }
    SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_FALSE(IsWindowVisible(c));
    SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(IsWindowVisible(c));
}

// The return value tells whether the window was visible before the call, not whether the call
// worked, so a first show answers FALSE.
TEST_F(WindowTest, ShowWindowAnswersThePreviousVisibility)
{
    HWND top = MakeTop(0, 0, 100, 100, WS_POPUP);
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(ShowWindow(top, SW_SHOWNA));
    EXPECT_TRUE(ShowWindow(top, SW_HIDE));
    EXPECT_FALSE(ShowWindow(top, SW_HIDE));
    HWND child = MakeChild(top, 0, 0, 10, 10);
    EXPECT_FALSE(IsWindowVisible(child)); // its parent is hidden
    // Showing the parent is enough: the child kept its own visible style and was hidden only
    // through its ancestor.
    ShowWindow(top, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
}

TEST_F(WindowTest, FocusChangesTellBothWindowsAndLeaveWithHiddenWindows)
{
    HWND top = MakeTop(0, 0, 100, 100);
    HWND a = MakeChild(top, 0, 0, 10, 10);
    HWND b = MakeChild(top, 20, 0, 10, 10);
    SetFocus(a);
    ResetLog();
    // SetFocus returns the previous holder. The loser is told first, and each message names the
    // other window in wParam.
    EXPECT_EQ(SetFocus(b), a);
    auto got = Only({ WM_KILLFOCUS, WM_SETFOCUS });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].hwnd, a);
    EXPECT_EQ(got[0].msg, WM_KILLFOCUS);
    EXPECT_EQ(reinterpret_cast<HWND>(got[0].wParam), b);
    EXPECT_EQ(got[1].hwnd, b);
    EXPECT_EQ(reinterpret_cast<HWND>(got[1].wParam), a);
    // Hiding the focused child hands the focus to its parent; destroying that parent leaves no
    // window with it.
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetFocus(), top);
    DestroyWindow(top);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, WindowDataStaysWithTheWindow)
{
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.cbWndExtra = 16;
    wc.lpszClassName = "Extra";
    RegisterClass(&wc);
    EXPECT_EQ(RegisterClass(&wc), 0); // the name is taken
    // Class names match without regard to case, so "extra" finds the class registered as "Extra".
    HWND w = CreateWindowEx(
        0, "extra", "caption", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    // Offset 8 is the last slot that fits: with an 8-byte LONG_PTR it fills bytes 8 to 15 of the
    // 16, and offset 16 lies just past them and reads as 0.
    SetWindowLongPtr(w, 8, 1234);
    EXPECT_EQ(GetWindowLongPtr(w, 8), 1234);
    EXPECT_EQ(GetWindowLongPtr(w, 16), 0); // past the extra bytes
    SetWindowLongPtr(w, GWLP_USERDATA, 99);
    EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 99);
    // Room for three characters and the terminator, so the caption is cut to "cap". The returned
    // count leaves out the terminator, while GetWindowTextLength still reports all 7 characters.
    char text[4];
    EXPECT_EQ(GetWindowText(w, text, sizeof text), 3);
    EXPECT_STREQ(text, "cap");
    EXPECT_EQ(GetWindowTextLength(w), 7);
    DestroyWindow(w);
}

// A list box keeps its own scroll bar in the non-client area: the frame is taken from the
// client, painted through WM_NCPAINT, and presses on it arrive as non-client messages.
TEST_F(WindowTest, ScrollBarLivesInTheNonClientArea)
{
    HWND top = MakeTop(0, 0, 300, 300);
    HWND list = MakeChild(top, 10, 10, 100, 80, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER);
    Handlers()[list] = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_NCPAINT)
            return std::nullopt;
        // A window DC starts at the window's outer corner, not at the client area, so the bar can
        // be drawn in window coordinates, one pixel inside the border on the top, right and
        // bottom.
        HDC dc = GetWindowDC(hwnd);
        RECT bar { 100 - 1 - GetSystemMetrics(SM_CXVSCROLL), 1, 99, 79 };
        HBRUSH b = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &bar, b);
        DeleteObject(b);
        ReleaseDC(hwnd, dc);
        return 0;
    };
    RECT client {};
    GetClientRect(list, &client);
    EXPECT_EQ(client.right, 100 - 2 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(client.bottom, 80 - 2);
    ResetLog();
    InvalidateRect(top, nullptr, TRUE); // the parent does not clip its children: all repaint
    RedrawWindow(list, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    hl::PumpMessages();
    // Both requests above reach the list before messages are pumped, yet its frame is painted
    // once.
    EXPECT_EQ(Only({ WM_NCPAINT }).size(), 1u);
    // Column 95 of the 100-pixel-wide list falls on the bar. Pixel values hold red in the high
    // byte, so blue reads 0x0000FF here, unlike in a COLORREF.
    uint32_t bar = hl::Pixel(10 + 95, 10 + 40);
    EXPECT_EQ(bar, 0x0000FFu);
    ResetLog();
    hl::Click(10 + 95, 10 + 40);
    hl::PumpMessages();
    auto presses = Only({ WM_NCLBUTTONDOWN });
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].hwnd, list);
    EXPECT_EQ(presses[0].wParam, static_cast<WPARAM>(HTVSCROLL));
}

TEST_F(WindowTest, TopmostWindowsStayAboveTheOthers)
{
    HWND pinned = MakeTop(0, 0, 50, 50, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    HWND later = MakeTop(0, 0, 50, 50);
    EXPECT_EQ(GetTopWindow(nullptr), pinned);
    // Raising an ordinary window takes it only to the front of the ordinary ones, so the topmost
    // window stays ahead until it loses that status below.
    BringWindowToTop(later);
    EXPECT_EQ(GetTopWindow(nullptr), pinned);
    EXPECT_EQ(GetWindow(pinned, GW_HWNDNEXT), later);
    SetWindowPos(pinned, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(later);
    EXPECT_EQ(GetTopWindow(nullptr), later);
    // Both windows cover this point, so the answer depends on stacking alone.
    EXPECT_EQ(WindowFromPoint({ 10, 10 }), later);
}

// A window clicked into activation comes to the front, and the windows it owns stay above it.
TEST_F(WindowTest, ActivatingClickRaisesTheWindowBelowWhatItOwns)
{
    HWND main = MakeTop(0, 0, 300, 300);
    // For a WS_POPUP window the parent argument names an owner: the tool window is not clipped to
    // main or placed inside it, but stays above it.
    HWND tool = CreateWindowEx(0, RecordingClass(), "tool", WS_POPUP | WS_VISIBLE, 200, 200, 50, 50,
        main, nullptr, nullptr, nullptr);
    HWND other = MakeTop(100, 100, 300, 300);
    ASSERT_EQ(GetTopWindow(nullptr), other);
    EXPECT_EQ(GetActiveWindow(), other);
    hl::PumpMessages();
    hl::Click(10, 10); // on the main window, outside the other one
    hl::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), main);
    // Only main was clicked, but its owned window rises with it, giving tool, main, other from the
    // front.
    EXPECT_EQ(GetTopWindow(nullptr), tool);
    EXPECT_EQ(GetWindow(tool, GW_HWNDNEXT), main);
    EXPECT_EQ(GetWindow(main, GW_HWNDNEXT), other);
}
