// What the user feels of an add-on module over the installed data set, headless: a click on an
// entry of the Journeys drop-down to the module's first effect on the map (the view it sets
// taken by the atlas), the module library loaded and looked up on the way; and the same click
// to the command's end with the flight stopped after that first step, the unload included.
//
//   ATLAS_DATA_DIR=build/data (default)   bench_suitcase [--benchmark_filter=...]

#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "framework/Afx.h"
#include "map/CMapLayer.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "suitcase/CSuitcase.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;
using Clock = std::chrono::steady_clock;

CAtlasApp g_app;
constexpr UINT kJourneyEntry = 10003;
constexpr WPARAM kSetView = 2;

fs::path DataDir()
{
    const char* env = std::getenv("ATLAS_DATA_DIR");
    return env ? fs::path(env) : fs::path(ATLAS_SOURCE_DIR) / "build/data";
}

void RunUntilIdle()
{
    MSG msg {};
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The hook's stop request, passed back by the module once it has returned.
        if (msg.message == WM_QUIT)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// Notes when the first view a module sets has been taken, and stops the flight there.
struct CFirstView {
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        const LRESULT result = ::CallWindowProc(previous, hwnd, msg, wParam, lParam);
        if (msg == CMainFrame::ModuleMessage() && wParam == kSetView && !taken) {
            taken = Clock::now();
            ::PostQuitMessage(0);
        }
        return result;
    }
    static inline std::optional<Clock::time_point> taken;
    static inline WNDPROC previous = nullptr;
};

POINT ScreenCentre(CWnd& window, const RECT& r)
{
    POINT p { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    window.ClientToScreen(&p);
    return p;
}

// Opens the drop-down of item 0 unless it is open (it stays while the cursor is over it) and
// answers where its entry lies on the screen.
bool OpenDropDown(CMapLayer& host, POINT& entry)
{
    CDropMenu& bar = host.MenuBar();
    auto* drop = dynamic_cast<CPictureMenu*>(bar.GetItemWindow(CSuitcase::ButtonCommand(0), 0));
    RECT button {}, item {};
    if (!drop || !bar.GetItemRect(CSuitcase::ButtonCommand(0), 0, &button))
        return false;
    if (!drop->IsWindowVisible()) {
        const POINT at = ScreenCentre(bar, button);
        hl::Click(at.x, at.y);
        RunUntilIdle();
    }
    if (!drop->IsWindowVisible() || !drop->GetItemRect(kJourneyEntry, 0, &item))
        return false;
    entry = ScreenCentre(*drop, item);
    return true;
}

template <bool kToEnd> void BM_ClickToModule(benchmark::State& state)
{
    CMapLayer& host = g_app.GetMainFrame()->MapHost();
    for (auto _ : state) {
        POINT entry {};
        if (!OpenDropDown(host, entry)) {
            state.SkipWithError("no Journeys drop-down");
            return;
        }
        CFirstView::taken.reset();
        const Clock::time_point start = Clock::now();
        hl::Click(entry.x, entry.y);
        RunUntilIdle();
        const Clock::time_point end = kToEnd ? Clock::now() : CFirstView::taken.value_or(start);
        if (!CFirstView::taken) {
            state.SkipWithError("the module set no view");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // 0 when every command unloaded the library again.
    auto* suitcase = dynamic_cast<CSuitcase*>(g_app.GetSuitcaseLink());
    state.counters["still_loaded"] = suitcase && suitcase->GetItem(0)->IsLoaded();
}
BENCHMARK(BM_ClickToModule<false>)
    ->Name("BM_ClickToFirstViewSet")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickToModule<true>)
    ->Name("BM_ClickToCommandEnd")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const fs::path config
        = fs::temp_directory_path() / ("bench-suitcase-" + std::to_string(::getpid()));
    fs::create_directories(config / "kestrel-atlas");
    // Journeys unpacked, the menu bar out.
    std::ofstream(config / "kestrel-atlas/orb.ini") << "[Journeys]\nStatus=Unpacked\n";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    fs::current_path(DataDir());
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    if (!g_app.InitInstance()) {
        std::fprintf(stderr, "no data set at %s\n", DataDir().c_str());
        return 1;
    }
    RunUntilIdle();
    CMapLayer& host = g_app.GetMainFrame()->MapHost();
    hl::AdvanceClock(CWinGAtlasBox::kTitleMilliseconds);
    RunUntilIdle();
    host.SendMessage(WM_COMMAND, CMapLayer::kMenu, 0);
    while (host.IsSliding()) {
        hl::AdvanceClock(CMapLayer::kSlideMilliseconds);
        RunUntilIdle();
    }
    HWND frame = g_app.GetMainFrame()->m_hWnd;
    CFirstView::previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CFirstView::Proc)));
    benchmark::RunSpecifiedBenchmarks();
    ::DestroyWindow(frame);
    RunUntilIdle();
    g_app.ExitInstance();
    fs::remove_all(config);
    return 0;
}
