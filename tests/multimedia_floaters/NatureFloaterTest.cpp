// The nature floater over the content fixture: each kind's media (a text's default picture, a
// picture, a clip that starts by itself and is closed by the next article), missing media, the
// introduction and information toggles and their way back, and printing to a PDF default
// printer.

#include "../fif/FifTestPictures.h"
#include "../mci/MediaFixtures.h"
#include "FloaterScene.h"
#include "PdfWords.h"
#include "engines/Mci.h"
#include "fif/CFifEncoder.h"
#include "multimedia/CMMFloatWWF.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = ATLAS_CONTENT_FIXTURE;
// Rows of the fixture's nature view.
constexpr int kAlpsText = 0;
// This row has its own picture file, written by SetUp.
constexpr int kAlpsPicture = 1;
constexpr int kSeaPicture = 3; // its picture is not written
constexpr int kOceanText = 8;
// The last row of the view, so the next article after it is row 0.
constexpr int kOceanClip = 10;
// The first line carries a formatting code on purpose: the tests compare the view's text with this
// whole string, codes included.
constexpr const char* kIntro = "{\\bNature}\n\nWhat the nature pages show.\n";
constexpr const char* kInfo = "Where the nature pages come from.\n";

// Asks MCI for the device's mode, such as "playing". The answer is empty when the command fails,
// which is how the tests recognise a device that has been closed.
std::string Mode(const CString& device)
{
    char answer[64] = {};
    const std::string command = "status " + std::string(device) + " mode";
    return mciSendString(command.c_str(), answer, sizeof answer, nullptr) == 0 ? answer : "";
}

class NatureFloater : public ::testing::Test {
protected:
    static void TearDownTestSuite() { mmtest::App().ExitInstance(); }
    void SetUp() override
    {
        shelltest::WriteDataSet(folder);
        std::string ini = mmtest::kInstalledIni;
        // The video path has to stand under [PathNames], so it goes in just before the next
        // section's heading. Appended at the end, it would belong to [ZoomLevel].
        ini.insert(ini.find("[ZoomLevel]"), "VideoPath=video\\\n");
        folder.Write("orb.ini", ini);
        folder.Write("gazette/content.db", mmtest::ReadAll(kFixture / "data/gazette/content.db"));
        folder.Write("gazette/wwfintro.txt", kIntro);
        folder.Write("gazette/wwfinfo.txt", kInfo);
        auto shade = [](int x, int y) { return uint8_t(10 + (x + y) % 190); };
        folder.Write("graphics/mmwwf.bmp", shelltest::MakeBmp(384, 452, shade));
        folder.Write("graphics/buttons/mmwwf.bmp", shelltest::MakeBmp(128, 176, shade));
        // The width of 320 marks the default picture: the tests tell it from an article's own
        // picture by that number.
        folder.Write("pictures/default/wwfpict.bmp", shelltest::MakeBmp(320, 184, shade));
        folder.Write("pictures/nature/alpsmountains-15.fif",
            fif::CFifEncoder::Encode(fiftest::MakePicture(300, 200), fif::FifEncodeOptions {}));
        // The name is empty when no clip could be made. The rest of the fixture still works then,
        // and only the clip's test is skipped.
        const std::string clip = mcitest::Fixture("clip.avi");
        if (!clip.empty())
            folder.Write("video/nature/northatlanticocean-11.avi", mmtest::ReadAll(clip));
        ASSERT_TRUE(scene.Start());
        floater = scene.Open<CMMFloatWWF>("WWTX", kAlpsText);
        ASSERT_TRUE(floater);
    }
    void TearDown() override
    {
        // The floater is a child of the scene's view and uses its database, so it must go before
        // Stop closes them both.
        floater.reset();
        scene.Stop();
    }
    // Sends a button's command and then runs the messages it left behind, so that the checks see
    // the settled state.
    void Command(UINT id)
    {
        floater->SendMessage(WM_COMMAND, id, 0);
        shelltest::Pump();
    }
    bool Checked(UINT item)
    {
        return floater->InfoButtons().GetItemState(item, 0) & CPictureMenu::kChecked;
    }
    CString Text() { return floater->TextView().GetText(); }
    // Field 10 of a row is the article's text; the tests read the title from field 9. Expected
    // values come from the floater's own database, not from copies in the test.
    CString ArticleText(int row) { return floater->GetDatabase().GetField(row, 10, 0); }

    shelltest::CScratchFolder folder { "mm-nature" };
    mmtest::CScene scene;
    std::unique_ptr<CMMFloatWWF> floater;
};

TEST_F(NatureFloater, EachKindShowsItsMediaAndMissingOnesLeaveTheBoxEmpty)
{
    // A missing picture still leaves its box on screen, so "shown" and "holds a picture" are
    // separate flags: for kSeaPicture the box is visible but its picture is not valid.
    const struct {
        int row;
        bool picture; // the picture box shown, with a picture in it
        bool empty; // the picture box shown, but empty
        bool clip;
    } cases[] = {
        { kAlpsText, true, false, false },
        { kAlpsPicture, true, false, false },
        { kSeaPicture, false, true, false },
        { kOceanText, true, false, false },
    };
    for (const auto& c : cases) {
        floater->ShowRecord(c.row);
        shelltest::Pump();
        CPictureBox& box = floater->PictureBox();
        EXPECT_EQ(bool(box.IsWindowVisible()), c.picture || c.empty) << c.row;
        EXPECT_EQ(box.GetPicture().IsValid(), c.picture) << c.row;
        EXPECT_FALSE(floater->VideoBox().IsWindowVisible()) << c.row;
        EXPECT_TRUE(floater->VideoBox().GetDevice().IsEmpty()) << c.row;
        EXPECT_EQ(floater->TitleLabel().GetText(), floater->GetDatabase().GetField(c.row, 9, 0));
        EXPECT_EQ(Text(), ArticleText(c.row)) << c.row;
    }
    // The text article's picture is the default one, not its own (it has none).
    floater->ShowRecord(kAlpsText);
    // The width of 320 can only come from wwfpict.bmp, the default picture that SetUp wrote.
    EXPECT_EQ(floater->PictureBox().GetPicture().Width(), 320);
}

TEST_F(NatureFloater, AClipStartsByItselfAndTheNextArticleClosesIt)
{
    if (mcitest::Fixture("clip.avi").empty())
        GTEST_SKIP() << "ffmpeg is not installed, so no clip can be made";
    floater->ShowRecord(kOceanClip);
    // The name is kept in the test's own string, because the video box forgets it when the clip
    // closes and the device is queried once more after that.
    const CString device = floater->VideoBox().GetDevice();
    ASSERT_FALSE(device.IsEmpty());
    EXPECT_TRUE(floater->VideoBox().IsWindowVisible());
    EXPECT_FALSE(floater->PictureBox().IsWindowVisible());
    // ShowRecord opens the device but does not start it. Playing begins only when the Pump below
    // handles the messages waiting for the floater.
    EXPECT_NE(Mode(device), "playing") << "started before the floater was on screen";
    shelltest::Pump();
    EXPECT_EQ(Mode(device), "playing");

    Command(CMMFloater::kNextArticle); // wraps round to the Alps' text
    EXPECT_EQ(floater->GetCurrentRow(), kAlpsText);
    EXPECT_TRUE(floater->VideoBox().GetDevice().IsEmpty());
    // An empty mode means that MCI no longer knows the device, so it was really closed and not
    // just hidden.
    EXPECT_EQ(Mode(device), "");
    EXPECT_TRUE(floater->PictureBox().IsWindowVisible());

    // Without its file the clip's article still shows its text and the floater goes on.
    fs::remove(folder.Path() / "video/nature/northatlanticocean-11.avi");
    floater->ShowRecord(kOceanClip);
    shelltest::Pump();
    EXPECT_TRUE(floater->VideoBox().GetDevice().IsEmpty());
    EXPECT_EQ(Text(), ArticleText(kOceanClip));
    // Stepping must still work after the failed clip, here back from row 10 to row 9.
    Command(CMMFloater::kPrevArticle);
    EXPECT_EQ(floater->GetCurrentRow(), kOceanClip - 1);
}

TEST_F(NatureFloater, TheTogglesSwapTheArticleForTheirTextsAndBack)
{
    // An article with its own picture is used, so that the way back must restore the picture as
    // well as the text and title.
    floater->ShowRecord(kAlpsPicture);
    // The two toggles exclude each other: pressing the unchecked one switches straight to its
    // text, and pressing the checked one returns to the article. Each step starts from the state
    // the one before it left.
    const struct {
        UINT press;
        bool intro, info;
        CString text; // empty: the article's own
    } steps[] = {
        { CMMFloatWWF::kIntroduction, true, false, kIntro },
        { CMMFloatWWF::kInformation, false, true, kInfo },
        { CMMFloatWWF::kInformation, false, false, "" },
        { CMMFloatWWF::kInformation, false, true, kInfo },
        { CMMFloatWWF::kIntroduction, true, false, kIntro },
        { CMMFloatWWF::kIntroduction, false, false, "" },
    };
    for (const auto& s : steps) {
        Command(s.press);
        const bool article = s.text.IsEmpty();
        EXPECT_EQ(Checked(CMMFloatWWF::kIntroduction), s.intro) << s.press;
        EXPECT_EQ(Checked(CMMFloatWWF::kInformation), s.info) << s.press;
        EXPECT_EQ(Text(), article ? ArticleText(kAlpsPicture) : s.text) << s.press;
        EXPECT_EQ(floater->TitleLabel().GetText(),
            article ? floater->GetDatabase().GetField(kAlpsPicture, 9, 0) : CString());
        // The info texts show the default picture, the article its own.
        EXPECT_TRUE(floater->PictureBox().IsWindowVisible());
        // Both sides are true for the two info texts and false for the article, whose own picture
        // has another width.
        EXPECT_EQ(floater->PictureBox().GetPicture().Width() == 320, !article) << s.press;
    }

    // Another article unchecks the toggle; a missing text gives an empty page.
    Command(CMMFloatWWF::kInformation);
    Command(CMMFloater::kNextArticle);
    EXPECT_FALSE(Checked(CMMFloatWWF::kInformation));
    EXPECT_EQ(Text(), ArticleText(kAlpsPicture + 1));
    // The introduction was already shown in this test, so an empty page now proves that the file
    // is read again at each press. The toggle is checked even so.
    fs::remove(folder.Path() / "gazette/wwfintro.txt");
    Command(CMMFloatWWF::kIntroduction);
    EXPECT_TRUE(Checked(CMMFloatWWF::kIntroduction));
    EXPECT_EQ(Text(), "");
}

TEST_F(NatureFloater, PrintingPutsTheRecordsOwnPictureAboveTheText)
{
    const fs::path pdf = fs::temp_directory_path() / ("wwf-" + std::to_string(::getpid()) + ".pdf");
    ASSERT_TRUE(::WriteProfileString("windows", "device", ("Text,PDF," + pdf.string()).c_str()));
    // The default picture counts as none on paper, so row 0 expects no image although the floater
    // shows one.
    const struct {
        int row;
        int pictures; // the text article's default picture is not printed
    } cases[] = { { kAlpsText, 0 }, { kAlpsPicture, 1 } };
    for (const auto& c : cases) {
        floater->ShowRecord(c.row);
        CDC printer;
        ASSERT_TRUE(printer.Attach(app::CreateDefaultPrinterDC()));
        ASSERT_GT(printer.StartDoc("Nature"), 0);
        floater->Print(&printer);
        ASSERT_GT(printer.EndDoc(), 0);
        printer.DeleteDC();
        double width = 0, height = 0;
        const auto words = mmtest::PdfWords(pdf, width, height);
        ASSERT_FALSE(words.empty()) << c.row;
        EXPECT_EQ(words.front().text, "Alps") << c.row;
        // Holds for both rows: the upper half is kept for a picture even when none is printed, and
        // the text starts below it.
        EXPECT_GT(words.front().y, height / 2) << c.row;
        EXPECT_EQ(mmtest::PdfImageCount(pdf), c.pictures) << c.row;
        // The next case prints to the same path, so this page is removed first.
        fs::remove(pdf);
    }
}

} // namespace
