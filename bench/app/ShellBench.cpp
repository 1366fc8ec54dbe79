// How long the shell's start takes (settings, palette, fonts, the file check and the frame
// shown, headless), what saving the settings at an exit costs, and what showing and hiding a
// floater with its shadow costs over a 640 × 480 map picture.

#include "../../tests/app/ShellFixture.h"
#include "app/AppAccess.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "floaters/CFloater.h"
#include "framework/Afx.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// Both benchmarks start this one application object, so each closes the main window before the
// next start.
CAtlasApp g_app;

// Detaches the main window before destroying it, so code that runs during the destruction no
// longer finds it in m_pMainWnd. A missing frame, or one whose window is already gone, is left
// alone.
void CloseWithoutQuitting()
{
    CWnd* frame = g_app.m_pMainWnd;
    g_app.m_pMainWnd = nullptr;
    if (frame && frame->m_hWnd)
        frame->DestroyWindow();
}

void StartUpToFrameShown(benchmark::State& state)
{
    shelltest::CScratchFolder folder("bench-start");
    shelltest::WriteDataSet(folder);
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    for (auto _ : state) {
        if (!g_app.InitInstance())
            state.SkipWithError("the start failed");
        shelltest::Pump();
        // Tearing the frame down and draining its messages stays outside the timing, so only the
        // start and the first pump count.
        state.PauseTiming();
        CloseWithoutQuitting();
        shelltest::Pump();
        state.ResumeTiming();
    }
}
BENCHMARK(StartUpToFrameShown)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Every key the exit writes, into a user's file that already holds them all.
void SettingsSavedAtExit(benchmark::State& state)
{
    shelltest::CScratchFolder folder("bench-exit");
    shelltest::WriteDataSet(folder);
    folder.Write("config/kestrel-atlas/orb.ini",
        std::string("[Settings]\nMiles=0\nKilometres=1\nQuickStart=1\nVolume=30\n"
                    "[Position]\nLongitude=2.000000\nLatitude=47.000000\nExtent=2000.000000\n"));
    g_app.ReadSettings();
    for (auto _ : state)
        static_cast<void>(g_app.WriteSettings());
}
BENCHMARK(SettingsSavedAtExit)->Unit(benchmark::kMicrosecond);

void FloaterShowAndHideWithShadow(benchmark::State& state)
{
    shelltest::CScratchFolder folder("bench-floater");
    shelltest::WriteDataSet(folder);
    // x stays below 128 and y below 160, so x ^ y fits a byte: x 5 and y 3 give 6.
    folder.Write(
        "legend.bmp", shelltest::MakeBmp(120, 160, [](int x, int y) { return uint8_t(x ^ y); }));
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    if (!g_app.InitInstance()) {
        state.SkipWithError("the start failed");
        return;
    }
    CMainFrame* frame = g_app.GetMainFrame();
    CWnd view;
    view.Create(
        nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 634, 455), &frame->MapHost(), 0);
    CDib buffer;
    buffer.Create(8, 640, 480);
    for (int y = 0; y < 480; ++y)
        std::memset(buffer.Row(y), 96, 640);
    app::SetMapView(&view);
    app::SetMapBuffer(buffer);
    CFloater floater;
    for (auto _ : state) {
        floater.Create(0x54000007, CRect(CW_USEDEFAULT, CW_USEDEFAULT, 1, 1), &view, 32786);
        floater.SetBitmap("legend.bmp");
        floater.SetBitmap(nullptr);
        floater.DestroyWindow();
    }
    // The view is a local, so the application is given null in its place before it goes out of
    // scope.
    app::SetMapView(nullptr);
    app::SetMapBuffer(CDib());
    CloseWithoutQuitting();
}
BENCHMARK(FloaterShowAndHideWithShadow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
