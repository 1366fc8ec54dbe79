// The window system's two hot paths: repainting the main window's tree (a map-sized 8-bit
// picture under five overlapping picture windows, presentation included) and moving messages
// through the queue.

#include "Picture8.h"
#include "platform/Windows.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace {

using picture8::MakePicture;
using picture8::Picture8;

// Counts WM_USER messages through the address kept in the window's user data. That address must be
// stored before the first WM_USER arrives, since it is dereferenced unchecked; other messages get
// default handling.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER) {
        ++*reinterpret_cast<long*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Both benchmarks call this, and the library may run each several times, so the flag keeps the
// class from being registered twice.
void RegisterClasses()
{
    static bool done = false;
    if (done)
        return;
    WNDCLASS wc {};
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "BenchCounter";
    RegisterClass(&wc);
    done = true;
}

void BM_FullRepaintOfMainWindowTree(benchmark::State& state)
{
    RegisterClasses();
    Picture8 map(640, 480, 1);
    std::vector<Picture8> floaters;
    // All five pictures are in place before any window is made from them, because a growing vector
    // moves its elements.
    for (int i = 0; i < 5; ++i)
        floaters.emplace_back(160, 120, i + 2);
    HWND top = MakePicture(nullptr, 192, 144, map, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    // Steps of 90 and 50 pixels between pictures of 160 by 120 make neighbours overlap by 70 by
    // 70.
    for (int i = 0; i < 5; ++i)
        MakePicture(top, 40 + i * 90, 60 + i * 50, floaters[static_cast<size_t>(i)],
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    platform::headless::PumpMessages();
    // Read after the first pump, so presents caused by creating the windows do not count.
    int before = platform::headless::PresentCount();
    for (auto _ : state) {
        // This only marks the areas as dirty. RDW_ALLCHILDREN is needed because the parent clips
        // its children out of its own painting.
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        platform::headless::PumpMessages(); // paints every window and presents the screen
    }
    // Presents are counted only when the headless screen is active; each iteration must account
    // for at least one.
    if (platform::headless::IsActive()
        && platform::headless::PresentCount() - before < static_cast<int>(state.iterations()))
        state.SkipWithError("a repaint was not presented");
    DestroyWindow(top);
    platform::headless::PumpMessages();
}
BENCHMARK(BM_FullRepaintOfMainWindowTree)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PostAndDispatch100000Messages(benchmark::State& state)
{
    RegisterClasses();
    long count = 0;
    HWND w = CreateWindowEx(
        0, "BenchCounter", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&count));
    for (auto _ : state) {
        // The whole batch is queued before any message is taken out, so the queue grows to 100000
        // entries in every pass.
        for (int i = 0; i < 100000; ++i)
            PostMessage(w, WM_USER, static_cast<WPARAM>(i), 0);
        MSG msg {};
        // PeekMessage returns zero on an empty queue and so ends the loop, where GetMessage would
        // wait.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    // Three iterations, for instance, must leave the counter at 300000.
    if (count != 100000L * static_cast<long>(state.iterations()))
        state.SkipWithError("messages were lost");
    DestroyWindow(w);
}
BENCHMARK(BM_PostAndDispatch100000Messages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The last argument, 0, keeps a value already set in the environment.
    setenv("ATLAS_BACKEND", "headless", 0); // ATLAS_BACKEND=sdl measures a real display
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
