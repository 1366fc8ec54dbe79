/*
 * Opens the picture file dialog on a real temporary folder and plays the user with scripted keys
 * and clicks. DoModal does not return until the dialog closes, so each test prepares its script
 * first; the steps run while the dialog is open and copy what they see into local variables. Once
 * DoModal has returned, the tests compare these copies, the chosen path and the last message box
 * with what they expect.
 */
#include "../app/ShellTestSupport.h"
#include "controls/CPictureFileDialog.h"
#include "framework/CHandleMap.h"
#include "framework/CWinApp.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;

CWinApp g_app("files");

// Pairs of a description and a pattern, separated by bars and closed by a double bar. The first
// pair is in force in these tests, so notes.txt stays out of the listing.
constexpr const char* kFilter = "Layer Settings (*.aql)|*.aql|All Files (*.*)|*.*||";
constexpr COLORREF kDarkBlue = PALETTERGB(35, 44, 82);

void Key(int vk)
{
    hl::PressKey(vk);
    hl::ReleaseKey(vk);
}

// The brush the dialog gives its "File name:" label to draw on.
HBRUSH ControlBrush(CPictureFileDialog& dialog)
{
    HWND label = ::GetDlgItem(dialog.m_hWnd, CPictureFileDialog::kNameLabel);
    HDC dc = ::GetDC(label);
    // Asks the way a static control does before it paints: the dialog's answer to the message is
    // the brush handle.
    const auto brush = reinterpret_cast<HBRUSH>(::SendMessage(dialog.m_hWnd, WM_CTLCOLORSTATIC,
        reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    ::ReleaseDC(label, dc);
    return brush;
}

class PictureFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "file-dialog-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, which is why the pattern is a
        // writable string and not a literal.
        m_root = ::mkdtemp(pattern.data());
        // The accented name is stored as UTF-8, two bytes for the last letter, so the tests can
        // tell the name on disk from the one shown. The text file is there to be filtered out.
        for (const char* file : { "b layers.aql", "caf\xc3\xa9.aql", "notes.txt" })
            std::ofstream(m_root / file) << "0, Visible\n";
        fs::create_directory(m_root / "sub dir");
        std::ofstream(m_root / "sub dir" / "inner.aql") << "x";
        ASSERT_TRUE(m_main.CreateEx(
            0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
        g_app.m_pMainWnd = &m_main;
    }
    void TearDown() override
    {
        // g_app outlives each test, so its pointer is cleared before the window it names is
        // destroyed.
        g_app.m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        framework::DeleteTemporaryWrappers();
        fs::remove_all(m_root);
    }
    // The names as the dialog displays them, in list order. They can differ from the bytes on
    // disk.
    std::vector<std::string> Rows(const CPictureFileDialog& dialog) const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog.Listing().GetCount(); ++i)
            rows.push_back(LPCSTR(dialog.Listing().At(i).display));
        return rows;
    }
    fs::path m_root;
    CWnd m_main;
};

TEST_F(PictureFileDialogTest, SavingOverAFileChosenByKeyAsksFirstAndKeepsItsBytes)
{
    CPictureFileDialog dialog(FALSE, "aql", "untitled.aql",
        CPictureFileDialog::kOverwritePrompt | CPictureFileDialog::kHideReadOnly, kFilter, &m_main);
    dialog.SetInitialFolder(m_root.string());
    dialog.SetBackColour(kDarkBlue);
    // The counter is not reset here, so the test compares against the value it had before the
    // dialog opened.
    const int asked = hl::MessageBoxCount();
    std::vector<std::string> shown;
    shelltest::CUserScript script({
        [&] {
            shown = Rows(dialog);
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog.m_hWnd, CPictureFileDialog::kNameBox))
                << "saving starts in the name box";
            // In the list, Down twice from ".." passes "sub dir" and stops on the first file.
            ::SetFocus(::GetDlgItem(dialog.m_hWnd, CPictureFileDialog::kFileList));
            // The list starts on row 0, "..", so three presses end on row 3, the accented file.
            // Choosing it replaces the suggested untitled.aql.
            Key(VK_DOWN);
            Key(VK_DOWN);
            Key(VK_DOWN);
        },
        [&] { Key(VK_RETURN); },
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string> { "..", "sub dir", "b layers.aql", "caf\xe9.aql" }));
    EXPECT_EQ(hl::MessageBoxCount(), asked + 1);
    EXPECT_STREQ(
        hl::LastMessageBoxText(), "caf\xe9.aql already exists.\nDo you want to replace it?");
    // The listing and the question show the accented letter as the single byte e9, but the
    // returned path must hold the two bytes c3 a9 found on disk, or it would name another file.
    EXPECT_STREQ(LPCSTR(dialog.GetPathName()), (m_root.string() + "/caf\xc3\xa9.aql").c_str());
    EXPECT_STREQ(LPCSTR(dialog.GetFileName()), "caf\xc3\xa9.aql");
    EXPECT_STREQ(LPCSTR(dialog.GetFileExt()), "aql");
}

TEST_F(PictureFileDialogTest, EnterOpensAFolderBackspaceComesBackToIt)
{
    CPictureFileDialog dialog(TRUE, "aql", nullptr,
        CPictureFileDialog::kFileMustExist | CPictureFileDialog::kPathMustExist, kFilter, &m_main);
    dialog.SetInitialFolder(m_root.string());
    std::vector<std::string> inside, back;
    int selectedBack = -1;
    shelltest::CUserScript script({
        [&] {
            // Opening starts in the list on "..", so one press is enough to reach the folder,
            // without setting the focus first.
            Key(VK_DOWN); // "sub dir"
            Key(VK_RETURN);
        },
        [&] {
            inside = Rows(dialog);
            Key(VK_BACK);
        },
        [&] {
            back = Rows(dialog);
            // Row 1 is "sub dir": after going back up, the folder just left is selected, not the
            // top of the list.
            selectedBack = dialog.List().GetCurSel();
            // Ends on row 0, so that the typed letter has to move the selection to be noticed. It
            // skips "b layers.aql" and stops on the accented file.
            Key(VK_END);
            Key(VK_HOME);
            hl::TypeText("c"); // the first entry starting with c
        },
        [&] { Key(VK_RETURN); },
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(inside, (std::vector<std::string> { "..", "inner.aql" }));
    EXPECT_EQ(back.size(), 4u);
    EXPECT_EQ(selectedBack, 1);
    EXPECT_STREQ(LPCSTR(dialog.GetPathName()), (m_root.string() + "/caf\xc3\xa9.aql").c_str());
}

TEST_F(PictureFileDialogTest, OpeningAFileThatIsNotThereSaysSoAndStaysOpen)
{
    CPictureFileDialog dialog(TRUE, "aql", "missing",
        CPictureFileDialog::kFileMustExist | CPictureFileDialog::kHideReadOnly, kFilter, &m_main);
    dialog.SetInitialFolder(m_root.string());
    const int asked = hl::MessageBoxCount();
    shelltest::CUserScript script({
        [&] {
            RECT ok {};
            ::GetClientRect(::GetDlgItem(dialog.m_hWnd, IDOK), &ok);
            // The position is in the button's client coordinates, so half its width and height hit
            // the middle.
            shelltest::ClickClient(::GetDlgItem(dialog.m_hWnd, IDOK), ok.right / 2, ok.bottom / 2);
        },
        [&] { Key(VK_ESCAPE); },
    });
    // IDCANCEL comes from the Escape in the second step, which shows that the refused name had
    // left the dialog open.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(hl::MessageBoxCount(), asked + 1);
    EXPECT_STREQ(hl::LastMessageBoxText(),
        "missing\nFile not found.\nPlease verify the correct filename was given.");
    EXPECT_TRUE(dialog.GetPathName().IsEmpty());
}

TEST_F(PictureFileDialogTest, NoFrameADarkBackgroundLightLabelsAndPlainPushButtons)
{
    CPictureFileDialog dialog(
        FALSE, "aql", "untitled.aql", CPictureFileDialog::kHideReadOnly, kFilter, &m_main);
    dialog.SetInitialFolder(m_root.string());
    dialog.SetBackColour(kDarkBlue);
    DWORD style = 0;
    RECT window {}, client {}, label {}, ok {};
    std::vector<uint32_t> labelPixels, okPixels;
    HBRUSH brushBefore = nullptr, brushAfter = nullptr;
    uint32_t background = 0, repainted = 0;
    // Copies a screen rectangle row by row. The mask drops the top byte, so only the three colour
    // bytes are compared.
    auto collect = [](const RECT& r, std::vector<uint32_t>& out) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                out.push_back(hl::Pixel(x, y) & 0xffffff);
    };
    shelltest::CUserScript script({
        [&] {
            style = dialog.GetStyle();
            dialog.GetWindowRect(&window);
            dialog.GetClientRect(&client);
            dialog.GetDlgItem(CPictureFileDialog::kNameLabel)->GetWindowRect(&label);
            dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
            collect(label, labelPixels);
            collect(ok, okPixels);
            // One pixel in from the left edge and just above the bottom one, used as a sample of
            // bare background.
            background = hl::Pixel(window.left + 1, window.bottom - 2) & 0xffffff;
            brushBefore = ControlBrush(dialog);
            // A new colour repaints the background; the controls keep the brush they had.
            dialog.SetBackColour(PALETTERGB(0, 128, 0));
            dialog.UpdateWindow();
            hl::PumpMessages();
            repainted = hl::Pixel(window.left + 1, window.bottom - 2) & 0xffffff;
            brushAfter = ControlBrush(dialog);
            Key(VK_ESCAPE);
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(style & CPictureFileDialog::kFrameBits, 0u);
    // Equal widths mean that no border takes up room at the sides, which the style bits alone
    // would not prove.
    EXPECT_EQ(window.right - window.left, client.right);
    // The bytes of kDarkBlue as a screen pixel holds them: 35 is 0x23, 44 is 0x2c and 82 is 0x52.
    const uint32_t blue = 0x232c52, light = ::GetSysColor(COLOR_HIGHLIGHTTEXT) & 0xffffff;
    auto has = [](const std::vector<uint32_t>& px, uint32_t c) {
        return std::count(px.begin(), px.end(), c);
    };
    EXPECT_GT(has(labelPixels, blue), 0);
    EXPECT_GT(has(labelPixels, light), 0);
    // Background and text colour together have to make up more than half of the label; other
    // colours may fill the rest.
    EXPECT_GT(size_t(has(labelPixels, blue) + has(labelPixels, light)), labelPixels.size() / 2);
    // The dark colour must not reach the push button.
    EXPECT_EQ(has(okPixels, blue), 0);
    EXPECT_EQ(background, blue);
    EXPECT_EQ(repainted, 0x008000u);
    EXPECT_TRUE(brushBefore);
    // The very same handle, although the background has already turned green.
    EXPECT_EQ(brushAfter, brushBefore);
}

} // namespace
