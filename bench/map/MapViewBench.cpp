// What the user feels of the map: from a command or a press to the finished picture presented,
// through the whole program (frame, map host, map view, engine, paint, presentation), beside
// the engine's own redraw of the same view. Runs the program's own start over an installed
// data set, headless or on a screen (ATLAS_BACKEND=sdl):
//
//   ATLAS_DATA_DIR=build/data (default)   bench_map_view [--benchmark_filter=...]
//
// Before the benchmarks it starts itself 31 times to time process start to the title picture
// presented, and prints the median.

#include "app/AppAccess.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "framework/Afx.h"
#include "map/CMapLayer.h"
#include "multimedia/CMMFloatProfile.h"
#include "vmap/CMapImager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

CAtlasApp g_app;

constexpr double kEuropeLon = 4, kEuropeLat = 47; // western Europe
constexpr int kClientWidth = 634, kClientHeight = 455;

fs::path DataDir()
{
    const char* env = std::getenv("ATLAS_DATA_DIR");
    return env ? fs::path(env) : fs::path(ATLAS_SOURCE_DIR) / "build/data";
}

// The user's settings go to a folder of the bench's own.
void UseScratchSettings()
{
    const fs::path config
        = fs::temp_directory_path() / ("bench-map-view-" + std::to_string(::getpid()));
    fs::create_directories(config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

// Dispatches until nothing waits and the engine has finished; the last empty look at the queue
// presents the screen.
void RunUntilIdle()
{
    CMainFrame* frame = g_app.GetMainFrame();
    MSG msg {};
    for (;;) {
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (!frame || !frame->MapHost().IsDrawing())
            return;
    }
}

CMapLayer* StartProgram()
{
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    if (!g_app.InitInstance())
        return nullptr;
    RunUntilIdle();
    CMainFrame* frame = g_app.GetMainFrame();
    return frame ? &frame->MapHost() : nullptr;
}

void StopProgram()
{
    CWnd* frame = g_app.m_pMainWnd;
    g_app.m_pMainWnd = nullptr;
    if (frame && frame->m_hWnd)
        frame->DestroyWindow();
    RunUntilIdle();
}

// The program stays up between benchmarks, its title dismissed.
CMapLayer* Program()
{
    static CMapLayer* host = [] {
        CMapLayer* h = StartProgram();
        if (h && h->MapView().IsTitleShown()) {
            h->MapView().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(100, 100));
            RunUntilIdle();
        }
        return h;
    }();
    return host;
}

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Times `act` to the finished frame presented.
template <typename Act> double Timed(Act act)
{
    const auto t0 = Clock::now();
    act();
    RunUntilIdle();
    return Milliseconds(Clock::now() - t0);
}

void Command(UINT id)
{
    g_app.GetMainFrame()->PostMessage(WM_COMMAND, id, 0);
}

// The engine alone, over the data set's map in the program's palette; null when it cannot open.
vmap::CMapImager* Imager()
{
    static vmap::CMapImager imager;
    static const bool opened = [] {
        if (!imager.Open((DataDir() / "map/world.map").string()))
            return false;
        PALETTEENTRY entries[256] {};
        ::GetPaletteEntries(app::GetAppPalette(), 0, 256, entries);
        uint32_t palette[256];
        for (int k = 0; k < 256; ++k)
            palette[k] = (uint32_t(entries[k].peRed) << 16) | (entries[k].peGreen << 8)
                | entries[k].peBlue;
        imager.SetPalette(palette, 256);
        imager.SetBackground(0xe5b272);
        imager.SetSymbols((DataDir() / "graphics/gazpins.bmp").string(), 7);
        return true;
    }();
    return opened ? &imager : nullptr;
}

// The engine alone drawing the same view into an 8-bit picture of the client's size.
double EngineRedraw(double lon, double lat, double extent)
{
    vmap::CMapImager* imager = Imager();
    if (!imager)
        return 0;
    static std::vector<uint8_t> pixels(kClientWidth * kClientHeight);
    vmap::Raster8 target { pixels.data(), kClientWidth, kClientHeight, kClientWidth };
    imager->Draw(target, lon, lat, extent);
    const auto t0 = Clock::now();
    imager->Draw(target, lon, lat, extent);
    return Milliseconds(Clock::now() - t0);
}

void ReportEngine(benchmark::State& state, CWinGAtlasBox& view)
{
    double lon = 0, lat = 0, extent = 0;
    view.GetPosition(&lon, &lat, &extent);
    state.counters["engine_ms"] = EngineRedraw(lon, lat, extent);
    state.counters["level"] = view.GetZoomLevel();
}

// A compass pan east then west, each timed, at level state.range(0) over western Europe.
void PanCommand(benchmark::State& state)
{
    CMapLayer* host = Program();
    if (!host || !host->MapView().GoToLevel(kEuropeLon, kEuropeLat, int(state.range(0)))) {
        state.SkipWithError("the program or its map did not start");
        return;
    }
    RunUntilIdle();
    static bool east = true;
    for (auto _ : state) {
        state.SetIterationTime(Timed([&] { Command(east ? 32802 : 32806); }) / 1000.0);
        east = !east;
    }
    ReportEngine(state, host->MapView());
}

// A compass zoom that lands on level state.range(0), from the level beside it.
void ZoomCommand(benchmark::State& state)
{
    CMapLayer* host = Program();
    const int level = int(state.range(0));
    if (!host || host->MapView().GetZoomLevelCount() <= level) {
        state.SkipWithError("the program or its map did not start");
        return;
    }
    const bool out = level == host->MapView().GetZoomLevelCount() - 1;
    for (auto _ : state) {
        host->MapView().GoToLevel(kEuropeLon, kEuropeLat, out ? level - 1 : level + 1);
        RunUntilIdle();
        state.SetIterationTime(Timed([&] { Command(out ? 32797 : 32796); }) / 1000.0);
    }
    ReportEngine(state, host->MapView());
}

// A press in the east or west band, timed to the redrawn frame; the release is not.
void EdgeBandPress(benchmark::State& state)
{
    CMapLayer* host = Program();
    if (!host || !host->MapView().GoToLevel(kEuropeLon, kEuropeLat, int(state.range(0)))) {
        state.SkipWithError("the program or its map did not start");
        return;
    }
    RunUntilIdle();
    CWinGAtlasBox& view = host->MapView();
    static bool east = true;
    for (auto _ : state) {
        const LPARAM at = MAKELPARAM(east ? kClientWidth - 4 : 4, kClientHeight / 2);
        state.SetIterationTime(
            Timed([&] { view.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at); }) / 1000.0);
        view.PostMessage(WM_LBUTTONUP, 0, at);
        RunUntilIdle();
        east = !east;
    }
    ReportEngine(state, view);
}

// From the double click on the title to the map on the screen; a fresh start each time.
void TitleDismissed(benchmark::State& state)
{
    StopProgram();
    for (auto _ : state) {
        CMapLayer* host = StartProgram();
        if (!host || !host->MapView().IsTitleShown()) {
            state.SkipWithError("no title");
            return;
        }
        CWinGAtlasBox& view = host->MapView();
        state.SetIterationTime(
            Timed([&] { view.PostMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(100, 100)); }) / 1000.0);
        ReportEngine(state, view);
        StopProgram();
    }
}

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

// Resident memory with the map and the four tool floaters shown.
void ResidentWithFloaters(benchmark::State& state)
{
    CMapLayer* host = StartProgram();
    if (!host) {
        state.SkipWithError("the program did not start");
        return;
    }
    host->MapView().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(100, 100));
    for (UINT id : { 32784u, 32785u, 32786u, 32787u })
        Command(id);
    RunUntilIdle();
    for (auto _ : state)
        benchmark::DoNotOptimize(ResidentKilobytes());
    state.counters["rss_MB"] = double(ResidentKilobytes()) / 1024.0;
    StopProgram();
}

// A marker of exactly `kinds` on the view (with `among`, a marker that offers them beside
// others), found among the objects the engine draws there, at the first level over western
// Europe that has one; the view is left on that level.
bool FindMarker(
    CWinGAtlasBox& view, DWORD kinds, CPoint& at, DWORD* drawn = nullptr, bool among = false)
{
    auto offers = [&](DWORD code) {
        const DWORD k = code % 100;
        return among ? (k & kinds) == kinds && k != kinds : k == kinds;
    };
    vmap::CMapImager* imager = Imager();
    if (!imager)
        return false;
    std::vector<uint8_t> pixels(kClientWidth * kClientHeight);
    const vmap::Raster8 target { pixels.data(), kClientWidth, kClientHeight, kClientWidth };
    const auto& classes = imager->File().Classes();
    for (int level = 0; level < view.GetZoomLevelCount(); ++level) {
        view.GoToLevel(kEuropeLon, kEuropeLat, level);
        RunUntilIdle();
        double lon = 0, lat = 0, extent = 0;
        view.GetPosition(&lon, &lat, &extent);
        imager->Draw(target, lon, lat, extent);
        for (const vmap::DrawnObject& o : imager->Objects()) {
            const std::string_view name
                = o.cls < classes.size() ? imager->File().Text(classes[o.cls].name) : "";
            if (name.substr(0, 7) != "Map Pin" || !offers(o.code) || o.code < 100)
                continue;
            if (drawn) {
                *drawn = o.code;
                return true;
            }
            // Where the view drew it, and not under another object there.
            RECT r {};
            if (!view.GetObjectRect(o.code, &r))
                continue;
            at = CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            double x = 0, y = 0;
            DWORD code = 0;
            if (view.PointToLonLat(at.x, at.y, &x, &y) && view.HitTest(x, y, &code)
                && code == o.code)
                return true;
        }
    }
    return false;
}

// Times `open` to the floater it opens painted on the screen; the floater is closed between
// runs, untimed.
template <typename Open>
void TimeFloaterOpening(benchmark::State& state, CWinGAtlasBox& view, Open open)
{
    for (auto _ : state) {
        view.CloseMediaFloater();
        RunUntilIdle();
        state.SetIterationTime(Timed(open) / 1000.0);
        if (!view.MediaFloater()) {
            state.SkipWithError("no floater opened");
            return;
        }
    }
    view.CloseMediaFloater();
    RunUntilIdle();
}

// A click on a marker of kinds state.range(0) (8: text) to its floater on the screen.
void MarkerClick(benchmark::State& state)
{
    CMapLayer* host = Program();
    CPoint at;
    if (!host || !FindMarker(host->MapView(), DWORD(state.range(0)), at)) {
        state.SkipWithError("no such marker on the map");
        return;
    }
    CWinGAtlasBox& view = host->MapView();
    TimeFloaterOpening(state, view, [&] {
        view.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        view.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    });
}

// A click on a marker that offers kind state.range(0) beside others opens its pin menu
// (untimed); then the click on the menu's row state.range(1) to that kind's floater on the
// screen (2, 2102: video).
void PinMenuChoice(benchmark::State& state)
{
    CMapLayer* host = Program();
    CPoint at;
    if (!host || !FindMarker(host->MapView(), DWORD(state.range(0)), at, nullptr, true)) {
        state.SkipWithError("no such marker on the map");
        return;
    }
    CWinGAtlasBox& view = host->MapView();
    const UINT row = UINT(state.range(1));
    for (auto _ : state) {
        view.CloseMediaFloater();
        view.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        view.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        RunUntilIdle();
        CPictureMenu& menu = view.PinMenu();
        RECT item {};
        if (!menu.m_hWnd || !menu.GetItemRect(row, 0, &item)) {
            state.SkipWithError("no pin menu row for the kind");
            return;
        }
        const CPoint press = CRect(item).CenterPoint();
        state.SetIterationTime(Timed([&] {
            menu.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
            menu.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
        }) / 1000.0);
        if (!view.MediaFloater()) {
            state.SkipWithError("no floater opened");
            return;
        }
    }
    view.CloseMediaFloater();
    RunUntilIdle();
}

// A marker's code of kinds state.range(0) opened (what a click does after its hit test) to the
// floater on the screen, the picture decoded: for markers a click cannot reach under others.
void MarkerOpen(benchmark::State& state)
{
    CMapLayer* host = Program();
    CPoint at;
    DWORD code = 0;
    if (!host || !FindMarker(host->MapView(), DWORD(state.range(0)), at, &code)) {
        state.SkipWithError("no such marker on the map");
        return;
    }
    CWinGAtlasBox& view = host->MapView();
    TimeFloaterOpening(state, view, [&] { view.ShowPlaceMedia(code); });
}

// A click on the pin menu's entry of `command`.
void ClickPinEntry(CPictureMenu& pin, UINT command)
{
    for (int i = 0; pin.m_hWnd && i < pin.GetItemCount(); ++i) {
        RECT r {};
        if (UINT(pin.GetItemID(i)) != command
            || !pin.GetItemRect(UINT(i), CPictureMenu::kByPosition, &r))
            continue;
        const LPARAM centre = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        pin.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, centre);
        pin.PostMessage(WM_LBUTTONUP, 0, centre);
    }
}

// A click on a country's marker, which offers its profile among its other material in the pin
// menu, then on the menu's Country Profile entry, to the profile floater on the screen; beside
// it the share of the first click, to the pin menu on the screen.
void ProfileFromPinMenu(benchmark::State& state)
{
    constexpr DWORD kProfile = 16;
    constexpr UINT kProfileEntry = 2104;
    CMapLayer* host = Program();
    CPoint at;
    if (!host || !FindMarker(host->MapView(), kProfile, at, nullptr, true)) {
        state.SkipWithError("no country marker on the map");
        return;
    }
    CWinGAtlasBox& view = host->MapView();
    double lon = 0, lat = 0, extent = 0;
    view.GetPosition(&lon, &lat, &extent);
    const int level = view.GetZoomLevel();
    double menu = 0;
    for (auto _ : state) {
        // The profile moves the map to its country: each run starts where the marker was found.
        view.CloseMediaFloater();
        view.GoToLevel(lon, lat, level);
        RunUntilIdle();
        const double total = Timed([&] {
            menu = Timed([&] {
                view.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
                view.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
            });
            ClickPinEntry(view.PinMenu(), kProfileEntry);
        });
        state.SetIterationTime(total / 1000.0);
        if (!view.MediaFloater()
            || !view.MediaFloater()->IsKindOf(RUNTIME_CLASS(CMMFloatProfile))) {
            state.SkipWithError("no profile floater opened");
            return;
        }
    }
    state.counters["pin_menu_ms"] = menu;
    view.CloseMediaFloater();
    RunUntilIdle();
}

// Printing the map to the default printer, a PDF file, from Print to the file closed; beside
// it the time pdftotext takes to read the file back.
void PrintMapToPdf(benchmark::State& state)
{
    CMapLayer* host = Program();
    const fs::path pdf
        = fs::temp_directory_path() / ("bench-map-print-" + std::to_string(::getpid()) + ".pdf");
    if (!host
        || !::WriteProfileString("windows", "device", ("Bench,PDF," + pdf.string()).c_str())) {
        state.SkipWithError("no program or no system profile");
        return;
    }
    CWinGAtlasBox& view = host->MapView();
    view.CloseMediaFloater();
    view.GoToLevel(kEuropeLon, kEuropeLat, 3);
    RunUntilIdle();
    double reading = 0;
    for (auto _ : state) {
        fs::remove(pdf);
        const auto t0 = Clock::now();
        view.PrintView();
        state.SetIterationTime(Milliseconds(Clock::now() - t0) / 1000.0);
        const std::string command = "pdftotext -q '" + pdf.string() + "' /dev/null";
        const auto r0 = Clock::now();
        if (!fs::exists(pdf) || std::system(command.c_str()) != 0) {
            state.SkipWithError("no PDF printed, or pdftotext could not read it");
            return;
        }
        reading = Milliseconds(Clock::now() - r0);
    }
    state.counters["pdftotext_ms"] = reading;
    state.counters["pdf_kB"] = double(fs::file_size(pdf)) / 1024.0;
    fs::remove(pdf);
}

void Levels(benchmark::internal::Benchmark* b)
{
    for (int level = 0; level <= 6; ++level)
        b->Arg(level);
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(31)
        ->ReportAggregatesOnly(true);
}

// The memory figure first, while the process has started the program once only.
BENCHMARK(ResidentWithFloaters)->Iterations(1);
BENCHMARK(PanCommand)->Apply(Levels);
BENCHMARK(ZoomCommand)->Apply(Levels);
// Each figure is the median of 31 single runs.
BENCHMARK(EdgeBandPress)
    ->Arg(0)
    ->Arg(3)
    ->Arg(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31);
BENCHMARK(MarkerClick)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);
BENCHMARK(MarkerOpen)
    ->Arg(8)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);
BENCHMARK(PinMenuChoice)
    ->Args({ 2, 2102 })
    ->Args({ 1, 2103 })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);
BENCHMARK(ProfileFromPinMenu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);
BENCHMARK(PrintMapToPdf)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(TitleDismissed)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31);

// The child's part of the start measurement: the program's start until the title picture is
// presented, from the moment the parent started the process.
long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

int TitleChild(long long startNs)
{
    const long long atMain = NowNs();
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    if (!g_app.InitInstance())
        return 1;
    // The first time the queue runs dry the screen is presented, the title painted on it.
    MSG msg {};
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    const long long presented = NowNs();
    CMainFrame* frame = g_app.GetMainFrame();
    if (!frame || !frame->MapHost().MapView().IsTitleShown())
        return 1;
    std::printf("%.3f %.3f\n", double(presented - startNs) / 1e6, double(atMain - startNs) / 1e6);
    std::fflush(stdout);
    std::_Exit(0);
}

void StartToTitle(const char* self)
{
    std::vector<double> ms, toMain;
    for (int i = 0; i < 31; ++i) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        const long long t0 = NowNs();
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], 1);
            const std::string start = std::to_string(t0);
            ::execl(self, self, "--title-child", start.c_str(), nullptr);
            std::_Exit(127);
        }
        ::close(out[1]);
        char text[64] {};
        const ssize_t n = ::read(out[0], text, sizeof text - 1);
        ::close(out[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        double title = 0, main = 0;
        if (n > 0 && std::sscanf(text, "%lf %lf", &title, &main) == 2) {
            ms.push_back(title);
            toMain.push_back(main);
        }
    }
    if (ms.empty()) {
        std::printf("start to title: no run reached the title\n");
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::sort(toMain.begin(), toMain.end());
    std::printf("start to title presented: median %.1f ms of %zu (min %.1f, max %.1f); "
                "of which start to main(): median %.1f ms\n",
        ms[ms.size() / 2], ms.size(), ms.front(), ms.back(), toMain[toMain.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    std::error_code ec;
    fs::current_path(DataDir(), ec);
    if (ec) {
        std::fprintf(stderr, "no data set at %s (set ATLAS_DATA_DIR)\n", DataDir().c_str());
        return 1;
    }
    UseScratchSettings();
    if (argc == 3 && std::string(argv[1]) == "--title-child")
        return TitleChild(std::atoll(argv[2]));
    StartToTitle("/proc/self/exe");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopProgram();
    return 0;
}
