// The suitcase as the program runs it: the application reads the items from a small installed
// data set, the map host gives the unpacked ones their menu-bar buttons, the frame runs their
// commands through fixture libraries, and the dialog packs and unpacks them under the mouse.

#include "CSuitcaseFixture.h"
#include "suitcase/CSuitcaseDialog.h"

namespace {

using namespace suitcasetest;
namespace headless = platform::headless;

// The result holds a slash, so it is a path and not a bare name looked for in the current folder.
std::string Module(const char* name)
{
    return std::string(FIXTURE_MODULES) + "/" + name + ".so";
}

class SuitcaseTest : public CSuitcaseFixture { };

// Numbers follow the order of the keys that exist, not the key numbers: C comes from key 4 but is
// item 2, so its button is 10000 + 2 * 10 = 10020. The statuses also cover a lower-case "packed",
// written back as "Packed", and an empty one, which counts as unpacked.
TEST_F(SuitcaseTest, UnpackedItemsGetButtonsInKeyOrderAndStatusGoesBackToTheirSections)
{
    // Key 2 is missing: the items are A, B and C, numbered 0, 1 and 2.
    Settings("[Suitcase]\nSuitcaseItems=4\nSuitcaseItem1=A\nSuitcaseItem3=B\nSuitcaseItem4=C\n"
        + Item("A", "Unpacked", "a.so") + Item("B", "packed", "b.so") + Item("C", "", "c.so"));
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(Registry().GetCount(), 3);
    // The limit here is the default of one, yet both unpacked items keep their buttons: loading
    // does not apply it.
    EXPECT_EQ(Buttons(host), (std::vector<int> { 10000, 10020 }));
    // Before the insertion item, after the Suitcase button.
    EXPECT_EQ(host->MenuBar().GetItemID(1), 10000);
    EXPECT_EQ(host->MenuBar().GetItemID(3), int(CSuitcase::kInsertItem));
    ASSERT_TRUE(g_app.WriteSettings());
    const std::string saved = UserIni();
    // Each text spans the header and the line below it, so a status saved under the wrong section
    // is not found.
    for (const char* line :
        { "[A]\nStatus=Unpacked", "[B]\nStatus=Packed", "[C]\nStatus=Unpacked" })
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
}

// An eleventh entry would need command 10010, which is the first command of item 1, so the entries
// stop at ten. The picture is still divided by the full count: 240 / 12 gives bands of 20, where
// dividing by ten would give 24.
TEST_F(SuitcaseTest, ADropDownOfTwelveIsCutInTwelveBandsOfWhichTenAreEntries)
{
    Settings("[Suitcase]\nSuitcaseItems=1\nSuitcaseItem1=A\n" + Item("A", "Unpacked", "a.so", 12));
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    auto* drop = dynamic_cast<CPictureMenu*>(host->MenuBar().GetItemWindow(10000, 0));
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->GetItemCount(), 10);
    EXPECT_EQ(drop->GetItemID(9), 10009);
    RECT last {};
    ASSERT_TRUE(drop->GetItemRect(10009, 0, &last));
    // The tenth entry covers 180 to 200; the two bands below it belong to no entry.
    EXPECT_EQ(last.top, 9 * kEntryHeight);
    EXPECT_EQ(last.bottom, 10 * kEntryHeight);
}

TEST_F(SuitcaseTest, ACommandLoadsCallsAndUnloadsItsItemsLibraryEachTime)
{
    Settings("[Suitcase]\nSuitcaseItems=3\nSuitcaseItem1=A\nSuitcaseItem2=B\nSuitcaseItem3=C\n"
        + Item("A", "Packed", "a.so") + Item("B", "Packed", "b.so")
        + Item("C", "Unpacked", Module("suitcase_recording_module")));
    ASSERT_NE(Start(), nullptr);
    // 10023 is item 2, entry 3, and 10025 is the same item's entry 5.
    Command(10023);
    Command(10025);
    // 11000 lies outside the suitcase's commands.
    Command(11000);
    // Load and unload are noted with -1 and 0 because they have no entry or window. A pair round
    // each call shows that the library is not kept between commands, and nothing follows for
    // 11000.
    EXPECT_EQ(Calls(), "load -1 0\ncall 3 1\nunload -1 0\nload -1 0\ncall 5 1\nunload -1 0\n");
    EXPECT_FALSE(Registry().GetItem(2)->IsLoaded());
}

TEST_F(SuitcaseTest, AModuleThatCannotBeLoadedSaysSoOnceAndTheProgramGoesOn)
{
    // This file exists but is a shell script, so it fails at loading rather than at being found.
    folder.Write("notalib.so", std::string("#!/bin/sh\necho not a library\n"));
    struct Case {
        const char* module;
        int messages;
    };
    // A bare name is looked for in the current folder only, never among the system's libraries.
    const Case cases[] = {
        { "missing.so", 1 },
        { "notalib.so", 1 },
        { "libm.so.6", 1 },
        { "", 1 },
    };
    // Each pass is a whole run of the program, from new settings to TearDown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        Settings("[Suitcase]\nSuitcaseItems=2\nSuitcaseItem1=A\nSuitcaseItem2=B\n"
            + Item("A", "Unpacked", c.module)
            + Item("B", "Unpacked", Module("suitcase_recording_module")));
        // The recording module appends to its file, so the notes of the previous pass must go
        // first.
        std::filesystem::remove(folder.Path() / "calls.txt");
        ASSERT_NE(Start(), nullptr);
        // The counter runs on across passes, so only the difference belongs to this one.
        const int before = headless::MessageBoxCount();
        // Two commands of the same item, yet one message is expected: the failure is reported the
        // first time only.
        Command(10001);
        Command(10002);
        EXPECT_EQ(headless::MessageBoxCount() - before, c.messages);
        // The module's name is quoted as the settings give it; an empty name leaves two quotes
        // with nothing between.
        EXPECT_EQ(std::string(headless::LastMessageBoxText()),
            std::string("Failed to load suitcase module\n'") + c.module + "'");
        EXPECT_STREQ(headless::LastMessageBoxCaption(), "ORB");
        EXPECT_FALSE(Registry().GetItem(0)->IsLoaded());
        // Item 1, entry 3: the failure of item 0 must not keep its neighbour from loading.
        Command(10013);
        EXPECT_EQ(Calls(), "load -1 0\ncall 3 1\nunload -1 0\n");
        // Ends this run so that the next pass can start again; the fixture's own call afterwards
        // finds no window left.
        TearDown();
    }
}

TEST_F(SuitcaseTest, HostileSettingsLoadNothingAndEndNothing)
{
    struct Case {
        const char* name;
        std::string suitcase;
        int items;
        int messages;
    };
    // Items is the expected registry count, and messages is how many boxes the three commands
    // below raise together. A library that loads but lacks the entry raises none. Repeated
    // sections are not merged, so A, Suitcase, A makes three items. With the largest count, two of
    // the three keys make items.
    const Case cases[] = {
        { "a library without the entry",
            "[Suitcase]\nSuitcaseItems=1\nSuitcaseItem1=A\n"
                + Item("A", "Unpacked", Module("suitcase_entryless_module")),
            1, 0 },
        { "a hundred thousand keys",
            "[Suitcase]\nSuitcaseItems=100000\nSuitcaseItem1=A\n"
                + Item("A", "Unpacked", Module("suitcase_entryless_module")),
            1, 0 },
        { "sections naming each other",
            "[Suitcase]\nSuitcaseItems=3\nSuitcaseItem1=A\nSuitcaseItem2=Suitcase\n"
            "SuitcaseItem3=A\n[A]\nSuitcaseItems=1\nSuitcaseItem1=Suitcase\nModule="
                + Module("suitcase_entryless_module") + "\nMenuButton=button.bmp\n",
            3, 1 },
        { "a negative count", "[Suitcase]\nSuitcaseItems=-5\nSuitcaseItem1=A\n", 0, 0 },
        { "the largest count, the last key given",
            "[Suitcase]\nSuitcaseItems=2147483647\nSuitcaseItem2147483647=A\nsuitcaseitem7=A\n"
            "SuitcaseItem07=A\n"
                + Item("A", "Unpacked", Module("suitcase_entryless_module")),
            2, 0 },
        { "drop-downs of a hundred thousand and of minus three entries",
            "[Suitcase]\nSuitcaseItems=2\nSuitcaseItem1=A\nSuitcaseItem2=B\n[A]\nMenuButton=button."
            "bmp\n"
            "MenuPopup=popup3.bmp\nMenuCount=100000\n[B]\nMenuButton=button.bmp\n"
            "MenuPopup=popup3.bmp\nMenuCount=-3\n",
            2, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings(c.suitcase);
        CMapLayer* host = Start();
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(Registry().GetCount(), c.items);
        const int before = headless::MessageBoxCount();
        // These are item 0 entry 0, item 1 entry 9 and item 2 entry 5. A number past the last item
        // adds no message: in the drop-down case items 0 and 1 have no module and give the two,
        // while 10025 has no item.
        for (UINT id : { 10000u, 10019u, 10025u })
            Command(id);
        // The item of section Suitcase has no module: it says so once.
        EXPECT_EQ(headless::MessageBoxCount() - before, c.messages);
        for (int i = 0; i < c.items; ++i)
            EXPECT_FALSE(Registry().GetItem(i)->IsLoaded());
        ASSERT_TRUE(g_app.WriteSettings());
        EXPECT_TRUE(::IsWindow(g_app.GetMainFrame()->m_hWnd));
        TearDown();
        // WriteSettings left this file in the same folder, and its saved statuses would reach the
        // next case.
        std::filesystem::remove(folder.UserIni());
    }
}

// Item 99 gets 10000 + 99 * 10 = 10990, the last button that fits. Item 100 would need 11000,
// which is outside the suitcase's commands, so it stays in the registry without a button.
TEST_F(SuitcaseTest, ItemsBeyondTheCommandRangeGetNoButton)
{
    std::string suitcase = "[Suitcase]\nSuitcaseItems=101\n";
    for (int n = 1; n <= 101; ++n)
        suitcase += "SuitcaseItem" + std::to_string(n) + "=A\n";
    Settings(suitcase + Item("A", "Unpacked", "a.so"));
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(Registry().GetCount(), 101);
    const std::vector<int> buttons = Buttons(host);
    ASSERT_EQ(buttons.size(), 100u);
    EXPECT_EQ(buttons.back(), 10990);
}

// Works the dialog with a simulated mouse. The steps are handed to a script before the dialog
// opens and run while it is up, so they look up windows and positions only when their turn comes.
class SuitcaseDialogTest : public SuitcaseTest {
protected:
    // Drags from `from` to `to` (screen points) with the left button while the dialog runs.
    static std::function<void()> Drag(std::function<POINT()> from, std::function<POINT()> to)
    {
        // Both points are worked out here, when the step runs: the dialog and its pictures do not
        // exist yet when the script is built.
        return [=] {
            const POINT a = from(), b = to();
            headless::MoveMouse(a.x, a.y);
            headless::PressButton(0);
            // A stop halfway gives the drag a move under way before the one that reaches the
            // target.
            headless::MoveMouse((a.x + b.x) / 2, (a.y + b.y) / 2);
            headless::MoveMouse(b.x, b.y);
            headless::ReleaseButton(0);
        };
    }

    static void SlideMenuBarOut(CMapLayer* host)
    {
        // Positions of buttons are taken from the screen, so the bar must have come to rest before
        // a drag aims at it. The loop moves the headless clock itself, a full slide at a time.
        host->SendMessage(WM_COMMAND, CMapLayer::kMenu, 0);
        while (host->IsSliding()) {
            headless::AdvanceClock(CMapLayer::kSlideMilliseconds);
            shelltest::Pump();
        }
    }

    static POINT CentreOf(CWnd* window)
    {
        CRect r;
        window->GetWindowRect(&r);
        return { r.left + r.Width() / 2, r.top + r.Height() / 2 };
    }

    // The centre of the menu bar's button of item `item`.
    static POINT ButtonCentre(CMapLayer* host, int item)
    {
        RECT r {};
        host->MenuBar().GetItemRect(CSuitcase::ButtonCommand(item), 0, &r);
        POINT p { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
        // Item rectangles are relative to the bar, while the simulated mouse takes screen points.
        host->MenuBar().ClientToScreen(&p);
        return p;
    }

    static CSuitcaseDialog* Open()
    {
        // Null when the active window is not the suitcase dialog, so this is for script steps,
        // while the dialog is in front.
        CWnd* active = CWnd::GetActiveWindow();
        return dynamic_cast<CSuitcaseDialog*>(active);
    }
};

// The limit is one and A is unpacked. Dropping B on the bar makes two, so A goes back into the
// case behind C, which was there already.
TEST_F(SuitcaseDialogTest, UnpackingOneMoreThanTheLimitSendsTheOldestBackToTheEnd)
{
    Settings("[Suitcase]\nSuitcaseItems=3\nSuitcaseItem1=A\nSuitcaseItem2=B\nSuitcaseItem3=C\n"
        + Item("A", "Unpacked", "a.so") + Item("B", "Packed", "b.so")
        + Item("C", "Packed", "c.so"));
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    SlideMenuBarOut(host);
    // The steps fill these by reference while the dialog runs, and the checks read them after it
    // has closed.
    std::vector<int> during;
    std::vector<POINT> laidOut;
    shelltest::CUserScript script({
        Drag([] { return CentreOf(Open()->PictureOf(1)); },
            [host] { return ButtonCentre(host, 0); }),
        [&] {
            during = Buttons(host);
            // The pictures are measured now because they belong to the open dialog, and in its
            // client coordinates so that its place on the screen does not matter.
            for (int item : { 2, 0 }) {
                CRect r;
                Open()->PictureOf(item)->GetWindowRect(&r);
                Open()->ScreenToClient(&r);
                laidOut.push_back({ r.left, r.top });
            }
        },
        // A button that is not a suitcase one starts nothing; a drop on the map changes nothing.
        Drag(
            [host] {
                RECT r {};
                host->MenuBar().GetItemRect(CMapLayer::kGazetteer, 0, &r);
                POINT p { r.left + 5, r.top + 5 };
                host->MenuBar().ClientToScreen(&p);
                return p;
            },
            [] { return CentreOf(Open()); }),
        Drag([] { return CentreOf(Open()->PictureOf(2)); },
            [] {
                return POINT { 5, 5 };
            }),
        [] { Open()->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); },
    });
    // The dialog runs inside this call, and the script's last step closes it with Esc.
    host->SendMessage(WM_COMMAND, CMapLayer::kSuitcase, 0);
    shelltest::Pump();
    // Fewer than five would mean that a step never ran, and the checks below would prove nothing.
    ASSERT_EQ(script.Done(), 5u);
    EXPECT_EQ(during, (std::vector<int> { 10010 }));
    EXPECT_EQ(Buttons(host), (std::vector<int> { 10010 }));
    EXPECT_EQ(Registry().IsPacked(0), 1);
    EXPECT_EQ(Registry().IsPacked(1), 0);
    EXPECT_EQ(Registry().IsPacked(2), 1);
    // C first, A after it on the same row.
    ASSERT_EQ(laidOut.size(), 2u);
    EXPECT_EQ(laidOut[0].x, CSuitcaseDialog::kLeft);
    EXPECT_EQ(laidOut[0].y, CSuitcaseDialog::kTop);
    // 100 is the width of the case pictures drawn in SetUp, so A starts one gap to the right of C.
    EXPECT_EQ(laidOut[1].x, CSuitcaseDialog::kLeft + 100 + CSuitcaseDialog::kGap);
    // The next start finds the same arrangement.
    ASSERT_TRUE(g_app.WriteSettings());
    TearDown();
    // Settings wrote A as unpacked and B as packed, so finding B's button alone shows that the
    // saved arrangement was read.
    g_app.ReadSettings();
    host = Start();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(Buttons(host), (std::vector<int> { 10010 }));
}

// With a limit of two, unpacking B leaves A where it is. Dragging A's button to the middle of the
// dialog then packs it, the opposite way to the first drag.
TEST_F(SuitcaseDialogTest, AButtonDraggedIntoTheCaseIsPackedAndASecondUnpackFitsALimitOfTwo)
{
    Settings("[Suitcase]\nSuitcaseItems=2\nSuitcaseItem1=A\nSuitcaseItem2=B\n"
            + Item("A", "Unpacked", "a.so") + Item("B", "Packed", "b.so"),
        2);
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    SlideMenuBarOut(host);
    std::vector<int> both;
    shelltest::CUserScript script({
        Drag([] { return CentreOf(Open()->PictureOf(1)); },
            [host] { return ButtonCentre(host, 0); }),
        [&] { both = Buttons(host); },
        Drag([host] { return ButtonCentre(host, 0); }, [] { return CentreOf(Open()); }),
        [] { Open()->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); },
    });
    host->SendMessage(WM_COMMAND, CMapLayer::kSuitcase, 0);
    shelltest::Pump();
    ASSERT_EQ(script.Done(), 4u);
    // The drop was on A's button, yet B stands after it: the buttons keep the order of the items.
    EXPECT_EQ(both, (std::vector<int> { 10000, 10010 }));
    EXPECT_EQ(Buttons(host), (std::vector<int> { 10010 }));
    EXPECT_EQ(Registry().IsPacked(0), 1);
}

} // namespace
