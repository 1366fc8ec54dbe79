/*
 * Drives the gazetteer and search dialogs as a user would, with simulated keys and clicks on a
 * headless screen. The fixture writes a scratch folder of settings, lists, bitmaps and a six-place
 * database, then opens the database and an owner window. Because DoModal blocks, a test hands its
 * actions and checks to a CUserScript beforehand, and the script's timer runs them from inside the
 * modal loop. The dialogs share the test's database object and switch its current view, so list
 * rows and database rows are read against the same view.
 */
#include "../app/ShellTestSupport.h"
#include "app/CAtlasApp.h"
#include "database/CAtlasDataBase.h"
#include "dbms/CDocumentWriter.h"
#include "dbms/Schema.h"
#include "framework/Afx.h"
#include "gazetteer/CGazetteerDialog.h"
#include "gazetteer/CSearchDialog.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <tuple>

namespace {

namespace hl = platform::headless;
CAtlasApp g_app;

// The user's actions, one per tick of a timer on `window`: the name box's caret keeps a timer
// running, so a modal loop here never waits idle.
class CUserScript {
public:
    // The timer sits on a window that exists before DoModal, since the dialog has no handle yet.
    // The callback gets no pointer to the script, so s_running carries it, and one script at a
    // time may exist.
    CUserScript(HWND window, std::vector<std::function<void()>> steps)
        : m_window(window)
        , m_steps(std::move(steps))
    {
        s_running = this;
        ::SetTimer(m_window, kTimer, kTickMs, &CUserScript::Tick);
    }
    // A script is declared after its dialog and so is destroyed first, which stops the timer
    // before the objects its steps refer to are gone.
    ~CUserScript()
    {
        ::KillTimer(m_window, kTimer);
        s_running = nullptr;
    }
    // Counts the steps started. Tests compare it with the number of steps written, so a dialog
    // that closes early cannot pass with its later checks unrun.
    size_t Done() const { return m_next; }

private:
    static constexpr UINT_PTR kTimer = 0x5C;
    static constexpr UINT kTickMs = 20;
    static void Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        // m_next moves on before the step runs, so a step that pumps messages itself and lets the
        // timer fire again does not start a second time.
        if (s_running && s_running->m_next < s_running->m_steps.size())
            s_running->m_steps[s_running->m_next++]();
    }
    static inline CUserScript* s_running = nullptr;
    HWND m_window;
    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
};

const std::string kFixture = ATLAS_CONTENT_FIXTURE;

struct Place {
    const char* name;
    const char* searchName;
    const char* feature;
};

// The world view in search-name order; the feature views hold the places of their feature.
constexpr Place kPlaces[] = {
    { "Aachen, Germany", "aachen", "C2" },
    { "Can Bar\xF3, Spain", "canbaro", "C3" },
    { "Canberra, Australia", "canberra", "PC" },
    { "New York, United States", "newyork", "C1" },
    { "S\xE3o Paulo, Brazil", "saopaulo", "C1" },
    { "Sydney, Australia", "sydney", "C1" },
};
constexpr int kRows = int(std::size(kPlaces));
// Rows of W0F0 equal indexes into kPlaces, so this number and the next must follow the table when
// a place is added or moved.
constexpr int kCanberra = 2;
constexpr int kNewYork = 3;

// Binary mode keeps the bytes as they are, which the before-and-after comparison of the database
// needs.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

class GazetteerDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL); }
    static void TearDownTestSuite() { g_app.ExitInstance(); }

    void SetUp() override
    {
        // The settings, lists and bitmaps are written before ReadSettings, and the database before
        // Open.
        folder.Write("orb.ini",
            "[PathNames]\nGraphicPath=graphics\\\nGazettePath=gazette\\\nGazetteName=content.db\n");
        // Tests choose features by position in this file: 0 is F0, 1 is PC and 2 is C1. The
        // continent and country files are used the same way, with index 1 giving XF and BR.
        folder.Write("gazette/feature.lst",
            "F0\tAll features\r\nPC\tCapital cities\r\nC1\tCities over 1 million\r\n");
        folder.Write("gazette/contnent.lst", "XE\tEurope\r\nXF\tAfrica\r\n");
        folder.Write("gazette/country.lst", "AS\tAustralia\r\nBR\tBrazil\r\n");
        folder.Write("gazette/wordlist.map", ReadAll(kFixture + "/data/gazette/wordlist.map"));
        folder.Write(
            "graphics/gazette.bmp", shelltest::MakeBmp(300, 340, [](int, int) { return 5; }));
        folder.Write(
            "graphics/search.bmp", shelltest::MakeBmp(300, 340, [](int, int) { return 6; }));
        // Six tiles of 16 by 16 pixels, three across and two down, each filled with its own index:
        // the pixel at 40, 20 gets 2 + 3 * 1 = 5.
        folder.Write("graphics/gazsyms.bmp", shelltest::MakeBmp(48, 32, [](int x, int y) {
            return uint8_t(x / 16 + 3 * (y / 16));
        }));
        for (auto [name, width, height] : { std::tuple { "gazette", 394, 22 },
                 { "gazetter", 750, 26 }, { "gotogaz", 394, 22 }, { "search", 106, 21 } })
            folder.Write(std::string("graphics/buttons/") + name + ".bmp",
                shelltest::MakeBmp(width, height, [](int x, int) { return uint8_t(x % 7); }));
        g_app.ReadSettings();
        WriteDatabase();
        ASSERT_TRUE(database.Open(DatabasePath().c_str()));
        ASSERT_TRUE(owner.CreateEx(
            0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
    }

    std::string DatabasePath() const { return (folder.Path() / "gazette" / "content.db").string(); }

    void WriteDatabase() const
    {
        dbms::CDocumentWriter writer;
        ASSERT_TRUE(writer.DefineField(2, "NAME", dbms::schema::kFieldWords));
        std::vector<int32_t> world, capitals, cities, brazil;
        for (const Place& p : kPlaces) {
            dbms::FieldList fields(9);
            // Field 0 names views the record belongs to, so Canberra gets W0F0 and W0PC.
            fields[0] = { "W0F0", std::string("W0") + p.feature };
            fields[1] = { "3" };
            fields[2] = { p.name };
            fields[3] = { p.searchName };
            fields[5] = { "10.5" };
            fields[6] = { "-20.25" };
            const int32_t record = writer.AddRecord(fields);
            // Records join the views in table order, and that order fixes their row numbers. W0C1
            // ends up with New York, S\xE3o Paulo and Sydney as rows 0 to 2.
            world.push_back(record);
            if (std::string(p.feature) == "PC")
                capitals.push_back(record);
            if (std::string(p.feature) == "C1")
                cities.push_back(record);
            if (std::string(p.name).find("Brazil") != std::string::npos)
                brazil.push_back(record);
        }
        std::string error;
        // No view is written for Africa, and the remembered-state test relies on XFPC being
        // absent.
        ASSERT_TRUE(writer.AddView("W0F0", world) && writer.AddView("W0PC", capitals)
            && writer.AddView("W0C1", cities) && writer.AddView("BRF0", brazil)
            && writer.Write(DatabasePath(), error))
            << error;
    }

    CString SelectedName(CODListBox& list)
    {
        // The row is looked up in the database's current view, so the answer is right only while
        // the list shows that same view.
        const int row = list.GetCurSel();
        return row < 0 ? CString("(none)") : database.GetField(row, 2, 0);
    }

    void Type(CEdit& edit, const char* text)
    {
        // Old text is cleared first, as typing would otherwise add to it. Results are checked in a
        // later step, after the modal loop has had a turn.
        edit.SetWindowText("");
        ::SetFocus(edit.m_hWnd);
        hl::TypeText(text);
    }

    static void Key(int vk)
    {
        hl::PressKey(vk);
        hl::ReleaseKey(vk);
    }

    // Members are destroyed in reverse order, so the folder outlives the database opened from it
    // and the owner window.
    shelltest::CScratchFolder folder { "gazetteer-dialog" };
    CAtlasDataBase database;
    CWnd owner;
};

TEST_F(GazetteerDialogTest, TypingLandsTheListOnTheFirstPlaceThatBeginsSo)
{
    // "canb" begins both canbaro and canberra and takes the earlier row, while "canbe" leaves just
    // Canberra. "zzz" lies past the end and gives the last row; ", -" has no letters or digits and
    // counts as an empty key.
    struct {
        const char* typed;
        const char* landed;
    } cases[] = {
        { "canbe", "Canberra, Australia" },
        { "canb", "Can Bar\xF3, Spain" },
        { "sao p", "S\xE3o Paulo, Brazil" },
        { "S\xC3O P", "S\xE3o Paulo, Brazil" },
        { "zzz", "Sydney, Australia" },
        { ", -", "Aachen, Germany" },
        { "", "Aachen, Germany" },
    };
    CGazetteerDialog dialog(&owner);
    dialog.SetDatabase(&database);
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
        EXPECT_EQ(dialog.GetFeatureCode(), "F0");
        EXPECT_EQ(dialog.GetRegionCode(), "W0");
        EXPECT_EQ(dialog.PlaceList().GetCount(), kRows);
        EXPECT_EQ(dialog.RegionBox().GetCount(), 0);
        EXPECT_EQ(::GetFocus(), dialog.NameEdit().m_hWnd) << "the name box takes the keys";
    });
    for (const auto& c : cases) {
        steps.push_back([&] {
            // Starting from Sydney, the last row, means that a case expecting Aachen has to move
            // the selection and cannot pass on a leftover one.
            dialog.NameEdit().SetWindowText("sydney");
            Type(dialog.NameEdit(), c.typed);
        });
        steps.push_back([&] {
            EXPECT_EQ(SelectedName(dialog.PlaceList()), c.landed) << c.typed;
            EXPECT_EQ(dialog.GetSelectedRow(), dialog.PlaceList().GetCurSel()) << c.typed;
        });
    }
    steps.push_back([&] { Key(VK_ESCAPE); });
    CUserScript script(owner.m_hWnd, std::move(steps));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // One opening check, two steps for each of the seven cases and the closing Escape make 16.
    EXPECT_EQ(script.Done(), 2 + 2 * std::size(cases));
}

// A feature change clears the list's selection: GoTo waits for a row, Enter ends the dialog
// and the host goes to the row remembered from before the change.
TEST_F(GazetteerDialogTest, EnterAfterAFeatureChangeGoesToTheRememberedRow)
{
    CGazetteerDialog dialog(&owner);
    dialog.SetDatabase(&database);
    std::vector<std::function<void()>> steps = {
        [&] { Type(dialog.NameEdit(), "canbe"); },
        [&] {
            EXPECT_EQ(dialog.GetSelectedRow(), kCanberra);
            dialog.FeatureBox().SetCurSel(2);
            // SetCurSel sends no notification of its own, so the test sends the one a user's
            // choice would cause.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CGazetteerDialog::kFeatureBox, CBN_SELCHANGE),
                LPARAM(dialog.FeatureBox().m_hWnd));
        },
        [&] {
            EXPECT_EQ(dialog.PlaceList().GetCount(), 3);
            EXPECT_EQ(dialog.PlaceList().GetCurSel(), -1);
            // The click falls 40 by 10 pixels inside the GoTo button, whose corner is at 44, 301.
            shelltest::ClickClient(dialog.m_hWnd, 44 + 40, 301 + 10);
        },
        [&] {
            EXPECT_TRUE(::IsWindowVisible(dialog.m_hWnd)) << "GoTo without a row ended the dialog";
            ::SetFocus(dialog.NameEdit().m_hWnd);
            // The focus goes back to the name box first, so that Enter is pressed there and not
            // wherever the click left the focus.
            Key(VK_RETURN);
        },
    };
    CUserScript script(owner.m_hWnd, std::move(steps));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(script.Done(), 4u);
    // Starting at -1 shows that GetState really fills in the values.
    int scope = -1, feature = -1, region = -1, row = -1;
    dialog.GetState(scope, feature, region, row);
    EXPECT_EQ(scope, 0);
    EXPECT_EQ(feature, 2);
    // The remembered row still counts in the old view W0F0, where 2 is Canberra; in the C1 view
    // row 2 would be Sydney.
    EXPECT_EQ(row, kCanberra);
}

TEST_F(GazetteerDialogTest, TheRememberedStateComesBackAndARowBeyondTheListSelectsNothing)
{
    // Scope 0 is the world, 1 a continent and 2 a country. Thus 2, 0, 1 picks country 1 and
    // feature 0, which is BRF0. In the world scope the region index is ignored: 0, 2, 1 gives
    // W0C1, whose three rows cannot satisfy row 9.
    struct {
        int scope, feature, region, row;
        const char* key;
        int selected;
    } cases[] = {
        { 2, 0, 1, 0, "BRF0", 0 },
        { 1, 1, 1, 0, "XFPC", -1 },
        { 0, 2, 1, 9, "W0C1", -1 },
        { 0, 1, 0, 0, "W0PC", 0 },
    };
    for (const auto& c : cases) {
        CGazetteerDialog dialog(&owner);
        dialog.SetDatabase(&database);
        dialog.SetState(c.scope, c.feature, c.region, c.row);
        CUserScript script(owner.m_hWnd, { [&] {
            EXPECT_EQ(dialog.GetRegionCode() + dialog.GetFeatureCode(), c.key);
            EXPECT_EQ(dialog.PlaceList().GetCurSel(), c.selected) << c.key;
            EXPECT_EQ(dialog.RegionBox().GetCurSel(), c.scope == 0 ? -1 : c.region) << c.key;
            Key(VK_ESCAPE);
        } });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(script.Done(), 1u);
    }
}

TEST_F(GazetteerDialogTest, TheQueryQuotesEveryWordAndNothingTypedBecomesQuerySyntax)
{
    // Blanks and commas separate words, and typed quote marks are dropped, so they cannot end a
    // quoted word early. A star at the end of a word moves outside the quotes, as in "lond*",
    // while the one in "a*b" stays inside. Text with separators alone gives an empty query.
    struct {
        const char* text;
        const char* query;
    } cases[] = {
        { "new york", "* {{ \"new\" and * {{ \"york\"" },
        { "paris, france", "* {{ \"paris\" and * {{ \"france\"" },
        { "lond*", "* {{ \"lond\"*" },
        { "*", "* {{ \"\"*" },
        { "a*b", "* {{ \"a*b\"" },
        { "  ,, ", "" },
        { "x\" and <NAME> {{ \"y",
            "* {{ \"x\" and * {{ \"and\" and * {{ \"<NAME>\" and * {{ \"{{\" "
            "and * {{ \"y\"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSearchDialog::BuildQuery(c.text), c.query) << c.text;
}

TEST_F(GazetteerDialogTest, TwoWordsFindThePlaceAndItsRowOfThePlainView)
{
    // The dialog starts from the current view, so the plain world view is chosen first; the final
    // row number counts in it.
    ASSERT_TRUE(database.SetView("W0F0"));
    CSearchDialog dialog(&owner);
    dialog.SetDatabase(&database);
    CUserScript script(owner.m_hWnd,
        {
            [&] {
                EXPECT_EQ(dialog.PlaceList().GetCount(), kRows);
                Type(dialog.WordEdit(), "new york");
            },
            [&] { dialog.OnSearch(); },
            [&] {
                EXPECT_EQ(dialog.PlaceList().GetCount(), 1);
                EXPECT_EQ(SelectedName(dialog.PlaceList()), "New York, United States");
                // The label counts from 1, although the selected list row is 0.
                EXPECT_EQ(dialog.PositionLabel().GetText(), "1");
                EXPECT_EQ(dialog.CountLabel().GetText(), "1");
                shelltest::ClickClient(dialog.m_hWnd, 45 + 40, 302 + 10);
            },
        });
    EXPECT_EQ(dialog.DoModal(), CSearchDialog::kGoToPlace);
    // The hit is row 0 of the search result, but the dialog hands back its row in W0F0, which is
    // 3.
    EXPECT_EQ(dialog.GetSelectedRow(), kNewYork);
    EXPECT_EQ(database.GetCount(), kRows) << "the search outlived the dialog";
}

// Whatever is typed, the dialogs stay responsive, find nothing harmful and write nothing.
TEST_F(GazetteerDialogTest, HostileTypingLeavesTheDatabaseUnchanged)
{
    std::string hostile;
    const std::string pieces[] = { "\"", "'", "{{", "}", "\\", "\x01", "\t", "* and ", "\x7F",
        "%s%n", "\xFF", "<PLACE_ID>" };
    // The pieces repeat in turn until 10000 bytes are reached, and resize cuts the overshoot. None
    // holds a zero byte, which would end the text early at c_str.
    for (size_t i = 0; hostile.size() < 10000; ++i)
        hostile += pieces[i % std::size(pieces)];
    hostile.resize(10000);
    const std::string before = ReadAll(DatabasePath());
    ASSERT_TRUE(database.SetView("W0F0"));
    {
        CGazetteerDialog dialog(&owner);
        dialog.SetDatabase(&database);
        CUserScript script(owner.m_hWnd,
            { [&] { Type(dialog.NameEdit(), hostile.c_str()); },
                [&] {
                    // Even for such a key the name search settles on some row.
                    EXPECT_GE(dialog.PlaceList().GetCurSel(), 0);
                    Key(VK_ESCAPE);
                } });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(script.Done(), 2u);
    }
    {
        CSearchDialog dialog(&owner);
        dialog.SetDatabase(&database);
        CUserScript script(owner.m_hWnd,
            { [&] { Type(dialog.WordEdit(), hostile.c_str()); }, [&] { dialog.OnSearch(); },
                [&] {
                    EXPECT_EQ(dialog.PlaceList().GetCount(), 0);
                    Key(VK_ESCAPE);
                } });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(script.Done(), 3u);
    }
    EXPECT_EQ(database.GetCount(), kRows);
    // Closing before the file is read again means that anything written on closing would show up
    // in the comparison.
    database.Close();
    EXPECT_EQ(ReadAll(DatabasePath()), before);
}

} // namespace
