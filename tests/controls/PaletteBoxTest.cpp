#include "controls/CPaletteBox.h"
#include "framework/CHandleMap.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr UINT kBoxId = 1016;

// Entry i is (i, 255 - i, 3i mod 256), so a pixel's colour tells which entry painted it.
uint32_t EntryRgb(int i)
{
    return uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t((3 * i) & 0xff);
}

class PaletteBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<BYTE> buffer(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
        auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
        log->palVersion = 0x300;
        log->palNumEntries = 256;
        for (int i = 0; i < 256; ++i) {
            const uint32_t rgb = EntryRgb(i);
            log->palPalEntry[i] = { BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb), 0 };
        }
        m_palette = ::CreatePalette(log);
        ASSERT_TRUE(m_parent.CreateEx(
            0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_box.DestroyWindow();
        m_parent.DestroyWindow();
        ::DeleteObject(m_palette);
        framework::DeleteTemporaryWrappers();
    }
    void Make(int width)
    {
        ASSERT_TRUE(
            m_box.Create(WS_CHILD | WS_VISIBLE, CRect(10, 20, 10 + width, 30), &m_parent, kBoxId));
    }
    // The commands the parent received, as (command word, sender).
    std::vector<std::pair<WPARAM, HWND>> Commands()
    {
        std::vector<std::pair<WPARAM, HWND>> seen;
        MSG msg {};
        while (::PeekMessage(&msg, m_parent.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            seen.push_back({ msg.wParam, reinterpret_cast<HWND>(msg.lParam) });
        return seen;
    }
    void Click(int x) { m_box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5)); }

    HPALETTE m_palette = nullptr;
    CWnd m_parent;
    CPaletteBox m_box;
};

TEST_F(PaletteBoxTest, OneColumnPerEntryAndAClickChoosesTheEntryUnderIt)
{
    Make(195);
    m_box.SetPalette(m_palette);
    m_box.SetRange(10, 195);
    platform::headless::PumpMessages();
    for (int x = 0; x < 195; ++x) {
        ASSERT_EQ(platform::headless::Pixel(10 + x, 25), EntryRgb(10 + x)) << "column " << x;
    }
    for (int x : { 0, 1, 37, 194 }) {
        Click(x);
        EXPECT_EQ(m_box.GetSelected(), 10 + x);
        const auto seen = Commands();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].first, MAKEWPARAM(kBoxId, 0));
        EXPECT_EQ(seen[0].second, m_box.m_hWnd);
    }
}

TEST_F(PaletteBoxTest, WithoutAPaletteAClickStillNotifiesAndChoosesNothing)
{
    Make(100);
    Click(50);
    EXPECT_EQ(m_box.GetSelected(), -1);
    EXPECT_EQ(Commands().size(), 1u);
    // A new palette forgets the last choice and shows the whole palette again.
    m_box.SetPalette(m_palette);
    platform::headless::PumpMessages();
    Click(50);
    // 256 entries over 100 columns: the one painted at column 50 (many are narrower than one).
    EXPECT_EQ(m_box.GetSelected(), int(platform::headless::Pixel(10 + 50, 25) >> 16));
    EXPECT_EQ(m_box.GetSelected(), 130);
    m_box.SetPalette(m_palette);
    EXPECT_EQ(m_box.GetSelected(), -1);
}

// Where the width is not a whole number of columns per entry, a click still chooses the swatch
// painted under the cursor, at every column.
TEST_F(PaletteBoxTest, AClickChoosesThePaintedSwatchAtEveryColumn)
{
    const struct {
        int width, first, count;
    } cases[] = { { 197, 10, 195 }, { 200, 36, 13 }, { 300, 250, 13 } };
    for (const auto& c : cases) {
        Make(c.width);
        m_box.SetPalette(m_palette);
        m_box.SetRange(c.first, c.count);
        platform::headless::PumpMessages();
        for (int x = 0; x < c.width; ++x) {
            const int painted = int(platform::headless::Pixel(10 + x, 25) >> 16);
            Click(x);
            ASSERT_EQ(m_box.GetSelected(), painted) << c.width << " wide, column " << x;
        }
        m_box.DestroyWindow();
    }
}

TEST_F(PaletteBoxTest, SwatchesFillTheWidthWithTheSpareColumnsInTheLaterOnes)
{
    Make(200);
    m_box.SetPalette(m_palette);
    m_box.SetRange(36, 13);
    platform::headless::PumpMessages();
    std::vector<int> widths(13);
    for (int x = 0; x < 200; ++x) {
        const uint32_t rgb = platform::headless::Pixel(10 + x, 20);
        const int entry = int(rgb >> 16);
        ASSERT_GE(entry, 36) << "column " << x;
        ASSERT_LT(entry, 49) << "column " << x;
        ASSERT_EQ(rgb, EntryRgb(entry));
        ++widths[entry - 36];
    }
    // 200 / 13: fifteen or sixteen columns each, never fewer early than late.
    for (int i = 0; i < 13; ++i) {
        EXPECT_GE(widths[i], 15);
        EXPECT_LE(widths[i], 16);
        if (i > 0) {
            EXPECT_GE(widths[i] + 1, widths[i - 1]);
        }
    }
    EXPECT_EQ(widths[0], 15);
    EXPECT_EQ(widths[12], 16);
    // A range running past the palette's end paints only the entries there are.
    m_box.SetRange(250, 13);
    platform::headless::PumpMessages();
    EXPECT_EQ(platform::headless::Pixel(10, 25), EntryRgb(250));
    EXPECT_EQ(platform::headless::Pixel(10 + 199, 25), EntryRgb(255));
}

} // namespace
