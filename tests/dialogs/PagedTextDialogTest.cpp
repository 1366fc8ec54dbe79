/*
 * Opens the about and credits dialogs on the headless screen, works them with scripted clicks and
 * checks paging, text reading and the painting of the version label. DoModal blocks, so a test
 * builds its CUserScript beforehand, and the script's steps run from inside the modal loop. The
 * script ends by posting IDCANCEL, without which the dialog would stay open and the test would
 * hang. The fixture supplies pictures, settings and an owner window, while each test writes its
 * own text under gazette before it constructs a dialog.
 */
#include "../app/ShellFixture.h"
#include "app/CAtlasApp.h"
#include "dialogs/CAboutDialog.h"
#include "dialogs/CCreditsDialog.h"
#include "framework/Afx.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <gtest/gtest.h>
#include <string>

namespace {

CAtlasApp g_app;
using D = CPagedTextDialog;

bool Enabled(CPictureMenu& strip, UINT id)
{
    // An enabled button is one without the disabled bit; the other state bits do not matter here.
    return !(strip.GetItemState(id, 0) & CPictureMenu::kDisabled);
}

// Clicks the middle of the button's current rectangle, disabled or not, so a test can also prove
// that a press has no effect. A failed ASSERT leaves only this helper, and the calling test goes
// on.
void Press(CPictureMenu& strip, UINT id)
{
    CRect item;
    ASSERT_TRUE(strip.GetItemRect(id, 0, &item));
    shelltest::ClickClient(strip.m_hWnd, item.CenterPoint().x, item.CenterPoint().y);
}

std::string Lines(int count, const char* end)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "Line " + std::to_string(i) + end;
    return text;
}

class PagedTextDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL); }
    static void TearDownTestSuite() { g_app.ExitInstance(); }
    void SetUp() override
    {
        shelltest::WriteDataSet(folder);
        // Bands of 16 rows, one shade darker or lighter than the next: 80 at the top and at most
        // 80 + 409 / 16 = 105 at the bottom. The shades must stay below 128, because the version
        // label test counts such pixels as face.
        const auto plain = [](int, int y) { return uint8_t(80 + y / 16); };
        folder.Write("graphics/about.bmp", shelltest::MakeBmp(320, 340, plain));
        folder.Write("graphics/credits.bmp", shelltest::MakeBmp(412, 410, plain));
        for (const char* name : { "pgupab", "pgdnab", "pgup", "pgdn" })
            folder.Write(std::string("graphics/buttons/") + name + ".bmp",
                shelltest::MakeBmp(34, 48, plain));
        g_app.ReadSettings();
        ASSERT_TRUE(owner.CreateEx(
            0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
    }

    // Declared before the owner, so it is destroyed after it and the files outlast the window.
    shelltest::CScratchFolder folder { "paged-text" };
    CWnd owner;
};

// The page buttons follow the pages, and a disabled one changes nothing.
TEST_F(PagedTextDialogTest, PageButtonsFollowThePages)
{
    struct Case {
        const char* name;
        const char* file; // null: no text file
        std::string text;
        bool paged;
    } cases[] = {
        { "fits one page", "about.txt", "A short text.\nTwo lines.", false },
        { "missing file", nullptr, "", false },
        { "empty file", "about.txt", "", false },
        { "many pages, CR LF", "about.txt", Lines(120, "\r\n"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the previous case must go, or "missing file" would find the text left by
        // "fits one page". Removing a file that is not there is no error.
        std::filesystem::remove(folder.Path() / "gazette" / "about.txt");
        if (c.file)
            folder.Write(std::string("gazette/") + c.file, c.text);
        CAboutDialog dialog(&owner);
        std::vector<int> pagesSeen;
        // The lambda captures the dialog, the case and pagesSeen by reference, which holds because
        // DoModal runs below in the same scope.
        shelltest::CUserScript script({ [&] {
            CPictureMenu &up = dialog.PageUp(), &down = dialog.PageDown();
            CTextView& view = dialog.TextBox();
            EXPECT_STREQ(dialog.VersionLabel().GetText(), "v1.0");
            EXPECT_FALSE(Enabled(up, D::kPreviousPage));
            EXPECT_EQ(Enabled(down, D::kNextPage), c.paged);
            // A disabled button is no way to another page.
            Press(up, D::kPreviousPage);
            // Next is pressed here only where it should be disabled. In the paged case the press
            // would turn to page 1 and break the check for page 0 below.
            if (!c.paged)
                Press(down, D::kNextPage);
            shelltest::Pump();
            EXPECT_EQ(view.GetPage(), 0);
            if (!c.paged) {
                EXPECT_FALSE(Enabled(down, D::kNextPage));
            } else {
                // The guard ends the loop after 50 presses if the button never becomes disabled,
                // so a failure shows up as a failed check rather than a hang.
                for (int guard = 0; guard < 50 && Enabled(down, D::kNextPage); ++guard) {
                    Press(down, D::kNextPage);
                    shelltest::Pump();
                    pagesSeen.push_back(view.GetPage());
                    EXPECT_TRUE(Enabled(up, D::kPreviousPage));
                }
                // On the last page a press on next must leave the page number alone, and one press
                // on previous must go back exactly one page and enable next again.
                const int last = view.GetPage();
                Press(down, D::kNextPage);
                shelltest::Pump();
                EXPECT_EQ(view.GetPage(), last);
                Press(up, D::kPreviousPage);
                shelltest::Pump();
                EXPECT_EQ(view.GetPage(), last - 1);
                EXPECT_TRUE(Enabled(down, D::kNextPage));
            }
            dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
        } });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(script.Done(), 1u);
        if (c.paged) {
            // At least one page turn is required, since the loop below would pass on an empty
            // list. Pages count from 0, so the first press must show page 1, the second page 2,
            // with none skipped or repeated.
            ASSERT_GE(pagesSeen.size(), 1u);
            for (size_t i = 0; i < pagesSeen.size(); ++i)
                EXPECT_EQ(pagesSeen[i], int(i) + 1);
        }
    }
}

// Only the pair CR LF becomes a single LF; a CR on its own stays. A missing file, a null name and
// a folder each give an empty string instead of an error.
TEST_F(PagedTextDialogTest, TextIsReadAsInTextMode)
{
    struct Case {
        std::string bytes;
        const char* read;
    } cases[] = {
        { "one\r\ntwo\r\n", "one\ntwo\n" },
        { "bare\rreturn\r", "bare\rreturn\r" },
        { "\r\n\r\n", "\n\n" },
        { "", "" },
    };
    for (const Case& c : cases) {
        folder.Write("gazette/credits.txt", c.bytes);
        // The name uses a backslash although the file was written with a forward slash, so this
        // also covers the translation of the separator.
        EXPECT_STREQ(D::ReadText("gazette\\credits.txt"), c.read);
    }
    EXPECT_STREQ(D::ReadText("gazette\\none.txt"), "");
    EXPECT_STREQ(D::ReadText(nullptr), "");
    // A folder in place of the file reads as nothing.
    EXPECT_STREQ(D::ReadText("gazette"), "");
}

TEST_F(PagedTextDialogTest, TheCreditsOpenWithTheirText)
{
    folder.Write("gazette/credits.txt", std::string("Sources\r\nLicence"));
    CCreditsDialog dialog(&owner);
    shelltest::CUserScript script({ [&] {
        CRect box;
        dialog.TextBox().GetWindowRect(&box);
        // Converts the box from screen to dialog coordinates, so the expected 330 × 320 rectangle
        // does not depend on where the dialog was placed.
        dialog.ScreenToClient(&box);
        EXPECT_EQ(box, CRect(22, 54, 352, 374));
        EXPECT_FALSE(Enabled(dialog.PageDown(), D::kNextPage));
        dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
    } });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Done(), 1u);
}

} // namespace

// The version label's letters are light on the face, with nothing painted behind them: the
// face's own colours stay around the letters.
TEST_F(PagedTextDialogTest, TheVersionLabelIsLightLettersOnTheFace)
{
    folder.Write("gazette/about.txt", std::string("About."));
    CAboutDialog dialog(&owner);
    int light = 0, boxed = 0, face = 0;
    shelltest::CUserScript script({ [&] {
        // Forces any pending paint of the label to happen now, before its pixels are read from the
        // screen.
        dialog.VersionLabel().UpdateWindow();
        CRect label;
        dialog.VersionLabel().GetWindowRect(&label);
        const uint32_t window = ::GetSysColor(COLOR_WINDOW);
        // A COLORREF keeps red in its lowest byte, while the pixels read below keep it in the
        // third. Pure red is 0x0000FF in the first form and 0xFF0000 in the second, so the bytes
        // are reordered before comparing.
        const uint32_t windowRgb
            = (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window);
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x) {
                const uint32_t p = platform::headless::Pixel(x, y) & 0xFFFFFF;
                // The three counts are independent, and one pixel can raise two of them: with a
                // light window colour, a pixel of exactly that colour is both light and boxed.
                light += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
                boxed += p == windowRgb;
                face += ((p >> 16) & 0xFF) < 128;
            }
        dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
    } });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GT(light, 0) << "no light letters";
    EXPECT_LT(boxed, light) << "a light box behind the letters";
    EXPECT_GT(face, light) << "the face does not show around the letters";
}
