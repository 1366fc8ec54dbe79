// What opening a multimedia floater costs, headless, over an installed data set: a text
// floater made, filled and painted; a picture floater with its picture decoded and painted;
// one enlarging of the picture, decoded afresh and painted; the nature floater on a text, a
// picture and a clip. With ATLAS_SHOTS set to a folder, the screen with each floater open (and
// with its article list dropped down) is written there as a PPM picture first.

#include "../../tests/multimedia_floaters/FloaterScene.h"
#include "multimedia/CMMFloatPicture.h"
#include "multimedia/CMMFloatText.h"
#include "multimedia/CMMFloatWWF.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
        std::string ini = mmtest::kInstalledIni;
        ini.insert(ini.find("[ZoomLevel]"), "VideoPath=video\\\n");
        folder.Write("orb.ini", ini);
        std::error_code error;
        for (const char* sub : { "graphics", "pictures", "gazette", "map", "video" })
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

template <typename T>
void Open(benchmark::State& state, const char* view, const char* shot, int row = 0)
{
    CDataSetScene& s = Scene();
    if (!s.started) {
        state.SkipWithError("no installed data set");
        return;
    }
    {
        auto floater = s.scene.Open<T>(view, row);
        shelltest::Pump();
        Shoot(shot);
        floater->SendMessage(WM_COMMAND, CMMFloater::kListToggle, 0);
        shelltest::Pump();
        Shoot((std::string("list-") + shot).c_str());
    }
    for (auto _ : state) {
        auto floater = s.scene.Open<T>(view, row);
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

// The nature floater on the first article of each kind: a text with the default picture, a
// picture decoded from its FIF file, a clip opened and started.
void NatureFloater(benchmark::State& state)
{
    static const char* const kKinds[] = { "WWTX", "WWIM", "WWVI" };
    const char* kind = kKinds[state.range(0)];
    CDataSetScene& s = Scene();
    int row = -1;
    if (s.started && s.scene.database.SetView("WWTX"))
        for (int r = 0; r < s.scene.database.GetCount() && row < 0; ++r)
            if (s.scene.database.GetField(r, 8, 0) == kind)
                row = r;
    if (row < 0) {
        state.SkipWithError("no nature article of that kind in the data set");
        return;
    }
    state.SetLabel(kind);
    Open<CMMFloatWWF>(state, "WWTX", (std::string("nature-") + kind + ".ppm").c_str(), row);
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

BENCHMARK(TextFloater)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureFloater)->Unit(benchmark::kMillisecond);
BENCHMARK(EnlargePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(NatureFloater)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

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
