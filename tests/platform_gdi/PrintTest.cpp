// Printer contexts: pages drawn through the GDI come out as PDF pages that, turned back into
// pictures with pdftoppm, show what was drawn; text stays real text.

#include "Golden.h"
#include "platform/gdi/WinGdi.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

bool HaveTool(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

fs::path TempDir(const char* name)
{
    const fs::path dir
        = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Width of the last line printed, as the printer context measured it.
int g_measuredWidth = 0;

// One page: a frame round the printable area, a 2 x 2 picture scaled up, and a line of text.
void PrintPage(HDC dc)
{
    const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    DOCINFO doc { sizeof(DOCINFO), "Atlas test page", nullptr, nullptr, 0 };
    ASSERT_GT(StartDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    // The frame: a 20-unit pen round the printable area, drawn inside it.
    HPEN pen = CreatePen(PS_SOLID, 20, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, width, height);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    RECT thick { 100, 100, 140, height - 100 };
    FillRect(dc, &thick, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD c[4];
    } info { { sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, BI_RGB, 0, 0, 0, 4, 0 },
        { { 0, 0, 255, 0 }, { 0, 255, 0, 0 }, { 255, 0, 0, 0 }, { 0, 255, 255, 0 } } };
    // Bottom-up rows: bottom blue, yellow; top red, green.
    const uint8_t bits[8] = { 2, 3, 0, 0, 0, 1, 0, 0 };
    StretchDIBits(dc, 600, 600, 1000, 1000, 0, 0, 2, 2, bits, reinterpret_cast<BITMAPINFO*>(&info),
        DIB_RGB_COLORS, SRCCOPY);
    HFONT font = CreateFont(-MulDiv(24, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0,
        0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    TextOut(dc, 600, 2000, "Printed by the atlas 45\xB0N", 25);
    // DrawText keeps to its rectangle on paper too.
    RECT clipped { 600, 2300, 900, 2420 };
    DrawText(dc, "Clipped text that runs on and on", -1, &clipped, DT_SINGLELINE);
    // Glyphs first used after others were put on the page still land where measured.
    const char* last = "Quizzical jackdaws vex";
    SIZE size {};
    GetTextExtentPoint(dc, last, static_cast<int>(std::strlen(last)), &size);
    g_measuredWidth = size.cx;
    TextOut(dc, 600, 2600, last, static_cast<int>(std::strlen(last)));
    SelectObject(dc, old);
    DeleteObject(font);
    ASSERT_GT(EndPage(dc), 0);
}

// The page as a picture at `dpi`, or empty when it could not be made.
std::vector<uint32_t> Rasterise(const fs::path& pdf, int dpi, int& width, int& height)
{
    const fs::path out = pdf.parent_path() / "page";
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -singlefile '"
        + pdf.string() + "' '" + out.string() + "'";
    std::vector<uint32_t> pixels;
    if (std::system(command.c_str()) != 0
        || !gditest::ReadPpm(out.string() + ".ppm", pixels, width, height))
        pixels.clear();
    return pixels;
}

// What the test page must show, looked up at 30 dpi (a printer pixel is a tenth of one).
void ExpectPageShows(const fs::path& pdf)
{
    int width = 0, height = 0;
    const auto page = Rasterise(pdf, 30, width, height);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(width, 248); // A4 at 30 dpi
    EXPECT_EQ(height, 351);
    auto at = [&](int devX, int devY) {
        return page[(size_t)((devY + 50) / 10) * width + (devX + 50) / 10];
    };
    auto dark = [](uint32_t p) {
        return ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
    };
    EXPECT_TRUE(dark(at(120, 1500))) << "the black bar";
    for (const auto& [x, y] : { std::pair { 10, 1500 }, std::pair { 1500, 10 },
             std::pair { 2369, 1500 }, std::pair { 1500, 3397 } })
        EXPECT_TRUE(dark(at(x, y))) << "the frame at " << x << "," << y;
    EXPECT_FALSE(dark(at(60, 1500))) << "inside the frame";
    EXPECT_EQ(at(850, 850), 0xFF0000u) << "picture top-left is red";
    EXPECT_EQ(at(1350, 850), 0x00FF00u) << "top-right green";
    EXPECT_EQ(at(850, 1350), 0x0000FFu) << "bottom-left blue";
    EXPECT_EQ(at(1350, 1350), 0xFFFF00u) << "bottom-right yellow";
    EXPECT_EQ(at(300, 1000), 0xFFFFFFu) << "paper stays white";
    int ink = 0;
    for (int x = 600; x < 1800; x += 10)
        for (int y = 2000; y < 2100; y += 10)
            ink += dark(at(x, y));
    EXPECT_GT(ink, 20) << "the text line";
    int inside = 0, outside = 0;
    for (int y = 2300; y < 2420; y += 10) {
        for (int x = 600; x < 900; x += 10)
            inside += dark(at(x, y));
        for (int x = 910; x < 2000; x += 10)
            outside += dark(at(x, y));
    }
    EXPECT_GT(inside, 5) << "the clipped line shows inside its rectangle";
    EXPECT_EQ(outside, 0) << "and nothing of it beyond";
    int right = 0;
    for (int y = 2600; y < 2720; y += 10)
        for (int x = 600; x < 2300; x += 10)
            if (dark(at(x, y)))
                right = std::max(right, x);
    EXPECT_NEAR(right, 600 + g_measuredWidth, 30) << "the line ends where it was measured to";
    if (HaveTool("pdftotext")) {
        const fs::path text = pdf.parent_path() / "page.txt";
        ASSERT_EQ(
            std::system(("pdftotext '" + pdf.string() + "' '" + text.string() + "'").c_str()), 0);
        std::ifstream in(text);
        const std::string content((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(content.find("Printed by the atlas 45\xC2\xB0N"), std::string::npos) << content;
    }
}

TEST(Print, PdfDriverWritesThePortFile)
{
    if (!HaveTool("pdftoppm"))
        FAIL() << "pdftoppm is not installed, so pages cannot be checked (scripts/install-deps "
                  "installs poppler-utils)";
    const fs::path dir = TempDir("gdi-print");
    const fs::path pdf = dir / "out.pdf";
    HDC dc = CreateDC("PDF", "Atlas PDF", pdf.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    struct Cap {
        int index, value;
    };
    for (const Cap& c :
        { Cap { LOGPIXELSX, 300 }, Cap { LOGPIXELSY, 300 }, Cap { PHYSICALWIDTH, 2480 },
            Cap { PHYSICALHEIGHT, 3508 }, Cap { PHYSICALOFFSETX, 50 }, Cap { PHYSICALOFFSETY, 50 },
            Cap { HORZRES, 2380 }, Cap { VERTRES, 3408 }, Cap { TECHNOLOGY, DT_RASPRINTER } })
        EXPECT_EQ(GetDeviceCaps(dc, c.index), c.value) << c.index;
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
    PrintPage(dc);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    ExpectPageShows(pdf);
    fs::remove_all(dir);
}

// Settings asking for landscape turn the paper; without the orientation field they are ignored.
TEST(Print, LandscapeSettingsTurnThePage)
{
    const fs::path dir = TempDir("gdi-print-landscape");
    const struct {
        DWORD fields;
        short orientation;
        int width, height;
    } cases[] = { { DM_ORIENTATION, DMORIENT_LANDSCAPE, 3508, 2480 },
        { DM_ORIENTATION, DMORIENT_PORTRAIT, 2480, 3508 }, { 0, DMORIENT_LANDSCAPE, 2480, 3508 } };
    for (const auto& c : cases) {
        const DEVMODE settings { sizeof(DEVMODE), c.fields, c.orientation };
        const fs::path pdf = dir / "turned.pdf";
        HDC dc = CreateDC("PDF", "Atlas PDF", pdf.c_str(), &settings);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.width) << c.fields << c.orientation;
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.height);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width - 100);
        PrintPage(dc);
        EXPECT_GT(EndDoc(dc), 0);
        DeleteDC(dc);
        // The PDF page itself is turned: 842 x 595 points for landscape A4.
        const std::string info = dir.string() + "/info.txt";
        ASSERT_EQ(std::system(("pdfinfo '" + pdf.string() + "' > '" + info + "'").c_str()), 0);
        std::ifstream in(info);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::string size = c.width > c.height ? "841.92 x 595.2" : "595.2 x 841.92";
        EXPECT_NE(text.find(size), std::string::npos) << text;
    }
    fs::remove_all(dir);
}

TEST(Print, RefusedAndAbortedJobs)
{
    EXPECT_EQ(CreateDC("PDF", "x", "/nonexistent-folder/out.pdf", nullptr), nullptr);
    EXPECT_EQ(CreateDC("WINSPOOL", "No Such Queue 42", "CUPS:", nullptr), nullptr);
    const fs::path dir = TempDir("gdi-abort");
    const fs::path pdf = dir / "aborted.pdf";
    HDC dc = CreateDC("PDF", "Atlas PDF", pdf.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(StartPage(dc), SP_ERROR) << "no page outside a document";
    DOCINFO doc { sizeof(DOCINFO), "aborted", nullptr, nullptr, 0 };
    ASSERT_GT(StartDoc(dc, &doc), 0);
    EXPECT_EQ(StartDoc(dc, &doc), SP_ERROR) << "one document at a time";
    StartPage(dc);
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_FALSE(fs::exists(pdf)) << "an aborted document leaves no file";
    DeleteDC(dc);
    fs::remove_all(dir);
}

TEST(Print, CupsQueueReceivesTheJob)
{
    const char* queue = std::getenv("ATLAS_TEST_CUPS_QUEUE");
    const char* out = std::getenv("ATLAS_TEST_CUPS_OUT");
    if (!queue || !out) {
        // The queue is a service ./test starts; a run without it (a plain ctest) has nothing to
        // print to.
        GTEST_SKIP() << "no CUPS test queue (./test starts one and exports ATLAS_TEST_CUPS_QUEUE)";
    }
    if (!HaveTool("pdftoppm"))
        FAIL() << "pdftoppm is not installed, so pages cannot be checked (scripts/install-deps "
                  "installs poppler-utils)";
    // The queue as the default destination (CUPS reads it from PRINTER): it is what the system
    // profile answers for a default printer, and what a context with no device prints to.
    setenv("PRINTER", queue, 1);
    EXPECT_EQ(platform::gdi::CupsDefaultPrinterEntry(), std::string(queue) + ",WINSPOOL,CUPS:");
    HDC dc = CreateDC("WINSPOOL", "", "CUPS:", nullptr);
    unsetenv("PRINTER");
    ASSERT_NE(dc, nullptr);
    PrintPage(dc);
    const int job = EndDoc(dc);
    DeleteDC(dc);
    ASSERT_GT(job, 0);
    // The queue's file name carries only the job number dependably.
    const std::string suffix = "-job_" + std::to_string(job) + ".pdf";
    fs::path found;
    for (int i = 0; i < 300 && found.empty(); ++i) {
        for (const auto& entry : fs::directory_iterator(out)) {
            const std::string name = entry.path().filename().string();
            if (name.size() >= suffix.size()
                && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                found = entry.path();
        }
        if (found.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(found.empty()) << "job " << job << " never reached " << out;
    // The queue creates the file first and fills it after: wait until it stops growing.
    std::uintmax_t size = 0;
    for (int stable = 0, i = 0; stable < 5 && i < 300; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::uintmax_t now = fs::file_size(found);
        stable = now > 0 && now == size ? stable + 1 : 0;
        size = now;
    }
    ASSERT_GT(size, 0u) << found << " stayed empty";
    const fs::path dir = TempDir("gdi-cups");
    fs::copy_file(found, dir / "job.pdf");
    ExpectPageShows(dir / "job.pdf");
    fs::remove_all(dir);
}

} // namespace
