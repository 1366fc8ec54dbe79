// The paged text view on the headless screen: marks, line ends, wrapping and paging seen in
// the pixels the view draws, the page records behind paging, printing into a PDF page, and
// the plain text of a marked-up title.

#include "../platform_gdi/Golden.h"
#include "controls/CTextView.h"
#include "controls/FormattedMarks.h"
#include "framework/CWinApp.h"
#include "platform/WinBase.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

CWinApp g_app("textview");

namespace fs = std::filesystem;

// Where the view stands in the main window (and on the screen): an article view's size.
constexpr CRect kViewRect(10, 20, 10 + 336, 20 + 88);

class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LPCSTR white
            = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(main.CreateEx(
            0, white, "main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(
            view.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | 0x1234, kViewRect, &main, 0));
        font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        view.SetTextColour(RGB(0, 0, 0));
        view.SetFont(&font, TRUE);
    }
    void TearDown() override
    {
        view.DestroyWindow();
        main.DestroyWindow();
    }
    // The view's pixels as they reach the screen.
    std::vector<uint32_t> Shown()
    {
        platform::headless::PumpMessages();
        std::vector<uint32_t> pixels;
        for (int y = kViewRect.top; y < kViewRect.bottom; ++y)
            for (int x = kViewRect.left; x < kViewRect.right; ++x)
                pixels.push_back(platform::headless::Pixel(x, y) & 0xFFFFFF);
        return pixels;
    }
    std::vector<uint32_t> ShownText(const char* text)
    {
        view.SetText(text);
        return Shown();
    }
    // Rows of the view holding ink, and the first row of each run of them (a line's top).
    static std::vector<int> LineTops(const std::vector<uint32_t>& pixels)
    {
        std::vector<int> tops;
        bool inked = false;
        for (int y = 0; y < kViewRect.Height(); ++y) {
            bool row = false;
            for (int x = 0; x < kViewRect.Width(); ++x)
                row = row || pixels[size_t(y) * kViewRect.Width() + x] != 0xFFFFFF;
            if (row && !inked)
                tops.push_back(y);
            inked = row;
        }
        return tops;
    }
    // The rightmost inked column of the view, -1 when blank.
    static int RightmostInk(const std::vector<uint32_t>& pixels)
    {
        int right = -1;
        for (size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i] != 0xFFFFFF)
                right = std::max(right, int(i % kViewRect.Width()));
        return right;
    }
    // A text of `words` numbered words, each line of it ended by LF, ending in "END".
    static std::string LongText(int words)
    {
        std::string text;
        for (int i = 0; i < words; ++i)
            text += "word" + std::to_string(i) + (i % 9 == 8 ? "\n" : " ");
        return text + "END";
    }

    CWnd main;
    CTextView view;
    CFont font;
};

TEST(FormattedMarks, ParametersAreReadWithinTheText)
{
    struct Case {
        const char* text; // the letter stands at position 0
        char letter;
        size_t next;
        int number;
        COLORREF colour;
        const char* face;
    } cases[] = {
        { "c300 0 0 x", 'c', 9, 0, RGB(44, 0, 0), "" },
        { "C12 34 56 x", 'c', 10, 0, RGB(12, 34, 56), "" },
        { "c1 2", 'c', 4, 0, RGB(1, 2, 0), "" }, // cut short: ends with the text
        { "p12 x", 'p', 4, 12, 0, "" },
        { "p123 x", 'p', 5, 99, 0, "" },
        { "p", 'p', 1, 0, 0, "" },
        { "fCourier New\\ x", 'f', 14, 0, 0, "Courier New" },
        { "f\\ x", 'f', 3, 0, 0, "" }, // an empty face is allowed
        { "fArial", 'f', 6, 0, 0, "Arial" }, // no backslash: the text ends the name
        { "fArial\\", 'f', 7, 0, 0, "Arial" },
        { "fAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\\ x", 'f', 41, 0, 0,
            "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA" },
        { "b x", 'b', 1, 0, 0, "" },
        { "z", 'z', 1, 0, 0, "" },
        { "", 0, 0, 0, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const controls::CMark mark = controls::ReadMark(c.text, 0);
        EXPECT_EQ(mark.letter, c.letter);
        EXPECT_EQ(mark.next, c.next);
        EXPECT_EQ(mark.number, c.number);
        EXPECT_EQ(mark.colour, c.colour);
        EXPECT_EQ(mark.face, c.face);
    }
}

TEST(FormattedMarks, StripMarkupKeepsTextAndParameters)
{
    struct Case {
        const char* text;
        const char* plain;
    } cases[] = {
        { "{\\b Word}", " Word" },
        { "{\\c255 0 0 red} text", "255 0 0 red text" },
        { "{\\fArial\\ x}", "Arial\\ x" },
        { "}a{b}", "}a{b}" }, // braces that are no marks stay
        { "{\\b a{\\i b}c}d}", " a bcd}" },
        { "ab{\\", "ab" }, // a mark cut short ends the copy
        { "ab{", "ab{" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CFormattedText::StripMarkup(c.text), c.plain) << c.text;
    EXPECT_STREQ(CFormattedText::StripMarkup(nullptr), "");
}

TEST_F(TextViewTest, MarksDrawAsTheirPlainEquivalents)
{
    // Each pair breaks into the same words, so equal state gives equal pixels.
    struct Case {
        const char* marked;
        const char* plain;
    } cases[] = {
        { "}abc", "abc" }, // a closing brace with no group opens or closes nothing
        { "{\\zabc}", "abc" }, // an unknown letter changes nothing
        { "{\\b a{\\z b}c}d", "{\\b a{\\c0 0 0  b}c}d" }, // and its end undoes nothing
        { "{\\b a{\\b b}c}", "{\\b a{\\c0 0 0  b}}c" }, // a nested bold end turns bold off
        { "{\\c300 0 0 abc}", "{\\c44 0 0 abc}" },
        { "{\\p10 abc}", "{\\zabc}" }, // the view's own size and face change nothing
        { "{\\fArial\\ abc}", "{\\zabc}" },
        { "{\\ia{\\ub}c}d", "{\\ia}{\\i{\\ub}}{\\ic}d" },
        { "a\\bc", "a{\\z}bc" }, // a stray backslash is never drawn, and loses nothing
        { "abc{\\c255 0", "abc" }, // marks cut short by the end of the text
        { "abc{\\", "abc" },
        { "abc{\\fAri", "abc" },
        // Groups deeper than six pair with their braces and change nothing.
        { "{\\b{\\b{\\b{\\b{\\b{\\b{\\i{\\u deep}}}}}}}} x", "{\\b deep{\\z} x}" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        const std::vector<uint32_t> plain = ShownText(c.plain);
        ASSERT_NE(RightmostInk(plain), -1);
        EXPECT_EQ(ShownText(c.marked), plain);
    }
}

TEST_F(TextViewTest, EachMarkChangesTheDrawing)
{
    const std::vector<uint32_t> plain = ShownText("Marked words");
    for (const char* marked : { "{\\b Marked} words", "{\\i Marked} words", "{\\u Marked} words",
             "{\\c0 0 255 Marked} words", "{\\p14 Marked} words",
             "{\\fCourier New\\ Marked} words" })
        EXPECT_NE(ShownText(marked), plain) << marked;
    const std::vector<uint32_t> red = ShownText("{\\c300 0 0 {\\p30 IIII}}");
    EXPECT_NE(std::find(red.begin(), red.end(), 0x2C0000u), red.end()) << "red 300 is 44";
    EXPECT_TRUE(gditest::MatchesGolden("TextViewMarks",
        ShownText("Plain {\\b bold} {\\i italic} {\\u under} {\\c255 0 0 red}\n{\\p14 big} "
                  "{\\fCourier New\\ mono} {\\b{\\i both}} end"),
        kViewRect.Width(), kViewRect.Height(), "controls"));
}

TEST_F(TextViewTest, EachLineEndEndsALine)
{
    const std::vector<int> lf = LineTops(ShownText("A\nB"));
    const std::vector<int> crlf = LineTops(ShownText("A\r\nB"));
    const std::vector<int> twice = LineTops(ShownText("A\n\nB"));
    ASSERT_EQ(lf.size(), 2u);
    ASSERT_EQ(crlf.size(), 2u);
    const int line = lf[1] - lf[0];
    EXPECT_GT(line, 10);
    EXPECT_EQ(crlf[1] - crlf[0], 2 * line) << "CR LF: a line end and an empty line";
    EXPECT_EQ(twice, crlf);
}

TEST_F(TextViewTest, AWordWiderThanTheLineGetsALineOfItsOwn)
{
    const std::string wide(60, 'W');
    const std::vector<uint32_t> pixels = ShownText(("short " + wide + " after").c_str());
    const std::vector<int> tops = LineTops(pixels);
    ASSERT_EQ(tops.size(), 3u) << "short / the wide word / after";
    EXPECT_EQ(RightmostInk(pixels), kViewRect.Width() - 1) << "clipped at the view's edge";
    EXPECT_EQ(
        platform::headless::Pixel(kViewRect.right + 2, kViewRect.top + tops[1] + 4), 0xFFFFFFu);
}

TEST_F(TextViewTest, PagingForthAndBackShowsTheSamePages)
{
    // Past 31 pages: the whole text can be read to its end.
    const std::string text = LongText(900);
    view.SetText(text.c_str());
    std::vector<std::vector<uint32_t>> pages { Shown() };
    std::vector<int> starts { view.GetPageStart(0) };
    EXPECT_FALSE(view.HasPrevPage());
    while (view.HasNextPage()) {
        view.NextPage();
        pages.push_back(Shown());
        starts.push_back(view.GetPageStart(view.GetPage()));
        ASSERT_GT(starts.back(), starts[starts.size() - 2]);
        ASSERT_LT(pages.size(), 200u);
    }
    ASSERT_GT(pages.size(), 31u);
    EXPECT_EQ(view.GetPage(), int(pages.size()) - 1);
    EXPECT_GT(int(text.find("END")), starts.back()) << "the last page holds the end";
    view.NextPage(); // nothing after the last page
    EXPECT_EQ(view.GetPage(), int(pages.size()) - 1);
    EXPECT_FALSE(view.GoToPage(int(pages.size()) + 3)) << "a page not reached is refused";
    EXPECT_EQ(view.GetCurrentPage(), int(pages.size()) - 1);
    while (view.HasPrevPage()) {
        view.PrevPage();
        SCOPED_TRACE(view.GetPage());
        EXPECT_EQ(view.GetPageStart(view.GetPage()), starts[view.GetPage()]);
        ASSERT_EQ(Shown(), pages[view.GetPage()]);
    }
    // The same text again: back to the first page, with the pages found kept.
    view.NextPage();
    view.SetText(text.c_str());
    EXPECT_EQ(view.GetPage(), 0);
    EXPECT_EQ(view.GetPageStart(int(pages.size()) - 1), starts.back());
    view.SetText("short");
    EXPECT_FALSE(view.HasNextPage());
    EXPECT_EQ(view.GetPageStart(1), -1);
}

TEST_F(TextViewTest, AWordRunningIntoAMarkStartsTheNextPage)
{
    std::string lines;
    for (int i = 0; i < 20; ++i)
        lines += "x\n";
    view.SetText(lines.c_str());
    const int fit = view.GetPageStart(1) / 2; // lines on a page
    ASSERT_GT(fit, 2);
    const std::string text = lines.substr(0, 2 * fit) + "word{\\b bold}";
    view.SetText(text.c_str());
    ASSERT_TRUE(view.HasNextPage());
    EXPECT_EQ(view.GetPageStart(1), 2 * fit) << "at the word's first character";
    view.NextPage();
    const std::vector<uint32_t> second = Shown();
    EXPECT_EQ(second, ShownText("word{\\b bold}")) << "in the state before the mark";
}

TEST_F(TextViewTest, NothingIsDrawnWithoutText)
{
    const std::vector<uint32_t> blank = ShownText("");
    EXPECT_EQ(RightmostInk(blank), -1);
    EXPECT_FALSE(view.HasNextPage());
    // A view too low for one line has no page it could show in full, and no next page.
    CTextView low;
    ASSERT_TRUE(low.Create(WS_CHILD | WS_VISIBLE, CRect(0, 200, 100, 204), &main, 0));
    low.SetText("one two three");
    EXPECT_FALSE(low.HasNextPage());
}

std::string PdfText(const fs::path& pdf)
{
    const fs::path text = pdf.string() + ".txt";
    if (std::system(("pdftotext '" + pdf.string() + "' '" + text.string() + "'").c_str()) != 0)
        return "(pdftotext failed)";
    std::ifstream in(text);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(PrintFormattedText, PrintsWhatFitsOnTheDefaultPrinter)
{
    // The default printer of the test's own system profile (see CMakeLists.txt) is a PDF file.
    const fs::path pdf
        = fs::temp_directory_path() / ("textview-" + std::to_string(::getpid()) + ".pdf");
    ASSERT_TRUE(::WriteProfileString("windows", "device", ("Text,PDF," + pdf.string()).c_str()));
    char device[512] = {};
    ::GetProfileString("windows", "device", "", device, sizeof device);
    std::string entry = device;
    const size_t first = entry.find(','), second = entry.find(',', first + 1);
    ASSERT_NE(second, std::string::npos);
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(entry.substr(first + 1, second - first - 1).c_str(),
        entry.substr(0, first).c_str(), entry.substr(second + 1).c_str(), nullptr));
    ASSERT_GT(dc.StartDoc("Article"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    std::string text = "{\\b Canberra} is the {\\c255 0 0 capital} of Australia.\r\n";
    for (int i = 0; i < 300; ++i)
        text += "line" + std::to_string(i) + "\n";
    const CRect rect(200, 200, 2000, 1200);
    EXPECT_EQ(CFormattedText::PrintFormattedText(&dc, text.c_str(), &rect), 0);
    EXPECT_EQ(CFormattedText::PrintFormattedText(nullptr, text.c_str(), &rect), 0);
    EXPECT_EQ(CFormattedText::PrintFormattedText(&dc, nullptr, &rect), 0);
    dc.EndPage();
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
    const std::string printed = PdfText(pdf);
    EXPECT_NE(printed.find("Canberra is the capital of Australia."), std::string::npos) << printed;
    EXPECT_NE(printed.find("line0"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("line299"), std::string::npos) << "beyond the rectangle";
    EXPECT_EQ(printed.find("{"), std::string::npos) << printed;
    fs::remove(pdf);
    fs::remove(pdf.string() + ".txt");
}

} // namespace
