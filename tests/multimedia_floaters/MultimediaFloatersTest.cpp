// The text and picture floaters over the content fixture: articles and continuation rows,
// stepping with wrap-around, the article list, the slide show on the test's clock, enlarging
// a picture, pictures that are missing or damaged, a damaged database, and printing to a PDF
// default printer (the video floater's page too: its text beside a blank picture area).

#include "../fif/FifTestPictures.h"
#include "FloaterScene.h"
#include "PdfWords.h"
#include "fif/CFifEncoder.h"
#include "fif/CTransformTable.h"
#include "multimedia/CMMFloatPicture.h"
#include "multimedia/CMMFloatText.h"
#include "multimedia/CMMFloatVideo.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using mmtest::ReadAll;
// ATLAS_CONTENT_FIXTURE comes from the build and must name the folder that holds data/gazette.
const fs::path kFixture = ATLAS_CONTENT_FIXTURE;

// Encodes a generated test picture in memory with the default options, so a test can write the
// bytes as they are or spoil them first.
std::vector<uint8_t> Fif(int w, int h)
{
    return fif::CFifEncoder::Encode(fiftest::MakePicture(w, h), fif::FifEncodeOptions {});
}

// A picture whose transforms live in a separate table file, which is not written.
std::vector<uint8_t> SharedTableFif()
{
    // Analyse has to succeed before Statistics and Write are called on the same encoder. If it
    // fails, the empty result makes ch.fif an empty file.
    fif::CFifEncoder encoder;
    if (!encoder.Analyse(fiftest::MakePicture(48, 32), fif::FifEncodeOptions {}))
        return {};
    // One lambda serves both the statistics that the table is built from and the final Write, so
    // the table matches the picture coded with it. Write also gets the table's name, PHOTOS.FTT,
    // which the decoder will later look for.
    const double lambda = fif::LambdaForQuality(75);
    const fif::CTransformTable table(fif::CCodeTables::Build(encoder.Statistics(lambda), true));
    return encoder.Write(lambda, &table, "PHOTOS.FTT");
}

// GetItemState returns a set of flags, so the disabled bit is masked out and the other bits do not
// affect the answer.
bool Disabled(CPictureMenu& strip, UINT item)
{
    return strip.GetItemState(item, 0) & CPictureMenu::kDisabled;
}

// Each test gets its own scratch folder and scene, while the application object is one static
// shared by the whole process. That is why Stop runs after every test but ExitInstance only once,
// after the last one. The folder is declared before the scene, so it is destroyed after it and the
// files outlive the objects that use them.
class MultimediaFloaters : public ::testing::Test {
protected:
    static void TearDownTestSuite() { mmtest::App().ExitInstance(); }
    void SetUp() override
    {
        // Everything is written before Start, because Start reads orb.ini and opens the country
        // list and the database by relative paths.
        shelltest::WriteDataSet(folder);
        folder.Write("orb.ini", mmtest::kInstalledIni);
        folder.Write("gazette/content.db", ReadAll(kFixture / "data/gazette/content.db"));
        folder.Write("gazette/country.lst", ReadAll(kFixture / "data/gazette/country.lst"));
        // A diagonal ramp kept within 10 to 199: at x = 100, y = 100 the sum 200 wraps to 10 and
        // the shade is 20.
        auto shade = [](int x, int y) { return uint8_t(10 + (x + y) % 190); };
        folder.Write("graphics/mmtext.bmp", shelltest::MakeBmp(424, 136, shade));
        folder.Write("graphics/mmpict.bmp", shelltest::MakeBmp(384, 452, shade));
        folder.Write("graphics/buttons/movelr.bmp", shelltest::MakeBmp(42, 36, shade));
        folder.Write("graphics/buttons/pgup.bmp", shelltest::MakeBmp(34, 48, shade));
        folder.Write("graphics/buttons/pgdn.bmp", shelltest::MakeBmp(34, 48, shade));
        folder.Write("graphics/buttons/list.bmp", shelltest::MakeBmp(34, 60, shade));
        folder.Write("graphics/buttons/slide.bmp", shelltest::MakeBmp(42, 80, shade));
        folder.Write("graphics/buttons/vsblue.bmp", shelltest::MakeBmp(51, 34, shade));
        folder.Write("graphics/buttons/bullet.bmp", shelltest::MakeBmp(16, 32, shade));
        // France's three pictures: a good one, a damaged one and (the photograph) none.
        folder.Write("pictures/relief/fr.fif", Fif(300, 200));
        // The damage is done twice: the file is cut to a third of its length, then every seventh
        // byte from offset 16 is changed. Bytes 0 to 15 stay intact, and XOR with a non-zero value
        // alters each byte it touches.
        std::vector<uint8_t> damaged = Fif(300, 200);
        damaged.resize(damaged.size() / 3);
        for (size_t i = 16; i < damaged.size(); i += 7)
            damaged[i] = uint8_t(damaged[i] ^ 0x5A);
        folder.Write("pictures/satellite/fr.fif", damaged);
        folder.Write("pictures/relief/ch.fif", SharedTableFif());
        // A derived fixture can add files here. The call comes before Start, so they are in place
        // when the application first looks at the data set.
        WriteMore();
        // A fatal failure here skips the test body but not TearDown, so Stop must cope with a
        // scene that started only partly; it checks frame for null for that reason.
        ASSERT_TRUE(scene.Start());
    }
    void TearDown() override { scene.Stop(); }
    virtual void WriteMore() { }

    shelltest::CScratchFolder folder { "mm-floaters" };
    mmtest::CScene scene;
};

TEST(FitRect, TheLargestFitOfThePicturesProportionsCentredInTheArea)
{
    // In the third case a 3:2 picture in a 100 × 100 area gets the full width and a height of 67.
    // The 33 rows left over are halved to 16, so the top is 20 + 16 = 36 and the bottom 103. The
    // fourth shows that the picture's own offset does not count, only its size. When either
    // rectangle is empty there are no proportions to fit, and the picture's rectangle comes back
    // unchanged.
    const struct {
        CRect area, picture, expected;
    } cases[] = {
        { { 0, 0, 200, 200 }, { 0, 0, 100, 50 }, { 0, 50, 200, 150 } },
        { { 0, 0, 200, 200 }, { 0, 0, 50, 100 }, { 50, 0, 150, 200 } },
        { { 10, 20, 110, 120 }, { 0, 0, 3, 2 }, { 10, 36, 110, 103 } }, // 66.67 rounds up
        { { 0, 0, 300, 100 }, { 5, 5, 105, 105 }, { 100, 0, 200, 100 } },
        { { 0, 0, 0, 100 }, { 0, 0, 40, 30 }, { 0, 0, 40, 30 } }, // empty area
        { { 0, 0, 100, 100 }, { 7, 7, 7, 9 }, { 7, 7, 7, 9 } }, // empty picture
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMMFloater::FitRect(c.area, c.picture), c.expected)
            << c.picture.Width() << "x" << c.picture.Height();
}

TEST(ShortTitle, ThePartBeforeTheFirstCommaTrimmed)
{
    // A comma cuts the title only when there is something before it. With a leading comma the
    // whole string is kept, merely trimmed, so a title that is not blank never becomes empty: ","
    // stays ",".
    const char* cases[][2] = {
        { "Paris, France", "Paris" },
        { "  Canberra , ACT, Australia", "Canberra" },
        { ", begins with a comma ", ", begins with a comma" },
        { " France ", "France" },
        { "", "" },
        { ",", "," },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMMFloater::ShortTitle(c[0]), c[1]) << c[0];
    // A null title counts as an empty one.
    EXPECT_EQ(CMMFloater::ShortTitle(nullptr), "");
}

TEST_F(MultimediaFloaters, ContinuationRowsShowTheirArticleAndSteppingWrapsAround)
{
    // France's texts: its article (row 0), the article's continuation (row 1), Paris (row 2).
    auto text = scene.Open<CMMFloatText>("FRTX", 1);
    // Open returns null on failure, so the test must stop here before the pointer is used.
    ASSERT_TRUE(text);
    // The article list holds only the rows where an article begins. Row 1 was asked for, but it
    // continues row 0, so the floater goes back to row 0.
    EXPECT_EQ(text->GetArticles(), (std::vector<int> { 0, 2 }));
    EXPECT_EQ(text->GetCurrentRow(), 0);
    EXPECT_EQ(text->TitleLabel().GetText(), "France");
    EXPECT_EQ(text->AreaLabel().GetText(), "France");
    // The number label is the article's place in the list counted from 1, not its row: row 2 is
    // the second article and shows "2".
    EXPECT_EQ(text->NumberLabel().GetText(), "1");
    EXPECT_EQ(text->CountLabel().GetText(), "2");
    EXPECT_EQ(text->GetArticleTitle(2), "Paris");
    for (UINT item : { CMMFloater::kPrevArticle, CMMFloater::kNextArticle })
        EXPECT_FALSE(Disabled(text->ArticleButtons(), item));
    EXPECT_FALSE(Disabled(text->ListButton(), CMMFloater::kListToggle));
    // France's article runs over several pages of the view.
    shelltest::Pump();
    // The page buttons are read only after the pending messages have run, since their state
    // depends on how many pages the laid-out text fills.
    EXPECT_TRUE(Disabled(text->PageUpButton(), CMMFloater::kPrevPage));
    EXPECT_FALSE(Disabled(text->PageDownButton(), CMMFloater::kNextPage));
    text->SendMessage(WM_COMMAND, CMMFloater::kNextPage, 0);
    EXPECT_EQ(text->TextView().GetPage(), 1);
    EXPECT_FALSE(Disabled(text->PageUpButton(), CMMFloater::kPrevPage));

    // Each step starts where the last one ended. Back from the first article wraps to row 2, and
    // on from row 2 wraps to row 0; the continuation in row 1 is never a stop.
    const struct {
        UINT command;
        int row;
    } steps[] = { { CMMFloater::kPrevArticle, 2 }, { CMMFloater::kPrevArticle, 0 },
        { CMMFloater::kNextArticle, 2 }, { CMMFloater::kNextArticle, 0 } };
    for (const auto& s : steps) {
        text->SendMessage(WM_COMMAND, s.command, 0);
        EXPECT_EQ(text->GetCurrentRow(), s.row) << s.command;
    }
    text->ShowRecord(2);
    EXPECT_EQ(text->TitleLabel().GetText(), "Paris");
    EXPECT_EQ(text->NumberLabel().GetText(), "2");
    // A row past the view's end shows the first article.
    text->ShowRecord(99);
    EXPECT_EQ(text->GetCurrentRow(), 0);
}

TEST_F(MultimediaFloaters, OneArticleDisablesSteppingTheListAndTheSlideShow)
{
    auto text = scene.Open<CMMFloatText>("XATX", 0); // Asia's one article
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetArticleCount(), 1);
    EXPECT_EQ(text->TitleLabel().GetText(), "Asia");
    for (UINT item : { CMMFloater::kPrevArticle, CMMFloater::kNextArticle })
        EXPECT_TRUE(Disabled(text->ArticleButtons(), item));
    EXPECT_TRUE(Disabled(text->ListButton(), CMMFloater::kListToggle));
    // The command is sent straight to the floater, past the disabled button, so the handler itself
    // has to cope with a single article.
    text->SendMessage(WM_COMMAND, CMMFloater::kNextArticle, 0);
    EXPECT_EQ(text->GetCurrentRow(), 0);
    // A short text leaves both page buttons disabled.
    EXPECT_TRUE(Disabled(text->PageUpButton(), CMMFloater::kPrevPage));
    EXPECT_TRUE(Disabled(text->PageDownButton(), CMMFloater::kNextPage));

    // The Swiss view has a second picture to step to, so its slide show button must be enabled.
    auto picture = scene.Open<CMMFloatPicture>("CHIM", 0);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(Disabled(picture->SlideButton(), CMMFloater::kSlideToggle));
}

TEST_F(MultimediaFloaters, TheArticleListOpensOnTheCurrentArticleAndADoubleClickPicksOne)
{
    auto text = scene.Open<CMMFloatText>("FRTX", 0);
    ASSERT_TRUE(text);
    text->SendMessage(WM_COMMAND, CMMFloater::kListToggle, 0);
    shelltest::Pump();
    ASSERT_TRUE(text->ArticleList().IsWindowVisible());
    EXPECT_EQ(text->ArticleList().GetCount(), 2);
    // The selection is an index into the articles, not a row: index 1 below stands for row 2.
    EXPECT_EQ(text->ArticleList().GetCurSel(), 0);
    text->ArticleList().SetCurSel(1);
    // This is the message a list box sends its parent: the control's id in the low word, the
    // notification in the high word and the list's window handle in lParam.
    text->SendMessage(WM_COMMAND,
        MAKEWPARAM(CMMFloater::kArticleListId, CODListBox::kDoubleClicked),
        LPARAM(text->ArticleList().m_hWnd));
    EXPECT_FALSE(text->ArticleList().IsWindowVisible());
    EXPECT_EQ(text->GetCurrentRow(), 2);
    // Esc in the list only closes it.
    text->SendMessage(WM_COMMAND, CMMFloater::kListToggle, 0);
    // The low word is the key code, 27 for Esc, and the high word the caret's position. An answer
    // of -2 tells the list box that its owner has dealt with the key and that it should do nothing
    // more.
    EXPECT_EQ(
        text->SendMessage(WM_VKEYTOITEM, MAKEWPARAM(27, 1), LPARAM(text->ArticleList().m_hWnd)),
        -2);
    EXPECT_FALSE(text->ArticleList().IsWindowVisible());
    EXPECT_EQ(text->GetCurrentRow(), 2);
}

TEST_F(MultimediaFloaters, TheSlideShowAdvancesAtOnceThenEveryFiveSecondsUntilStopped)
{
    auto picture = scene.Open<CMMFloatPicture>("FRIM", 0);
    ASSERT_TRUE(picture);
    picture->SendMessage(WM_COMMAND, CMMFloater::kSlideToggle, 0);
    // The first advance happens inside the toggle command, before the clock has moved.
    EXPECT_EQ(picture->GetCurrentRow(), 1);
    EXPECT_NE(picture->GetSlideTimer(), 0u);
    // The first two ticks split one period: 4900 ms is still too early, and 100 ms more completes
    // the 5000. The third tick wraps from the last picture to row 0.
    const struct {
        DWORD ms;
        int row;
    } ticks[] = { { 4900, 1 }, { 100, 2 }, { 5000, 0 }, { 5000, 1 } };
    for (const auto& t : ticks) {
        // The clock moves only when the test moves it, and the timer's message is delivered by the
        // Pump that follows. Both are needed for a step.
        platform::headless::AdvanceClock(t.ms);
        shelltest::Pump();
        EXPECT_EQ(picture->GetCurrentRow(), t.row) << t.ms;
    }
    picture->SendMessage(WM_COMMAND, CMMFloater::kSlideToggle, 0);
    EXPECT_EQ(picture->GetSlideTimer(), 0u);
    // Two full periods pass with the timer gone. The row must still be 1, which also shows that
    // stopping does not advance the show.
    platform::headless::AdvanceClock(10000);
    shelltest::Pump();
    EXPECT_EQ(picture->GetCurrentRow(), 1);
}

TEST_F(MultimediaFloaters, MissingAndDamagedPicturesLeaveTheFloaterUsable)
{
    // The floater opens on the one good picture, so the steps below go to row 2 and then wrap to
    // row 0, both without a usable picture.
    auto picture = scene.Open<CMMFloatPicture>("FRIM", 1);
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->PictureBox().GetPicture().IsValid());
    const struct {
        int row;
        const char* caption;
        int messages;
    } cases[] = { { 2, "France seen from space", 0 }, { 0, "Eiffel Tower", 0 } };
    for (const auto& c : cases) {
        // The count runs on for the whole process, so each case compares it with a value taken
        // just before its own step.
        const int boxes = platform::headless::MessageBoxCount();
        picture->SendMessage(WM_COMMAND, CMMFloater::kNextArticle, 0);
        shelltest::Pump();
        EXPECT_EQ(picture->GetCurrentRow(), c.row);
        EXPECT_EQ(platform::headless::MessageBoxCount() - boxes, c.messages) << c.caption;
        EXPECT_FALSE(picture->PictureBox().GetPicture().IsValid()) << c.caption;
        EXPECT_EQ(picture->TitleLabel().GetText(), c.caption);
    }
    // A third step comes back round to row 1, where the good picture must load again after two
    // failures.
    picture->SendMessage(WM_COMMAND, CMMFloater::kNextArticle, 0);
    EXPECT_TRUE(picture->PictureBox().GetPicture().IsValid());

    // Switzerland's relief names a transform table that is not there: its one message.
    const int boxes = platform::headless::MessageBoxCount();
    // The new floater is opened before the assignment destroys the old one, so both exist for a
    // moment. The message count was taken earlier, to include whatever opening the new one raises.
    picture = scene.Open<CMMFloatPicture>("CHIM", 0);
    ASSERT_TRUE(picture);
    shelltest::Pump();
    EXPECT_EQ(platform::headless::MessageBoxCount(), boxes + 1);
    EXPECT_STREQ(platform::headless::LastMessageBoxText(), "Couldn't Find FTT File");
    EXPECT_FALSE(picture->PictureBox().GetPicture().IsValid());
    EXPECT_EQ(picture->TitleLabel().GetText(), "Switzerland: the shape of the land");
    picture->SendMessage(WM_COMMAND, CMMFloater::kNextArticle, 0);
    EXPECT_EQ(picture->GetCurrentRow(), 1);
    EXPECT_EQ(platform::headless::MessageBoxCount(), boxes + 1);
}

TEST_F(MultimediaFloaters, AClickOnThePictureEnlargesItAndASecondOneReturnsIt)
{
    auto picture = scene.Open<CMMFloatPicture>("FRIM", 1);
    ASSERT_TRUE(picture);
    shelltest::Pump();
    // The normal box is 350 × 222, where the height is the limit for a 3:2 picture, so the width
    // comes to about 333 and not 350.
    const int normalWidth = picture->PictureBox().GetPicture().Width();
    ASSERT_GT(normalWidth, 0);
    // A click on the title does nothing.
    shelltest::ClickClient(picture->m_hWnd, 100, 280);
    shelltest::Pump();
    EXPECT_FALSE(picture->IsEnlarged());
    // The same point is clicked twice, so it has to lie on the picture in both layouts. The
    // expected rectangles are in the floater's client coordinates.
    const struct {
        POINT at;
        bool enlarged;
        RECT box, title;
    } clicks[] = {
        { { 190, 140 }, true, CMMFloatPicture::kEnlargedPicture, CMMFloatPicture::kEnlargedTitle },
        { { 190, 140 }, false, CMMFloatPicture::kNormalPicture, CMMFloatPicture::kNormalTitle },
    };
    for (const auto& c : clicks) {
        shelltest::ClickClient(picture->m_hWnd, c.at.x, c.at.y);
        shelltest::Pump();
        EXPECT_EQ(picture->IsEnlarged(), c.enlarged);
        CRect box, title;
        picture->PictureBox().GetWindowRect(&box);
        // GetWindowRect answers in screen coordinates, which depend on where the floater was
        // placed, so they are converted before the comparison.
        picture->ScreenToClient(&box);
        picture->TitleLabel().GetWindowRect(&title);
        picture->ScreenToClient(&title);
        EXPECT_EQ(box, CRect(c.box));
        EXPECT_EQ(title, CRect(c.title));
        // Decoded afresh for the box it now fills: 300 × 200 fitted into 382 × 378 or 350 × 222.
        const int width = picture->PictureBox().GetPicture().Width();
        // The enlarged box is 382 × 378, where the width is the limit: 382 wide needs only about
        // 255 of the height.
        EXPECT_EQ(width, c.enlarged ? 382 : normalWidth);
    }
}

TEST_F(MultimediaFloaters, ADamagedDatabaseGivesAnEmptyFloater)
{
    const std::string whole = ReadAll(kFixture / "data/gazette/content.db");
    std::string scrambled = whole;
    // The first 100 bytes are left alone and then every 97th byte is changed, so the file keeps
    // its length and its beginning.
    for (size_t i = 100; i < scrambled.size(); i += 97)
        scrambled[i] = char(scrambled[i] ^ 0x33);
    const std::string cases[] = { "not a database", whole.substr(0, whole.size() / 2), scrambled };
    int n = 0;
    for (const std::string& bytes : cases) {
        const std::string name = "gazette/bad" + std::to_string(n++) + ".db";
        folder.Write(name, bytes);
        CAtlasDataBase bad;
        // Neither result is checked, since a damaged file may or may not open; the floater has to
        // work with whatever state the database is left in.
        bad.Open(name.c_str());
        bad.SetView("FRTX");
        CMMFloatText text;
        ASSERT_TRUE(text.Create(CMMFloater::kCreateStyle, CRect(0, 0, 1, 1), &scene.view, 1012));
        text.SetDatabase(bad);
        text.ShowRecord(1);
        text.SendMessage(WM_COMMAND, CMMFloater::kNextArticle, 0);
        text.SendMessage(WM_COMMAND, CMMFloater::kSlideToggle, 0);
        text.SendMessage(WM_COMMAND, CMMFloater::kListToggle, 0);
        shelltest::Pump();
        // Some rows may survive the damage, so the count is only bounded by the view's three rows.
        // n was already increased for the file name, so a failure on bad0.db prints 1.
        EXPECT_LE(text.GetArticleCount(), 3) << n;
        // With no article left, the area falls back to a fixed name and the number label shows 0
        // rather than 1.
        if (text.GetArticleCount() == 0) {
            EXPECT_EQ(text.GetAreaName(), "Somewhere");
            EXPECT_EQ(text.NumberLabel().GetText(), "0");
        }
        text.Print(nullptr);
        // The floater is a local object here, so its window is destroyed by hand before text and
        // then bad go out of scope.
        text.DestroyWindow();
    }
}

TEST_F(MultimediaFloaters, PrintingPutsTheArticleAndTheNoticeOnThePage)
{
    // The process id keeps test runs that go on side by side from writing the same file.
    const fs::path pdf = fs::temp_directory_path() / ("mm-" + std::to_string(::getpid()) + ".pdf");
    // The default printer is the device entry of the windows section, made up of name, driver and
    // port. The port part holds the path of the PDF to write.
    ASSERT_TRUE(::WriteProfileString("windows", "device", ("Text,PDF," + pdf.string()).c_str()));
    enum Kind { kText, kPicture, kVideo };
    const struct {
        const char* view;
        int row;
        Kind kind;
        bool landscape;
        const char* first; // the caption's first word
        int images; // drawn on the page
    } cases[] = { { "FRTX", 2, kText, false, "Paris", 0 },
        { "FRIM", 1, kPicture, false, "France:", 1 }, { "FRIM", 1, kPicture, true, "France:", 1 },
        { "W0VI", 0, kVideo, false, "Africa", 0 } };
    for (const auto& c : cases) {
        std::unique_ptr<CMMFloater> floater;
        if (c.kind == kPicture)
            floater = scene.Open<CMMFloatPicture>(c.view, c.row);
        else if (c.kind == kVideo)
            floater = scene.Open<CMMFloatVideo>(c.view, c.row); // its picture area stays blank
        else
            floater = scene.Open<CMMFloatText>(c.view, c.row);
        ASSERT_TRUE(floater);
        CDC printer;
        if (c.landscape) {
            // The default printer's context is used for the portrait pages, so the landscape page
            // needs its own context, created with a DEVMODE whose orientation field is marked as
            // set.
            const DEVMODE mode { sizeof(DEVMODE), DM_ORIENTATION, DMORIENT_LANDSCAPE };
            ASSERT_TRUE(printer.CreateDC("PDF", "Text", pdf.c_str(), &mode));
        } else {
            ASSERT_TRUE(printer.Attach(app::CreateDefaultPrinterDC()));
        }
        ASSERT_GT(printer.StartDoc("Article"), 0);
        floater->Print(&printer);
        // The PDF is read only after EndDoc and DeleteDC have finished with it.
        ASSERT_GT(printer.EndDoc(), 0);
        printer.DeleteDC();
        double width = 0, height = 0;
        const auto words = mmtest::PdfWords(pdf, width, height);
        ASSERT_FALSE(words.empty()) << c.view;
        std::string all;
        for (const auto& w : words)
            all += w.text + " ";
        EXPECT_EQ(words.front().text, c.first) << all;
        EXPECT_NE(all.find("Printed from The KESTREL Interactive World Atlas"), std::string::npos)
            << all;
        // Braces belong to the formatting codes in the article text, so one on the page would mean
        // a code was printed as words.
        EXPECT_EQ(all.find("{"), std::string::npos) << all;
        EXPECT_EQ(mmtest::PdfImageCount(pdf), c.images) << c.view;
        EXPECT_EQ(width > height, c.landscape) << width << " x " << height;
        // On a portrait page the picture takes the upper half and the text starts below it; on
        // a landscape page it takes the left half and the text starts at the top of the right.
        if (c.kind != kText && c.landscape) {
            EXPECT_GT(words.front().x, width / 2) << all;
            EXPECT_LT(words.front().y, height / 4) << all;
        } else if (c.kind != kText) {
            EXPECT_GT(words.front().y, height / 2) << all;
        } else {
            EXPECT_LT(words.front().y, height / 4) << all;
        }
        // Removing the file makes sure that the next case cannot pass on this case's page.
        fs::remove(pdf);
    }
}

} // namespace
