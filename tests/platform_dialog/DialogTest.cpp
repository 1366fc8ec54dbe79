// The dialog manager in the headless backend: templates become windows laid out in dialog
// units, modal dialogs run nested loops with their owner disabled, and the keyboard reaches the
// default and cancel buttons.
#include "platform/Windows.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/controls/WinControls.h"
#include "platform/dialog/WinDialog.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kConfirm = 11009;
constexpr int kNested = 11010;

// What one dialog run shares between the test, the dialog procedure and the idle handler. The
// latter two are plain callbacks and reach it through g_run.
struct DialogRun {
    std::vector<UINT> messages; // what the dialog procedure saw, in order
    std::vector<std::function<void()>> script; // what the user does next, one step per idle wait
    // Set at WM_INITDIALOG. Idle ends this dialog when the script is empty, so after a nested
    // dialog it must be pointed back at the outer one.
    HWND dialog = nullptr;
    LPARAM initParam = 0;
    HFONT fontSeen = nullptr;
    std::function<bool(HWND, WPARAM)> onCommand; // true when it handled the command
};
// Points at the fixture's m_run from SetUp to TearDown. While it is null, RecordingProc ignores
// its messages.
DialogRun* g_run = nullptr;

// Notes what arrives and, unless onCommand takes the command, ends the dialog with the id of OK or
// Cancel as its result.
INT_PTR CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!g_run)
        return FALSE;
    // Other messages are left out, so that a test can compare the whole list with the exact order
    // it expects.
    if (msg == WM_SETFONT || msg == WM_INITDIALOG || msg == WM_COMMAND)
        g_run->messages.push_back(msg);
    if (msg == WM_SETFONT)
        g_run->fontSeen = reinterpret_cast<HFONT>(wParam);
    if (msg == WM_INITDIALOG) {
        g_run->dialog = hwnd;
        g_run->initParam = lParam;
        return TRUE;
    }
    if (msg == WM_COMMAND) {
        if (g_run->onCommand && g_run->onCommand(hwnd, wParam))
            return TRUE;
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(hwnd, LOWORD(wParam));
            return TRUE;
        }
    }
    return FALSE;
}

// Called when a message loop has nothing left to do. It runs one step per call, so the messages of
// one step are handled before the next step starts.
void Idle(void*)
{
    if (!g_run->script.empty()) {
        // The step is copied and taken off the list before it runs, because running it can replace
        // the script or start a nested loop that calls Idle again.
        auto step = g_run->script.front();
        g_run->script.erase(g_run->script.begin());
        step();
    } else if (g_run->dialog) {
        // No test expects 99, so a dialog that did not end by itself shows up as a failed
        // comparison.
        EndDialog(g_run->dialog, 99); // the script ran out: end rather than wait for ever
    }
}

void Key(int vk)
{
    platform::headless::PressKey(vk);
    platform::headless::ReleaseKey(vk);
}

// Connects m_run to the callbacks and makes a visible owner window, whose enabled state and client
// origin the tests check.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_run = &m_run;
        platform::headless::SetIdleHandler(Idle, nullptr);
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "DialogTestOwner";
        RegisterClass(&wc); // fails harmlessly once registered
        m_owner = CreateWindowEx(0, "DialogTestOwner", "owner", WS_POPUP | WS_VISIBLE, 100, 100,
            640, 480, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The handler goes first, so that pumping the last messages below cannot run steps left in
        // the script.
        platform::headless::SetIdleHandler(nullptr, nullptr);
        DestroyWindow(m_owner);
        platform::headless::PumpMessages();
        g_run = nullptr;
    }

    DialogRun m_run;
    HWND m_owner = nullptr;
};

// Measures what a dialog unit is worth in this font, then compares window and control positions
// with the template's numbers converted by hand.
TEST_F(DialogTest, TemplateBecomesWindowsInDialogUnits)
{
    HWND dlg = CreateDialogParam(nullptr, MAKEINTRESOURCE(kConfirm), m_owner, RecordingProc, 1234);
    ASSERT_NE(dlg, nullptr);
    // The font comes first, then the initialisation with the caller's value.
    ASSERT_EQ(m_run.messages, (std::vector<UINT> { WM_SETFONT, WM_INITDIALOG }));
    EXPECT_EQ(m_run.initParam, 1234);
    EXPECT_TRUE(IsWindowVisible(dlg));

    // Four horizontal and eight vertical units are one base unit each way, so after mapping, right
    // and bottom hold the base units in pixels.
    RECT unit { 0, 0, 4, 8 };
    ASSERT_TRUE(MapDialogRect(dlg, &unit));
    TEXTMETRIC tm {};
    HDC dc = GetDC(dlg);
    SelectObject(dc, m_run.fontSeen);
    GetTextMetrics(dc, &tm);
    ReleaseDC(dlg, dc);
    EXPECT_EQ(unit.bottom, tm.tmHeight); // eight vertical units are one line of the font
    EXPECT_GT(unit.right, 2);

    RECT client {};
    GetClientRect(dlg, &client);
    // The template is 200 by 90 units. With 6 pixels to four units, the client area would be 200 *
    // 6 / 4 = 300 pixels wide.
    EXPECT_EQ(client.right, MulDiv(200, unit.right, 4));
    EXPECT_EQ(client.bottom, MulDiv(90, unit.bottom, 8));
    POINT origin { 0, 0 };
    ClientToScreen(dlg, &origin);
    POINT ownerOrigin { 0, 0 };
    ClientToScreen(m_owner, &ownerOrigin);
    EXPECT_EQ(origin.x, ownerOrigin.x); // the template's (0, 0) is the owner's client origin
    EXPECT_EQ(origin.y, ownerOrigin.y);

    HWND ok = GetDlgItem(dlg, IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(GetDlgCtrlID(ok), IDOK);
    RECT r {};
    GetWindowRect(ok, &r);
    // OK sits at (40, 70) in the template, measured from the dialog's client origin, so the origin
    // is taken off the screen position first.
    EXPECT_EQ(r.left - origin.x, MulDiv(40, unit.right, 4));
    EXPECT_EQ(r.top - origin.y, MulDiv(70, unit.bottom, 8));
    EXPECT_EQ(r.right - r.left, MulDiv(50, unit.right, 4));
    for (int id : { 100, 101, 102, 1040, 1041, 103, IDOK, IDCANCEL })
        EXPECT_EQ(SendDlgItemMessage(dlg, id, WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(m_run.fontSeen))
            << id;
    // Masked to the type and the prefix bit, so that other style bits of the control do not
    // matter.
    EXPECT_EQ(GetWindowLong(GetDlgItem(dlg, 102), GWL_STYLE) & (SS_TYPEMASK | SS_NOPREFIX),
        SS_RIGHT | SS_NOPREFIX);
    // The low word is the default button's id, and the high word says that there is one.
    EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    char text[16];
    // The count leaves out the terminator: "Cancel" gives 6.
    EXPECT_EQ(GetDlgItemText(dlg, IDCANCEL, text, sizeof text), 6u);
    EXPECT_STREQ(text, "Cancel");
    DestroyWindow(dlg);
}

// Each case runs a modal dialog from start to end. Together they fix the tab order: two Tabs reach
// OK, three reach Cancel, and one Shift+Tab from the start wraps round to Cancel.
TEST_F(DialogTest, KeysReachTheDefaultAndCancelButtons)
{
    struct Case {
        const char* name;
        std::vector<std::function<void()>> keys;
        INT_PTR result;
    };
    // Shift stays down for the whole of the Tab key, since Tab's direction depends on it.
    auto shiftTab = [] {
        platform::headless::PressKey(VK_SHIFT);
        Key(VK_TAB);
        platform::headless::ReleaseKey(VK_SHIFT);
    };
    const Case cases[] = {
        { "Enter on a check box presses the default button", { [] { Key(VK_RETURN); } }, IDOK },
        { "Esc cancels", { [] { Key(VK_ESCAPE); } }, IDCANCEL },
        { "Shift+Tab wraps to the last button, Enter presses it",
            { shiftTab, [] { Key(VK_RETURN); } }, IDCANCEL },
        { "three Tabs reach Cancel",
            { [] { Key(VK_TAB); }, [] { Key(VK_TAB); }, [] { Key(VK_TAB); },
                [] { Key(VK_RETURN); } },
            IDCANCEL },
        { "Space on the focused button clicks it",
            { [] { Key(VK_TAB); }, [] { Key(VK_TAB); }, [] { Key(VK_SPACE); } }, IDOK },
    };
    for (const Case& c : cases) {
        // Messages, script and handle of the case before are dropped, so that no case sees
        // another's state.
        m_run = DialogRun {};
        m_run.script = c.keys;
        bool ownerDisabled = false;
        // Only looks at the owner while the modal loop is running. Returning false leaves ending
        // the dialog to RecordingProc.
        m_run.onCommand = [&](HWND, WPARAM) {
            ownerDisabled = !IsWindowEnabled(m_owner);
            return false;
        };
        EXPECT_EQ(
            DialogBoxParam(nullptr, MAKEINTRESOURCE(kConfirm), m_owner, RecordingProc, 0), c.result)
            << c.name;
        // The owner must be disabled during the run, enabled again on return, and the dialog's
        // window gone by then.
        EXPECT_TRUE(ownerDisabled) << c.name;
        EXPECT_TRUE(IsWindowEnabled(m_owner)) << c.name;
        EXPECT_FALSE(IsWindow(m_run.dialog)) << c.name;
    }
}

INT_PTR CALLBACK FocusCancel(HWND hwnd, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_INITDIALOG) {
        g_run->dialog = hwnd;
        // Chosen before the dialog is shown. Returning TRUE would let the dialog manager put the
        // focus on its own first choice instead.
        SetFocus(GetDlgItem(hwnd, IDCANCEL));
        return FALSE; // the focus is chosen here
    }
    if (msg == WM_COMMAND)
        EndDialog(hwnd, LOWORD(wParam));
    return msg == WM_COMMAND;
}

// Enter presses the focused button, so IDCANCEL shows that the focus stayed on Cancel. Had it
// moved to a check box, the default button would have answered IDOK.
TEST_F(DialogTest, TheFocusChosenWhileInitialisingSurvivesShowing)
{
    m_run.script = { [] { Key(VK_RETURN); } };
    EXPECT_EQ(
        DialogBoxParam(nullptr, MAKEINTRESOURCE(kConfirm), m_owner, FocusCancel, 0), IDCANCEL);
}

int g_filtered = 0;

// True means that the message is consumed and the dialog does not get it. Counting key presses and
// not releases makes one Esc count once.
bool SwallowEscape(MSG* msg)
{
    const bool escape = msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
    g_filtered += escape;
    return escape;
}

TEST_F(DialogTest, TheMessageFilterSeesMessagesBeforeTheDialog)
{
    g_filtered = 0;
    platform::dialog::SetModalMessageFilter(SwallowEscape);
    m_run.script = { [] { Key(VK_ESCAPE); }, [] { Key(VK_RETURN); } };
    const INT_PTR result
        = DialogBoxParam(nullptr, MAKEINTRESOURCE(kConfirm), m_owner, RecordingProc, 0);
    // The filter is not part of the fixture, so it is taken off here, or it would swallow Esc in
    // later tests.
    platform::dialog::SetModalMessageFilter(nullptr);
    EXPECT_EQ(result, IDOK); // Esc was consumed, so Enter ended it
    EXPECT_EQ(g_filtered, 1);
}

// The first step clicks control 1041 in the outer dialog. Its command handler runs the inner
// dialog, and the outer loop goes on once that one has ended.
TEST_F(DialogTest, ModalDialogsNest)
{
    INT_PTR inner = 0;
    bool outerDisabledInside = false;
    m_run.script = { [] { SendMessage(GetDlgItem(g_run->dialog, 1041), BM_CLICK, 0, 0); } };
    m_run.onCommand = [&](HWND hwnd, WPARAM wParam) {
        if (LOWORD(wParam) != 1041)
            return false;
        HWND outer = hwnd;
        // The new script serves both loops: its first step runs inside the inner dialog and ends
        // it with Esc, and the second is left for the outer one.
        m_run.script = { [&] {
                            outerDisabledInside = !IsWindowEnabled(outer);
                            Key(VK_ESCAPE);
                        },
            [] { Key(VK_RETURN); } };
        inner = DialogBoxParam(nullptr, MAKEINTRESOURCE(kNested), hwnd, RecordingProc, 0);
        // The inner dialog's initialisation overwrote the handle, so the outer one is put back for
        // Idle.
        g_run->dialog = outer;
        return true;
    };
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(kConfirm), m_owner, RecordingProc, 0), IDOK);
    EXPECT_EQ(inner, IDCANCEL);
    EXPECT_TRUE(outerDisabledInside);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
}

// Ends with the caller's own value, so the result shows that this procedure ran and was given
// lParam.
INT_PTR CALLBACK EndAtOnce(HWND hwnd, UINT msg, WPARAM, LPARAM lParam)
{
    if (msg == WM_INITDIALOG)
        EndDialog(hwnd, lParam);
    return FALSE;
}

TEST_F(DialogTest, CreationFailuresAndEarlyEnds)
{
    // Ended while initialising: the answer comes without a loop or a shown window.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(kConfirm), m_owner, EndAtOnce, 42), 42);
    // No template has the id 4242. The modal call reports that as -1, the modeless one as a null
    // handle.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(4242), m_owner, EndAtOnce, 1), -1);
    EXPECT_EQ(CreateDialogParam(nullptr, MAKEINTRESOURCE(4242), m_owner, EndAtOnce, 1), nullptr);
    // A control whose class does not exist fails the dialog, unless the template tolerates it.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(11011), m_owner, EndAtOnce, 7), -1);
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(11012), m_owner, EndAtOnce, 7), 7);
    // Checked after all the calls above, since none of them, failed or not, may leave the owner
    // disabled.
    EXPECT_TRUE(IsWindowEnabled(m_owner));
}

// The modal loop takes WM_QUIT to end itself with -1, and must post it again for the loop outside.
TEST_F(DialogTest, QuittingEndsTheModalLoopAndReachesTheOuterOne)
{
    m_run.script = { [] { PostQuitMessage(5); } };
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(kConfirm), m_owner, RecordingProc, 0), -1);
    EXPECT_FALSE(IsWindow(m_run.dialog));
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    MSG msg {};
    // The range lets through WM_QUIT alone, and removing it keeps it from ending a later test's
    // loop.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

// Spaces around the number are accepted, other characters are not, and a value outside the range
// gives 0 with ok false. Unsigned ends at 4294967295, signed runs from -2147483648 to 2147483647.
TEST_F(DialogTest, ItemIntegersParseStrictly)
{
    HWND dlg = CreateDialogParam(nullptr, MAKEINTRESOURCE(kConfirm), m_owner, RecordingProc, 0);
    ASSERT_NE(dlg, nullptr);
    struct Case {
        const char* text;
        BOOL isSigned;
        BOOL ok;
        UINT value;
    } cases[] = {
        { "42", FALSE, TRUE, 42 },
        { "  -7 ", TRUE, TRUE, static_cast<UINT>(-7) },
        { "-7", FALSE, FALSE, 0 },
        { "12a", TRUE, FALSE, 0 },
        { "", TRUE, FALSE, 0 },
        { "4294967295", FALSE, TRUE, 4294967295u },
        { "4294967296", FALSE, FALSE, 0 },
        { "2147483648", TRUE, FALSE, 0 },
        { "-2147483648", TRUE, TRUE, 0x80000000u },
    };
    for (const Case& c : cases) {
        SetDlgItemText(dlg, 100, c.text);
        // Neither TRUE nor FALSE, so the comparison below also proves that the call wrote an
        // answer.
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(dlg, 100, &ok, c.isSigned), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    SetDlgItemInt(dlg, 100, static_cast<UINT>(-12), TRUE);
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dlg, 100, &ok, TRUE)), -12);
    // The dialog has no control 9999: setting its text fails, and sending to it gives 0.
    EXPECT_FALSE(SetDlgItemText(dlg, 9999, "x"));
    EXPECT_EQ(SendDlgItemMessage(dlg, 9999, WM_GETFONT, 0, 0), 0);
    DestroyWindow(dlg);
}

// Moving the default changes two buttons: the new one gets the default style and the old one loses
// it.
TEST_F(DialogTest, DefaultIdMovesTheDefaultStyle)
{
    HWND dlg = CreateDialogParam(nullptr, MAKEINTRESOURCE(kConfirm), m_owner, RecordingProc, 0);
    ASSERT_NE(dlg, nullptr);
    SendMessage(dlg, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
    EXPECT_EQ(GetWindowLong(GetDlgItem(dlg, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLong(GetDlgItem(dlg, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    m_run.messages.clear();
    // Built by hand and passed straight in, without the queue. It is aimed at a static text, which
    // is no button, so the default one has to answer.
    MSG enter { GetDlgItem(dlg, 100), WM_KEYDOWN, VK_RETURN, 0, 0, {} };
    EXPECT_TRUE(IsDialogMessage(dlg, &enter));
    EXPECT_FALSE(IsWindow(dlg) && IsWindowVisible(dlg)); // Enter now means Cancel, which ended it
    // The owner is not part of the dialog, so its keys must be refused and left to the caller.
    MSG elsewhere { m_owner, WM_KEYDOWN, VK_RETURN, 0, 0, {} };
    EXPECT_FALSE(IsDialogMessage(dlg, &elsewhere));
    DestroyWindow(dlg);
}

} // namespace
