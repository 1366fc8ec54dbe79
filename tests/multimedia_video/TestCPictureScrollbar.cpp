// The picture slider: where the knob stands, the values a drag reports, and the knob that only
// the parent moves.
#include "controls/CPictureScrollbar.h"
#include "framework/CPaintDC.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Records what the slider reports; answers with SetPos only when told to. Paints itself white,
// so a knob that moved away leaves white behind.
class CParent : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> reports;
    CPictureScrollbar* answer = nullptr;

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(client);
        dc.FillSolidRect(client, RGB(255, 255, 255));
    }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    LRESULT OnSlider(WPARAM what, LPARAM value)
    {
        reports.emplace_back(what, value);
        if (answer)
            answer->SetPos(static_cast<int>(value), TRUE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParent, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_USER, OnSlider)
END_MESSAGE_MAP()

// An 8-bit 10 x 20 bitmap of one colour.
void WriteKnob(const fs::path& path)
{
    const int w = 10, h = 20, row = 12;
    std::vector<uint8_t> b(14 + 40 + 8 + row * h, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + k] = static_cast<uint8_t>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, 62);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    b[26] = 1;
    b[28] = 8;
    put32(46, 2);
    b[58] = 255; // colour 1: blue
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b[62 + y * row + x] = 1;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class PictureScrollbar : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_knobPath
            = fs::temp_directory_path() / ("slider-knob-" + std::to_string(::getpid()) + ".bmp");
        WriteKnob(m_knobPath);
        ASSERT_TRUE(m_parent.CreateEx(
            0, nullptr, "", WS_POPUP | WS_VISIBLE, 20, 20, 300, 100, nullptr, nullptr));
        // 110 wide with a 10-wide knob: 100 pixels of travel for the range 0 to 100.
        ASSERT_TRUE(m_bar.Create(WS_CHILD | WS_VISIBLE | CPictureScrollbar::kTransparent,
            RECT { 0, 0, 110, 20 }, &m_parent, 0));
        m_bar.SetKnobBitmap(m_knobPath.string().c_str());
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_parent.DestroyWindow();
        framework::DeleteTemporaryWrappers();
        fs::remove(m_knobPath);
    }
    void Mouse(UINT message, int x)
    {
        m_bar.SendMessage(message, 0, MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), 5));
    }

    fs::path m_knobPath;
    CParent m_parent;
    CPictureScrollbar m_bar;
};

TEST_F(PictureScrollbar, RangeAndPosition)
{
    m_bar.SetRange(100, 0, FALSE);
    EXPECT_EQ(m_bar.SetPos(150, FALSE), 0);
    EXPECT_EQ(m_bar.GetPos(), 100);
    EXPECT_EQ(m_bar.GetKnobRect().left, 100);
    EXPECT_EQ(m_bar.SetPos(-3, FALSE), 100);
    EXPECT_EQ(m_bar.GetPos(), 0);
    m_bar.SetPos(50, FALSE);
    EXPECT_EQ(m_bar.GetKnobRect().left, 50);
    EXPECT_EQ(m_bar.GetKnobRect().right, 60);
    m_bar.SetRange(7, 7, FALSE); // no range: the knob stays at the left
    EXPECT_EQ(m_bar.GetPos(), 50);
    EXPECT_EQ(m_bar.GetKnobRect().left, 0);
}

TEST_F(PictureScrollbar, DragsReportValuesAndOnlyTheParentMovesTheKnob)
{
    struct CStep {
        UINT message;
        int x;
        std::vector<std::pair<WPARAM, LPARAM>> reports; // all so far
    } steps[] = {
        { WM_LBUTTONDOWN, 40, {} }, // beside the knob: no jump, no drag
        { WM_MOUSEMOVE, 60, {} }, { WM_LBUTTONUP, 60, {} },
        { WM_LBUTTONDOWN, 7, {} }, // on the knob, 2 right of its centre
        { WM_MOUSEMOVE, 57, { { 5, 50 } } },
        { WM_MOUSEMOVE, 900, { { 5, 50 }, { 5, 100 } } }, // past the end
        { WM_MOUSEMOVE, -900, { { 5, 50 }, { 5, 100 } } }, // the start is where the knob stands
        { WM_LBUTTONUP, 37, { { 5, 50 }, { 5, 100 }, { 4, 30 } } },
        { WM_MOUSEMOVE, 80, { { 5, 50 }, { 5, 100 }, { 4, 30 } } }, // released: nothing more
    };
    for (const CStep& s : steps) {
        Mouse(s.message, s.x);
        EXPECT_EQ(m_parent.reports, s.reports) << s.message << " at " << s.x;
        EXPECT_EQ(m_bar.GetPos(), 0);
        EXPECT_EQ(m_bar.GetKnobRect().left, 0);
    }
}

TEST_F(PictureScrollbar, TheParentsAnswerMovesTheKnobOnTheScreen)
{
    m_parent.answer = &m_bar;
    platform::headless::PumpMessages();
    auto blueAt
        = [](int x) { return (platform::headless::Pixel(20 + x, 30) & 0xFFFFFF) == 0x0000FF; };
    EXPECT_TRUE(blueAt(5));
    Mouse(WM_LBUTTONDOWN, 5);
    Mouse(WM_MOUSEMOVE, 75);
    Mouse(WM_LBUTTONUP, 75);
    platform::headless::PumpMessages();
    EXPECT_EQ(m_bar.GetPos(), 70);
    EXPECT_TRUE(blueAt(75));
    EXPECT_FALSE(blueAt(5));
}

} // namespace
