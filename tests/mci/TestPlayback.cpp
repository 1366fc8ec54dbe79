// Playing real clips through the command strings: notifications, waiting, signals, pictures and
// the damaged files that must fail cleanly.
#include "MediaFixtures.h"
#include "mci/Mci.h"
#include "platform/Windows.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// One message as the window got it. For MM_MCINOTIFY wParam is the result code and lParam the
// device; for MM_MCISIGNAL lParam is the position.
struct CReceived {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;
};

// Global because the window procedure has no way to the fixture. It keeps the order of arrival,
// which several tests compare, and must be cleared before a test counts afresh.
std::vector<CReceived> g_received;

LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == MM_MCINOTIFY || message == MM_MCISIGNAL)
        g_received.push_back({ message, wParam, lParam, GetCurrentThreadId() });
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Waits until `done` holds, dispatching what the engine posts meanwhile. The real time limit
// only keeps a broken engine from hanging the run; no test depends on how long this takes.
template <typename Done> bool WaitUntil(Done done)
{
    // This is real time, not the platform's clock: that one moves in steps the tests make, so a
    // limit on it might never be reached.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        // Messages are dispatched before the condition is tested, so whatever is already posted
        // counts, and the condition is tested before the limit, so a late success is still a
        // success.
        platform::headless::PumpMessages();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class Playback : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test's body, but TearDown still runs; that is why it
        // checks m_sink.
        if (mcitest::Fixture("tone.wav").empty())
            FAIL() << "ffmpeg is not installed, so no clips can be made (scripts/install-deps "
                      "installs it)";
        WNDCLASS wc {};
        wc.lpfnWndProc = SinkProc;
        wc.lpszClassName = "McitestSink";
        RegisterClass(&wc);
        m_sink = CreateWindowEx(
            0, "McitestSink", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        g_received.clear();
    }
    void TearDown() override
    {
        // Devices are closed while the window they notify still exists.
        mciSendString("close all", nullptr, 0, nullptr);
        if (m_sink)
            DestroyWindow(m_sink);
    }

    // Passes m_sink as the callback window, so a command with "notify" reports to SinkProc. The
    // zeroed buffer is one byte longer than the size given, so the answer is terminated even when
    // it fills the space.
    MCIERROR Send(const std::string& command, std::string* answer = nullptr)
    {
        char buffer[128] = {};
        const MCIERROR error = mciSendString(command.c_str(), buffer, 127, m_sink);
        if (answer)
            *answer = buffer;
        return error;
    }

    // Uses EXPECT because the ASSERT macros need a function returning void; a failed query is
    // recorded and the test goes on with whatever the buffer held.
    std::string Status(const std::string& device, const char* item)
    {
        std::string answer;
        EXPECT_EQ(Send("status " + device + " " + item, &answer), 0u);
        return answer;
    }

    // Moves the platform's clock on by `ms` in steps of `step`, each time until the device has
    // caught up: its position has moved, or its play has ended. So a play sees every step.
    void Advance(const std::string& device, int64_t ms, DWORD step = 50)
    {
        // A step must be long enough to change the position in the device's time format. At 15
        // frames a second a frame lasts about 67 ms, so the default 50 could leave a frame count
        // unchanged and the wait would run out; the clip.avi tests pass 100.
        for (int64_t moved = 0; moved < ms; moved += step) {
            const std::string before = Status(device, "position");
            platform::headless::AdvanceClock(step);
            // A failure here leaves only Advance, not the test that called it. Once the play has
            // ended the condition holds at once, and the remaining steps just move the clock.
            ASSERT_TRUE(WaitUntil([&] {
                return Status(device, "mode") != "playing" || Status(device, "position") != before;
            })) << "the play did not follow the clock";
        }
    }

    std::vector<CReceived> Received(UINT message) const
    {
        std::vector<CReceived> found;
        for (const CReceived& r : g_received) {
            if (r.message == message)
                found.push_back(r);
        }
        return found;
    }

    // The codes of the notifications once `count` have come.
    std::vector<WPARAM> Notifications(size_t count)
    {
        // Waits for at least `count` but returns all that came, so a surplus notification makes
        // the caller's comparison fail.
        EXPECT_TRUE(WaitUntil([&] { return Received(MM_MCINOTIFY).size() >= count; }));
        std::vector<WPARAM> codes;
        for (const CReceived& r : Received(MM_MCINOTIFY))
            codes.push_back(r.wParam);
        return codes;
    }

    // Also checks that each signal was dispatched on the test's own thread, which here stands for
    // the interface thread.
    std::vector<LPARAM> Signals() const
    {
        std::vector<LPARAM> positions;
        for (const CReceived& r : Received(MM_MCISIGNAL)) {
            positions.push_back(r.lParam);
            EXPECT_EQ(r.thread, GetCurrentThreadId());
        }
        return positions;
    }

    HWND m_sink = nullptr;
};

TEST_F(Playback, FilesThatCannotBeOpened)
{
    // In the third case the text after the path belongs to the file name, so an existing file at
    // its start does not help. The fourth names a file that exists but has not been opened as a
    // device.
    struct CCase {
        std::string command;
        MCIERROR error;
    } cases[] = {
        { "open " + mcitest::Fixture("absent.wav"), MCIERR_FILE_NOT_FOUND },
        { "open " + mcitest::Fixture("notmedia.avi"), MCIERR_INVALID_FILE },
        { "open " + mcitest::Fixture("tone.wav") + " copy.wav", MCIERR_FILE_NOT_FOUND },
        { "status " + mcitest::Fixture("tone.wav") + " length", MCIERR_INVALID_DEVICE_NAME },
    };
    for (const CCase& c : cases)
        EXPECT_EQ(Send(c.command), c.error) << c.command;
    const std::string tone = mcitest::Fixture("tone.wav");
    ASSERT_EQ(Send("open " + tone), 0u);
    EXPECT_EQ(Send("open " + tone), MCIERR_DEVICE_OPEN);
    // Three bytes hold two digits and the terminator, too few for the length. The buffer must then
    // hold an empty string, not a cut-off number.
    char small[3];
    EXPECT_EQ(mciSendString(("status " + tone + " length").c_str(), small, sizeof small, nullptr),
        MCIERR_PARAM_OVERFLOW);
    EXPECT_STREQ(small, "");
}

TEST_F(Playback, DamagedClipsEndInFailureWithoutHanging)
{
    for (const char* name : { "truncated.wav", "truncated.avi" }) {
        g_received.clear();
        const std::string path = mcitest::Fixture(name);
        // Either outcome is accepted: the clip is refused on opening, or it opens and its play
        // ends in failure.
        const MCIERROR opened = Send("open " + path);
        if (opened != 0) {
            EXPECT_EQ(opened, MCIERR_INVALID_FILE) << name;
            continue;
        }
        ASSERT_EQ(Send("set " + path + " time format milliseconds"), 0u);
        ASSERT_EQ(Send("play " + path + " from 0 notify"), 0u);
        // The whole clips last 2 seconds, so 5 seconds takes the play past its end even if the
        // header still states the full length.
        Advance(path, 5000, 100);
        EXPECT_EQ(Notifications(1), std::vector<WPARAM> { MCI_NOTIFY_FAILURE }) << name;
        EXPECT_EQ(Send("close " + path), 0u);
    }
}

TEST_F(Playback, SoundPlaysToItsEndWithOneSuccessfulNotification)
{
    const std::string tone = mcitest::Fixture("tone.wav");
    // The space in the path matters: the commands below give it without quotes, and the parser
    // must still find where the name ends.
    ASSERT_NE(tone.find(' '), std::string::npos);
    ASSERT_EQ(Send("open " + tone), 0u);
    ASSERT_EQ(Send("set " + tone + " time format milliseconds"), 0u);
    const std::string length = Status(tone, "length");
    EXPECT_NEAR(std::stoi(length), 1000, 30);
    // Full volume until told otherwise; the volume reads back as it was set.
    EXPECT_EQ(Status(tone, "volume"), "1000");
    ASSERT_EQ(Send("setaudio " + tone + " volume to 250"), 0u);
    EXPECT_EQ(Status(tone, "volume"), "250");

    ASSERT_EQ(Send("play " + tone + " from 0 notify"), 0u);
    Advance(tone, 500);
    EXPECT_EQ(Status(tone, "position"), "500");
    EXPECT_EQ(Status(tone, "mode"), "playing");
    EXPECT_TRUE(Received(MM_MCINOTIFY).empty());
    // Together with the first 500 ms this makes 1100, past the end of a clip of about 1000. The
    // position then stays at the end and does not return to 0.
    Advance(tone, 600);
    EXPECT_EQ(Notifications(1), std::vector<WPARAM> { MCI_NOTIFY_SUCCESSFUL });
    EXPECT_NEAR(std::stoi(Status(tone, "position")), std::stoi(length), 30);
    // Nothing more comes afterwards.
    platform::headless::AdvanceClock(500);
    platform::headless::PumpMessages();
    EXPECT_EQ(Received(MM_MCINOTIFY).size(), 1u);
}

TEST_F(Playback, StopAbortsAndANewPlaySupersedes)
{
    const std::string tone = mcitest::Fixture("tone.wav");
    ASSERT_EQ(Send("open " + tone + " alias t"), 0u);
    ASSERT_EQ(Send("set t time format ms"), 0u);
    ASSERT_EQ(Send("play t from 0 notify"), 0u);
    Advance("t", 200);
    ASSERT_EQ(Send("stop t"), 0u);
    EXPECT_EQ(Status("t", "position"), "200");
    EXPECT_EQ(Notifications(1), std::vector<WPARAM> { MCI_NOTIFY_ABORTED });

    g_received.clear();
    // The clock does not move between these two plays, so the first is still running when the
    // second replaces it. The second needs 200 ms, from 500 to 700, and gets 300.
    ASSERT_EQ(Send("play t from 0 to 400 notify"), 0u);
    ASSERT_EQ(Send("play t from 500 to 700 notify"), 0u);
    Advance("t", 300);
    EXPECT_EQ(
        Notifications(2), (std::vector<WPARAM> { MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_SUCCESSFUL }));
    EXPECT_EQ(Status("t", "position"), "700");
}

// A play with "wait" returns when the clock has passed over its range: the wait itself moves
// the clock on, as a real wait lets real time pass.
TEST_F(Playback, WaitBlocksUntilTheRangeHasPlayed)
{
    const std::string tone = mcitest::Fixture("tone.wav");
    ASSERT_EQ(Send("open " + tone), 0u);
    ASSERT_EQ(Send("set " + tone + " time format milliseconds"), 0u);
    const DWORD start = GetTickCount();
    ASSERT_EQ(
        mciSendString(("play " + tone + " from 200 to 600 wait").c_str(), nullptr, 0, nullptr), 0u);
    // The range from 200 to 600 is 400 ms on the platform's clock. The unsigned difference stays
    // right even if the tick count wraps.
    EXPECT_GE(GetTickCount() - start, 400u);
    EXPECT_EQ(Status(tone, "position"), "600");
    EXPECT_EQ(Status(tone, "mode"), "stopped");
    // The clip ends near 1000, so an end of 1200 is refused outright, not cut to the length.
    EXPECT_EQ(Send("play " + tone + " from 900 to 1200"), MCIERR_OUTOFRANGE);
}

// Every notification names the device it is about in its second parameter, whichever command
// asked for it.
TEST_F(Playback, NotificationsNameTheirDevice)
{
    ASSERT_EQ(Send("open " + mcitest::Fixture("tone.wav") + " alias a notify"), 0u);
    ASSERT_EQ(Send("open " + mcitest::Fixture("small.avi") + " alias b notify"), 0u);
    ASSERT_EQ(Send("set a time format ms notify"), 0u);
    ASSERT_EQ(Send("seek b to start notify"), 0u);
    ASSERT_EQ(Send("play a from 0 to 100 notify"), 0u);
    Advance("a", 200);
    // Five so far, in order: open a, open b, set a, seek b, play a. The play has to finish before
    // b is closed, or the alternating order checked below would not hold.
    ASSERT_EQ(Notifications(5).size(), 5u);
    ASSERT_EQ(Send("close b notify"), 0u);
    EXPECT_EQ(Notifications(6), std::vector<WPARAM>(6, MCI_NOTIFY_SUCCESSFUL));
    std::vector<LPARAM> devices;
    for (const CReceived& r : Received(MM_MCINOTIFY))
        devices.push_back(r.lParam);
    ASSERT_EQ(devices.size(), 6u);
    // The first two notifications come from the two open commands, so they tell which number
    // belongs to which device.
    const LPARAM a = devices[0], b = devices[1];
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(devices, (std::vector<LPARAM> { a, b, a, b, a, b }));
}

TEST_F(Playback, VideoSignalsItsPositionOnTheInterfaceThread)
{
    const std::string clip = mcitest::Fixture("clip.avi");
    ASSERT_EQ(Send("open " + clip), 0u);
    std::string answer;
    ASSERT_EQ(Send("where " + clip + " source max", &answer), 0u);
    EXPECT_EQ(answer, "0 0 320 240");
    EXPECT_EQ(Status(clip, "length"), "30"); // frames, the video's own time format
    ASSERT_EQ(Send("signal " + clip + " every 1 return position"), 0u);

    ASSERT_EQ(Send("play " + clip + " notify"), 0u);
    // The first signal tells the play has begun; steps longer than a frame, so each step
    // shows a new one.
    ASSERT_TRUE(WaitUntil([&] { return !Received(MM_MCISIGNAL).empty(); }));
    Advance(clip, 2200, 100);
    EXPECT_EQ(Notifications(1), std::vector<WPARAM> { MCI_NOTIFY_SUCCESSFUL });
    const std::vector<LPARAM> positions = Signals();
    // A 100 ms step covers one and a half frames, so some frames are passed over: 2 seconds give
    // about 20 signals, not 30.
    ASSERT_GE(positions.size(), 20u);
    EXPECT_EQ(positions.front(), 0);
    // The end position equals the length, one past the last frame, 29.
    EXPECT_EQ(positions.back(), 30);
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_GT(positions[i], positions[i - 1]);

    ASSERT_EQ(Send("seek " + clip + " to 15"), 0u);
    EXPECT_EQ(Status(clip, "position"), "15");
}

TEST_F(Playback, ReversePlaysThePicturesBackwards)
{
    const std::string clip = mcitest::Fixture("clip.avi");
    const std::string tone = mcitest::Fixture("tone.wav");
    ASSERT_EQ(Send("open " + clip), 0u);
    ASSERT_EQ(Send("open " + tone), 0u);
    EXPECT_EQ(Send("play " + tone + " reverse"), MCIERR_UNSUPPORTED_FUNCTION);
    // In reverse the start must lie above the end, so 5 to 15 is out of range although both frames
    // exist.
    EXPECT_EQ(Send("play " + clip + " from 5 to 15 reverse"), MCIERR_OUTOFRANGE);
    ASSERT_EQ(Send("signal " + clip + " every 1 return position"), 0u);
    ASSERT_EQ(Send("play " + clip + " from 15 to 5 reverse notify"), 0u);
    ASSERT_TRUE(WaitUntil([&] { return !Received(MM_MCISIGNAL).empty(); }));
    // Ten frames at 15 a second take about 667 ms, so the play ends within these ten steps after
    // roughly seven, enough for the five signals asked for below.
    Advance(clip, 1000, 100);
    EXPECT_EQ(Notifications(1), std::vector<WPARAM> { MCI_NOTIFY_SUCCESSFUL });
    const std::vector<LPARAM> positions = Signals();
    ASSERT_GE(positions.size(), 5u);
    EXPECT_EQ(positions.front(), 15);
    EXPECT_EQ(positions.back(), 5);
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_LT(positions[i], positions[i - 1]);
    EXPECT_EQ(Status(clip, "position"), "5");
}

TEST_F(Playback, UpdateDrawsTheCurrentFrameIntoTheDeviceContext)
{
    const std::string clip = mcitest::Fixture("clip.avi");
    ASSERT_EQ(Send("open " + clip), 0u);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 100;
    // A negative height makes the rows run from the top down, so y * 100 + x counts from the upper
    // left corner.
    info.bmiHeader.biHeight = -100;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The mask drops the top byte, which is not part of the colour in a 32-bit bitmap.
    auto pixel
        = [&](int x, int y) { return static_cast<const uint32_t*>(bits)[y * 100 + x] & 0xFFFFFF; };

    // Only the middle of the frame, moved to the corner; the update's rectangle clips it.
    ASSERT_EQ(Send("put " + clip + " source at 110 80 100 80"), 0u);
    ASSERT_EQ(Send("put " + clip + " destination at 0 0 100 80"), 0u);
    // The command is plain text, so the device context travels in it as a decimal number.
    const std::string handle = std::to_string(reinterpret_cast<uintptr_t>(dc));
    ASSERT_EQ(Send("update " + clip + " at 0 0 50 100 hdc " + handle + " paint"), 0u);
    int drawn = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 50; ++x)
            drawn += pixel(x, y) != 0;
        // Column 60 lies inside the destination, 100 wide, but right of the update's 50, so it
        // must stay untouched.
        EXPECT_EQ(pixel(60, y), 0u);
    }
    // Half of the 4000 pixels is enough, since the picture itself may contain black.
    EXPECT_GT(drawn, 50 * 80 / 2);
    // Row 90 is inside the update's rectangle but below the destination, which ends at 80.
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(pixel(x, 90), 0u);

    // The bitmap has to be out of the device context before it can be deleted, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
