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

struct CReceived {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;
};

std::vector<CReceived> g_received;

LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == MM_MCINOTIFY || message == MM_MCISIGNAL)
        g_received.push_back({ message, wParam, lParam, GetCurrentThreadId() });
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class Playback : public ::testing::Test {
protected:
    void SetUp() override
    {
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
        mciSendString("close all", nullptr, 0, nullptr);
        if (m_sink)
            DestroyWindow(m_sink);
    }

    MCIERROR Send(const std::string& command, std::string* answer = nullptr)
    {
        char buffer[128] = {};
        const MCIERROR error = mciSendString(command.c_str(), buffer, 127, m_sink);
        if (answer)
            *answer = buffer;
        return error;
    }

    // Dispatches until `count` notifications have come or `ms` have passed.
    std::vector<WPARAM> Notifications(size_t count, int64_t ms)
    {
        const int64_t end = NowMs() + ms;
        std::vector<WPARAM> codes;
        while (NowMs() < end) {
            platform::headless::PumpMessages();
            codes.clear();
            for (const CReceived& r : g_received) {
                if (r.message == MM_MCINOTIFY)
                    codes.push_back(r.wParam);
            }
            if (codes.size() >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return codes;
    }

    HWND m_sink = nullptr;
};

TEST_F(Playback, FilesThatCannotBeOpened)
{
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
        const MCIERROR opened = Send("open " + path);
        if (opened != 0) {
            EXPECT_EQ(opened, MCIERR_INVALID_FILE) << name;
            continue;
        }
        ASSERT_EQ(Send("set " + path + " time format milliseconds"), 0u);
        ASSERT_EQ(Send("play " + path + " from 0 notify"), 0u);
        EXPECT_EQ(Notifications(1, 5000), std::vector<WPARAM> { MCI_NOTIFY_FAILURE }) << name;
        EXPECT_EQ(Send("close " + path), 0u);
    }
}

TEST_F(Playback, SoundPlaysToItsEndWithOneSuccessfulNotification)
{
    const std::string tone = mcitest::Fixture("tone.wav");
    ASSERT_NE(tone.find(' '), std::string::npos);
    ASSERT_EQ(Send("open " + tone), 0u);
    ASSERT_EQ(Send("set " + tone + " time format milliseconds"), 0u);
    std::string length;
    ASSERT_EQ(Send("status " + tone + " length", &length), 0u);
    EXPECT_NEAR(std::stoi(length), 1000, 30);

    const int64_t start = NowMs();
    ASSERT_EQ(Send("play " + tone + " from 0 notify"), 0u);
    EXPECT_EQ(Notifications(1, 3000), std::vector<WPARAM> { MCI_NOTIFY_SUCCESSFUL });
    EXPECT_GE(NowMs() - start, 900);
    // Nothing more comes afterwards.
    EXPECT_EQ(Notifications(2, 200).size(), 1u);
    std::string position;
    ASSERT_EQ(Send("status " + tone + " position", &position), 0u);
    EXPECT_NEAR(std::stoi(position), std::stoi(length), 30);
}

TEST_F(Playback, StopAbortsAndANewPlaySupersedes)
{
    const std::string tone = mcitest::Fixture("tone.wav");
    ASSERT_EQ(Send("open " + tone + " alias t"), 0u);
    ASSERT_EQ(Send("set t time format ms"), 0u);
    ASSERT_EQ(Send("play t from 0 notify"), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(Send("stop t"), 0u);
    std::string position;
    ASSERT_EQ(Send("status t position", &position), 0u);
    EXPECT_GT(std::stoi(position), 100);
    EXPECT_LT(std::stoi(position), 900);
    EXPECT_EQ(Notifications(1, 500), std::vector<WPARAM> { MCI_NOTIFY_ABORTED });

    g_received.clear();
    ASSERT_EQ(Send("play t from 0 to 400 notify"), 0u);
    ASSERT_EQ(Send("play t from 500 to 700 notify"), 0u);
    EXPECT_EQ(Notifications(2, 3000),
        (std::vector<WPARAM> { MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_SUCCESSFUL }));
}

TEST_F(Playback, WaitBlocksUntilTheRangeHasPlayed)
{
    const std::string tone = mcitest::Fixture("tone.wav");
    ASSERT_EQ(Send("open " + tone), 0u);
    ASSERT_EQ(Send("set " + tone + " time format milliseconds"), 0u);
    const int64_t start = NowMs();
    ASSERT_EQ(
        mciSendString(("play " + tone + " from 200 to 600 wait").c_str(), nullptr, 0, nullptr), 0u);
    const int64_t took = NowMs() - start;
    EXPECT_GE(took, 380);
    EXPECT_LT(took, 1500);
    std::string position;
    ASSERT_EQ(Send("status " + tone + " position", &position), 0u);
    EXPECT_NEAR(std::stoi(position), 600, 20);
    EXPECT_EQ(Send("play " + tone + " from 900 to 1200"), MCIERR_OUTOFRANGE);
}

TEST_F(Playback, VideoSignalsItsPositionOnTheInterfaceThread)
{
    const std::string clip = mcitest::Fixture("clip.avi");
    ASSERT_EQ(Send("open " + clip), 0u);
    std::string answer;
    ASSERT_EQ(Send("where " + clip + " source max", &answer), 0u);
    EXPECT_EQ(answer, "0 0 320 240");
    ASSERT_EQ(Send("status " + clip + " length", &answer), 0u);
    EXPECT_EQ(answer, "30"); // frames, the video's own time format
    ASSERT_EQ(Send("signal " + clip + " every 1 return position"), 0u);

    ASSERT_EQ(Send("play " + clip + " notify"), 0u);
    const int64_t start = NowMs();
    EXPECT_EQ(Notifications(1, 5000), std::vector<WPARAM> { MCI_NOTIFY_SUCCESSFUL });
    const int64_t took = NowMs() - start;
    std::vector<LPARAM> positions;
    for (const CReceived& r : g_received) {
        if (r.message == MM_MCISIGNAL) {
            positions.push_back(r.lParam);
            EXPECT_EQ(r.thread, GetCurrentThreadId());
        }
    }
    ASSERT_FALSE(positions.empty());
    EXPECT_GE(positions.size() * 1000 / static_cast<size_t>(took), 10u);
    EXPECT_EQ(positions.front(), 0);
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_GT(positions[i], positions[i - 1]);

    ASSERT_EQ(Send("seek " + clip + " to 15"), 0u);
    ASSERT_EQ(Send("status " + clip + " position", &answer), 0u);
    EXPECT_EQ(answer, "15");
}

TEST_F(Playback, ReversePlaysThePicturesBackwards)
{
    const std::string clip = mcitest::Fixture("clip.avi");
    const std::string tone = mcitest::Fixture("tone.wav");
    ASSERT_EQ(Send("open " + clip), 0u);
    ASSERT_EQ(Send("open " + tone), 0u);
    EXPECT_EQ(Send("play " + tone + " reverse"), MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(Send("play " + clip + " from 5 to 15 reverse"), MCIERR_OUTOFRANGE);
    ASSERT_EQ(Send("signal " + clip + " every 1 return position"), 0u);
    ASSERT_EQ(Send("play " + clip + " from 15 to 5 reverse notify"), 0u);
    EXPECT_EQ(Notifications(1, 3000), std::vector<WPARAM> { MCI_NOTIFY_SUCCESSFUL });
    std::vector<LPARAM> positions;
    for (const CReceived& r : g_received) {
        if (r.message == MM_MCISIGNAL)
            positions.push_back(r.lParam);
    }
    ASSERT_GE(positions.size(), 5u);
    EXPECT_EQ(positions.front(), 15);
    EXPECT_EQ(positions.back(), 5);
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_LT(positions[i], positions[i - 1]);
    std::string answer;
    ASSERT_EQ(Send("status " + clip + " position", &answer), 0u);
    EXPECT_EQ(answer, "5");
}

TEST_F(Playback, UpdateDrawsTheCurrentFrameIntoTheDeviceContext)
{
    const std::string clip = mcitest::Fixture("clip.avi");
    ASSERT_EQ(Send("open " + clip), 0u);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 100;
    info.bmiHeader.biHeight = -100;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    auto pixel
        = [&](int x, int y) { return static_cast<const uint32_t*>(bits)[y * 100 + x] & 0xFFFFFF; };

    // Only the middle of the frame, moved to the corner; the update's rectangle clips it.
    ASSERT_EQ(Send("put " + clip + " source at 110 80 100 80"), 0u);
    ASSERT_EQ(Send("put " + clip + " destination at 0 0 100 80"), 0u);
    const std::string handle = std::to_string(reinterpret_cast<uintptr_t>(dc));
    ASSERT_EQ(Send("update " + clip + " at 0 0 50 100 hdc " + handle + " paint"), 0u);
    int drawn = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 50; ++x)
            drawn += pixel(x, y) != 0;
        EXPECT_EQ(pixel(60, y), 0u);
    }
    EXPECT_GT(drawn, 50 * 80 / 2);
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(pixel(x, 90), 0u);

    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
