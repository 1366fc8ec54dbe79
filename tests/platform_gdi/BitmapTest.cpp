// Bitmaps, DIB sections, palettes and blits: colour resolution on 8-bit targets, raster
// operations, stretching, DIB row order and the WinG buffer.

#include "PixelGrid.h"
#include "platform/resource/ResourceTable.h"
#include "platform/resource/WinResource.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using gditest::PixelGrid;

// A file that cannot be opened gives an empty vector and no error. Binary mode keeps line-end
// bytes in the pixel data unchanged.
std::vector<uint8_t> ReadFile(const std::string& name)
{
    std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/tests/platform_gdi/fuzz/packed_dib/" + name,
        std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// The colour of pixel (x, y) of a bitmap, read through a memory context.
COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    // A bitmap can be selected into one memory context at a time and cannot be deleted while
    // selected, so it is released here before the caller goes on with it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

struct DecodeCase {
    const char* file;
    int width, height;
    // Position and expected colour, with y counted from the top of the picture whatever the row
    // order in the file.
    std::vector<std::tuple<int, int, COLORREF>> pixels;
};

TEST(PackedDib, DecodesTheStoredForms)
{
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255),
                   white = RGB(255, 255, 255);
    // Files with a bottom-up layout therefore list their first stored row under the highest y. In
    // the 24-bit case the bytes are stored blue first, so 1, 2, 3 reads as RGB(3, 2, 1).
    const DecodeCase cases[] = {
        // Bottom-up rows: the first stored row is the bottom one.
        { "8bit-2x2.bmp", 2, 2,
            { { 0, 1, red }, { 1, 1, green }, { 0, 0, blue }, { 1, 0, white } } },
        // No file header, rows top-down.
        { "8bit-topdown-packed.dib", 2, 2,
            { { 0, 0, red }, { 1, 0, green }, { 0, 1, blue }, { 1, 1, white } } },
        { "rle8.bmp", 4, 2,
            { { 0, 1, green }, { 3, 1, green }, { 0, 0, blue }, { 1, 0, white }, { 2, 0, green },
                { 3, 0, red } } },
        // Runs alternate nibbles; the delta skips to row 2, column 1, leaving index 0 behind.
        { "rle4-delta.bmp", 4, 3,
            { { 0, 2, green }, { 1, 2, blue }, { 2, 2, green }, { 0, 0, red }, { 1, 0, green },
                { 2, 0, blue }, { 3, 0, white } } },
        { "core-1bit.bmp", 8, 2,
            { { 0, 1, white }, { 1, 1, RGB(0, 0, 0) }, { 0, 0, RGB(0, 0, 0) }, { 1, 0, white } } },
        { "24bit.bmp", 1, 2, { { 0, 1, RGB(3, 2, 1) }, { 0, 0, RGB(6, 5, 4) } } },
        { "16bit-fields.bmp", 2, 1, { { 0, 0, RGB(255, 0, 255) }, { 1, 0, RGB(0, 255, 0) } } },
    };
    for (const DecodeCase& c : cases) {
        const std::vector<uint8_t> bytes = ReadFile(c.file);
        // Stops at an unreadable file, which would otherwise look like a decoder failure.
        ASSERT_FALSE(bytes.empty()) << c.file;
        HBITMAP bitmap = platform::gdi::CreateBitmapFromPackedDib(bytes.data(), bytes.size());
        ASSERT_NE(bitmap, nullptr) << c.file;
        BITMAP info {};
        ASSERT_EQ(GetObject(bitmap, sizeof info, &info), int(sizeof info));
        EXPECT_EQ(info.bmWidth, c.width) << c.file;
        EXPECT_EQ(info.bmHeight, c.height) << c.file;
        for (const auto& [x, y, colour] : c.pixels)
            EXPECT_EQ(PixelOf(bitmap, x, y), colour) << c.file << " at " << x << "," << y;
        DeleteObject(bitmap);
    }
}

TEST(PackedDib, LoadBitmapReadsTheProgramsBitmapResource)
{
    using namespace platform::resource;
    // Resource data is a packed DIB, as the resource compiler stores bitmaps.
    static const std::vector<uint8_t> data = ReadFile("8bit-topdown-packed.dib");
    // Type 2 is RT_BITMAP, and 130 is the id LoadBitmap asks for below. The one entry covers the
    // whole data block.
    static const ResourceEntry entries[]
        = { { { 2, nullptr }, { 130, nullptr }, 0, static_cast<uint32_t>(data.size()) } };
    static const ResourceTable table { kResourceTableMagic, 1, entries, data.data(), data.size() };
    RegisterProgramResources(&table);
    HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(130));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(PixelOf(bitmap, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(bitmap, 0, 1), RGB(0, 0, 255));
    // An id without an entry gives null and no substitute bitmap.
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(131)), nullptr);
    DeleteObject(bitmap);
}

TEST(PackedDib, RefusesMalformedBytes)
{
    std::vector<uint8_t> good = ReadFile("8bit-2x2.bmp");
    // Truncated pixel rows, every shortened prefix, and hostile header fields.
    EXPECT_EQ(platform::gdi::CreateBitmapFromPackedDib(
                  ReadFile("truncated.bmp").data(), ReadFile("truncated.bmp").size()),
        nullptr);
    // Covers each length from 0 to one byte short of the complete file, so a cut inside the
    // headers, the colour table or the pixels must be noticed.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(platform::gdi::CreateBitmapFromPackedDib(good.data(), n), nullptr) << n;
    struct Patch {
        size_t offset;
        uint32_t value;
        const char* what;
    };
    // Offsets count from the start of the file, whose file header takes 14 bytes: 10 is the pixel
    // offset, 18 the width, 22 the height, 28 the bit count and 46 the number of colours used. The
    // most negative height has no positive counterpart in 32 bits, and 300 exceeds the 256 colours
    // of 8 bits.
    for (const Patch& p : { Patch { 10, 0xFFFFFF00u, "pixel offset past the end" },
             Patch { 18, 0, "zero width" }, Patch { 18, 0x7FFFFFFF, "huge width" },
             Patch { 22, 0x80000000u, "most negative height" }, Patch { 28, 7, "bit count 7" },
             Patch { 46, 300, "more colours than the depth allows" } }) {
        // Each patch starts from the good file, so a refusal can be put down to that one field.
        std::vector<uint8_t> bad = good;
        // The bit count is a 16-bit field. Writing four bytes there would change the compression
        // field behind it too, and the refusal might come from that.
        if (p.offset == 28)
            bad[28] = static_cast<uint8_t>(p.value);
        else
            std::memcpy(bad.data() + p.offset, &p.value, 4);
        EXPECT_EQ(platform::gdi::CreateBitmapFromPackedDib(bad.data(), bad.size()), nullptr)
            << p.what;
    }
}

// An 8-bit DIB section whose colour table is the palette's, selected into a memory context.
// `reversed` runs the grey levels the other way (index i is grey 255 - i).
struct EightBit {
    explicit EightBit(bool reversed = false)
    {
        std::vector<uint8_t> store(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
        auto* log = reinterpret_cast<LOGPALETTE*>(store.data());
        log->palVersion = 0x300;
        log->palNumEntries = 256;
        std::vector<uint8_t> infoStore(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(infoStore.data());
        info->bmiHeader = { sizeof(BITMAPINFOHEADER), 8, 4, 1, 8, BI_RGB, 0, 0, 0, 256, 0 };
        for (int i = 0; i < 256; ++i) {
            // Index i is grey level i except a few pure colours, one of them twice.
            const BYTE grey = BYTE(reversed ? 255 - i : i);
            PALETTEENTRY e { grey, grey, grey, 0 };
            if (i == 10)
                e = { 255, 0, 0, 0 };
            if (i == 11)
                e = { 0, 0, 255, 0 };
            if (i == 12)
                e = { 255, 0, 0, 0 };
            log->palPalEntry[i] = e;
            info->bmiColors[i] = RGBQUAD { e.peBlue, e.peGreen, e.peRed, 0 };
        }
        palette = CreatePalette(log);
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(
            dc, info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = SelectObject(dc, bitmap);
        oldPalette = SelectPalette(dc, palette, FALSE);
    }
    ~EightBit()
    {
        SelectPalette(dc, oldPalette, FALSE);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        DeleteObject(palette);
    }
    // Memory order: positive height, so the bottom row comes first.
    uint8_t Index(int x, int y) const { return bits[(3 - y) * 8 + x]; }

    // The destructor deletes these handles, so an EightBit must not be copied: the copy would
    // delete them a second time.
    HPALETTE palette, oldPalette;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    // Points into the DIB section and is valid as long as the bitmap is. For pixel (3, 2), Index
    // reads bits[(3 - 2) * 8 + 3], which is bits[11].
    uint8_t* bits = nullptr;
};

TEST(EightBitTarget, ColoursResolveToPaletteIndices)
{
    EightBit t;
    ASSERT_NE(t.bits, nullptr);
    struct Case {
        COLORREF colour;
        uint8_t index;
        const char* why;
    };
    // Red stands at 10 and 12, so a search by colour gives 10, the first match, and 12 can be
    // reached by naming the index. RGB(100, 100, 101) is one step of blue away from grey 100 but
    // two channels away from grey 101.
    for (const Case& c : { Case { PALETTEINDEX(12), 12,
                               "an index names its entry even when an earlier one matches" },
             Case { PALETTERGB(250, 5, 5), 10, "palette-relative: nearest palette entry" },
             Case { PALETTERGB(0, 0, 250), 11, "palette-relative blue" },
             Case { RGB(100, 100, 101), 100, "plain RGB: nearest colour of the table" },
             Case { 0x02000000, 0, "palette-relative black" } }) {
        HBRUSH brush = CreateSolidBrush(c.colour);
        // Each fill covers the whole bitmap, so nothing of the previous case remains at the
        // sampled pixel.
        RECT r { 0, 0, 8, 4 };
        FillRect(t.dc, &r, brush);
        DeleteObject(brush);
        EXPECT_EQ(t.Index(3, 2), c.index) << c.why;
    }
    // Text colour and pixels resolve the same way; GetPixel reads the entry's colour.
    EXPECT_EQ(SetPixel(t.dc, 1, 0, PALETTEINDEX(11)), RGB(0, 0, 255));
    EXPECT_EQ(t.Index(1, 0), 11);
    EXPECT_EQ(GetPixel(t.dc, 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetNearestPaletteIndex(t.palette, RGB(254, 1, 0)), 10u);
    PALETTEENTRY entries[2];
    EXPECT_EQ(GetPaletteEntries(t.palette, 10, 2, entries), 2u);
    EXPECT_EQ(entries[1].peBlue, 255);
    // Five entries are asked for from 255 on, but the palette ends there. One is copied, so the
    // two-element array is large enough.
    EXPECT_EQ(GetPaletteEntries(t.palette, 255, 5, entries), 1u);
}

// Black, white, red and blue in a one-row direct-colour DIB of `bitCount` bits.
std::vector<uint8_t> FourColourRow(int bitCount, BITMAPINFO& info)
{
    info = {};
    info.bmiHeader = { sizeof(BITMAPINFOHEADER), 4, 1, 1, WORD(bitCount), BI_RGB, 0, 0, 0, 0, 0 };
    const uint32_t rgb[4] = { 0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF };
    std::vector<uint8_t> row;
    for (uint32_t c : rgb) {
        if (bitCount == 16) {
            const uint16_t v
                = uint16_t(((c >> 19) & 0x1F) << 10 | ((c >> 11) & 0x1F) << 5 | ((c >> 3) & 0x1F));
            row.insert(row.end(), { uint8_t(v), uint8_t(v >> 8) });
        } else {
            row.insert(row.end(), { uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16) });
            if (bitCount == 32)
                row.push_back(0);
        }
    }
    row.resize((row.size() + 3) / 4 * 4);
    return row;
}

TEST(EightBitTarget, DirectColourSourcesFindTheirNearestEntries)
{
    // Two targets whose tables disagree about black and white, blitted in turn: an answer
    // remembered from the first target (or never computed) shows in the second.
    EightBit forward(false), backward(true);
    ASSERT_NE(forward.bits, nullptr);
    ASSERT_NE(backward.bits, nullptr);
    struct Target {
        EightBit& picture;
        uint8_t black, white;
    };
    for (int bitCount : { 16, 24, 32 }) {
        BITMAPINFO info {};
        const std::vector<uint8_t> row = FourColourRow(bitCount, info);
        for (const Target& t : { Target { forward, 0, 255 }, Target { backward, 255, 0 } }) {
            ASSERT_EQ(StretchDIBits(t.picture.dc, 0, 0, 4, 1, 0, 0, 4, 1, row.data(), &info,
                          DIB_RGB_COLORS, SRCCOPY),
                1)
                << bitCount;
            EXPECT_EQ(t.picture.Index(0, 0), t.black) << bitCount << "-bit black";
            EXPECT_EQ(t.picture.Index(1, 0), t.white) << bitCount << "-bit white";
            EXPECT_EQ(t.picture.Index(2, 0), 10) << bitCount << "-bit red: first of two entries";
            EXPECT_EQ(t.picture.Index(3, 0), 11) << bitCount << "-bit blue";
        }
    }
}

TEST(EightBitTarget, WinGBufferRowsAndBlitToScreen)
{
    BITMAPINFO format {};
    ASSERT_TRUE(WinGRecommendDIBFormat(&format));
    EXPECT_EQ(format.bmiHeader.biBitCount, 8);
    // Gives the header a real table of 256 colours behind it, which BITMAPINFO with its single
    // element lacks.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD c[256];
    } info {};
    info.h = format.bmiHeader;
    info.h.biWidth = 4;
    info.h.biHeight = 3; // bottom-up, as the map view asks
    HDC wing = WinGCreateDC();
    uint8_t* bits = nullptr;
    HBITMAP buffer = WinGCreateBitmap(
        wing, reinterpret_cast<BITMAPINFO*>(&info), reinterpret_cast<void**>(&bits));
    ASSERT_NE(buffer, nullptr);
    HGDIOBJ old = SelectObject(wing, buffer);
    // The members are blue, green, red, reserved, so index 1 is red and index 2 is blue.
    const RGBQUAD colours[3] = { { 0, 0, 0, 0 }, { 0, 0, 255, 0 }, { 255, 0, 0, 0 } };
    EXPECT_EQ(WinGSetDIBColorTable(wing, 0, 3, colours), 3u);
    BITMAPINFO header {};
    // The pointer must be the one returned at creation, and the positive height confirms that the
    // buffer stayed bottom-up.
    EXPECT_EQ(WinGGetDIBPointer(buffer, &header), bits);
    EXPECT_EQ(header.bmiHeader.biHeight, 3);
    // The first row in memory is the bottom row of the picture.
    std::memset(bits, 1, 4);
    // Rows are 4 bytes long, so offset 8 starts the third stored row, the top of the picture. The
    // middle row is not written and is expected as index 0, black.
    std::memset(bits + 8, 2, 4);
    // Larger than the buffer and green, so the blit to column 1 must leave both side columns and
    // the bottom row untouched.
    PixelGrid screen(6, 4, 0x00FF00);
    ASSERT_TRUE(WinGBitBlt(screen.Dc(), 1, 0, 4, 3, wing, 0, 0));
    EXPECT_EQ(screen.Rows({ { 0x00FF00, 'g' }, { 0xFF0000, 'r' }, { 0x0000FF, 'b' }, { 0, '#' } }),
        (std::vector<std::string> { "gbbbbg", "g####g", "grrrrg", "gggggg" }));
    // Stretched twice as wide, and mirrored about its starting column.
    PixelGrid wide(4, 1, 0xFFFFFF);
    bits[8] = 1; // top row: r b b b
    // The two source pixels r and b are each doubled, giving rrbb.
    ASSERT_TRUE(WinGStretchBlt(wide.Dc(), 0, 0, 4, 1, wing, 0, 0, 2, 1));
    EXPECT_EQ(wide.Rows(gditest::BasicLegend()), (std::vector<std::string> { "rrbb" }));
    // A negative width draws leftwards from column 3: the source's r lands in column 3 and the
    // three b fill columns 2 to 0.
    ASSERT_TRUE(StretchBlt(wide.Dc(), 3, 0, -4, 1, wing, 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(wide.Rows(gditest::BasicLegend()), (std::vector<std::string> { "bbbr" }));
    SelectObject(wing, old);
    DeleteObject(buffer);
    DeleteDC(wing);
}

TEST(Blits, RasterOperationsOnTrueColour)
{
    PixelGrid source(1, 1, 0x0F0F0F);
    struct Case {
        DWORD rop;
        uint32_t dest;
        uint32_t expected;
    };
    // The bytes can be checked by hand with source 0F and target 3C: AND gives 0C, OR 3F, XOR 33.
    // MERGEPAINT joins the inverted source with the target, so F0 over 00 gives F0. BLACKNESS and
    // WHITENESS ignore both operands.
    for (const Case& c :
        { Case { SRCCOPY, 0xF0F0F0, 0x0F0F0F }, Case { SRCAND, 0x3C3C3C, 0x0C0C0C },
            Case { SRCPAINT, 0x3C3C3C, 0x3F3F3F }, Case { SRCINVERT, 0x3C3C3C, 0x333333 },
            Case { NOTSRCCOPY, 0, 0xF0F0F0 }, Case { BLACKNESS, 0x123456, 0 },
            Case { WHITENESS, 0x123456, 0xFFFFFF }, Case { MERGEPAINT, 0x000000, 0xF0F0F0 } }) {
        PixelGrid dest(1, 1, c.dest);
        ASSERT_TRUE(BitBlt(dest.Dc(), 0, 0, 1, 1, source.Dc(), 0, 0, c.rop));
        EXPECT_EQ(dest.At(0, 0), c.expected) << std::hex << c.rop;
    }
}

TEST(Blits, MonochromeTakesTheContextsColours)
{
    // A mask from a colour picture: the source's background colour becomes 1 (white).
    PixelGrid picture(3, 1, 0x00FF00);
    SetPixel(picture.Dc(), 1, 0, RGB(255, 0, 0));
    // The conversion to monochrome compares with the background colour of the source context, so
    // it must be set there and before the blit.
    SetBkColor(picture.Dc(), RGB(0, 255, 0));
    HDC maskDc = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(3, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(maskDc, mask);
    ASSERT_TRUE(BitBlt(maskDc, 0, 0, 3, 1, picture.Dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(maskDc, 1, 0), RGB(0, 0, 0));
    // Drawn into colour, 0 is the text colour and 1 the background colour.
    PixelGrid screen(3, 1);
    // In the other direction the destination context's colours count. The mask is 1, 0, 1, so the
    // outer pixels turn red and the middle one blue.
    SetTextColor(screen.Dc(), RGB(0, 0, 255));
    SetBkColor(screen.Dc(), RGB(255, 0, 0));
    ASSERT_TRUE(BitBlt(screen.Dc(), 0, 0, 3, 1, maskDc, 0, 0, SRCCOPY));
    EXPECT_EQ(screen.Rows(gditest::BasicLegend()), (std::vector<std::string> { "rbr" }));
    SelectObject(maskDc, old);
    DeleteObject(mask);
    DeleteDC(maskDc);
}

TEST(Blits, HalftoneAveragesWhenShrinking)
{
    PixelGrid source(2, 2, 0xFFFFFF);
    // Two black and two white pixels on the diagonals average to 127.5, expected as 0x80, while
    // COLORONCOLOR drops pixels and keeps the black one at (0, 0).
    SetPixel(source.Dc(), 0, 0, RGB(0, 0, 0));
    SetPixel(source.Dc(), 1, 1, RGB(0, 0, 0));
    struct Case {
        int mode;
        int width;
        uint32_t expected;
    };
    for (const Case& c : { Case { COLORONCOLOR, 1, 0x000000 }, Case { HALFTONE, 1, 0x808080 },
             // Enlarging has nothing to average: both modes repeat pixels.
             Case { HALFTONE, 4, 0x000000 } }) {
        PixelGrid dest(4, 4, 0x123456);
        // The stretch mode belongs to the destination context.
        SetStretchBltMode(dest.Dc(), c.mode);
        ASSERT_TRUE(
            StretchBlt(dest.Dc(), 0, 0, c.width, c.width, source.Dc(), 0, 0, 2, 2, SRCCOPY));
        EXPECT_EQ(dest.At(0, 0), c.expected) << c.mode << " " << c.width;
    }
}

TEST(Blits, DibTransfersCountRowsFromTheBottom)
{
    // A 1 x 3 bottom-up 24-bit DIB: stored rows red, green, blue, so top-down blue, green, red.
    struct {
        BITMAPINFOHEADER h;
    } info { { sizeof(BITMAPINFOHEADER), 1, 3, 1, 24, BI_RGB, 0, 0, 0, 0, 0 } };
    // One 24-bit pixel takes three bytes, and rows are padded to a multiple of four, so the fourth
    // byte of each row is filler and 3 rows make 12 bytes.
    const uint8_t bits[12] = { 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0 };
    const auto* bi = reinterpret_cast<const BITMAPINFO*>(&info);
    const std::map<uint32_t, char> legend { { 0xFF0000, 'r' }, { 0x00FF00, 'g' }, { 0x0000FF, 'b' },
        { 0xFFFFFF, '.' } };

    // ySrc 0 with height 2 takes the bottom two rows (green above red).
    PixelGrid a(1, 3);
    // The return value is the number of scan lines copied. The third row of the target keeps its
    // initial white.
    EXPECT_EQ(StretchDIBits(a.Dc(), 0, 0, 1, 2, 0, 0, 1, 2, bits, bi, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(a.Rows(legend), (std::vector<std::string> { "g", "r", "." }));
    PixelGrid b(1, 3);
    EXPECT_EQ(SetDIBitsToDevice(b.Dc(), 0, 0, 1, 3, 0, 0, 0, 3, bits, bi, DIB_RGB_COLORS), 3);
    EXPECT_EQ(b.Rows(legend), (std::vector<std::string> { "b", "g", "r" }));
    // Only scan lines 1 and 2 held in memory.
    PixelGrid c(1, 3);
    EXPECT_EQ(SetDIBitsToDevice(c.Dc(), 0, 0, 1, 3, 0, 0, 1, 2, bits + 4, bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(c.Rows(legend), (std::vector<std::string> { "b", "g", "." }));

    // GetDIBits gives back what SetDIBits stored, in the row order asked for.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(a.Dc(), 1, 3);
    EXPECT_EQ(SetDIBits(dc, bitmap, 0, 3, bits, bi, DIB_RGB_COLORS), 3);
    // The negative height asks for top-down rows, so read[0] is the top pixel, blue, although the
    // same picture was stored bottom-up. At 32 bits a pixel read as a number is 0xRRGGBB.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD c[256];
    } out { { sizeof(BITMAPINFOHEADER), 1, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0 } };
    uint32_t read[3] = {};
    EXPECT_EQ(
        GetDIBits(dc, bitmap, 0, 3, read, reinterpret_cast<BITMAPINFO*>(&out), DIB_RGB_COLORS), 3);
    EXPECT_EQ(read[0], 0x0000FFu);
    EXPECT_EQ(read[2], 0xFF0000u);
    DeleteObject(bitmap);
    DeleteDC(dc);

    // Headers no transfer accepts.
    auto broken = info;
    // DIBs have no depth of 3 bits, so no scan line may be copied.
    broken.h.biBitCount = 3;
    EXPECT_EQ(StretchDIBits(a.Dc(), 0, 0, 1, 1, 0, 0, 1, 1, bits,
                  reinterpret_cast<BITMAPINFO*>(&broken), DIB_RGB_COLORS, SRCCOPY),
        0);
    // Copies the good header again, so that the negative width is the one thing wrong with it.
    broken = info;
    broken.h.biWidth = -1;
    EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&broken), DIB_RGB_COLORS,
                  nullptr, nullptr, 0),
        nullptr);
}

} // namespace
