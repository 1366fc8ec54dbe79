// Text through FreeType with the face fontconfig picks: GDI metrics and advances of the
// metric-compatible face, code page 1252, DrawText's layouts, and the drawn pixels.

#include "Golden.h"
#include "PixelGrid.h"
#include "platform/gdi/text/CFontResourceFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using gditest::PixelGrid;

// Measures and draws text on small PixelGrid surfaces and compares the sizes, layouts and pixels
// with fixed expectations. The drawing tests put a font into a device context through a Selected
// guard, then ask for metrics or call DrawText and TextOut, and read the pixels back through At()
// or from a bitmap's own bytes. The expected numbers belong to the face that the first test checks
// by name, so another installed face would upset several tests at once. The last two tests turn to
// font resource files: reading the TrueType name out of their bytes, and adding and removing them
// at run time.
HFONT Arial(int height, int weight = FW_NORMAL)
{
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
}

// Takes over the font it is given. The destructor first puts the old object back and then deletes
// the font, because a font must not be deleted while a device context still holds it. Declare it
// after the grid or context it uses, so that it is destroyed while that context still exists.
struct Selected {
    Selected(HDC dc, HFONT font)
        : dc(dc)
        , font(font)
        , old(SelectObject(dc, font))
    {
    }
    ~Selected()
    {
        SelectObject(dc, old);
        DeleteObject(font);
    }
    HDC dc;
    HFONT font;
    HGDIOBJ old;
};

TEST(Text, ArialIsMetricCompatible)
{
    // Nothing is drawn here, only measured, so the size of the grid doesn't matter.
    PixelGrid grid(4, 4);
    // 10 points at 96 dpi, as the program makes its screen font.
    Selected s(grid.Dc(), Arial(-MulDiv(10, GetDeviceCaps(grid.Dc(), LOGPIXELSY), 72)));
    char face[LF_FACESIZE] = {};
    GetTextFace(grid.Dc(), sizeof face, face);
    // GetTextFace reports the face really in use, not the name that was asked for.
    EXPECT_STREQ(face, "Liberation Sans");
    TEXTMETRIC m {};
    ASSERT_TRUE(GetTextMetrics(grid.Dc(), &m));
    // MulDiv(10, 96, 72) rounds 13.33 to 13, so the em is 13 pixels. The cell is 12 + 3 = 15 high,
    // and the internal leading is the difference, 15 - 13 = 2.
    EXPECT_EQ(m.tmAscent, 12);
    EXPECT_EQ(m.tmDescent, 3);
    EXPECT_EQ(m.tmHeight, 15);
    EXPECT_EQ(m.tmInternalLeading, 2);
    SIZE size {};
    ASSERT_TRUE(GetTextExtentPoint(grid.Dc(), "Hello, World", 12, &size));
    EXPECT_EQ(size.cx, 70);
    EXPECT_EQ(size.cy, 15);
    // A positive height asks for the cell, not the em: 15 gives the same font.
    Selected cell(grid.Dc(), Arial(15));
    // The second guard was selected over the first and is destroyed before it, so the fonts are
    // put back in reverse order.
    GetTextMetrics(grid.Dc(), &m);
    EXPECT_EQ(m.tmHeight, 15);
}

TEST(Text, Cp1252BytesHaveTheirGlyphs)
{
    PixelGrid grid(4, 4);
    Selected s(grid.Dc(), Arial(-13));
    // The degree sign is byte 176, the euro sign byte 128; both are real glyphs, not boxes.
    SIZE degree {}, euro {}, missing {};
    GetTextExtentPoint(grid.Dc(), "\xB0", 1, &degree);
    GetTextExtentPoint(grid.Dc(), "\x80", 1, &euro);
    GetTextExtentPoint(grid.Dc(), "\x81", 1, &missing); // unassigned in the code page
    EXPECT_EQ(degree.cx, 5);
    EXPECT_EQ(euro.cx, 7);
    EXPECT_NE(degree.cx, missing.cx);
}

struct LayoutCase {
    const char* name;
    const char* text;
    UINT format;
    RECT rect;
    // Only the number of entries and their widths are checked, through the height and the
    // calculated rectangle, not which characters DrawText put on which line.
    std::vector<const char*> lines; // what each line must hold
};

TEST(Text, DrawTextLayouts)
{
    PixelGrid grid(200, 100);
    Selected s(grid.Dc(), Arial(-13));
    const LayoutCase cases[] = {
        { "single line", "Hello, World", DT_SINGLELINE, { 0, 0, 200, 50 }, { "Hello, World" } },
        { "explicit breaks", "a\nb\r\nc\rd", 0, { 0, 0, 200, 50 }, { "a", "b", "c", "d" } },
        { "single line keeps breaks on the line, taking no room", "a\nb", DT_SINGLELINE,
            { 0, 0, 200, 50 }, { "ab" } },
        // "Hello, World" is 70 wide: at 60 it breaks after the comma, the space going with it.
        { "word break", "Hello, World", DT_WORDBREAK, { 0, 0, 60, 50 }, { "Hello,", "World" } },
        { "several spaces at the break", "Hello,   World again", DT_WORDBREAK, { 0, 0, 60, 90 },
            { "Hello,", "World", "again" } },
        { "a word longer than the line is split, not lost", "Mississippi", DT_WORDBREAK,
            { 0, 0, 30, 90 }, { "Miss", "issip", "pi" } },
        { "prefix removed", "&File", DT_SINGLELINE, { 0, 0, 200, 50 }, { "File" } },
        { "double ampersand is one", "A&&B", DT_SINGLELINE, { 0, 0, 200, 50 }, { "A&B" } },
        { "no prefix keeps the ampersand", "&File", DT_SINGLELINE | DT_NOPREFIX, { 0, 0, 200, 50 },
            { "&File" } },
        { "end ellipsis", "Hello, World", DT_SINGLELINE | DT_END_ELLIPSIS, { 0, 0, 50, 50 },
            { "Hello,..." } },
    };
    for (const LayoutCase& c : cases) {
        // The expected width is measured with the selected font instead of written down.
        // GetTextExtentPoint gives ampersands no special meaning, so "A&B" is the right measure
        // for the "A&&B" row.
        int widest = 0;
        for (const char* line : c.lines) {
            SIZE size {};
            GetTextExtentPoint(grid.Dc(), line, static_cast<int>(std::strlen(line)), &size);
            widest = std::max<int>(widest, size.cx);
        }
        // 15 is the cell height of this font. The row with explicit breaks has four lines and so
        // expects 60, although its rectangle is only 50 high: the answer is the height of the
        // text, not of the visible part.
        const int height = 15 * static_cast<int>(c.lines.size());
        RECT r = c.rect;
        EXPECT_EQ(DrawText(grid.Dc(), c.text, -1, &r, c.format), height) << c.name;
        // DT_CALCRECT writes its result into the rectangle, so each call works on a fresh copy of
        // the row's. As the rows start at 0, 0, right and bottom are the width and height
        // themselves.
        RECT calc = c.rect;
        EXPECT_EQ(DrawText(grid.Dc(), c.text, -1, &calc, c.format | DT_CALCRECT), height) << c.name;
        EXPECT_EQ(calc.right, widest) << c.name;
        EXPECT_EQ(calc.bottom, height) << c.name;
    }
    // Vertical centring answers the offset from the top to the text's bottom.
    RECT r { 0, 0, 50, 45 };
    // The text is 15 high in a rectangle of 45, so its top lies at (45 - 15) / 2 = 15 and its
    // bottom at 30. With DT_BOTTOM the bottom is the rectangle's own, 45.
    EXPECT_EQ(DrawText(grid.Dc(), "x", -1, &r, DT_SINGLELINE | DT_VCENTER), 30);
    RECT b { 0, 0, 50, 45 };
    EXPECT_EQ(DrawText(grid.Dc(), "x", -1, &b, DT_SINGLELINE | DT_BOTTOM), 45);
}

// Columns holding ink: the horizontal extent of what was drawn.
std::pair<int, int> InkColumns(const PixelGrid& grid, int width, int height)
{
    // With no ink at all these starting values come back unchanged, as { width, -1 }. Whatever is
    // not pure white counts as ink, an opaque text background included.
    int first = width, last = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (grid.At(x, y) != 0xFFFFFF) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return { first, last };
}

TEST(Text, DrawTextAlignsAndClips)
{
    struct Case {
        UINT format;
        // The text is 70 wide in 200, so it starts near 0, at (200 - 70) / 2 = 65, or at 200 - 70
        // = 130. The one pixel of play allows for blank columns at the edge of a glyph.
        int minLeft, maxLeft;
    };
    for (const Case& c : { Case { DT_SINGLELINE, 0, 1 }, Case { DT_SINGLELINE | DT_CENTER, 64, 66 },
             Case { DT_SINGLELINE | DT_RIGHT, 129, 131 } }) {
        PixelGrid grid(200, 20);
        Selected s(grid.Dc(), Arial(-13));
        SetBkMode(grid.Dc(), TRANSPARENT);
        RECT r { 0, 0, 200, 20 };
        DrawText(grid.Dc(), "Hello, World", -1, &r, c.format);
        const auto [first, last] = InkColumns(grid, 200, 20);
        EXPECT_GE(first, c.minLeft) << c.format;
        EXPECT_LE(first, c.maxLeft) << c.format;
        EXPECT_LT(last - first, 70);
    }
    // Without DT_NOCLIP the text stops at the rectangle; with it, it runs on.
    PixelGrid grid(200, 20);
    Selected s(grid.Dc(), Arial(-13));
    // A yellow background counts as ink, so the result shows the clipping edge itself and doesn't
    // depend on where a glyph happens to end.
    SetBkColor(grid.Dc(), RGB(255, 255, 0));
    RECT r { 0, 0, 30, 20 };
    DrawText(grid.Dc(), "Hello, World", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(InkColumns(grid, 200, 20).second, 29) << "opaque background fills up to the edge";
    RECT wide { 0, 0, 30, 20 };
    SetBkMode(grid.Dc(), TRANSPARENT);
    DrawText(grid.Dc(), "Hello, World", -1, &wide, DT_SINGLELINE | DT_NOCLIP);
    // The first text is still on the grid but ends at column 29, so ink past 60 can only come from
    // this call.
    EXPECT_GT(InkColumns(grid, 200, 20).second, 60);
}

TEST(Text, PixelsOnTrueColourAndEightBit)
{
    PixelGrid grid(96, 20);
    Selected s(grid.Dc(), Arial(-13));
    SetTextColor(grid.Dc(), RGB(0, 0, 128));
    SetBkColor(grid.Dc(), RGB(255, 255, 192));
    TextOut(grid.Dc(), 2, 2, "45\xB0N 12\x80", 8);
    SetBkMode(grid.Dc(), TRANSPARENT);
    // From here the point given to TextOut is the right end of the baseline, no longer the top
    // left corner.
    SetTextAlign(grid.Dc(), TA_RIGHT | TA_BASELINE);
    TextOut(grid.Dc(), 94, 17, "Oslo", 4);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 96; ++x)
            pixels.push_back(grid.At(x, y));
    EXPECT_TRUE(gditest::MatchesGolden("text-32", pixels, 96, 20));

    // On an 8-bit picture the blended edges come from the colour table.
    struct {
        BITMAPINFOHEADER h;
        // BITMAPINFO itself declares a single colour, so this struct makes room for the full table
        // behind the header. The negative height puts the top row first, and 96 bytes a row need
        // no padding, so the bits can be read as one plain run of pixels.
        RGBQUAD c[256];
    } info { { sizeof(BITMAPINFOHEADER), 96, -20, 1, 8, BI_RGB, 0, 0, 0, 256, 0 } };
    for (int i = 0; i < 256; ++i)
        info.c[i] = RGBQUAD { BYTE(i), BYTE(i), BYTE(i), 0 }; // a grey ramp
    HDC dc = CreateCompatibleDC(nullptr);
    uint8_t* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
        reinterpret_cast<void**>(&bits), nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Index 255 is white in the grey ramp, so this clears the picture.
    std::memset(bits, 255, 96 * 20);
    {
        // The inner scope releases the font before the context is deleted below.
        Selected font(dc, Arial(-13));
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 2, 2, "45\xB0N Hello", 9);
    }
    std::vector<uint32_t> grey;
    // In the ramp an index equals its brightness, so a byte of 0xC8 becomes the colour 0xC8C8C8.
    for (int i = 0; i < 96 * 20; ++i)
        grey.push_back(bits[i] * 0x010101u);
    EXPECT_TRUE(gditest::MatchesGolden("text-8", grey, 96, 20));
    int partial = 0;
    for (int i = 0; i < 96 * 20; ++i)
        partial += bits[i] != 0 && bits[i] != 255;
    EXPECT_GT(partial, 20) << "edges are blended, not thresholded";
    // The bitmap has to leave the context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(Text, FontResourceFileNamesItsTrueTypeFile)
{
    using platform::gdi::text::CFontResourceFile;
    std::ifstream in(
        std::string(ATLAS_SOURCE_DIR) + "/tests/platform_gdi/fuzz/font_resource/mapfont.fot",
        std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(CFontResourceFile::TrueTypeName(bytes), "MAPFONT.TTF")
        << "the folder part is dropped";
    // The explicit length of 10 carries the text past the zero byte in its middle. The bare ".TTF"
    // has no name before it and is passed over for the next match.
    EXPECT_EQ(CFontResourceFile::TrueTypeName(std::string(".TTF\0x.ttf", 10)), "x.ttf");
    EXPECT_EQ(CFontResourceFile::TrueTypeName("no font here"), "");
}

TEST(Text, AddedFontResourcesAreFoundByName)
{
    const std::string extra = ATLAS_EXTRA_FONT;
    if (extra.empty() || !std::filesystem::exists(extra))
        FAIL() << "no DejaVu Sans file to add (scripts/install-deps installs fonts-dejavu-core)";
    // A font resource file names its TrueType file; both sit in one folder.
    const auto dir
        = std::filesystem::temp_directory_path() / ("gdi-font-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(
        extra, dir / "SYMBOLS.TTF", std::filesystem::copy_options::overwrite_existing);
    {
        std::ofstream fot(dir / "SYMBOLS.FOT", std::ios::binary);
        // The count of 9 keeps the zero bytes inside the string, which a plain literal would end
        // at. The name then stands between zero bytes.
        fot << std::string("MZ\x00\x01junk\0", 9) << "SYMBOLS.TTF" << std::string(4, '\0');
    }
    PixelGrid grid(4, 4);
    // Creates its font anew on each call, so the face is looked up again after every change to the
    // set.
    auto faceOf = [&] {
        Selected s(grid.Dc(), CreateFont(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans"));
        char face[LF_FACESIZE] = {};
        GetTextFace(grid.Dc(), sizeof face, face);
        return std::string(face);
    };
    EXPECT_EQ(faceOf(), "Liberation Sans") << "not in the private font set before it is added";
    EXPECT_EQ(AddFontResource((dir / "NOTHERE.FOT").c_str()), 0);
    EXPECT_EQ(AddFontResource((dir / "symbols.fot").c_str()), 1)
        << "names match without regard to case";
    EXPECT_EQ(faceOf(), "DejaVu Sans");
    // Added as "symbols.fot" and removed as "SYMBOLS.FOT": both spellings must lead to the same
    // resource. A second removal finds nothing left and fails.
    EXPECT_TRUE(RemoveFontResource((dir / "SYMBOLS.FOT").c_str()));
    EXPECT_EQ(faceOf(), "Liberation Sans");
    EXPECT_FALSE(RemoveFontResource((dir / "SYMBOLS.FOT").c_str()));
    std::filesystem::remove_all(dir);
}

} // namespace
