// Cursor files: the image nearest 32 x 32 with its hot spot and mask, and every malformed or
// truncated file refused; stock cursors are shared handles.

#include <gtest/gtest.h>

#include "CursorBytes.h"
#include "platform/Windows.h"
#include "platform/window/CursorFile.h"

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
    std::vector<uint32_t> expected{0xFFFFFFFF, 0x00000000, 0xFF000000, 0xFFFFFFFF};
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
        {2, 1, "an icon, not a cursor"},
        {4, 0, "no images"},
        {18, 0xFF, "image offset past the end"},
        {22 + 4, 0, "zero width"},
        {22 + 8, 3, "odd doubled height"},
        {22 + 14, 7, "unknown bit depth"},
        {22 + 16, 1, "compressed"},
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
