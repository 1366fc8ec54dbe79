// The video box with real clips on the headless screen: centring, stretching, play and stop by
// double click, the rewind at the end, and clips that cannot be opened.
#include "../mci/MediaFixtures.h"
#include "ClipClock.h"
#include "framework/CPaintDC.h"
#include "multimedia/CVideoBox.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using cliptest::Answer;
using cliptest::PumpFor;
using cliptest::PumpUntil;

// Records every position it is told of.
class CRecordingBox : public CVideoBox {
public:
    // Keeps the reports in the order they arrive, so a test can look at the first, the last and
    // the one before it.
    void PositionChanged(DWORD position) override { positions.push_back(position); }
    std::vector<DWORD> positions;
};

class VideoBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty path means the clip could not be made. FAIL ends SetUp here and the test body
        // is skipped, but TearDown still runs, with neither window created.
        if (mcitest::Fixture("clip.avi").empty())
            FAIL() << "ffmpeg is not installed, so no clips can be made (scripts/install-deps "
                      "installs it)";
        ASSERT_TRUE(m_parent.CreateEx(
            0, nullptr, "", WS_POPUP | WS_VISIBLE, kLeft, kTop, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The child goes before its parent, and the temporary wrappers last, when no window is
        // left to use them.
        m_box.DestroyWindow();
        m_parent.DestroyWindow();
        framework::DeleteTemporaryWrappers();
    }

    void Make(DWORD flags, int w, int h)
    {
        ASSERT_TRUE(m_box.Create(WS_CHILD | WS_VISIBLE | flags, RECT { 0, 0, w, h }, &m_parent, 0));
    }

    // The parent is a popup without a border and the box sits at its client origin, so box pixel
    // (x, y) is screen pixel (kLeft + x, kTop + y).
    static constexpr int kLeft = 40;
    static constexpr int kTop = 30;
    CWnd m_parent;
    CRecordingBox m_box;
};

TEST_F(VideoBox, CentringAndStretchingPlaceTheClip)
{
    struct CCase {
        const char* clip;
        DWORD flags;
        int w, h;
        // Both rectangles read left, top, width, height: destination in the box, source in the
        // clip. For the 320 x 240 clip in a 200 x 100 box the source starts at (320 - 200) / 2 =
        // 60 and (240 - 100) / 2 = 70. An odd difference rounds down: (320 - 201) / 2 gives 59.
        const char* destination;
        const char* source;
    } cases[] = {
        // Larger than the box: its middle at full size.
        { "clip.avi", CVideoBox::kCentre, 200, 100, "0 0 200 100", "60 70 200 100" },
        // Smaller: whole, in the middle of the box.
        { "small.avi", CVideoBox::kCentre, 200, 100, "68 26 64 48", "0 0 64 48" },
        // Wider but lower than the box: each direction on its own.
        { "clip.avi", CVideoBox::kCentre, 201, 300, "0 30 201 240", "59 0 201 240" },
        { "clip.avi", CVideoBox::kStretch, 200, 100, "0 0 200 100", "0 0 320 240" },
        { "small.avi", 0, 200, 100, "0 0 64 48", "0 0 64 48" },
    };
    for (const CCase& c : cases) {
        // The placement flags are part of the window style, so each case needs a new window.
        Make(c.flags, c.w, c.h);
        const std::string path = mcitest::Fixture(c.clip);
        m_box.Open(path.c_str());
        EXPECT_EQ(std::string(m_box.GetDevice()), path);
        // The engine knows the clip by its path, so the path serves as the device name in these
        // commands.
        EXPECT_EQ(Answer("where " + path + " destination"), c.destination) << c.clip << " " << c.w;
        EXPECT_EQ(Answer("where " + path + " source"), c.source) << c.clip << " " << c.w;
        m_box.DestroyWindow();
        m_box.Open(""); // closes the clip; an empty path opens nothing
        EXPECT_TRUE(m_box.GetDevice().IsEmpty());
    }
}

TEST_F(VideoBox, StretchIsPlacedOnceAtOpening)
{
    Make(CVideoBox::kStretch, 200, 100);
    const std::string path = mcitest::Fixture("clip.avi");
    m_box.Open(path.c_str());
    // A larger box after opening must leave the destination at the 200 x 100 it had when the clip
    // was opened.
    m_box.MoveWindow(0, 0, 300, 150);
    EXPECT_EQ(Answer("where " + path + " destination"), "0 0 200 100");
}

TEST_F(VideoBox, PaintsTheFrameCentredInTheBox)
{
    Make(CVideoBox::kCentre, 200, 100);
    m_box.Open(mcitest::Fixture("small.avi").c_str());
    m_box.Invalidate(FALSE);
    platform::headless::PumpMessages();
    auto at
        = [](int x, int y) { return platform::headless::Pixel(kLeft + x, kTop + y) & 0xFFFFFF; };
    int lit = 0;
    // The 64 x 48 clip covers columns 68 to 131 and rows 26 to 73. This takes 16 samples along row
    // 50, and more than half must not be black.
    for (int x = 68; x < 132; x += 4)
        lit += at(x, 50) != 0;
    EXPECT_GT(lit, 8);
    // Column 10 is well clear of the clip and gives the colour of the bare box; columns 66 and 133
    // lie just beyond the clip's two edges and must match it.
    const uint32_t outside = at(10, 50);
    EXPECT_EQ(at(66, 50), outside);
    EXPECT_EQ(at(133, 50), outside);
}

TEST_F(VideoBox, DoubleClickStopsWhereItIsAndPlaysOn)
{
    Make(CVideoBox::kCentre, 200, 100);
    m_box.Open(mcitest::Fixture("clip.avi").c_str());
    m_box.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(m_box.IsPlaying());
    // 500 ms is rounded up to 8 steps of 67 ms, about 8 frames, hence the bounds of 5 and 12
    // below.
    PumpFor(m_box.GetDevice(), 500);
    m_box.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    // The stop may take effect only after some messages, so the position is read once the box says
    // it no longer plays.
    EXPECT_TRUE(PumpUntil(
        m_box.GetDevice(), [&] { return !m_box.IsPlaying(); }, 1000));
    const DWORD stoppedAt = m_box.GetPosition();
    EXPECT_GE(stoppedAt, 5u);
    EXPECT_LE(stoppedAt, 12u);
    PumpFor(m_box.GetDevice(), 200);
    EXPECT_EQ(m_box.GetPosition(), stoppedAt);

    m_box.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(m_box.IsPlaying());
    PumpFor(m_box.GetDevice(), 300);
    // Five more steps from the beginning would reach only about frame 5, so passing a stop near
    // frame 8 shows that play went on from there.
    EXPECT_GT(m_box.GetPosition(), stoppedAt);
    m_box.Stop();
}

TEST_F(VideoBox, EndRewindsAndTheCaptionReturns)
{
    Make(CVideoBox::kCentre, 200, 100);
    m_box.SetCaption("Flight over the coast");
    m_box.Open(mcitest::Fixture("small.avi").c_str());
    m_box.Play(0);
    ASSERT_TRUE(m_box.IsPlaying());
    ASSERT_TRUE(PumpUntil(
        m_box.GetDevice(), [&] { return !m_box.IsPlaying(); }, 4000));
    EXPECT_EQ(m_box.GetPosition(), 0u);
    // This must be an ASSERT: the next line indexes the second entry from the end.
    ASSERT_GE(m_box.positions.size(), 10u); // signals while it played
    // The entry before the last is the final report made during play, so the clip had really
    // advanced before it went back to 0.
    EXPECT_GT(m_box.positions[m_box.positions.size() - 2], 10u);
    EXPECT_EQ(m_box.positions.back(), 0u); // the rewind

    // Playing again starts from the beginning.
    m_box.positions.clear();
    // With the list cleared, its front is the first report of the second run; 1 is allowed because
    // a frame may pass before that report.
    m_box.Play(0);
    PumpFor(m_box.GetDevice(), 200);
    ASSERT_FALSE(m_box.positions.empty());
    EXPECT_LE(m_box.positions.front(), 1u);
    m_box.Stop();
}

TEST_F(VideoBox, AClipThatCannotBeOpenedLeavesTheBoxEmpty)
{
    Make(CVideoBox::kCentre, 200, 100);
    for (const char* name : { "absent.avi", "notmedia.avi" }) {
        m_box.Open(mcitest::Fixture(name).c_str());
        EXPECT_TRUE(m_box.GetDevice().IsEmpty()) << name;
        EXPECT_EQ(m_box.GetLength(), 0u);
        m_box.Play(0);
        EXPECT_FALSE(m_box.IsPlaying());
        m_box.SeekTo(3);
        // The list is not cleared between the two names, so neither the failed openings nor Play
        // and SeekTo on an empty box may report a position.
        EXPECT_TRUE(m_box.positions.empty());
    }
}

} // namespace
