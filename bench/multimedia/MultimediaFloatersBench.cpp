// What opening a multimedia floater costs, headless, over an installed data set: a text
// floater made, filled and painted; a picture floater with its picture decoded and painted; a
// country profile with its flag; a pronunciation floater with its clip opened, its transcript
// and language map shown; one enlarging of the picture, decoded afresh and painted; a video
// floater with its clip's first frame on the screen, and each step of a drag along its position
// bar to the frame it seeks to on the screen. With ATLAS_SHOTS set to a folder, the screen with
// each floater open (and with its article list dropped down) is written there as a PPM picture
// first.

#include "../../tests/multimedia_floaters/FloaterScene.h"
#include "multimedia/CMMFloatLanguage.h"
#include "multimedia/CMMFloatPicture.h"
#include "multimedia/CMMFloatProfile.h"
#include "multimedia/CMMFloatText.h"
#include "multimedia/CMMFloatVideo.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// A scratch folder that reads the installed data set through links, so nothing is written
// into it.
struct CDataSetScene {
    shelltest::CScratchFolder folder { "bench-mm" };
    mmtest::CScene scene;
    bool started = false;

    CDataSetScene()
    {
        const char* data = std::getenv("ATLAS_DATA");
        const fs::path root = data && *data ? data : ATLAS_DEFAULT_DATA;
        folder.Write("orb.ini", mmtest::kInstalledIni);
        std::error_code error;
        for (const char* sub : { "graphics", "pictures", "gazette", "map", "video", "audio" })
            fs::create_directory_symlink(root / sub, folder.Path() / sub, error);
        started = fs::exists(root / "gazette/content.db") && scene.Start();
    }
};

CDataSetScene& Scene()
{
    static CDataSetScene scene;
    return scene;
}

void Shoot(const char* name)
{
    const char* folder = std::getenv("ATLAS_SHOTS");
    if (!folder || !*folder)
        return;
    using namespace platform::headless;
    std::ofstream out(fs::path(folder) / name, std::ios::binary);
    out << "P6\n" << kScreenWidth << " " << kScreenHeight << "\n255\n";
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const uint32_t p = Pixel(x, y);
            out.put(char(p >> 16)).put(char(p >> 8)).put(char(p));
        }
}

template <typename T> void Open(benchmark::State& state, const char* view, const char* shot)
{
    CDataSetScene& s = Scene();
    if (!s.started) {
        state.SkipWithError("no installed data set");
        return;
    }
    {
        auto floater = s.scene.Open<T>(view, 0);
        shelltest::Pump();
        Shoot(shot);
        floater->SendMessage(WM_COMMAND, CMMFloater::kListToggle, 0);
        shelltest::Pump();
        Shoot((std::string("list-") + shot).c_str());
    }
    for (auto _ : state) {
        auto floater = s.scene.Open<T>(view, 0);
        shelltest::Pump();
        benchmark::DoNotOptimize(floater.get());
        state.PauseTiming();
        floater.reset();
        shelltest::Pump();
        state.ResumeTiming();
    }
}

void TextFloater(benchmark::State& state)
{
    Open<CMMFloatText>(state, "AUTX", "text.ppm");
}
void PictureFloater(benchmark::State& state)
{
    Open<CMMFloatPicture>(state, "FRIM", "picture.ppm");
}

void ProfileFloater(benchmark::State& state)
{
    Open<CMMFloatProfile>(state, "W0CP", "profile.ppm");
}

void LanguageFloater(benchmark::State& state)
{
    Open<CMMFloatLanguage>(state, "W0AU", "language.ppm");
}

void EnlargePicture(benchmark::State& state)
{
    CDataSetScene& s = Scene();
    if (!s.started) {
        state.SkipWithError("no installed data set");
        return;
    }
    auto floater = s.scene.Open<CMMFloatPicture>("FRIM", 0);
    shelltest::Pump();
    floater->ToggleEnlarged();
    shelltest::Pump();
    Shoot("enlarged.ppm");
    for (auto _ : state) {
        floater->ToggleEnlarged();
        shelltest::Pump();
    }
}

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Whether the video box shows a picture: more colours than the face behind it has.
bool ShowsFrame(CMMFloatVideo& floater)
{
    CRect box;
    floater.VideoBox().GetWindowRect(&box);
    std::set<uint32_t> colours;
    for (int y = box.top; y < box.bottom; y += 4)
        for (int x = box.left; x < box.right; x += 4)
            colours.insert(platform::headless::Pixel(x, y));
    return colours.size() > 40;
}

// The floater opened as the map view opens it and painted, its first frame on the screen;
// "frame_ms" is the part from the floater shown to that frame.
void VideoFloater(benchmark::State& state)
{
    CDataSetScene& s = Scene();
    if (!s.started) {
        state.SkipWithError("no installed data set");
        return;
    }
    double frameMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto floater = s.scene.Open<CMMFloatVideo>("W0VI", 0);
        const auto shown = Clock::now();
        shelltest::Pump();
        const auto painted = Clock::now();
        if (!floater || !ShowsFrame(*floater)) {
            state.SkipWithError("no first frame in the video box");
            return;
        }
        state.SetIterationTime(Milliseconds(painted - t0) / 1000.0);
        frameMs += Milliseconds(painted - shown);
        floater.reset();
        shelltest::Pump();
    }
    state.counters["frame_ms"] = benchmark::Counter(frameMs, benchmark::Counter::kAvgIterations);
}

// Each step of a drag along the position bar, from the mouse's move to the frame it seeks to
// on the screen, back and forth over the whole clip.
void VideoSeekByDrag(benchmark::State& state)
{
    CDataSetScene& s = Scene();
    if (!s.started) {
        state.SkipWithError("no installed data set");
        return;
    }
    auto floater = s.scene.Open<CMMFloatVideo>("W0VI", 0);
    shelltest::Pump();
    CPictureScrollbar& bar = floater->PositionBar();
    const RECT knob = bar.GetKnobRect();
    const int y = (knob.top + knob.bottom) / 2;
    int x = (knob.left + knob.right) / 2;
    CRect client;
    bar.GetClientRect(&client);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    int step = 3;
    for (auto _ : state) {
        if (x + step < 0 || x + step >= client.right)
            step = -step;
        x += step;
        const auto t0 = Clock::now();
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        shelltest::Pump();
        state.SetIterationTime(Milliseconds(Clock::now() - t0) / 1000.0);
    }
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Shoot("video.ppm");
    if (floater->VideoBox().GetPosition() != DWORD(bar.GetPos()))
        state.SkipWithError("the clip does not stand where the bar shows");
}

BENCHMARK(TextFloater)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureFloater)->Unit(benchmark::kMillisecond);
BENCHMARK(ProfileFloater)->Unit(benchmark::kMillisecond);
BENCHMARK(LanguageFloater)->Unit(benchmark::kMillisecond);
BENCHMARK(EnlargePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(VideoFloater)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(VideoSeekByDrag)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The floaters' windows go before the application does.
    Scene().scene.Stop();
    mmtest::App().ExitInstance();
    return 0;
}
