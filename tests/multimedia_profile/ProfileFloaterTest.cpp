// The country profile floater: its lines from the caption and body items, the flag fitted at
// the top-left of its box, the listen button's clip played to its end while the windows are
// still painted and input waits, a missing flag or clip leaving the floater usable, and the
// printed page with the flag above or beside the text.

#include "../multimedia_floaters/FloaterScene.h"
#include "../multimedia_floaters/PdfWords.h"
#include "dbms/CDocumentWriter.h"
#include "dbms/Schema.h"
#include "multimedia/CMMFloatProfile.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr int kClipMs = 600;
constexpr uint8_t kFlagShade = 230;

// A mono 16-bit wave file of `ms` milliseconds of a tone.
std::vector<uint8_t> Wave(int ms)
{
    constexpr uint32_t kRate = 8000;
    const uint32_t samples = kRate * uint32_t(ms) / 1000;
    std::vector<uint8_t> bytes;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(uint16_t(int16_t(8000 * std::sin(i * 0.3))));
    return bytes;
}

struct ProfileRow {
    const char* key; // the last place key: its region names the area
    const char* name;
    std::vector<std::string> captions, body;
    const char* flag;
    const char* sound;
    const char* start;
    const char* length;
};

std::vector<std::string> Facts(int n)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("{\\bFact " + std::to_string(i) + ":} a line of the profile");
    return lines;
}

const ProfileRow kRows[] = {
    { "FRCP", "Kestrel Land", { "{\\bKestrel Land}", "Republic of Kestrel", "Since 1999" },
        { "Capital: Eyrie", "Area: 12 km\xB2", "Population: 40", "Languages: Kestrel",
            "Currency: Feather" },
        "kl", "kl", "0", "0" },
    // Items stop at the first empty one; the flag and the clip are not there.
    { "FRCP", "Nowhere", { "Nowhere", "", "never shown" }, { "Empty" }, "gone", "gone.WAV", "0",
        "0" },
    { "XXCP", "Long Land", { "{\\bLong Land}" }, Facts(40), "kl", "kl.wav", "100", "200" },
};

std::string ContentDocument(const std::string& path)
{
    dbms::CDocumentWriter writer;
    writer.DefineField(2, "NAME", dbms::schema::kFieldWords);
    std::vector<int32_t> records;
    for (const ProfileRow& r : kRows) {
        dbms::FieldList fields(21);
        fields[0] = { "W0F0", "W0CP", r.key };
        fields[1] = { "2" };
        fields[2] = { r.name };
        fields[5] = { "2.5" };
        fields[6] = { "47.5" };
        fields[8] = { "CP" };
        fields[9] = r.captions;
        fields[10] = r.body;
        fields[11] = { r.flag };
        fields[12] = { r.sound };
        fields[13] = { r.start };
        fields[14] = { r.length };
        records.push_back(writer.AddRecord(fields));
    }
    std::string error;
    const bool ok = writer.AddView("W0CP", records) && writer.Write(path, error);
    return ok ? std::string() : error + " ";
}

bool Disabled(CPictureMenu& strip, UINT item)
{
    return strip.GetItemState(item, 0) & CPictureMenu::kDisabled;
}

class ProfileFloater : public ::testing::Test {
protected:
    static void TearDownTestSuite() { mmtest::App().ExitInstance(); }
    void SetUp() override
    {
        shelltest::WriteDataSet(folder);
        folder.Write("orb.ini", mmtest::kInstalledIni);
        ASSERT_EQ(ContentDocument((folder.Path() / "gazette/content.db").string()), "");
        folder.Write("gazette/country.lst", std::string("FR\tFrance\r\n"));
        auto shade = [](int x, int y) { return uint8_t(10 + (x + y) % 190); };
        folder.Write("graphics/mmprof.bmp", shelltest::MakeBmp(384, 400, shade));
        folder.Write("graphics/buttons/pgup.bmp", shelltest::MakeBmp(34, 48, shade));
        folder.Write("graphics/buttons/pgdn.bmp", shelltest::MakeBmp(34, 48, shade));
        folder.Write("graphics/buttons/plisten.bmp", shelltest::MakeBmp(27, 81, shade));
        // A 3:2 flag: fitted into the 200 x 120 box it is 180 x 120.
        folder.Write("pictures/flags/kl.bmp",
            shelltest::MakeBmp(60, 40, [](int, int) { return kFlagShade; }));
        folder.Write("audio/kl.wav", Wave(kClipMs));
        ASSERT_TRUE(scene.Start());
    }
    void TearDown() override { scene.Stop(); }

    std::unique_ptr<CMMFloatProfile> Open(int row)
    {
        auto floater = scene.Open<CMMFloatProfile>("W0CP", row);
        shelltest::Pump();
        return floater;
    }
    static uint32_t ClientPixel(CWnd& window, int x, int y)
    {
        POINT p { x, y };
        window.ClientToScreen(&p);
        return platform::headless::Pixel(p.x, p.y);
    }
    // The headless clock's milliseconds that one listen took.
    static DWORD Listen(CMMFloatProfile& floater)
    {
        const DWORD before = ::GetTickCount();
        floater.SendMessage(WM_COMMAND, CMMFloatProfile::kListen, 0);
        return ::GetTickCount() - before;
    }

    shelltest::CScratchFolder folder { "mm-profile" };
    mmtest::CScene scene;
};

TEST_F(ProfileFloater, CaptionLinesThenBodyLinesEachEndingWithALineBreak)
{
    auto floater = Open(0);
    ASSERT_TRUE(floater);
    const struct {
        int row;
        const char* text;
        const char* area;
    } cases[] = {
        { 0,
            "{\\bKestrel Land}\nRepublic of Kestrel\nSince 1999\nCapital: Eyrie\n"
            "Area: 12 km\xB2\nPopulation: 40\nLanguages: Kestrel\nCurrency: Feather\n",
            "France" },
        { 1, "Nowhere\nEmpty\n", "France" },
    };
    for (const auto& c : cases) {
        floater->ShowRecord(c.row);
        const CString text = floater->ProfileText(c.row);
        EXPECT_STREQ(text, c.text) << c.row;
        EXPECT_EQ(floater->AreaLabel().GetText(), c.area) << c.row;
    }
    // Three caption items and five body items: eight lines.
    EXPECT_EQ(std::count(cases[0].text, cases[0].text + std::strlen(cases[0].text), '\n'), 8);
    // The article buttons, list and slide show of other floaters are not there.
    EXPECT_EQ(floater->ArticleButtons().m_hWnd, nullptr);
    EXPECT_EQ(floater->ListButton().m_hWnd, nullptr);
    // A long profile pages.
    floater->ShowRecord(2);
    EXPECT_TRUE(Disabled(floater->PageUpButton(), CMMFloater::kPrevPage));
    EXPECT_FALSE(Disabled(floater->PageDownButton(), CMMFloater::kNextPage));
    EXPECT_EQ(floater->AreaLabel().GetText(), "");
}

TEST_F(ProfileFloater, TheFlagFitsItsBoxAtTheTopLeftAndAMissingOneLeavesTheFaceShowing)
{
    auto floater = Open(0);
    ASSERT_TRUE(floater);
    ASSERT_TRUE(floater->FlagBox().GetPicture().IsValid());
    const RECT box = CMMFloatProfile::kFlagBox;
    const uint32_t flag = ClientPixel(*floater, box.left + 2, box.top + 2);
    const uint32_t face = ClientPixel(*floater, box.right - 2, box.top + 2);
    // 180 x 120 from the box's corner: the last 20 columns show the face beneath.
    EXPECT_EQ(ClientPixel(*floater, box.left + 178, box.bottom - 2), flag);
    EXPECT_NE(face, flag);
    EXPECT_NE(ClientPixel(*floater, box.left + 182, box.top + 60), flag);

    const int boxes = platform::headless::MessageBoxCount();
    floater->ShowRecord(1);
    shelltest::Pump();
    EXPECT_FALSE(floater->FlagBox().GetPicture().IsValid());
    EXPECT_NE(ClientPixel(*floater, box.left + 2, box.top + 2), flag);
    // A clip that is not there plays nothing and returns at once; nothing is reported.
    EXPECT_LT(Listen(*floater), 50u);
    EXPECT_EQ(platform::headless::MessageBoxCount(), boxes);
    floater->ShowRecord(0);
    shelltest::Pump();
    EXPECT_EQ(ClientPixel(*floater, box.left + 2, box.top + 2), flag);
}

TEST_F(ProfileFloater, ListenPlaysTheClipToItsEndWhileWindowsPaintAndInputWaits)
{
    const struct {
        int row;
        DWORD least; // the clip's milliseconds
    } cases[] = {
        { 0, kClipMs }, // start 0 and length 0: the whole file
        { 2, 200 }, // from 100 for 200
    };
    for (const auto& c : cases) {
        auto floater = Open(c.row);
        ASSERT_TRUE(floater);
        // Something to paint, and a click on the next page button that must wait.
        floater->TextView().Invalidate();
        CRect down;
        floater->PageDownButton().GetWindowRect(&down);
        floater->ScreenToClient(&down);
        shelltest::ClickClient(floater->m_hWnd, down.left + 17, down.top + 8);
        const DWORD took = Listen(*floater);
        EXPECT_GE(took, c.least) << c.row;
        EXPECT_LT(took, c.least + 300) << c.row;
        EXPECT_FALSE(::GetUpdateRect(floater->TextView().m_hWnd, nullptr, FALSE)) << c.row;
        EXPECT_EQ(floater->TextView().GetPage(), 0) << c.row;
        shelltest::Pump();
        EXPECT_EQ(floater->TextView().GetPage(), c.row == 2 ? 1 : 0) << c.row;
    }
}

// The flag's bounding box on the page rendered at 72 dots an inch (one dot a point): the
// pixels of its one grey.
CRect FlagOnPage(const fs::path& pdf)
{
    const fs::path ppm = pdf.string() + ".ppm";
    const std::string command
        = "pdftoppm -r 72 -singlefile '" + pdf.string() + "' > '" + ppm.string() + "'";
    CRect found(0, 0, 0, 0);
    if (std::system(command.c_str()))
        return found;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    auto isFlag = [&](int x, int y) {
        const unsigned char* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
        return std::abs(p[0] - kFlagShade) <= 8 && p[0] == p[1] && p[1] == p[2];
    };
    // Only the corners of solid 4 x 4 blocks: the grey edges of letters are no flag.
    auto inBlock = [&](int x, int y) {
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx)
                if (!isFlag(x + dx, y + dy))
                    return false;
        return true;
    };
    bool any = false;
    for (int y = 0; y + 4 <= h; ++y)
        for (int x = 0; x + 4 <= w; ++x) {
            if (!inBlock(x, y))
                continue;
            if (!any)
                found = CRect(x, y, x + 4, y + 4);
            found.left = std::min<LONG>(found.left, x);
            found.top = std::min<LONG>(found.top, y);
            found.right = std::max<LONG>(found.right, x + 4);
            found.bottom = std::max<LONG>(found.bottom, y + 4);
            any = true;
        }
    fs::remove(ppm);
    return found;
}

TEST_F(ProfileFloater, APortraitPagePutsTheFlagInTheTopSixthALandscapeOneInTheLeftSixth)
{
    auto floater = Open(0);
    ASSERT_TRUE(floater);
    const fs::path pdf
        = fs::temp_directory_path() / ("mm-profile-" + std::to_string(::getpid()) + ".pdf");
    for (const short orientation : { DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE }) {
        const DEVMODE settings { sizeof(DEVMODE), DM_ORIENTATION, orientation };
        CDC printer;
        ASSERT_TRUE(printer.Attach(::CreateDC("PDF", "Profile", pdf.c_str(), &settings)));
        ASSERT_GT(printer.StartDoc("Profile"), 0);
        floater->Print(&printer);
        ASSERT_GT(printer.EndDoc(), 0);
        printer.DeleteDC();
        double width = 0, height = 0;
        const std::vector<mmtest::PdfWord> words = mmtest::PdfWords(pdf, width, height);
        ASSERT_FALSE(words.empty());
        const bool landscape = orientation == DMORIENT_LANDSCAPE;
        EXPECT_EQ(width > height, landscape);
        std::string all;
        for (const mmtest::PdfWord& w : words)
            all += w.text + " ";
        // The first caption line, the name, then every body line and the notice.
        EXPECT_EQ(all.find("Kestrel Land Kestrel Land Capital: Eyrie"), 0u) << all;
        EXPECT_NE(all.find("Currency: Feather"), std::string::npos) << all;
        EXPECT_EQ(all.find("Republic"), std::string::npos) << all;
        EXPECT_NE(all.find("Printed from The KESTREL Interactive World Atlas"), std::string::npos)
            << all;
        const CRect flag = FlagOnPage(pdf);
        ASSERT_FALSE(flag.IsRectEmpty()) << orientation;
        // The printer's device origin is the corner of its printable area, a sixth of an inch
        // (12 points) in from the paper's.
        const double origin = 12;
        if (landscape) {
            EXPECT_LT(flag.right, origin + width / 6) << flag.right;
            EXPECT_GT(words.front().x, origin + width / 6);
            EXPECT_LT(flag.top, height / 2);
            EXPECT_GT(flag.bottom, height / 2); // centred down the side
        } else {
            EXPECT_LT(flag.bottom, origin + height / 6) << flag.bottom;
            EXPECT_GT(words.front().y, origin + height / 6);
            EXPECT_LT(flag.left, width / 2);
            EXPECT_GT(flag.right, width / 2); // centred across the top
        }
        fs::remove(pdf);
    }
}

TEST(PageAreas, TheFlagTakesASixthOnTheLongSideAndEachAreaKeepsASixteenthMargin)
{
    const struct {
        CRect page, flag, text;
    } cases[] = {
        // Portrait (and square): the top sixth.
        { { 0, 0, 960, 1920 }, { 60, 20, 900, 300 }, { 60, 420, 900, 1820 } },
        { { 0, 0, 600, 600 }, { 37, 6, 563, 94 }, { 37, 131, 563, 569 } },
        // Landscape: the left sixth.
        { { 50, 50, 3458, 2430 }, { 85, 198, 583, 2282 }, { 795, 198, 3281, 2282 } },
    };
    for (const auto& c : cases) {
        CRect flag, text;
        CMMFloatProfile::PageAreas(c.page, flag, text);
        EXPECT_EQ(flag, c.flag) << c.page.Width() << "x" << c.page.Height();
        EXPECT_EQ(text, c.text) << c.page.Width() << "x" << c.page.Height();
    }
}

} // namespace
