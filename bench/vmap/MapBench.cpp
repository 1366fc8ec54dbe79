// Map engine speed: opening the map data file ready to draw, redrawing views of each kind at
// 640 x 480 with labels and symbols, and the memory floor (clearing the buffer).
//
//   ATLAS_MAP_FILE=build/data/map/world.map  (default)   ATLAS_SYMBOLS=.../gazpins.bmp (optional)

#include "vmap/CMapFile.h"
#include "vmap/CMapImager.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string MapPath()
{
    const char* env = std::getenv("ATLAS_MAP_FILE");
    return env ? env : std::string(ATLAS_SOURCE_DIR) + "/build/data/map/world.map";
}

struct View {
    const char* name;
    double lon, lat, extent;
};

// The whole world, western Europe about 2000 km across, Fiji across the date line, and the
// closest level over Paris.
const View kViews[] = {
    { "world", 0, 0, 40000 },
    { "europe", 4, 47, 2000 },
    { "fiji", 179, -17, 2000 },
    { "paris-closest", 2.35, 48.85, 151 },
};

void Memset(benchmark::State& state)
{
    std::vector<uint8_t> buffer(640 * 480);
    for (auto _ : state) {
        std::memset(buffer.data(), static_cast<int>(state.iterations() & 0xff), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Memset);

void OpenMap(benchmark::State& state)
{
    for (auto _ : state) {
        vmap::CMapImager imager;
        if (!imager.Open(MapPath())) {
            state.SkipWithError("no map data file (build the data set or set ATLAS_MAP_FILE)");
            return;
        }
        benchmark::DoNotOptimize(imager.File().Levels().data());
    }
}
BENCHMARK(OpenMap)->Unit(benchmark::kMillisecond);

void Redraw(benchmark::State& state, View view)
{
    vmap::CMapImager imager;
    if (!imager.Open(MapPath())) {
        state.SkipWithError("no map data file (build the data set or set ATLAS_MAP_FILE)");
        return;
    }
    // A grey ramp stands in for the program palette; matching is done once per colour.
    uint32_t palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = uint32_t(i) * 0x010101u;
    imager.SetPalette(palette, 256);
    imager.SetBackground(0xe5b272);
    if (const char* symbols = std::getenv("ATLAS_SYMBOLS"))
        imager.SetSymbols(symbols, 7);
    std::vector<uint8_t> pixels(640 * 480);
    vmap::Raster8 target { pixels.data(), 640, 480, 640 };
    imager.Draw(target, view.lon, view.lat, view.extent); // glyphs and colours cached
    for (auto _ : state) {
        imager.Draw(target, view.lon, view.lat, view.extent);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["level"] = static_cast<double>(imager.LastLevel());
}

const bool kRegistered = [] {
    for (const View& v : kViews)
        benchmark::RegisterBenchmark((std::string("Redraw/") + v.name).c_str(), Redraw, v)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
