// Cursor files: the image nearest 32 x 32 with its hot spot and mask, and every malformed or
// truncated file refused; stock cursors are shared handles.

#include "CursorBytes.h"
#include "WindowTestSupport.h"
#include "platform/Windows.h"
#include "platform/window/CursorFile.h"
#include "platform/window/PictureHandles.h"

#include <gtest/gtest.h>

using platform::window::CursorPicture;
using platform::window::ParseCursorFile;

TEST(CursorFileTest, DecodesColoursMaskAndHotSpot)
{
    std::vector<uint8_t> file = cursortest::TwoByTwoCursor();
    CursorPicture pic;
    ASSERT_TRUE(ParseCursorFile(file.data(), file.size(), pic));
    EXPECT_EQ(pic.width, 2);
    EXPECT_EQ(pic.height, 2);
    EXPECT_EQ(pic.hotX, 1);
    EXPECT_EQ(pic.hotY, 0);
    // Top row: white opaque, then see-through; bottom row: black opaque, white opaque.
    std::vector<uint32_t> expected { 0xFFFFFFFF, 0x00000000, 0xFF000000, 0xFFFFFFFF };
    EXPECT_EQ(pic.argb, expected);
}

TEST(CursorFileTest, RefusesMalformedAndTruncatedFiles)
{
    std::vector<uint8_t> good = cursortest::TwoByTwoCursor();
    for (size_t cut = 0; cut < good.size(); ++cut) {
        CursorPicture pic;
        EXPECT_FALSE(ParseCursorFile(good.data(), cut, pic)) << "cut at " << cut;
    }
    struct Patch {
        size_t at;
        uint8_t value;
        const char* what;
    } patches[] = {
        { 2, 1, "an icon, not a cursor" },
        { 4, 0, "no images" },
        { 18, 0xFF, "image offset past the end" },
        { 22 + 4, 0, "zero width" },
        { 22 + 8, 3, "odd doubled height" },
        { 22 + 14, 7, "unknown bit depth" },
        { 22 + 16, 1, "compressed" },
    };
    for (const Patch& p : patches) {
        std::vector<uint8_t> bad = good;
        bad[p.at] = p.value;
        CursorPicture pic;
        EXPECT_FALSE(ParseCursorFile(bad.data(), bad.size(), pic)) << p.what;
    }
}

TEST(CursorFileTest, StockCursorsAreSharedHandles)
{
    EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), nullptr);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), LoadCursor(nullptr, IDC_WAIT));
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(12345)), nullptr);
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_CROSS));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
    SetCursor(old);
}

// Icons draw their opaque pixels and leave the transparent ones to what is beneath.
TEST(IconTest, DrawIconKeepsTransparentPixels)
{
    std::vector<uint8_t> file = cursortest::TwoByTwoCursor();
    file[2] = 1; // the same image as an icon file
    HICON icon = platform::window::CreatePictureHandle(file.data(), file.size(), false);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(platform::window::CreatePictureHandle(file.data(), file.size(), true), nullptr);
    HWND w = wintest::MakeTop(0, 0, 20, 20);
    wintest::Handlers()[w] = wintest::PaintSolid(RGB(0, 200, 0));
    platform::headless::PumpMessages();
    HDC dc = GetDC(w);
    EXPECT_TRUE(DrawIcon(dc, 4, 6, icon));
    EXPECT_FALSE(
        DrawIcon(dc, 0, 0, LoadCursor(nullptr, IDC_ARROW))); // a stock cursor has no picture
    ReleaseDC(w, dc);
    platform::headless::PumpMessages();
    struct Case {
        int x, y;
        uint32_t rgb;
    } cases[] = { { 4, 6, 0xFFFFFF }, { 5, 6, 0x00C800 }, { 4, 7, 0x000000 }, { 5, 7, 0xFFFFFF },
        { 6, 6, 0x00C800 } };
    for (const Case& c : cases)
        EXPECT_EQ(platform::headless::Pixel(c.x, c.y), c.rgb) << c.x << "," << c.y;
    wintest::Cleanup();
}
