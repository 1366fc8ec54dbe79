// Speed of the media control engine on a 5-second 320 x 240 AVI: open to the first frame drawn,
// a seek to the middle with its frame drawn, and the processor time a whole play costs.
#include "mci/Mci.h"
#include "platform/Windows.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The clip is made at most once per process, on the first call, and a file left by an earlier run
// is used again. When ffmpeg fails the result is an empty string, which is then kept for the rest
// of the process.
std::string Clip()
{
    static const std::string path = [] {
        const fs::path dir = fs::path(ATLAS_BINARY_DIR) / "mci bench";
        fs::create_directories(dir);
        const fs::path clip = dir / "flight 5s.avi";
        if (!fs::exists(clip)) {
            // At 15 frames a second for 5 seconds the clip has 75 frames. The output path holds
            // spaces, so it is quoted for the shell.
            const std::string command = "ffmpeg -hide_banner -loglevel error -y -f lavfi -i "
                                        "testsrc=size=320x240:rate=15:duration=5 -f lavfi -i "
                                        "sine=frequency=440:sample_rate=22050:duration=5 -c:v "
                                        "mjpeg -q:v 3 -pix_fmt yuvj420p "
                                        "-c:a pcm_s16le -ac 1 '"
                + clip.string() + "'";
            if (std::system(command.c_str()) != 0)
                return std::string();
        }
        return clip.string();
    }();
    return path;
}

struct CTarget {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    CTarget()
    {
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 320;
        // A negative height makes the bitmap top-down, with the first row in memory at the top.
        info.bmiHeader.biHeight = -240;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        SelectObject(dc, bitmap);
    }
    ~CTarget()
    {
        // The context goes first, so the bitmap is no longer selected anywhere when it is deleted.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // MCI commands are plain text, so the context handle travels as a decimal number.
    std::string Update(const std::string& clip) const
    {
        return "update " + clip + " at 0 0 320 240 hdc "
            + std::to_string(reinterpret_cast<uintptr_t>(dc)) + " paint";
    }
};

void OpenToFirstFrame(benchmark::State& state)
{
    const std::string clip = Clip();
    const CTarget target;
    for (auto _ : state) {
        if (mciSendString(("open " + clip).c_str(), nullptr, 0, nullptr) != 0
            || mciSendString(target.Update(clip).c_str(), nullptr, 0, nullptr) != 0) {
            state.SkipWithError("the clip does not open");
            break;
        }
        // Closing is left out of the time but has to happen, so that the next pass opens the clip
        // afresh.
        state.PauseTiming();
        mciSendString(("close " + clip).c_str(), nullptr, 0, nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void SeekToMiddle(benchmark::State& state)
{
    const std::string clip = Clip();
    const CTarget target;
    mciSendString(("open " + clip).c_str(), nullptr, 0, nullptr);
    int frame = 0;
    for (auto _ : state) {
        // Alternately the middle and the start, so every seek moves.
        const std::string to = (frame++ % 2) ? "0" : "37";
        mciSendString(("seek " + clip + " to " + to).c_str(), nullptr, 0, nullptr);
        // The update draws the frame, so the time covers the seek and its picture together.
        mciSendString(target.Update(clip).c_str(), nullptr, 0, nullptr);
    }
    mciSendString(("close " + clip).c_str(), nullptr, 0, nullptr);
}
BENCHMARK(SeekToMiddle)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Adds user and system time of the whole process, so work on other threads counts too. The
// microseconds are summed before the division by a double: 1 s + 0 s with 600000 + 700000
// microseconds gives 2.3.
double CpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A whole play into a window, frames drawn as they come: the share of one core it takes.
void PlaybackCost(benchmark::State& state)
{
    const std::string clip = Clip();
    HWND window = CreateWindowEx(
        0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr, nullptr, nullptr);
    mciSendString(("open " + clip).c_str(), nullptr, 0, nullptr);
    mciSendString(
        ("window " + clip + " handle " + std::to_string(reinterpret_cast<uintptr_t>(window)))
            .c_str(),
        nullptr, 0, nullptr);
    for (auto _ : state) {
        const double cpu = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        // With "wait" the call returns when the play has ended; without it both clocks would be
        // read almost at once and the share would mean nothing.
        mciSendString(("play " + clip + " from 0 wait").c_str(), nullptr, 0, nullptr);
        const double wall
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Half a second of processor time over a play of 5 seconds gives 0.1.
        state.counters["core_share"] = (CpuSeconds() - cpu) / wall;
        state.counters["wall_s"] = wall;
    }
    // The clip is closed while the window it plays into still exists.
    mciSendString(("close " + clip).c_str(), nullptr, 0, nullptr);
    DestroyWindow(window);
}
// One pass already lasts as long as the clip plays, so the library is not left to choose a count.
BENCHMARK(PlaybackCost)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
