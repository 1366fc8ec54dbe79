// What the user feels of the gazetteer over an installed data set, headless: a keystroke in
// the name box to the list presented on its new row at the largest view, opening the dialog
// to its first presented frame, and a two-word search to its results presented. Also prints
// the resident memory an open gazetteer adds.
//
//   ATLAS_DATA_DIR=build/data (default)   bench_gazetteer [--benchmark_filter=...]

#include "app/CAtlasApp.h"
#include "database/CAtlasDataBase.h"
#include "framework/Afx.h"
#include "gazetteer/CGazetteerDialog.h"
#include "gazetteer/CSearchDialog.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;

CAtlasApp g_app;
CAtlasDataBase g_database;
CWnd g_owner;

fs::path DataDir()
{
    const char* env = std::getenv("ATLAS_DATA_DIR");
    return env ? fs::path(env) : fs::path(ATLAS_SOURCE_DIR) / "build/data";
}

// Dispatches until nothing waits; the last empty look at the queue presents the screen.
void RunUntilIdle()
{
    MSG msg {};
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// Runs `body` inside the modal loop of `dialog`, once the loop first waits, then closes it.
std::function<void()> g_body;
void RunBody(HWND window, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(window, id);
    if (g_body)
        g_body();
    hl::PressKey(VK_ESCAPE);
    hl::ReleaseKey(VK_ESCAPE);
}

INT_PTR RunInside(CDialog& dialog, std::function<void()> body)
{
    g_body = std::move(body);
    ::SetTimer(g_owner.m_hWnd, 1, 0, &RunBody);
    const INT_PTR result = dialog.DoModal();
    g_body = nullptr;
    return result;
}

long ResidentKilobytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The largest view: World with no feature chosen.
void OpenOnLargestView(CGazetteerDialog& dialog)
{
    dialog.SetDatabase(&g_database);
    dialog.SetState(0, -1, 0, 0);
}

void BM_KeystrokeToListPresented(benchmark::State& state)
{
    CGazetteerDialog dialog(&g_owner);
    OpenOnLargestView(dialog);
    RunInside(dialog, [&] {
        ::SetFocus(dialog.NameEdit().m_hWnd);
        hl::TypeText("canb");
        RunUntilIdle();
        for (auto _ : state) {
            hl::TypeText("e");
            RunUntilIdle();
            hl::PressKey(VK_BACK);
            hl::ReleaseKey(VK_BACK);
            RunUntilIdle();
        }
        state.counters["rows"] = dialog.PlaceList().GetCount();
        hl::TypeText("e");
        RunUntilIdle();
        // 1 when "canbe" landed the list on Canberra, as a check that the keys reached the box.
        const CString landed = g_database.GetField(dialog.PlaceList().GetCurSel(), 2, 0);
        state.counters["on_canberra"] = landed.Left(8) == "Canberra";
    });
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_KeystrokeToListPresented)->Unit(benchmark::kMillisecond);

void BM_OpenGazetteerToPresented(benchmark::State& state)
{
    for (auto _ : state) {
        CGazetteerDialog dialog(&g_owner);
        OpenOnLargestView(dialog);
        RunInside(dialog, {});
    }
}
BENCHMARK(BM_OpenGazetteerToPresented)->Unit(benchmark::kMillisecond);

void BM_TwoWordSearchToPresented(benchmark::State& state)
{
    g_database.SetView("W0F0");
    CSearchDialog dialog(&g_owner);
    dialog.SetDatabase(&g_database);
    RunInside(dialog, [&] {
        dialog.WordEdit().SetWindowText("new york");
        for (auto _ : state) {
            dialog.OnSearch();
            RunUntilIdle();
        }
        state.counters["found"] = dialog.PlaceList().GetCount();
    });
}
BENCHMARK(BM_TwoWordSearchToPresented)->Unit(benchmark::kMillisecond);

void PrintResidentMemory()
{
    const long before = ResidentKilobytes();
    long open = before;
    CGazetteerDialog dialog(&g_owner);
    OpenOnLargestView(dialog);
    RunInside(dialog, [&] { open = ResidentKilobytes(); });
    std::printf("resident memory added by an open gazetteer over W0F0: %ld KiB\n", open - before);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const fs::path config = fs::temp_directory_path() / ("bench-gaz-" + std::to_string(::getpid()));
    fs::create_directories(config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    fs::current_path(DataDir());
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    g_app.ReadSettings();
    g_app.CreateAppPalette();
    g_app.CreateScreenFont();
    if (!g_database.Open(g_app.GetGazettePath() + g_app.GetGazetteName())
        || !g_owner.CreateEx(
            0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr)) {
        std::fprintf(stderr, "no data set at %s\n", DataDir().c_str());
        return 1;
    }
    PrintResidentMemory();
    benchmark::RunSpecifiedBenchmarks();
    g_database.Close();
    g_app.ExitInstance();
    fs::remove_all(config);
    return 0;
}
