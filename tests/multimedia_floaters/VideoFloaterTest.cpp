// The video floater over the content fixture's continent clips, played on the test's clock:
// play, stop and stop-and-rewind, the end of a clip, the position bar following the clip and
// seeking where it is dragged, the volume setting, the caption over the first frame, and clips
// that are missing or damaged.

#include "../mci/MediaFixtures.h"
#include "../multimedia_video/ClipClock.h"
#include "FloaterScene.h"
#include "multimedia/CMMFloatVideo.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using cliptest::Answer;
using cliptest::PumpFor;
using cliptest::PumpUntil;

const fs::path kFixture = ATLAS_CONTENT_FIXTURE;

using mmtest::ReadAll;

// The continents' clips of the view "W0VI", in its row order.
enum Row { kAfrica = 0, kAntarctica = 1, kAsia = 2, kEurope = 3 };

class VideoFloater : public ::testing::Test {
protected:
    static void TearDownTestSuite() { mmtest::App().ExitInstance(); }
    void SetUp() override
    {
        if (mcitest::Fixture("clip.avi").empty())
            FAIL() << "ffmpeg is not installed, so no clips can be made (scripts/install-deps "
                      "installs it)";
        shelltest::WriteDataSet(folder);
        folder.Write("orb.ini", std::string(mmtest::kInstalledIni) + "[Settings]\nVolume=50\n");
        folder.Write("gazette/content.db", ReadAll(kFixture / "data/gazette/content.db"));
        auto shade = [](int x, int y) { return uint8_t(10 + (x + y) % 190); };
        folder.Write("graphics/mmvideo.bmp", shelltest::MakeBmp(250, 262, shade));
        folder.Write("graphics/buttons/mmvideo.bmp", shelltest::MakeBmp(61, 40, shade));
        folder.Write("graphics/buttons/mmslide.bmp", shelltest::MakeBmp(11, 19, shade));
        folder.Write("graphics/buttons/movelr.bmp", shelltest::MakeBmp(42, 36, shade));
        folder.Write("graphics/buttons/list.bmp", shelltest::MakeBmp(34, 60, shade));
        // Africa's clip is 2 s of 30 frames, Asia's a small one; Antarctica has none and
        // Europe's is not a clip at all.
        folder.Write("video/continent/xf.avi", ReadAll(mcitest::Fixture("clip.avi")));
        folder.Write("video/continent/xa.avi", ReadAll(mcitest::Fixture("small.avi")));
        folder.Write("video/continent/xe.avi", ReadAll(mcitest::Fixture("notmedia.avi")));
        ASSERT_TRUE(scene.Start());
    }
    void TearDown() override
    {
        floater.reset();
        scene.Stop();
    }

    CMMFloatVideo& Open(int row)
    {
        floater = scene.Open<CMMFloatVideo>("W0VI", row);
        EXPECT_TRUE(floater);
        shelltest::Pump();
        return *floater;
    }
    void Command(UINT id) { floater->SendMessage(WM_COMMAND, id, 0); }
    CString Device() { return floater->VideoBox().GetDevice(); }
    int Position() { return std::stoi(Answer("status " + std::string(Device()) + " position")); }
    bool Playing() { return floater->VideoBox().IsPlaying(); }
    // The clip played on to its end, or until stopped; false if it never stops.
    bool UntilStopped(int ms)
    {
        return PumpUntil(
            Device(), [&] { return !Playing(); }, ms);
    }
    // The bar shows where the clip stands, once the clip's last report has arrived.
    bool BarFollows()
    {
        return cliptest::Dispatch([&] { return floater->PositionBar().GetPos() == Position(); });
    }

    // The playing clip moves on and reports it, and the reports wait in the queue.
    void ReportsWaiting()
    {
        const int before = Position();
        platform::headless::AdvanceClock(2 * cliptest::kFrameMs);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Position() < before + 2 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The screen's pixels in a rectangle of the video box's client area.
    std::vector<uint32_t> BoxPixels(const RECT& r)
    {
        POINT origin {};
        ::ClientToScreen(floater->VideoBox().m_hWnd, &origin);
        std::vector<uint32_t> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                pixels.push_back(platform::headless::Pixel(origin.x + x, origin.y + y) & 0xFFFFFF);
        return pixels;
    }

    shelltest::CScratchFolder folder { "mm-video" };
    mmtest::CScene scene;
    std::unique_ptr<CMMFloatVideo> floater;
};

TEST_F(VideoFloater, PlayStopRewindAndTheEndOfTheClip)
{
    CMMFloatVideo& video = Open(kAfrica);
    EXPECT_EQ(Device(), app::GetVideoPath() + "continent\\xf.avi");
    EXPECT_EQ(video.GetArticleTitle(kAfrica), "Africa from above");
    EXPECT_FALSE(Playing()); // it waits for the user
    EXPECT_EQ(video.PositionBar().GetPos(), 0);

    // The Volume setting of 50 plays the clip at 500 of 1000.
    Command(CMMFloatVideo::kPlay);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Answer("status " + std::string(Device()) + " volume"), "500");
    PumpFor(Device(), 500);
    EXPECT_GE(Position(), 5);
    EXPECT_TRUE(BarFollows());

    // Stop keeps the clip where it is; play goes on from there.
    Command(CMMFloatVideo::kStop);
    ASSERT_TRUE(UntilStopped(500));
    const int stoppedAt = Position();
    PumpFor(Device(), 200);
    EXPECT_EQ(Position(), stoppedAt);
    Command(CMMFloatVideo::kPlay);
    PumpFor(Device(), 300);
    EXPECT_GT(Position(), stoppedAt);
    EXPECT_TRUE(BarFollows());

    // Stop and rewind goes back to the start; play starts over.
    ReportsWaiting();
    Command(CMMFloatVideo::kRewind);
    ASSERT_TRUE(UntilStopped(500));
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(video.PositionBar().GetPos(), 0);
    Command(CMMFloatVideo::kPlay);
    PumpFor(Device(), 200);
    EXPECT_GT(Position(), 0);
    EXPECT_LT(Position(), stoppedAt);

    // At its end the clip is rewound, and play starts it again from the beginning.
    ASSERT_TRUE(UntilStopped(3000));
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(video.PositionBar().GetPos(), 0);
    Command(CMMFloatVideo::kPlay);
    PumpFor(Device(), 200);
    EXPECT_GT(Position(), 0);
    EXPECT_LE(Position(), 4);
    Command(CMMFloatVideo::kStop);
}

TEST_F(VideoFloater, DraggingTheBarSeeksToEachPositionItReports)
{
    CMMFloatVideo& video = Open(kAfrica);
    Command(CMMFloatVideo::kPlay);
    PumpFor(Device(), 300);
    CPictureScrollbar& bar = video.PositionBar();
    const RECT knob = bar.GetKnobRect();
    const int y = (knob.top + knob.bottom) / 2;
    int x = (knob.left + knob.right) / 2;
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ReportsWaiting(); // when the drag begins
    std::vector<int> seen;
    for (int step : { 30, 25, -40, 60, 200 }) { // the last one past the end
        x += step;
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        shelltest::Pump();
        EXPECT_EQ(Position(), bar.GetPos()) << "dragged to " << x;
        seen.push_back(bar.GetPos());
    }
    EXPECT_EQ(seen.back(), 30); // the clip's length in frames
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NE(seen[i], seen[i - 1]);
    EXPECT_LT(seen[2], seen[1]);
    // Released where it lies: no new position, nothing more to seek.
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    x = (bar.GetKnobRect().left + bar.GetKnobRect().right) / 2;
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x - 50, y)); // released elsewhere at once
    shelltest::Pump();
    EXPECT_LT(bar.GetPos(), 30);
    EXPECT_EQ(Position(), bar.GetPos());
}

TEST_F(VideoFloater, AnotherArticleClosesTheClipAndMissingOrDamagedClipsLeaveTheBoxEmpty)
{
    // Above the caption, which shows whether or not there is a clip.
    const RECT whole { 0, 0, 238, 130 };
    // What the box shows with no clip ever opened in it.
    Open(kAntarctica);
    EXPECT_TRUE(Device().IsEmpty());
    const std::vector<uint32_t> empty = BoxPixels(whole);

    CMMFloatVideo& video = Open(kAfrica);
    EXPECT_NE(BoxPixels(whole), empty); // the first frame
    Command(CMMFloatVideo::kPlay);
    PumpFor(Device(), 400);
    const std::string africa = static_cast<LPCSTR>(Device());
    const int barAt = video.PositionBar().GetPos();
    const int boxes = platform::headless::MessageBoxCount();
    // Antarctica's clip is missing, Europe's is no clip: the previous one is closed either way.
    for (UINT step :
        { CMMFloater::kNextArticle, CMMFloater::kNextArticle, CMMFloater::kNextArticle }) {
        Command(step);
        shelltest::Pump();
        if (video.GetCurrentRow() == kAsia)
            continue;
        EXPECT_TRUE(Device().IsEmpty()) << video.GetCurrentRow();
        EXPECT_EQ(BoxPixels(whole), empty) << video.GetCurrentRow();
        // Usable: play, stop, rewind and seeking do nothing; the bar stays where it was.
        for (UINT id : { CMMFloatVideo::kPlay, CMMFloatVideo::kStop, CMMFloatVideo::kRewind })
            Command(id);
        video.SendMessage(WM_USER, CPictureScrollbar::kReleased, 12);
        EXPECT_FALSE(Playing());
    }
    EXPECT_EQ(video.GetCurrentRow(), kEurope);
    EXPECT_EQ(Answer("status " + africa + " mode"), "error"); // closed
    EXPECT_EQ(video.PositionBar().GetPos(), 12);
    EXPECT_NE(barAt, 0);
    EXPECT_EQ(platform::headless::MessageBoxCount(), boxes); // nothing reported
}

TEST_F(VideoFloater, TheCaptionShowsOverTheFirstFrame)
{
    const RECT whole { 0, 0, 238, 177 };
    CMMFloatVideo& video = Open(kAfrica);
    ASSERT_FALSE(Device().IsEmpty());
    const std::vector<uint32_t> captioned = BoxPixels(whole);
    video.VideoBox().SetCaption("");
    video.VideoBox().Invalidate(TRUE);
    shelltest::Pump();
    const std::vector<uint32_t> frame = BoxPixels(whole);
    // "Africa from above" differs from the bare frame only in a band 8 pixels above the
    // bottom, centred.
    int top = 177, bottom = 0, left = 238, right = 0;
    for (size_t i = 0; i < frame.size(); ++i)
        if (frame[i] != captioned[i]) {
            const int x = int(i % 238), y = int(i / 238);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
            left = std::min(left, x), right = std::max(right, x + 1);
        }
    ASSERT_LT(top, bottom);
    EXPECT_GT(top, 177 - 8 - 30);
    EXPECT_LE(bottom, 177 - 8);
    EXPECT_LE(std::abs(left + right - 238), 6); // centred
    EXPECT_GT(right - left, 60);
    // Once the clip has moved on, its frames show no caption; back at the start, it returns.
    video.VideoBox().SetCaption("Africa from above");
    video.SendMessage(WM_USER, CPictureScrollbar::kReleased, 5);
    video.VideoBox().Invalidate(TRUE);
    shelltest::Pump();
    const std::vector<uint32_t> moved = BoxPixels(RECT { left, top, right, bottom });
    Command(CMMFloatVideo::kRewind);
    shelltest::Pump();
    EXPECT_EQ(BoxPixels(whole), captioned);
    video.VideoBox().SetCaption("");
    video.SendMessage(WM_USER, CPictureScrollbar::kReleased, 5);
    video.VideoBox().Invalidate(TRUE);
    shelltest::Pump();
    EXPECT_EQ(BoxPixels(RECT { left, top, right, bottom }), moved);
}

} // namespace
