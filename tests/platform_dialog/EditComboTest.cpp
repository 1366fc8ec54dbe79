// One-line edits and drop-down list combo boxes in a dialog made from a template, driven by
// injected keys, typed text and clicks in the headless backend, with the dialog's own keyboard
// handling in the loop.
#include "../platform_gdi/Golden.h"
#include "platform/Windows.h"
#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/controls/WinControls.h"
#include "platform/dialog/WinDialog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace hl = platform::headless;

// Control ids in template 11013: the edit, the combo box with texts, and the owner-drawn one.
constexpr int kName = 1003;
constexpr int kKind = 1020;
constexpr int kSymbol = 1022;
// Given in answer to WM_MEASUREITEM and later compared with the height of the drawn rows.
constexpr UINT kOwnerRowHeight = 18;

// One WM_COMMAND as the dialog saw it. The comparison lets tests search for a note or compare
// whole lists.
struct Note {
    int id;
    WORD code;
    bool operator==(const Note&) const = default;
};

std::vector<Note> g_notes;
// Filled while the dialog is being created, so SetUp empties it before that and not afterwards.
std::vector<MEASUREITEMSTRUCT> g_measures;
// Copies, since the structure belongs to the sender of the message. The hDC inside is of no use
// once the message has been answered.
std::vector<DRAWITEMSTRUCT> g_draws;
HBRUSH g_editBack = nullptr;

// Records notifications and plays the parent's part for the controls: it colours the edit, and
// measures and draws the owner-drawn items.
INT_PTR CALLBACK FindProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        g_notes.push_back({ LOWORD(wParam), HIWORD(wParam) });
        return TRUE;
    case WM_CTLCOLOREDIT:
        // Yellow on dark green. The caret test looks for these two colours.
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 0));
        return reinterpret_cast<INT_PTR>(g_editBack);
    case WM_MEASUREITEM: {
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Filled in before the copy is taken, so the record also holds the answer.
        mi->itemHeight = kOwnerRowHeight;
        g_measures.push_back(*mi);
        // A dialog procedure's return value says that it handled the message. The message's own
        // result goes through DWLP_MSGRESULT.
        SetWindowLongPtr(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        g_draws.push_back(*di);
        // Each item is a swatch of the colour its data holds, framed when selected.
        HBRUSH swatch = CreateSolidBrush(static_cast<COLORREF>(di->itemData));
        FillRect(di->hDC, &di->rcItem, swatch);
        DeleteObject(swatch);
        if (di->itemState & ODS_SELECTED)
            FrameRect(di->hDC, &di->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Everything waiting, through the dialog's keyboard handling as a modal loop would do it.
void Pump(HWND dialog)
{
    MSG msg {};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Asked first, so that Tab, Enter and Esc work as dialog keys. What it does not take is
        // translated, which is where typed characters come from, and then dispatched.
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

std::string Text(HWND hwnd)
{
    // One character more than the text, for the terminator. The string is then cut to the count
    // copied: "one" gets a buffer of 4 and ends with 3.
    std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Start comes before end, whichever end the caret is at. With nothing selected both are the
// caret's position.
std::pair<DWORD, DWORD> Selection(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return { start, end };
}

// Opens the dialog with its combo boxes filled, the focus in the empty edit and no notes recorded,
// so that a test sees the results of its own input alone.
class EditComboTest : public ::testing::Test {
public:
    void SetUp() override
    {
        g_notes.clear();
        g_measures.clear();
        g_draws.clear();
        // Made before the dialog, because the edit asks for it when it paints.
        g_editBack = CreateSolidBrush(RGB(0, 80, 0));
        m_dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(11013), nullptr, FindProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        m_edit = GetDlgItem(m_dialog, kName);
        m_kind = GetDlgItem(m_dialog, kKind);
        m_symbol = GetDlgItem(m_dialog, kSymbol);
        // Eight items, twice what the dropped list shows at once, so that there is something to
        // scroll. Their order gives the indices the tests use: Lakes is 2 and Volcanoes is 7.
        for (const char* kind : { "Cities", "Capitals", "Lakes", "Mountains", "Rivers", "Islands",
                 "Deserts", "Volcanoes" })
            SendMessage(m_kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
        // This box keeps no strings, so what is passed in the text's place is stored as the item's
        // data, here a colour.
        for (COLORREF c : { RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220) })
            SendMessage(m_symbol, CB_ADDSTRING, 0, static_cast<LPARAM>(c));
        SetFocus(m_edit);
        Pump(m_dialog);
        // Filling the boxes and setting the focus may have notified the dialog. Those notes are
        // not the test's.
        g_notes.clear();
    }
    void TearDown() override
    {
        DestroyWindow(m_dialog);
        hl::PumpMessages();
        // Deleted last, when no window can ask for it any more.
        DeleteObject(g_editBack);
    }

    void Key(int vk)
    {
        hl::PressKey(vk);
        hl::ReleaseKey(vk);
        Pump(m_dialog);
    }
    // The modifier is held until Key has pumped its messages, because the control looks at it
    // while handling the key. The second pump handles the release.
    void Chord(int modifier, int vk)
    {
        hl::PressKey(modifier);
        Key(vk);
        hl::ReleaseKey(modifier);
        Pump(m_dialog);
    }
    void Type(const char* text)
    {
        hl::TypeText(text);
        Pump(m_dialog);
    }
    void ClickAt(POINT p)
    {
        hl::Click(p.x, p.y);
        Pump(m_dialog);
    }
    POINT Centre(HWND hwnd)
    {
        RECT r {};
        GetWindowRect(hwnd, &r);
        return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    }
    // Counts the change notes of the edit alone. Each comparison adds 0 or 1.
    int Changes() const
    {
        int n = 0;
        for (const Note& note : g_notes)
            n += note.id == kName && note.code == EN_CHANGE;
        return n;
    }
    // The window just below the field: the dropped list when it is down.
    static HWND DroppedList(HWND combo)
    {
        RECT field {};
        GetWindowRect(combo, &field);
        // A point just inside the first row. With the list closed, it finds whatever window lies
        // below the field instead.
        return WindowFromPoint({ field.left + 4, field.bottom + 2 });
    }

    HWND m_dialog = nullptr;
    HWND m_edit = nullptr;
    HWND m_kind = nullptr;
    HWND m_symbol = nullptr;
};

TEST_F(EditComboTest, KeysMoveTheCaretAndSelectAsInEveryOneLineEdit)
{
    enum Mod { None, Shift, Ctrl, ShiftCtrl };
    // The steps build on each other, each starting from the selection the last one left. In "one
    // two  three" the words start at 0, 4 and 9, so Ctrl+Right from 4 crosses both spaces to 9.
    struct Step {
        Mod mod;
        int key;
        DWORD start, end; // selection after the key, from "one two  three"
        const char* text;
    } steps[] = {
        { None, VK_HOME, 0, 0, "one two  three" },
        { Ctrl, VK_RIGHT, 4, 4, "one two  three" },
        { ShiftCtrl, VK_RIGHT, 4, 9, "one two  three" },
        { Shift, VK_LEFT, 4, 8, "one two  three" },
        { None, VK_RIGHT, 8, 8, "one two  three" }, // a selection collapses to its end
        { Ctrl, VK_LEFT, 4, 4, "one two  three" },
        { Shift, VK_END, 4, 14, "one two  three" },
        { None, VK_DELETE, 4, 4, "one " },
        { None, VK_BACK, 3, 3, "one" },
        { Ctrl, 'A', 0, 3, "one" },
        { None, VK_LEFT, 0, 0, "one" }, // ... and to its start
        { None, VK_BACK, 0, 0, "one" }, // nothing before the caret
        { None, VK_END, 3, 3, "one" },
        { None, VK_DELETE, 3, 3, "one" }, // nothing after it
        { Shift, VK_HOME, 0, 3, "one" },
    };
    // Typing leaves the caret at the end, position 14, so the first Home has a way to go.
    Type("one two  three");
    for (const Step& s : steps) {
        // Pressed here and not through Chord, which holds one modifier where some steps need two.
        if (s.mod == Shift || s.mod == ShiftCtrl)
            hl::PressKey(VK_SHIFT);
        if (s.mod == Ctrl || s.mod == ShiftCtrl)
            hl::PressKey(VK_CONTROL);
        Key(s.key);
        // Both are released whatever the step pressed, so the next one starts with neither held.
        hl::ReleaseKey(VK_CONTROL);
        hl::ReleaseKey(VK_SHIFT);
        Pump(m_dialog);
        SCOPED_TRACE(testing::Message() << "key " << s.key << " mod " << s.mod);
        EXPECT_EQ(Selection(m_edit), std::make_pair(s.start, s.end));
        EXPECT_EQ(Text(m_edit), s.text);
    }
}

// There is one level of undo, and undoing again redoes. The table also counts change notes: eight
// typed letters give eight, and taking them all back gives one.
TEST_F(EditComboTest, UndoPutsBackTheLastChangeAndARunOfTypingAsOne)
{
    struct Step {
        // A plain function pointer. The lambdas capture nothing and get the fixture as an
        // argument.
        void (*act)(EditComboTest&);
        const char* text;
        DWORD start, end;
        int changes;
    } steps[] = {
        { [](EditComboTest& t) { t.Type("new york"); }, "new york", 8, 8, 8 },
        { [](EditComboTest& t) { t.Chord(VK_CONTROL, 'Z'); }, "", 0, 0, 1 },
        { [](EditComboTest& t) { t.Chord(VK_CONTROL, 'Z'); }, "new york", 8, 8, 1 }, // redone
        { [](EditComboTest& t) {
             // Moving the caret ends the run of typing, so the letter that follows starts one of
             // its own.
             t.Key(VK_HOME);
             t.Type("a");
         },
            "anew york", 1, 1, 1 },
        { [](EditComboTest& t) {
             // Again a new run: the undo after it takes back the "!" and leaves the "a" typed
             // before.
             t.Key(VK_END);
             t.Type("!");
         },
            "anew york!", 10, 10, 1 },
        { [](EditComboTest& t) { t.Chord(VK_CONTROL, 'Z'); }, "anew york", 9, 9,
            1 }, // a run of its own
        { [](EditComboTest& t) {
             // Deletes the whole text as a selection. Undoing it brings back both the text and the
             // selection from 0 to 9.
             t.Chord(VK_CONTROL, 'A');
             t.Key(VK_DELETE);
         },
            "", 0, 0, 1 },
        { [](EditComboTest& t) { t.Chord(VK_CONTROL, 'Z'); }, "anew york", 0, 9, 1 },
        { [](EditComboTest& t) { SetWindowText(t.m_edit, "paris"); }, "paris", 0, 0, 1 },
        { [](EditComboTest& t) { t.Chord(VK_CONTROL, 'Z'); }, "paris", 0, 0, 0 }, // nothing to undo
    };
    for (const Step& s : steps) {
        // Cleared for each step, so that the count is that step's alone, while text and undo state
        // carry over.
        g_notes.clear();
        s.act(*this);
        SCOPED_TRACE(s.text);
        EXPECT_EQ(Text(m_edit), s.text);
        EXPECT_EQ(Selection(m_edit), std::make_pair(s.start, s.end));
        EXPECT_EQ(Changes(), s.changes);
    }
}

TEST_F(EditComboTest, TheClipboardCarriesTextBetweenCopyCutAndPaste)
{
    Type("big world");
    SendMessage(m_edit, EM_SETSEL, 0, 3);
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(platform::backend::Active().ClipboardText(), "big");
    // End drops the selection first. Without it the paste would replace "big" instead of adding to
    // the end.
    Key(VK_END);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(Text(m_edit), "big worldbig");
    // Positions 3 to 9 of "big worldbig" are " world". Cutting them leaves the caret at 3, where
    // the next paste puts its text.
    SendMessage(m_edit, EM_SETSEL, 3, 9);
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(Text(m_edit), "bigbig");
    EXPECT_EQ(platform::backend::Active().ClipboardText(), " world");
    // A one-line edit takes a pasted text up to its first line break, control characters left out.
    platform::backend::Active().SetClipboardText("a\tb\r\nsecond line");
    // Shift+Insert pastes like Ctrl+V. Of the clipboard's text "ab" goes in at position 3, giving
    // "big" + "ab" + "big".
    Chord(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(Text(m_edit), "bigabbig");
    // From 0 to -1 selects the whole text.
    SendMessage(m_edit, EM_SETSEL, 0, -1);
    Chord(VK_CONTROL, VK_INSERT);
    EXPECT_EQ(platform::backend::Active().ClipboardText(), "bigabbig");
}

TEST_F(EditComboTest, EveryChangeOfTheTextIsReportedAndNothingElse)
{
    // The cases run on one text in this order: "a", then "abcd", and "bcd" after the delete. That
    // is why setting "bcd" changes nothing.
    struct Case {
        const char* what;
        void (*act)(EditComboTest&, HWND);
        int changes;
    } cases[] = {
        { "typed letter", [](EditComboTest& t, HWND) { t.Type("a"); }, 1 },
        { "three typed letters", [](EditComboTest& t, HWND) { t.Type("bcd"); }, 3 },
        { "caret moved", [](EditComboTest& t, HWND) { t.Key(VK_HOME); }, 0 },
        { "backspace at the start", [](EditComboTest& t, HWND) { t.Key(VK_BACK); }, 0 },
        { "delete", [](EditComboTest& t, HWND) { t.Key(VK_DELETE); }, 1 },
        { "same text set", [](EditComboTest&, HWND e) { SetWindowText(e, "bcd"); }, 0 },
        { "other text set", [](EditComboTest&, HWND e) { SetWindowText(e, "xyz"); }, 1 },
        { "copy",
            [](EditComboTest& t, HWND) {
                // Selects everything, so that the copy has a text and the paste in the next case
                // replaces the whole of it.
                t.Chord(VK_CONTROL, 'A');
                t.Chord(VK_CONTROL, 'C');
            },
            0 },
        { "paste over the same", [](EditComboTest& t, HWND) { t.Chord(VK_CONTROL, 'V'); }, 1 },
        { "empty selection replaced by nothing",
            [](EditComboTest&, HWND e) {
                // Nothing is selected after the paste, so replacing the selection with an empty
                // text changes nothing.
                SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
            },
            0 },
        { "Enter, Esc and Tab characters",
            [](EditComboTest&, HWND e) {
                // Sent straight to the edit, past the dialog's keyboard handling, so the edit
                // itself has to refuse these control characters.
                for (const char c : { '\r', '\x1B', '\t', '\x01' })
                    SendMessage(e, WM_CHAR, static_cast<unsigned char>(c), 1);
            },
            0 },
    };
    for (const Case& c : cases) {
        g_notes.clear();
        c.act(*this, m_edit);
        // Counts the change notes of this case. A paste reports one even though the text comes out
        // the same.
        EXPECT_EQ(Changes(), c.changes) << c.what;
    }
    EXPECT_EQ(Text(m_edit), "xyz");
}

TEST_F(EditComboTest, TypedAccentedLettersArriveAsTheirCodePageCharacters)
{
    Type("S\xE3o Paulo, Z\xFCrich \x80"); // São Paulo, Zürich €
    EXPECT_EQ(Text(m_edit), "S\xE3o Paulo, Z\xFCrich \x80");
    // The text has 19 characters, one byte each. Two Backspaces take the euro sign and the space
    // before it, which leaves 17.
    Key(VK_BACK);
    Key(VK_BACK);
    // Back to the start of the last word at 11. The accented letter inside it does not stop the
    // move.
    Chord(VK_CONTROL, VK_LEFT);
    Chord(VK_SHIFT, VK_END);
    EXPECT_EQ(Selection(m_edit), std::make_pair(DWORD(11), DWORD(17)));
    // Typing over a selection replaces it, so the last word becomes this single letter.
    Type("\xC5");
    EXPECT_EQ(Text(m_edit), "S\xE3o Paulo, \xC5");
}

// Floods the edit with typed and pasted text, first with a limit of 40 and then without one.
TEST_F(EditComboTest, TenThousandTypedCharactersStayWithinTheLimit)
{
    const std::string flood(10000, 'x');
    SendMessage(m_edit, EM_LIMITTEXT, 40, 0);
    Type(flood.c_str());
    EXPECT_EQ(GetWindowTextLength(m_edit), 40);
    // Refused characters leave the text alone and so report no change. They show up as EN_MAXTEXT
    // instead.
    EXPECT_EQ(Changes(), 40);
    EXPECT_NE(
        std::find(g_notes.begin(), g_notes.end(), Note { kName, WORD(EN_MAXTEXT) }), g_notes.end());
    // A paste is cut to the room that is left.
    SendMessage(m_edit, EM_SETSEL, 0, 5);
    platform::backend::Active().SetClipboardText(flood);
    // Replacing 5 of the 40 characters leaves room for 5, so that much of the 10000 goes in and
    // the length is 40 again.
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(GetWindowTextLength(m_edit), 40);

    // Without a limit all of it is kept, and the caret at its end is still in view.
    SendMessage(m_edit, EM_LIMITTEXT, 0, 0);
    // Emptied first, so that the text can be compared with the flood as a whole.
    SetWindowText(m_edit, "");
    Type(flood.c_str());
    EXPECT_EQ(Text(m_edit), flood);
    EXPECT_EQ(Selection(m_edit), std::make_pair(DWORD(10000), DWORD(10000)));
}

TEST_F(EditComboTest, EnterWhileTheEditHasTheFocusPressesTheDefaultButtonAndTabSelectsAll)
{
    Type("canbe");
    Key(VK_RETURN);
    // Searched for and not compared as a whole list, since the typing has left notes of its own.
    EXPECT_NE(
        std::find(g_notes.begin(), g_notes.end(), Note { IDOK, WORD(BN_CLICKED) }), g_notes.end());
    // Enter went to the button and left no character in the edit.
    EXPECT_EQ(Text(m_edit), "canbe");

    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), m_kind);
    Chord(VK_SHIFT, VK_TAB);
    EXPECT_EQ(GetFocus(), m_edit);
    // Coming back by the keyboard selects the whole text, so that typing would replace it.
    EXPECT_EQ(Selection(m_edit), std::make_pair(DWORD(0), DWORD(5)));
}

// Works out on the screen where a word starts, then clicks and drags around that point. The
// positions in the text are 0 for "alpha", 6 for "beta", and 16 for the end.
TEST_F(EditComboTest, TheMouseSetsTheCaretAndDragsOrExtendsTheSelection)
{
    Type("alpha beta gamma");
    POINT origin { 0, 0 };
    ClientToScreen(m_edit, &origin);
    RECT client {};
    GetClientRect(m_edit, &client);
    const int y = origin.y + client.bottom / 2;
    // Where "beta" starts on the screen, in the edit's own font.
    HDC dc = GetDC(m_edit);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(m_edit, WM_GETFONT, 0, 0)));
    SIZE before {};
    // The width of the six characters before "beta", the space included.
    GetTextExtentPoint32(dc, "alpha ", 6, &before);
    SelectObject(dc, old);
    ReleaseDC(m_edit, dc);
    // The 2 is the gap between the client area's left edge and the text.
    const int beta = origin.x + 2 + before.cx;

    ClickAt({ origin.x + client.right - 3, y }); // beyond the text's end
    EXPECT_EQ(Selection(m_edit), std::make_pair(DWORD(16), DWORD(16)));
    // One pixel into the "b" is nearer to its left side than to its right, so the caret goes
    // before it.
    ClickAt({ beta + 1, y });
    EXPECT_EQ(Selection(m_edit), std::make_pair(DWORD(6), DWORD(6)));
    hl::PressKey(VK_SHIFT);
    // With Shift down the old caret at 6 stays as the fixed end, and the selection reaches from
    // there to the click.
    ClickAt({ origin.x + 1, y });
    hl::ReleaseKey(VK_SHIFT);
    EXPECT_EQ(Selection(m_edit), std::make_pair(DWORD(0), DWORD(6)));

    hl::AdvanceClock(1000); // no double click with the last one
    hl::MoveMouse(origin.x + 1, y);
    hl::PressButton(0);
    // Moved while the button is down, so the selection follows the pointer until the release.
    hl::MoveMouse(beta + 1, y);
    Pump(m_dialog);
    hl::ReleaseButton(0);
    Pump(m_dialog);
    EXPECT_EQ(Selection(m_edit), std::make_pair(DWORD(0), DWORD(6)));

    // Sets the next click apart from the drag, so that it counts as the first of a double click.
    hl::AdvanceClock(1000);
    ClickAt({ beta + 4, y });
    ClickAt({ beta + 4, y }); // the second click on the spot, at once: the word under it
    // The word alone, without the space that follows it at 10.
    EXPECT_EQ(Selection(m_edit), std::make_pair(DWORD(6), DWORD(10)));
}

TEST_F(EditComboTest, TheCaretBlinksOnThePlatformClockWhileTheEditHasTheFocus)
{
    POINT origin { 0, 0 };
    ClientToScreen(m_edit, &origin);
    RECT client {};
    GetClientRect(m_edit, &client);
    // The edit is empty, so the caret stands where the text would start, 2 pixels in.
    const int x = origin.x + 2;
    const int y = origin.y + client.bottom / 2;
    hl::PumpMessages();
    constexpr uint32_t kCaret = 0xFFFF00; // the text colour the dialog gives
    // The brush RGB(0, 80, 0) as a pixel value: 80 is 0x50, in the green byte.
    constexpr uint32_t kBack = 0x005000;
    // The top byte is masked off, so that red, green and blue alone are compared.
    EXPECT_EQ(hl::Pixel(x, y) & 0xFFFFFF, kCaret);
    // Each step of 600 ms flips the caret once, so the checks see it shown, hidden and shown
    // again.
    hl::AdvanceClock(600);
    Pump(m_dialog);
    hl::PumpMessages();
    EXPECT_EQ(hl::Pixel(x, y) & 0xFFFFFF, kBack);
    hl::AdvanceClock(600);
    Pump(m_dialog);
    hl::PumpMessages();
    EXPECT_EQ(hl::Pixel(x, y) & 0xFFFFFF, kCaret);
    // The caret goes with the focus, and the pixel must then be plain background.
    SetFocus(m_kind);
    hl::AdvanceClock(600);
    Pump(m_dialog);
    hl::PumpMessages();
    EXPECT_EQ(hl::Pixel(x, y) & 0xFFFFFF, kBack);
}

TEST_F(EditComboTest, TheComboSelectionFollowsKeysAndReportsEachChange)
{
    // With the list closed, arrows change the selection and report it at once. With it down they
    // just mark a row: from 7, Home and Down mark row 1, and Enter makes that the selection. Esc
    // drops the mark and keeps the old one.
    struct Step {
        int mod; // 0, VK_MENU for Alt
        int key;
        int selection;
        bool dropped;
        std::vector<WORD> notes;
    } steps[] = {
        { 0, VK_DOWN, 0, false, { CBN_SELCHANGE } },
        { 0, VK_DOWN, 1, false, { CBN_SELCHANGE } },
        { 0, VK_UP, 0, false, { CBN_SELCHANGE } },
        { 0, VK_UP, 0, false, {} }, // already the first
        { 0, VK_END, 7, false, { CBN_SELCHANGE } },
        { 0, VK_F4, 7, true, { CBN_DROPDOWN } },
        { 0, VK_HOME, 7, true, {} }, // marks a row only
        { 0, VK_DOWN, 7, true, {} },
        { 0, VK_RETURN, 1, false, { CBN_SELCHANGE, CBN_CLOSEUP } },
        { VK_MENU, VK_DOWN, 1, true, { CBN_DROPDOWN } },
        { 0, VK_DOWN, 1, true, {} },
        { 0, VK_ESCAPE, 1, false, { CBN_CLOSEUP } }, // the list closes, not the dialog
        { 0, VK_F4, 1, true, { CBN_DROPDOWN } },
        { 0, VK_F4, 1, false, { CBN_CLOSEUP } },
    };
    SetFocus(m_kind);
    Pump(m_dialog);
    for (const Step& s : steps) {
        g_notes.clear();
        if (s.mod)
            Chord(s.mod, s.key);
        else
            Key(s.key);
        SCOPED_TRACE(testing::Message() << "key " << s.key);
        EXPECT_EQ(SendMessage(m_kind, CB_GETCURSEL, 0, 0), s.selection);
        EXPECT_EQ(SendMessage(m_kind, CB_GETDROPPEDSTATE, 0, 0) != 0, s.dropped);
        std::vector<WORD> notes;
        // Keeps the box's own notes without those about the focus. A note from OK or Cancel goes
        // in as 0xFFFF, which no step expects, so an Enter or Esc that got through to the dialog
        // fails the comparison.
        for (const Note& n : g_notes)
            if (n.id == kKind && n.code != CBN_SETFOCUS && n.code != CBN_KILLFOCUS)
                notes.push_back(n.code);
            else if (n.id == IDOK || n.id == IDCANCEL)
                notes.push_back(0xFFFF);
        EXPECT_EQ(notes, s.notes);
    }
    // The list is closed here and the selection is 1. Volcanoes, the one item that starts with v,
    // is at 7.
    Type("v"); // a letter goes to the next item that starts with it
    EXPECT_EQ(SendMessage(m_kind, CB_GETCURSEL, 0, 0), 7);
}

TEST_F(EditComboTest, TheMouseOpensPicksFromAndClosesTheDroppedList)
{
    ClickAt(Centre(m_kind));
    ASSERT_TRUE(SendMessage(m_kind, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(GetFocus(), m_kind);
    HWND list = DroppedList(m_kind);
    ASSERT_NE(list, nullptr);
    RECT field {}, drop {};
    GetWindowRect(m_kind, &field);
    GetWindowRect(list, &drop);
    // The list hangs directly below the field, its left edge in line with the field's.
    EXPECT_EQ(drop.top, field.bottom);
    EXPECT_EQ(drop.left, field.left);
    const int row = static_cast<int>(SendMessage(m_kind, CB_GETITEMHEIGHT, 0, 0));
    RECT client {};
    GetClientRect(list, &client);
    // The third row, clicked.
    POINT third { (drop.left + drop.right) / 2, 0 };
    ClientToScreen(list, &third);
    // Two and a half rows down is the middle of the third row: with rows of 16 pixels, 32 + 8 =
    // 40.
    third.y += 2 * row + row / 2;
    g_notes.clear();
    ClickAt(third);
    EXPECT_EQ(SendMessage(m_kind, CB_GETCURSEL, 0, 0), 2);
    EXPECT_FALSE(SendMessage(m_kind, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_NE(std::find(g_notes.begin(), g_notes.end(), Note { kKind, WORD(CBN_SELCHANGE) }),
        g_notes.end());

    // A click outside closes the list and changes nothing, not even what it landed on.
    ClickAt(Centre(m_kind));
    ASSERT_TRUE(SendMessage(m_kind, CB_GETDROPPEDSTATE, 0, 0));
    g_notes.clear();
    // The click lands on Cancel, yet the closing note must be all that arrives, so the button
    // cannot have been pressed.
    ClickAt(Centre(GetDlgItem(m_dialog, IDCANCEL)));
    EXPECT_FALSE(SendMessage(m_kind, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(m_kind, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(g_notes, (std::vector<Note> { { kKind, WORD(CBN_CLOSEUP) } }));
}

TEST_F(EditComboTest, TheDroppedListScrollsByItsBarAndTheWheel)
{
    // Eight kinds, four rows in view: the list has a bar along its right edge.
    SetFocus(m_kind);
    ClickAt(Centre(m_kind));
    HWND list = DroppedList(m_kind);
    ASSERT_TRUE(SendMessage(m_kind, CB_GETDROPPEDSTATE, 0, 0));
    RECT client {};
    GetClientRect(list, &client);
    const int row = static_cast<int>(SendMessage(m_kind, CB_GETITEMHEIGHT, 0, 0));
    // The rows expected below depend on this: with four of eight rows in view, the furthest first
    // row is 4.
    ASSERT_EQ(client.bottom / row, 4);
    // Turns a point in the list's client area into the screen position that ClickAt takes.
    auto at = [list](int x, int y) {
        POINT p { x, y };
        ClientToScreen(list, &p);
        return p;
    };
    // The expected rows fit three rows to a wheel notch: up from 4 to 1, and from 1 down to 4
    // again, the furthest it goes.
    struct Step {
        bool wheel; // else a click at the bar's bottom
        int delta;
        int pickedRow; // the first row in view, picked once the list is scrolled
    } steps[] = { { false, 0, 4 }, { true, 120, 1 }, { true, -120, 4 } };
    for (const Step& s : steps) {
        // Picking a row closes the list, so from the second step on it is opened again.
        if (!SendMessage(m_kind, CB_GETDROPPEDSTATE, 0, 0))
            ClickAt(Centre(m_kind));
        if (s.wheel) {
            // Sent to the box, not to the list. The delta travels in the high word, and the cast
            // keeps the bits of a negative one.
            SendMessage(m_kind, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(s.delta)), 0);
        } else {
            // Close to the right edge is the bar, and near the bottom is its lower end.
            ClickAt(at(client.right - 3, client.bottom - 2));
            EXPECT_TRUE(SendMessage(m_kind, CB_GETDROPPEDSTATE, 0, 0)); // the bar keeps it open
        }
        // Half a row down is the middle of the first visible row, and x = 10 is well clear of the
        // bar.
        ClickAt(at(10, row / 2));
        EXPECT_EQ(SendMessage(m_kind, CB_GETCURSEL, 0, 0), s.pickedRow);
    }
}

TEST_F(EditComboTest, NearTheScreensBottomTheListDropsAboveTheField)
{
    RECT dialog {};
    GetWindowRect(m_dialog, &dialog);
    // Leaves 60 pixels below the dialog's top edge, too little for the list to fit under the
    // field. The zero size is ignored because of SWP_NOSIZE.
    SetWindowPos(m_dialog, nullptr, dialog.left, hl::kScreenHeight - 60, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessage(m_kind, CB_SHOWDROPDOWN, TRUE, 0);
    Pump(m_dialog);
    RECT field {};
    GetWindowRect(m_kind, &field);
    // Looks two pixels above the field. Had the list dropped downwards, the dialog itself could be
    // what is found there.
    HWND list = WindowFromPoint({ field.left + 4, field.top - 2 });
    ASSERT_NE(list, GetParent(m_kind));
    RECT drop {};
    GetWindowRect(list, &drop);
    EXPECT_EQ(drop.bottom, field.top);
    EXPECT_LE(drop.bottom, hl::kScreenHeight);
}

// Follows the selection through insertions and deletions, tries indices past the end, and then
// checks two boxes made by hand with other styles.
TEST_F(EditComboTest, ComboMessagesKeepItemsTextsAndData)
{
    EXPECT_EQ(SendMessage(m_kind, CB_GETCOUNT, 0, 0), 8);
    EXPECT_EQ(SendMessage(m_kind, CB_GETCURSEL, 0, 0), CB_ERR);
    // The exact search ignores case but wants the whole text, so "LAKES" finds Lakes and "Lake"
    // finds nothing. Starting at -1 searches from the first item.
    EXPECT_EQ(
        SendMessage(m_kind, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("LAKES")), 2);
    EXPECT_EQ(SendMessage(m_kind, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("Lake")),
        CB_ERR);
    // The search begins after item 2. None of 3 to 7 starts with a c, so it goes round to Cities
    // at 0.
    EXPECT_EQ(
        SendMessage(m_kind, CB_FINDSTRING, 2, reinterpret_cast<LPARAM>("c")), 0); // wraps round
    // Goes in before Lakes, which moves from 2 to 3.
    EXPECT_EQ(SendMessage(m_kind, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("Bays")), 1);
    EXPECT_EQ(SendMessage(m_kind, CB_SETCURSEL, 3, 0), 3);
    EXPECT_EQ(Text(m_kind), "Lakes");
    // Answers the number of items left. The deleted one lay before the selection, so Lakes moves
    // back to 2 and stays selected.
    EXPECT_EQ(SendMessage(m_kind, CB_DELETESTRING, 0, 0), 8);
    EXPECT_EQ(SendMessage(m_kind, CB_GETCURSEL, 0, 0), 2); // still Lakes
    char text[16] = {};
    EXPECT_EQ(SendMessage(m_kind, CB_GETLBTEXTLEN, 2, 0), 5);
    EXPECT_EQ(SendMessage(m_kind, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text)), 5);
    EXPECT_STREQ(text, "Lakes");
    // Eight items end at index 7, so 8 is the first one out of range.
    EXPECT_EQ(SendMessage(m_kind, CB_GETLBTEXT, 8, reinterpret_cast<LPARAM>(text)), CB_ERR);
    EXPECT_EQ(SendMessage(m_kind, CB_SETITEMDATA, 4, 77), TRUE);
    EXPECT_EQ(SendMessage(m_kind, CB_GETITEMDATA, 4, 0), 77);
    EXPECT_EQ(SendMessage(m_kind, CB_GETITEMDATA, 9, 0), CB_ERR);
    // An index out of range fails and also clears the selection, as the next line checks.
    EXPECT_EQ(SendMessage(m_kind, CB_SETCURSEL, 20, 0), CB_ERR);
    EXPECT_EQ(SendMessage(m_kind, CB_GETCURSEL, 0, 0), CB_ERR);
    SendMessage(m_kind, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(m_kind, CB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(g_notes.empty()); // none of this is the user's doing

    // A sorted box puts each string in its place, whatever its letters' case.
    HWND sorted = CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, 0, 0,
        100, 80, m_dialog, nullptr, nullptr, nullptr);
    // Each row gives the index the sorted list answers. Mountains goes after lakes to 2, while a
    // comparison by character code would put capitals first and give 1.
    struct Add {
        const char* text;
        LRESULT at;
    } adds[] = { { "lakes", 0 }, { "Cities", 0 }, { "rivers", 2 }, { "Mountains", 2 } };
    for (const Add& a : adds)
        EXPECT_EQ(SendMessage(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.text)), a.at)
            << a.text;
    // An insertion at a given index ignores the sorting: Zones stays at 0, where it was put.
    EXPECT_EQ(SendMessage(sorted, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Zones")), 0);
    DestroyWindow(sorted);

    // A scroll bar style is the dropped list's: the field's client area is the whole box.
    HWND scrolled = CreateWindowEx(0, "COMBOBOX", "",
        WS_CHILD | WS_VSCROLL | CBS_HASSTRINGS | CBS_DROPDOWNLIST, 0, 0, 199, 80, m_dialog, nullptr,
        nullptr, nullptr);
    RECT window {}, client {};
    GetWindowRect(scrolled, &window);
    GetClientRect(scrolled, &client);
    // A bar taken out of the field would make the client area narrower than the window.
    EXPECT_EQ(client.right, window.right - window.left);
    EXPECT_EQ(client.bottom, window.bottom - window.top);
    DestroyWindow(scrolled);
}

TEST_F(EditComboTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheParent)
{
    ASSERT_EQ(g_measures.size(), 2u); // made before the test cleared the notes: field and rows
    EXPECT_EQ(g_measures[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(g_measures[0].CtlID, UINT(kSymbol));
    // The field is asked about as item -1, and the rows are then measured once for all, with item
    // 0.
    EXPECT_EQ(g_measures[0].itemID, UINT(-1));
    EXPECT_EQ(g_measures[1].itemID, 0u);
    RECT field {};
    GetClientRect(m_symbol, &field);
    // The field must hold a row of 18 pixels and have some room around it.
    EXPECT_GT(field.bottom, LONG(kOwnerRowHeight));
    EXPECT_EQ(SendMessage(m_symbol, CB_GETITEMHEIGHT, 0, 0), LONG(kOwnerRowHeight));

    // Without CBS_HASSTRINGS an item is its data.
    EXPECT_EQ(SendMessage(m_symbol, CB_GETITEMDATA, 1, 0), LRESULT(RGB(0, 160, 0)));
    // Without strings the search compares the data itself, so the third colour is found at 2.
    EXPECT_EQ(SendMessage(m_symbol, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(RGB(0, 0, 220))), 2);

    SendMessage(m_symbol, CB_SETCURSEL, 1, 0);
    SetFocus(m_symbol);
    // Cleared so that the records are those of the list dropping down, not of earlier painting.
    g_draws.clear();
    Key(VK_F4);
    hl::PumpMessages();
    bool fieldDrawn = false;
    std::vector<UINT> rows;
    for (const DRAWITEMSTRUCT& d : g_draws) {
        EXPECT_EQ(d.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(d.hwndItem, m_symbol);
        // The flag tells the field's own drawing from that of the rows in the list.
        if (d.itemState & ODS_COMBOBOXEDIT) {
            fieldDrawn = true;
            EXPECT_EQ(d.itemID, 1u);
        } else {
            rows.push_back(d.itemID);
            EXPECT_EQ(d.rcItem.bottom - d.rcItem.top, LONG(kOwnerRowHeight));
            EXPECT_EQ(d.itemData, SendMessage(m_symbol, CB_GETITEMDATA, d.itemID, 0));
            // Item 1 was selected before the list dropped, so its row alone may be drawn as
            // selected.
            EXPECT_EQ((d.itemState & ODS_SELECTED) != 0, d.itemID == 1u);
        }
    }
    EXPECT_TRUE(fieldDrawn);
    // Each row is drawn once, from the top down.
    EXPECT_EQ(rows, (std::vector<UINT> { 0, 1, 2 }));
}

TEST_F(EditComboTest, AnEditWithASelectionAndADroppedListLookRight)
{
    Type("Canberra");
    // The text is one word, so this takes the caret to its start. The three Shift+Right that
    // follow select "Can".
    Chord(VK_CONTROL, VK_LEFT);
    hl::PressKey(VK_SHIFT);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    hl::ReleaseKey(VK_SHIFT);
    SendMessage(m_kind, CB_SETCURSEL, 1, 0);
    SendMessage(m_kind, CB_SHOWDROPDOWN, TRUE, 0);
    hl::PumpMessages();
    RECT dialog {};
    GetWindowRect(m_dialog, &dialog);
    RECT list {};
    GetWindowRect(DroppedList(m_kind), &list);
    std::vector<uint32_t> pixels;
    // The dropped list can reach below the dialog, so the picture goes down to whichever of them
    // ends lower.
    const int bottom = std::max(dialog.bottom, list.bottom);
    // Row by row from the top left, the order that fits the width and height passed with the
    // pixels.
    for (int y = dialog.top; y < bottom; ++y)
        for (int x = dialog.left; x < dialog.right; ++x)
            pixels.push_back(hl::Pixel(x, y) & 0xFFFFFF);
    // Compares with the stored picture of that name, which catches changes in looks that the other
    // tests do not measure.
    EXPECT_TRUE(gditest::MatchesGolden("edit-and-combo", pixels, dialog.right - dialog.left,
        bottom - dialog.top, "platform_dialog"));
}

} // namespace
