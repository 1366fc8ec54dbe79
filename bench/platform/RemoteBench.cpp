// A registered message sent to a window of another process and answered, as the guided tour
// asks the atlas where its map is (code 3: three doubles out and back). The serving process
// is a child with one window on the headless screen, running its message loop; with
// ATLAS_BENCH_WINDOW="The KESTREL Interactive World Atlas" it is the running atlas instead.

#include "platform/WinRemote.h"
#include "platform/Windows.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kTitle = "Remote Bench Window";
constexpr WPARAM kGetView = 3;
constexpr REMOTECODE kCodes[] = {
    { REMOTEARG_HANDLE, 0 },
    { REMOTEARG_HANDLE, 0 },
    { REMOTEARG_IN, 3 * sizeof(double) },
    { REMOTEARG_INOUT, 3 * sizeof(double) },
};

UINT Message()
{
    static const UINT message = ::RegisterWindowMessage("KestrelWorldAtlas");
    return message;
}

LRESULT CALLBACK ViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != Message() || wParam != kGetView)
        return ::DefWindowProc(hwnd, msg, wParam, lParam);
    auto* view = reinterpret_cast<double*>(lParam);
    view[0] = 2.35, view[1] = 48.85, view[2] = 400;
    return 0;
}

[[noreturn]] void Serve()
{
    WNDCLASS wc {};
    wc.lpfnWndProc = ViewProc;
    wc.lpszClassName = "RemoteBench";
    ::RegisterClass(&wc);
    ::CreateWindowEx(0, "RemoteBench", kTitle, WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
        nullptr, nullptr);
    ::DescribeRemoteMessage(Message(), kCodes, UINT(std::size(kCodes)));
    if (!::ServeRemoteMessages())
        std::_Exit(1);
    MSG m {};
    while (::GetMessage(&m, nullptr, 0, 0))
        ::DispatchMessage(&m);
    std::_Exit(0);
}

HWND g_server = nullptr;

void BM_RemoteGetView(benchmark::State& state)
{
    double view[3] = {};
    for (auto _ : state) {
        ::SetLastError(0);
        ::SendMessage(g_server, Message(), kGetView, LPARAM(view));
        if (::GetLastError() != 0 || !(view[2] > 0)) {
            state.SkipWithError("the round trip failed");
            break;
        }
    }
}
BENCHMARK(BM_RemoteGetView)->Unit(benchmark::kMicrosecond);

} // namespace

// Serves from a child of this process unless a running program's window is named.
pid_t StartServer()
{
    if (std::getenv("ATLAS_BENCH_WINDOW"))
        return 0;
    setenv("ATLAS_BACKEND", "headless", 0);
    const pid_t child = ::fork();
    if (child == 0)
        Serve();
    return child;
}

int main(int argc, char** argv)
{
    std::string runtime = (std::filesystem::temp_directory_path() / "remote-bench-XXXXXX").string();
    const char* named = std::getenv("ATLAS_BENCH_WINDOW");
    if (!named) {
        if (!::mkdtemp(runtime.data()))
            return 1;
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    const pid_t child = StartServer();
    ::DescribeRemoteMessage(Message(), kCodes, UINT(std::size(kCodes)));
    for (int i = 0; i < 500 && !g_server; ++i) {
        g_server = ::FindWindow(nullptr, named ? named : kTitle);
        if (!g_server)
            ::usleep(10000);
    }
    if (g_server) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    }
    if (child > 0) {
        int status = 0;
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        std::filesystem::remove_all(runtime);
    }
    return g_server ? 0 : 1;
}
