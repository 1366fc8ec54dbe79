/*
 * Builds small bitmaps byte by byte, hands them to CDib and compares what comes back with pixels
 * worked out by hand. Rle8File and CoreHeaderFile supply the formats that MakeBmp does not, and
 * Rows flattens a picture from the top down so that one comparison covers it whole. The tests move
 * from loading and damaged input, through copying, clipping and cutting, to pixels and palettes
 * shared between copies. The drawing test at the end needs a window and reads its result back from
 * the headless screen.
 */
#include "controls/CDib.h"

#include "../app/ShellTestSupport.h"
#include "framework/CWnd.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the value in the machine's own byte order, which matches the file format on a
// little-endian machine. memcpy is used because header fields such as the one at offset 10 are not
// aligned to four bytes. The vector must already reach at + 4.
void Put32(Bytes& b, size_t at, uint32_t v)
{
    std::memcpy(&b[at], &v, 4);
}

// A bitmap file holding an 8-bit, 4 × 2 run-length-encoded picture with a 4-entry table.
Bytes Rle8File(const Bytes& encoded)
{
    // The 14-byte file header, the 40-byte info header and four 4-byte colours come to 70, which
    // is where the encoded data starts and what the field at offset 10 states.
    Bytes b(14 + 40 + 16, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, 14 + 40 + 16);
    Put32(b, 14, 40);
    Put32(b, 18, 4);
    // A positive height means rows stored from the bottom, so the first encoded row is the lower
    // one.
    Put32(b, 22, 2);
    b[26] = 1;
    b[28] = 8;
    // Compression 1 is BI_RLE8. The next field gives the length of the encoded data, which cannot
    // be worked out from the width and height.
    Put32(b, 30, 1);
    Put32(b, 34, uint32_t(encoded.size()));
    Put32(b, 46, 4);
    b.resize(70 + encoded.size());
    std::copy(encoded.begin(), encoded.end(), b.begin() + 70);
    return b;
}

// An old-style bitmap file: 12-byte core header, 3-byte colour entries, 8 bits, 2 × 2.
Bytes CoreHeaderFile()
{
    Bytes b = { 'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 2, 0, 2, 0, 1, 0, 8, 0 };
    // Blue rises, green falls and red stays at 7, so a mix-up of channels or a wrong entry width
    // shows in the colour read back.
    for (int i = 0; i < 256; ++i)
        b.insert(b.end(), { uint8_t(i), uint8_t(255 - i), 7 });
    // Taken after the table and before the pixels, the size is the pixel offset: 26 + 256 × 3 =
    // 794.
    Put32(b, 10, uint32_t(b.size()));
    // Rows are padded to four bytes and the bottom one comes first, so read from the top the
    // picture is 3, 4, 1, 2.
    b.insert(b.end(), { 1, 2, 0, 0, 3, 4, 0, 0 });
    return b;
}

std::vector<int> Rows(const CDib& dib)
{
    std::vector<int> values;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x)
            values.push_back(dib.PixelAt(x, y));
    return values;
}

TEST(CDibTest, LoadsEveryKindOfFileAsAnUncompressedPicture)
{
    shelltest::CScratchFolder folder("dib-load");
    // The value tells the place a pixel came from: 12 is row 1, column 2.
    auto ramp = [](int x, int y) { return uint8_t(10 * y + x); };
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<int> pixels;
    } cases[] = {
        { "with file header", shelltest::MakeBmp(3, 2, ramp), { 0, 1, 2, 10, 11, 12 } },
        { "headerless", shelltest::MakeBmp(3, 2, ramp, false), { 0, 1, 2, 10, 11, 12 } },
        { "core header", CoreHeaderFile(), { 3, 4, 1, 2 } },
        // bottom row: a run of three 5s; top row: an absolute run 1 2 3 with its pad byte
        { "rle8", Rle8File({ 3, 5, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1 }), { 1, 2, 3, 0, 5, 5, 5, 0 } },
        // a delta to the next row's third pixel, then a run
        { "rle8 delta", Rle8File({ 0, 2, 2, 1, 2, 9, 0, 1 }), { 0, 0, 9, 9, 0, 0, 0, 0 } },
    };
    // In the delta case, the bytes 0, 2, 2, 1 move two columns right and one row up from the
    // bottom left. The run of two 9s then fills the last two pixels of the top row, giving 0, 0,
    // 9, 9.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("picture.bmp", c.bytes);
        CDib dib;
        ASSERT_TRUE(dib.Load("picture.bmp"));
        // Whatever the file held, the loaded picture has a 40-byte header and plain pixels, so
        // code working on a CDib need not handle the 12-byte header or run lengths.
        EXPECT_EQ(dib.GetHeader()->biSize, 40u);
        EXPECT_EQ(dib.GetHeader()->biCompression, DWORD(BI_RGB));
        EXPECT_EQ(Rows(dib), c.pixels);
        EXPECT_NE(dib.GetPalette(), nullptr);
    }
}

TEST(CDibTest, CoreHeaderColoursWidenToFourBytes)
{
    const Bytes file = CoreHeaderFile();
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(file.data(), file.size()));
    // The colour table directly follows the 40-byte header in memory. Entry 200 was written as the
    // three bytes 200, 55 and 7, and the fourth byte must be filled with 0.
    const auto* table
        = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(dib.GetHeader()) + 40);
    EXPECT_EQ(dib.GetHeader()->biClrUsed, 256u);
    EXPECT_EQ(table[200].rgbBlue, 200);
    EXPECT_EQ(table[200].rgbGreen, 55);
    EXPECT_EQ(table[200].rgbRed, 7);
    EXPECT_EQ(table[200].rgbReserved, 0);
}

TEST(CDibTest, HostileRunsStayInsideThePicture)
{
    const Bytes streams[] = {
        { 255, 7, 255, 7, 0, 0, 255, 8 }, // runs far longer than a row
        { 0, 2, 250, 250, 3, 1 }, // a delta far outside, then a run
        { 0, 255, 1, 2, 3 }, // an absolute run past the data's end
        { 0, 2 }, // a delta without its offsets
        { 0, 0, 0, 0, 0, 0, 4, 4 }, // more rows than the picture has
    };
    for (const Bytes& s : streams) {
        const Bytes file = Rle8File(s);
        CDib dib;
        // Broken run data still loads. Damage costs pixels, not the picture.
        ASSERT_TRUE(dib.LoadFromMemory(file.data(), file.size()));
        // Values 1 to 3, 7 and 8 come from the streams and 0 is untouched background. The 4s of
        // the last stream are not allowed, since that run comes after more row ends than the
        // picture has rows.
        for (int v : Rows(dib))
            EXPECT_TRUE(v == 0 || v == 7 || v == 8 || (v >= 1 && v <= 3)) << v;
    }
    const Bytes longRun = Rle8File({ 255, 7 });
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(longRun.data(), longRun.size()));
    // A run stops at the right edge instead of carrying on into the next row: the bottom row fills
    // with four 7s and the top row stays 0.
    EXPECT_EQ(Rows(dib), (std::vector<int> { 0, 0, 0, 0, 7, 7, 7, 7 }));
}

TEST(CDibTest, UnreadableInputGivesAnEmptyPicture)
{
    Bytes truncated = shelltest::MakeBmp(2, 2, [](int, int) { return 1; });
    // Thirty bytes end 16 bytes into the 40-byte info header.
    truncated.resize(30);
    Bytes wide = shelltest::MakeBmp(2, 2, [](int, int) { return 1; });
    // The sides multiply to about 2 to the power 62, which does not fit in 32 bits, so a size
    // computed that way could look small enough to accept.
    Put32(wide, 18, 0x7fffffff);
    Put32(wide, 22, 0x7fffffff);
    for (const Bytes& b : { truncated, wide }) {
        CDib dib;
        EXPECT_FALSE(dib.LoadFromMemory(b.data(), b.size()));
        EXPECT_FALSE(dib.IsValid());
        EXPECT_EQ(dib.Width(), 0);
    }
    CDib missing;
    EXPECT_FALSE(missing.Load("no such picture.bmp"));
    EXPECT_TRUE(missing.Load(""));
    EXPECT_FALSE(missing.IsValid());
}

TEST(CDibTest, TopDownPicturesCopyOntoTheSameRows)
{
    BITMAPINFOHEADER header {};
    header.biSize = 40;
    header.biWidth = 4;
    // A negative height marks rows stored from the top. Height() gives the 3 without the sign.
    header.biHeight = -3;
    header.biPlanes = 1;
    header.biBitCount = 8;
    CDib topDown, bottomUp, source;
    ASSERT_TRUE(topDown.CreateOver(&header, nullptr));
    ASSERT_TRUE(bottomUp.Create(8, 4, 3));
    ASSERT_TRUE(source.Create(8, 1, 1));
    source.Row(0)[0] = 9;
    EXPECT_EQ(topDown.Height(), 3);
    const RECT at { 2, 0, 3, 1 };
    ASSERT_TRUE(topDown.CopyFrom(source, &at));
    ASSERT_TRUE(bottomUp.CopyFrom(source, &at));
    EXPECT_EQ(topDown.GetBits()[2], 9); // first stored row is the top
    EXPECT_EQ(bottomUp.GetBits()[2 * bottomUp.RowBytes() + 2], 9); // last stored row is the top
    EXPECT_EQ(Rows(topDown), Rows(bottomUp));
}

TEST(CDibTest, CopiesAreClippedToBothPictures)
{
    CDib target, source;
    ASSERT_TRUE(target.Create(8, 4, 4));
    ASSERT_TRUE(source.Create(8, 3, 3));
    // The source reads 1 2 3, 4 0 6, 7 8 9. The 0 in the middle is the pixel that the transparent
    // case leaves out.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            source.Row(y)[x] = uint8_t(x == 1 && y == 1 ? 0 : 1 + x + 3 * y);
    // The right and bottom of these rectangles are 0 and pixels still arrive, so the rectangle
    // serves as a position. At (2, -1) the source's top row and right column are cut off, leaving
    // 4 0 on the first target row and 7 8 on the second.
    struct Case {
        const char* name;
        RECT destination;
        int transparent;
        BOOL copied;
        std::vector<int> rows;
    } cases[] = {
        { "partly outside", { 2, -1, 0, 0 }, -1, TRUE,
            { 0, 0, 4, 0, 0, 0, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { "wholly outside", { 4, 0, 0, 0 }, -1, FALSE, std::vector<int>(16, 0) },
        { "transparent 0", { 0, 0, 0, 0 }, 0, TRUE,
            { 1, 2, 3, 6, 4, 6, 6, 6, 7, 8, 9, 6, 6, 6, 6, 6 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the transparent case the background is 6, so a skipped 0 shows as 6 at (1, 1), where
        // a copied one would show as 0.
        for (int y = 0; y < 4; ++y)
            std::memset(target.Row(y), c.transparent == 0 ? 6 : 0, 4);
        EXPECT_EQ(target.CopyFrom(source, &c.destination, nullptr, c.transparent), c.copied);
        EXPECT_EQ(Rows(target), c.rows);
    }
}

TEST(CDibTest, CutPastTheEdgeKeepsTheFullSizeWithZeroOutside)
{
    CDib picture;
    ASSERT_TRUE(picture.Create(8, 3, 2));
    for (int y = 0; y < 2; ++y)
        std::memset(picture.Row(y), 5, 3);
    // The cut is 4 × 3 from a 3 × 2 picture. Row -1 is outside and gives zeros; in the other rows
    // columns 1 and 2 hold 5 and columns 3 and 4 are outside.
    const RECT r { 1, -1, 5, 2 };
    CDib cut = picture.Cut(&r);
    ASSERT_EQ(cut.Width(), 4);
    ASSERT_EQ(cut.Height(), 3);
    EXPECT_EQ(Rows(cut), (std::vector<int> { 0, 0, 0, 0, 5, 5, 0, 0, 5, 5, 0, 0 }));
}

TEST(CDibTest, CopiesShareThePixelsUntilTheLastOneGoes)
{
    CDib first;
    ASSERT_TRUE(first.Create(8, 2, 2));
    CDib second = first;
    EXPECT_EQ(second.GetBits(), first.GetBits());
    second.Row(0)[0] = 42;
    EXPECT_EQ(first.PixelAt(0, 0), 42);
    first.Release();
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(second.PixelAt(0, 0), 42);
    const CDib& same = second;
    // This assigns the object to itself. Dropping the old pixels before taking hold of the new
    // ones would free them here, as first has already let go.
    second = same;
    EXPECT_EQ(second.PixelAt(0, 0), 42);
    const BYTE table[256] = { 0 };
    CDib third = second;
    // Creating a new picture in one copy must detach it, not resize or free the pixels that second
    // still uses.
    third.Create(8, 1, 1);
    EXPECT_TRUE(second.Remap(table, nullptr));
    EXPECT_EQ(second.PixelAt(0, 0), 0);
}

TEST(CDibTest, CopiesShareThePaletteAndTheLastOneDeletesIt)
{
    CDib first;
    ASSERT_TRUE(first.Create(8, 2, 2, static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE))));
    // The handle is kept aside so that it can still be asked about after both pictures have let it
    // go; GetObjectType answers 0 for a handle that no longer names an object.
    const HPALETTE palette = first.GetPalette();
    ASSERT_NE(palette, nullptr);
    CDib second = first;
    EXPECT_EQ(second.GetPalette(), palette);
    first.Release();
    EXPECT_EQ(first.GetPalette(), nullptr);
    EXPECT_EQ(::GetObjectType(second.GetPalette()), DWORD(OBJ_PAL)) << "still held by the copy";
    second = CDib();
    EXPECT_EQ(::GetObjectType(palette), 0u) << "the last holder deleted it";
}

} // namespace

namespace {

// Drawing goes through the platform's blit: a source rectangle counted from the top lands on
// the screen the right way up.
TEST(CDibDrawTest, SourceRowsAreCountedFromTheTop)
{
    CWnd window;
    // A popup without a border has its client area at the window's own corner, so client (0, 0) is
    // screen (10, 20).
    ASSERT_TRUE(window.CreateEx(
        0, nullptr, "draw", WS_POPUP | WS_VISIBLE, 10, 20, 50, 50, nullptr, nullptr));
    shelltest::Pump();
    const auto bytes = shelltest::MakeBmp(4, 4, [](int, int y) { return uint8_t(10 * y + 1); });
    CDib dib;
    ASSERT_TRUE(dib.LoadFromMemory(bytes.data(), bytes.size()));
    CDC* dc = window.GetDC();
    const RECT source { 0, 1, 2, 3 };
    const RECT destination { 0, 0, 2, 2 };
    EXPECT_NE(dib.Draw(dc, &destination, &source), 0);
    CDib empty;
    EXPECT_EQ(empty.Draw(dc, nullptr, nullptr), 0);
    window.ReleaseDC(dc);
    shelltest::Pump();
    // Rows 1 and 2 hold 11 and 21, which the grey table turns into 0x0B0B0B and 0x151515. An
    // upside-down blit would swap the two.
    EXPECT_EQ(platform::headless::Pixel(10, 20), 0x0B0B0Bu);
    EXPECT_EQ(platform::headless::Pixel(11, 21), 0x151515u);
}

} // namespace
