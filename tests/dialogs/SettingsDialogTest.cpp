/*
 * Runs the settings dialog from stored values through button presses and a slider drag to Save or
 * Esc, and compares the application's values with those expected. Settings travel from the ini
 * file through ReadSettings into g_app, from there into the dialog, and back into g_app. The file
 * changes only when the test calls WriteSettings, so each case checks the values in memory first
 * and then again after a round trip through the file. The cases share g_app, and UseSettings
 * resets it at the start of each.
 */
#include "../app/ShellFixture.h"
#include "app/AppAccess.h"
#include "app/CAtlasApp.h"
#include "dialogs/CSettingsDialog.h"
#include "framework/Afx.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

CAtlasApp g_app;
using D = CSettingsDialog;

// Reads in binary, so comparing two results compares the files byte for byte. A file that cannot
// be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Values {
    int miles, kilometres, quickStart, volume;
    bool operator==(const Values&) const = default;
};

// Lets a failed comparison print readable values: miles 1, kilometres 0, quick start 1 and volume
// 100 appear as "101/100".
std::ostream& operator<<(std::ostream& out, const Values& v)
{
    return out << v.miles << v.kilometres << v.quickStart << '/' << v.volume;
}

// The order must match the members of Values, since the initialiser goes by position.
Values AppValues()
{
    return { app::Miles(), app::Kilometres(), app::QuickStart(), app::Volume() };
}

bool Down(CPictureMenu& strip, UINT id)
{
    return strip.GetItemState(id, 0) & CPictureMenu::kChecked;
}

class SettingsDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL); }
    static void TearDownTestSuite() { g_app.ExitInstance(); }
    void SetUp() override
    {
        // No settings are read here, unlike the pictures, which are the same for each case:
        // UseSettings loads those of the case at hand.
        shelltest::WriteDataSet(folder);
        const auto plain = [](int, int y) { return uint8_t(60 + y % 2); };
        folder.Write("graphics/settings.bmp", shelltest::MakeBmp(250, 330, plain));
        folder.Write("graphics/buttons/setfile.bmp", shelltest::MakeBmp(200, 38, plain));
        folder.Write("graphics/buttons/setunits.bmp", shelltest::MakeBmp(175, 58, plain));
        folder.Write("graphics/buttons/setquick.bmp", shelltest::MakeBmp(24, 48, plain));
        folder.Write("graphics/buttons/setslide.bmp", shelltest::MakeBmp(10, 14, plain));
        ASSERT_TRUE(owner.CreateEx(
            0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
    }
    // Must run before the dialog is opened, because the application's values are what the dialog
    // is expected to show.
    void UseSettings(const Values& v)
    {
        std::ostringstream text;
        text << "[Settings]\nMiles=" << v.miles << "\nKilometres=" << v.kilometres
             << "\nQuickStart=" << v.quickStart << "\nVolume=" << v.volume << "\n";
        folder.Write("config/kestrel-atlas/orb.ini", text.str());
        g_app.ReadSettings();
    }

    shelltest::CScratchFolder folder { "settings-dialog" };
    CWnd owner;
};

// Pressing the picture buttons as a user does, on the strip that holds them.
void Press(CPictureMenu& strip, UINT id)
{
    CRect item;
    ASSERT_TRUE(strip.GetItemRect(id, 0, &item));
    shelltest::ClickClient(strip.m_hWnd, item.CenterPoint().x, item.CenterPoint().y);
}

// Drags with the mouse in screen coordinates, from the middle of the knob at an unchanged height.
// The target may lie far outside the slider: the cases use x = 2000 to reach volume 100 and x = 0
// to reach 0.
void DragKnobTo(CPictureScrollbar& slider, int screenX)
{
    using namespace platform::headless;
    const CRect knob = slider.GetKnobRect();
    POINT p = knob.CenterPoint();
    ::ClientToScreen(slider.m_hWnd, &p);
    MoveMouse(p.x, p.y);
    PressButton(0);
    MoveMouse(screenX, p.y);
    ReleaseButton(0);
}

TEST_F(SettingsDialogTest, ShownAsStoredAndSavedOrLeftByTheUser)
{
    enum End { kSave, kEscape };
    // The stored values are what the dialog opens with, and the presses come before the drag. In
    // the second case both units are on, pressing miles leaves miles alone, quick start flips from
    // 0 to 1 and the drag takes the volume from 50 to 100. In the last case Default takes effect
    // at once and survives Esc, but the drag after it is dropped, so the volume ends at 50 and not
    // 0.
    struct Case {
        const char* name;
        Values stored;
        UINT downUnit; // 0: none
        std::vector<UINT> presses;
        int dragToX; // screen x to drag the knob to; -1 leaves it
        End end;
        Values afterwards;
    } cases[] = {
        { "zeros saved as zeros", { 0, 0, 0, 0 }, 0, {}, -1, kSave, { 0, 0, 0, 0 } },
        { "miles, quick start, loudest", { 1, 1, 0, 50 }, D::kBoth, { D::kMiles, D::kQuickStart },
            2000, kSave, { 1, 0, 1, 100 } },
        { "kilometres alone, silent", { 1, 0, 1, 30 }, D::kMiles,
            { D::kKilometres, D::kQuickStart }, 0, kSave, { 0, 1, 0, 0 } },
        { "both from none", { 0, 0, 1, 7 }, 0, { D::kBoth }, -1, kSave, { 1, 1, 1, 7 } },
        { "escape keeps the stored values", { 0, 1, 1, 30 }, D::kKilometres,
            { D::kBoth, D::kQuickStart }, 2000, kEscape, { 0, 1, 1, 30 } },
        { "default stays after escape", { 0, 0, 1, 10 }, 0, { D::kDefault }, 0, kEscape,
            { 1, 1, 0, 50 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSettings(c.stored);
        // Taken after UseSettings has written the case's file, so a later difference can only come
        // from the dialog's run.
        const std::string fileBefore = ReadFile(folder.UserIni());
        D dialog(&owner);
        shelltest::CUserScript script(
            { [&] {
                 // At most one unit button is down: both units on shows as kBoth alone, and both
                 // off leaves the three of them up.
                 for (UINT unit : { D::kMiles, D::kKilometres, D::kBoth })
                     EXPECT_EQ(Down(dialog.UnitsStrip(), unit), unit == c.downUnit) << unit;
                 EXPECT_EQ(Down(dialog.QuickStrip(), D::kQuickStart), c.stored.quickStart != 0);
                 EXPECT_EQ(dialog.VolumeSlider().GetPos(), c.stored.volume);
                 // The buttons are spread over three strips, so the strip has to be picked from
                 // the id before GetItemRect can find the button.
                 for (UINT id : c.presses)
                     Press(id == D::kDefault        ? dialog.FileStrip()
                             : id == D::kQuickStart ? dialog.QuickStrip()
                                                    : dialog.UnitsStrip(),
                         id);
             },
                [&] {
                    if (c.dragToX >= 0)
                        DragKnobTo(dialog.VolumeSlider(), c.dragToX);
                },
                [&] {
                    if (c.end == kSave) {
                        Press(dialog.FileStrip(), D::kSave);
                    } else {
                        // What the dialog manager makes of Esc.
                        dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
                    }
                } });
        EXPECT_EQ(dialog.DoModal(), c.end == kSave ? IDOK : IDCANCEL);
        // Confirms that the three steps ran; a dialog that closed early would otherwise skip
        // checks unnoticed.
        EXPECT_EQ(script.Done(), 3u);
        EXPECT_EQ(AppValues(), c.afterwards);
        // The dialog itself never writes: the application does when it saves its settings.
        EXPECT_EQ(ReadFile(folder.UserIni()), fileBefore);
        // Writing and reading back shows that the values survive storage. The first case depends
        // on this: its zeros must come back as zeros and not be replaced by defaults.
        ASSERT_TRUE(g_app.WriteSettings());
        g_app.ReadSettings();
        EXPECT_EQ(AppValues(), c.afterwards);
    }
}

} // namespace
