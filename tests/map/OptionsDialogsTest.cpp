// The layer and colour dialogs over the real map view, opened by the map host's commands as the
// options drop-down opens them: the program started by the application object on a small map
// (two islands, a grid drawn in black), the dialogs worked while their modal loop waits.

#include "../app/ShellTestSupport.h"
#include "../vmap/TestMaps.h"
#include "app/AppAccess.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "controls/CPictureFileDialog.h"
#include "dialogs/CColoursDialog.h"
#include "dialogs/CLayersDialog.h"
#include "framework/Afx.h"
#include "map/CMapLayer.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "vmap/CMapWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

CAtlasApp g_app;
namespace headless = platform::headless;
using shelltest::CUserScript;
using shelltest::Pump;

// The listed classes, by their place in the map view's list: Land, Lakes, Rivers and Cities of
// the two islands, and the grid, whose fill and line are both black.
constexpr int kLand = 0, kLakes = 1, kRivers = 2, kCities = 3, kGrid = 4, kClasses = 5;
// The layer list skips the map's unnamed layer 1: "Places" is the second entry.
constexpr int kPlacesLayer = 1;

// What the map engine holds for every class and the sea, and what it drew.
struct MapState {
    std::vector<int> visible;
    std::vector<COLORREF> fill, line;
    COLORREF sea = 0;
    std::string pixels;
    bool operator==(const MapState&) const = default;
    // The engine's state alone: while a dialog is open its shadow lies on the drawn map.
    bool SameEngine(const MapState& o) const
    {
        return visible == o.visible && fill == o.fill && line == o.line && sea == o.sea;
    }
};

std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class OptionsDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL); }
    static void TearDownTestSuite() { g_app.ExitInstance(); }

    void SetUp() override
    {
        folder.Write("orb.ini",
            "[PathNames]\nGraphicPath=graphics\\\nGazettePath=gazette\\\nGazetteName=content.db\n"
            "MapDataPath=map\\\nMapDataName=world.map\n");
        folder.Write("gazette/content.db", std::string("not a database"));
        std::filesystem::create_directories(folder.Path() / "map");
        vmap::MapModel world = vmaptest::TwoIslands();
        const uint32_t grid = uint32_t(world.classes.size());
        world.classes.push_back({ "Grid", 0, vmap::ClassKind::Line, 1, true, true, 1, 0, 0, 0 });
        for (vmap::MapLevel& level : world.levels)
            level.features.push_back({ grid, 0, { { { -4, -4 }, { 4, -4 } } } });
        ASSERT_TRUE(vmap::CMapWriter::WriteFile(world, (folder.Path() / "map/world.map").string()));
        folder.Write("graphics/title.bmp", shelltest::MakeBmp(8, 8, [](int, int) { return 200; }));
        // The dialogs' button strips: normal and pressed faces side by side.
        const auto plain = [](int x, int) { return uint8_t(30 + x % 7); };
        folder.Write("graphics/buttons/layers.bmp", shelltest::MakeBmp(302, 36, plain));
        folder.Write("graphics/buttons/colours.bmp", shelltest::MakeBmp(302, 36, plain));
        ASSERT_TRUE(g_app.InitInstance());
        Pump();
        host = &g_app.GetMainFrame()->MapHost();
        headless::AdvanceClock(CWinGAtlasBox::kTitleMilliseconds);
        Pump();
        // Close enough that the islands, the lake and the lines fill the view.
        ASSERT_TRUE(host->SetPosition(0, 0, 1500));
        Pump();
        ASSERT_EQ(host->MapView().GetObjectCount(), kClasses);
    }

    void TearDown() override
    {
        CWnd* frame = g_app.m_pMainWnd;
        g_app.m_pMainWnd = nullptr;
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        Pump();
    }

    MapState State() const
    {
        Pump();
        CWinGAtlasBox& view = host->MapView();
        MapState state;
        for (int i = 0; i < view.GetObjectCount(); ++i) {
            state.visible.push_back(view.GetObjectVisible(i));
            state.fill.push_back(view.GetObjectFillColour(i));
            state.line.push_back(view.GetObjectLineColour(i));
        }
        state.sea = view.GetBackground();
        const CDib buffer = app::GetMapBuffer();
        if (buffer.IsValid())
            state.pixels.assign(reinterpret_cast<const char*>(buffer.GetBits()),
                size_t(buffer.RowBytes()) * size_t(buffer.Height()));
        return state;
    }

    // The dialog a command of the host has opened: the window with the focus is in it.
    template <class Dialog> static Dialog* Opened()
    {
        return dynamic_cast<Dialog*>(
            CWnd::FromHandlePermanent(::GetAncestor(::GetFocus(), GA_ROOT)));
    }
    static void ClickControl(CWnd& dialog, UINT id)
    {
        CWnd* control = dialog.GetDlgItem(int(id));
        ASSERT_TRUE(control);
        CRect r;
        control->GetClientRect(&r);
        shelltest::ClickClient(control->m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
        Pump();
    }
    // The strip posts its command: the dialog's own loop carries it out once the step is done.
    static void Press(CPictureMenu& strip, UINT id)
    {
        CRect item;
        ASSERT_TRUE(strip.GetItemRect(id, 0, &item));
        shelltest::ClickClient(strip.m_hWnd, item.CenterPoint().x, item.CenterPoint().y);
    }
    static void DoubleClickRow(CLayersDialog& dialog, int row)
    {
        dialog.ClassList().SetCurSel(row);
        dialog.SendMessage(WM_COMMAND,
            MAKEWPARAM(CLayersDialog::kClassList, CODListBox::kDoubleClicked),
            reinterpret_cast<LPARAM>(dialog.ClassList().m_hWnd));
        Pump();
    }
    static void ChooseLayer(CFeatureListDialog& dialog, UINT boxId, int entry)
    {
        dialog.LayerBox().SetCurSel(entry);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(boxId, CBN_SELCHANGE),
            reinterpret_cast<LPARAM>(dialog.LayerBox().m_hWnd));
        Pump();
    }
    // Picks palette entry `index` in the full palette by a click where the box takes it, a
    // while after any click before so that the two make no double click.
    static void PickInFullPalette(CColoursDialog& dialog, int index)
    {
        CPaletteBox& box = dialog.FullPalette();
        CRect r;
        box.GetClientRect(&r);
        const int n = CColoursDialog::kRampEntries;
        const int i = index - CColoursDialog::kFirstRampEntry;
        headless::AdvanceClock(1000);
        const int x = (CPaletteBox::SwatchLeft(i, n, r.Width())
                          + CPaletteBox::SwatchLeft(i + 1, n, r.Width()))
            / 2;
        shelltest::ClickClient(box.m_hWnd, x, r.Height() / 2);
        Pump();
    }
    // In the file dialog that has the focus: the name typed into its name box, then Enter.
    static void TypeFileName(const std::string& path)
    {
        HWND fileDialog = ::GetAncestor(::GetFocus(), GA_ROOT);
        HWND box = ::GetDlgItem(fileDialog, CPictureFileDialog::kNameBox);
        ASSERT_TRUE(box);
        ::SetFocus(box);
        ::SetWindowText(box, path.c_str());
        headless::PressKey(VK_RETURN);
        headless::ReleaseKey(VK_RETURN);
    }
    static void Esc(CWnd& dialog) { dialog.PostMessage(WM_COMMAND, IDCANCEL, 0); }
    // Opens the dialog by the host's command, loads `file` through Load and ends with Apply.
    template <class Dialog> void LoadAndApply(UINT command, const std::string& file)
    {
        CUserScript script({
            [&] { Press(Opened<Dialog>()->ButtonStrip(), Dialog::kLoad); },
            [&] { TypeFileName(file); },
            [&] { Press(Opened<Dialog>()->ButtonStrip(), Dialog::kApply); },
        });
        host->SendMessage(WM_COMMAND, command);
        ASSERT_EQ(script.Done(), 3u);
    }

    shelltest::CScratchFolder folder { "options-dialogs" };
    CMapLayer* host = nullptr;
};

TEST_F(OptionsDialogsTest, EscAfterLiveChangesGivesBackTheMapOfTheOpeningWhateverWasDone)
{
    struct Case {
        const char* name;
        bool live;
        std::function<void(CLayersDialog&)> act;
    } cases[] = {
        { "rows turned round live", true,
            [](CLayersDialog& d) {
                DoubleClickRow(d, kLand);
                DoubleClickRow(d, kGrid);
            } },
        { "live switched on after the changes", false,
            [](CLayersDialog& d) {
                DoubleClickRow(d, kLakes);
                ClickControl(d, CLayersDialog::kLiveSwitch);
            } },
        { "live, then Default over classes hidden at opening", true,
            [](CLayersDialog& d) {
                Press(d.ButtonStrip(), CLayersDialog::kDefault);
                Pump();
            } },
        { "Default without live, then live", false,
            [](CLayersDialog& d) {
                Press(d.ButtonStrip(), CLayersDialog::kDefault);
                Pump();
                ClickControl(d, CLayersDialog::kLiveSwitch);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->MapView().SetObjectVisible(kRivers, 0);
        host->MapView().RefreshMap(FALSE);
        const MapState before = State();
        bool changedWhileOpen = false;
        CUserScript script({ [&] {
            CLayersDialog* dialog = Opened<CLayersDialog>();
            ASSERT_TRUE(dialog);
            if (c.live)
                ClickControl(*dialog, CLayersDialog::kLiveSwitch);
            c.act(*dialog);
            changedWhileOpen = !State().SameEngine(before);
            Esc(*dialog);
        } });
        host->SendMessage(WM_COMMAND, CMapLayer::kLayers);
        EXPECT_EQ(script.Done(), 1u);
        EXPECT_TRUE(changedWhileOpen);
        EXPECT_TRUE(State() == before);
    }
}

TEST_F(OptionsDialogsTest, ApplyWithoutLiveChangesTheMapOnlyAtTheEnd)
{
    const MapState before = State();
    MapState whileOpen;
    CUserScript script({ [&] {
        CLayersDialog* dialog = Opened<CLayersDialog>();
        ASSERT_TRUE(dialog);
        DoubleClickRow(*dialog, kLand);
        whileOpen = State();
        Press(dialog->ButtonStrip(), CLayersDialog::kApply);
    } });
    host->SendMessage(WM_COMMAND, CMapLayer::kLayers);
    ASSERT_EQ(script.Done(), 1u);
    EXPECT_TRUE(whileOpen.SameEngine(before));
    const MapState after = State();
    EXPECT_EQ(after.visible[kLand], 0);
    EXPECT_NE(after.pixels, before.pixels);
}

TEST_F(OptionsDialogsTest, AChosenLayerListsItsClassesAndIsShownAgainAtTheNextOpening)
{
    std::vector<int> rows, rowsAgain;
    int entryAgain = -1;
    int afterEmptyDoubleClick = -1;
    CUserScript script({
        [&] {
            CLayersDialog* dialog = Opened<CLayersDialog>();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->LayerBox().GetCount(), 3); // "All features", Physical, Places
            ChooseLayer(*dialog, CLayersDialog::kLayerBox, kPlacesLayer + 1);
            for (int r = 0; r < dialog->ClassList().GetCount(); ++r)
                rows.push_back(dialog->ClassOfListedRow(r));
            // A double click with no row selected changes nothing.
            ClickControl(*dialog, CLayersDialog::kLiveSwitch);
            dialog->ClassList().SetCurSel(-1);
            dialog->SendMessage(
                WM_COMMAND, MAKEWPARAM(CLayersDialog::kClassList, CODListBox::kDoubleClicked), 0);
            afterEmptyDoubleClick = host->MapView().GetObjectVisible(kCities);
            Esc(*dialog);
        },
        [&] {
            CLayersDialog* dialog = Opened<CLayersDialog>();
            ASSERT_TRUE(dialog);
            entryAgain = dialog->LayerBox().GetCurSel();
            for (int r = 0; r < dialog->ClassList().GetCount(); ++r)
                rowsAgain.push_back(dialog->ClassOfListedRow(r));
            Esc(*dialog);
        },
    });
    host->SendMessage(WM_COMMAND, CMapLayer::kLayers);
    host->SendMessage(WM_COMMAND, CMapLayer::kLayers);
    ASSERT_EQ(script.Done(), 2u);
    EXPECT_EQ(rows, std::vector<int> { kCities });
    EXPECT_EQ(entryAgain, kPlacesLayer + 1);
    EXPECT_EQ(rowsAgain, rows);
    EXPECT_EQ(afterEmptyDoubleClick, 1);
}

TEST_F(OptionsDialogsTest, LayersSavedWithALayerChosenHoldEveryClassAndLoadBackToTheSameMap)
{
    const std::string file = (folder.Path() / "my layers.aql").string();
    CUserScript script({
        [&] {
            CLayersDialog* dialog = Opened<CLayersDialog>();
            ASSERT_TRUE(dialog);
            DoubleClickRow(*dialog, kLakes);
            ChooseLayer(*dialog, CLayersDialog::kLayerBox, kPlacesLayer + 1);
            DoubleClickRow(*dialog, 0); // Cities
            Press(dialog->ButtonStrip(), CLayersDialog::kSave);
        },
        [&] { TypeFileName(file); },
        [&] { Press(Opened<CLayersDialog>()->ButtonStrip(), CLayersDialog::kApply); },
    });
    host->SendMessage(WM_COMMAND, CMapLayer::kLayers);
    ASSERT_EQ(script.Done(), 3u);
    EXPECT_EQ(Slurp(file),
        "0, Visible, // Land\n1, Hidden, // Lakes\n2, Visible, // Rivers\n"
        "3, Hidden, // Cities\n4, Visible, // Grid\n");
    const MapState saved = State();

    // Everything shown again, then the file loaded and applied.
    for (int i = 0; i < kClasses; ++i)
        host->MapView().SetObjectVisible(i, 1);
    host->MapView().RefreshMap(FALSE);
    ASSERT_FALSE(State() == saved);
    LoadAndApply<CLayersDialog>(CMapLayer::kLayers, file);
    EXPECT_TRUE(State() == saved);
}

TEST_F(OptionsDialogsTest, ColoursPickedLiveGoToTheRightColourOfEachKindAndEscGivesThemBack)
{
    const MapState before = State();
    MapState whileOpen;
    int rampShown = -1;
    COLORREF picked = 0;
    CUserScript script({ [&] {
        CColoursDialog* dialog = Opened<CColoursDialog>();
        ASSERT_TRUE(dialog);
        ClickControl(*dialog, CColoursDialog::kLiveSwitch);
        PALETTEENTRY e {};
        ASSERT_TRUE(::GetPaletteEntries(app::GetAppPalette(), 37, 1, &e));
        picked = PALETTERGB(e.peRed, e.peGreen, e.peBlue);
        // With all layers the first row is the sea; then the classes from 0.
        for (int row : { 0, 1 + kLand, 1 + kRivers, 1 + kGrid }) {
            dialog->ClassList().SetCurSel(row);
            PickInFullPalette(*dialog, 37);
        }
        rampShown = dialog->GetState().rampStart;
        whileOpen = State();
        Esc(*dialog);
    } });
    host->SendMessage(WM_COMMAND, CMapLayer::kColours);
    ASSERT_EQ(script.Done(), 1u);
    EXPECT_EQ(rampShown, 36);
    EXPECT_EQ(whileOpen.sea, picked);
    EXPECT_EQ(whileOpen.fill[kLand], picked);
    EXPECT_EQ(whileOpen.line[kLand], before.line[kLand]);
    EXPECT_EQ(whileOpen.line[kRivers], picked);
    EXPECT_EQ(whileOpen.fill[kRivers], before.fill[kRivers]);
    EXPECT_EQ(whileOpen.fill[kGrid], picked);
    EXPECT_EQ(whileOpen.line[kGrid], picked);
    EXPECT_EQ(whileOpen.fill[kLakes], before.fill[kLakes]);
    // The grid had no colour at all and has none again.
    EXPECT_TRUE(State() == before);
}

TEST_F(OptionsDialogsTest, ColoursSavedWithALayerChosenHoldTheSeaAndEveryClassAndLoadBack)
{
    const std::string file = (folder.Path() / "colours.aqc").string();
    CUserScript script({
        [&] {
            CColoursDialog* dialog = Opened<CColoursDialog>();
            ASSERT_TRUE(dialog);
            dialog->ClassList().SetCurSel(0); // the sea
            PickInFullPalette(*dialog, 100);
            ChooseLayer(*dialog, CColoursDialog::kLayerBox, kPlacesLayer + 1);
            // No sea row now: row 0 is the layer's first class.
            dialog->ClassList().SetCurSel(0);
            PickInFullPalette(*dialog, 150);
            Press(dialog->ButtonStrip(), CColoursDialog::kSave);
        },
        [&] { TypeFileName(file); },
        [&] { Press(Opened<CColoursDialog>()->ButtonStrip(), CColoursDialog::kApply); },
    });
    host->SendMessage(WM_COMMAND, CMapLayer::kColours);
    ASSERT_EQ(script.Done(), 3u);
    const MapState saved = State();
    CWinGAtlasBox& view = host->MapView();
    char expected[512] = {};
    std::snprintf(expected, sizeof expected,
        "-1, %06x, 000000, // Ocean\n 0, %06x, 000000, // Land\n 1, %06x, 000000, // Lakes\n"
        " 2, %06x, 000000, // Rivers\n 3, %06x, 000000, // Cities\n 4, 000000, 000000, // Grid\n",
        unsigned(saved.sea & 0xffffff), unsigned(saved.fill[kLand] & 0xffffff),
        unsigned(saved.fill[kLakes] & 0xffffff), unsigned(saved.line[kRivers] & 0xffffff),
        unsigned(saved.fill[kCities] & 0xffffff));
    EXPECT_EQ(Slurp(file), expected);
    EXPECT_NE(saved.sea, CColoursDialog::kDefaultSea);

    // Default puts back the map data's colours and the light blue sea; Load and Apply the file.
    CUserScript load({
        [&] { Press(Opened<CColoursDialog>()->ButtonStrip(), CColoursDialog::kDefault); },
        [&] { Press(Opened<CColoursDialog>()->ButtonStrip(), CColoursDialog::kApply); },
    });
    host->SendMessage(WM_COMMAND, CMapLayer::kColours);
    ASSERT_EQ(load.Done(), 2u);
    EXPECT_EQ(view.GetBackground(), CColoursDialog::kDefaultSea);
    EXPECT_EQ(view.GetObjectFillColour(kCities), view.GetDefaultFillColour(kCities));
    LoadAndApply<CColoursDialog>(CMapLayer::kColours, file);
    EXPECT_TRUE(State() == saved);
}

} // namespace
