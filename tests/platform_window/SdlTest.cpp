// The SDL backend on a real X server: a top-level window opens as a desktop window showing its
// client area, scaled up by a whole factor, and real pointer events from xdotool arrive as
// messages in the program's unscaled coordinates.

#include "platform/Windows.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

std::vector<MSG> g_clicks;
std::vector<MSG> g_keys;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_LBUTTONDOWN)
        g_clicks.push_back({ hwnd, msg, wParam, lParam, 0, {} });
    if (msg == WM_KEYDOWN || msg == WM_CHAR)
        g_keys.push_back({ hwnd, msg, wParam, lParam, 0, {} });
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps {};
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r {};
        GetClientRect(hwnd, &r);
        HBRUSH b = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &r, b);
        DeleteObject(b);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

std::string Shell(const std::string& command)
{
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return out;
    std::array<char, 256> buf {};
    while (std::fgets(buf.data(), buf.size(), p))
        out += buf.data();
    ::pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// Pumps messages for up to `ms` of real time, or until `done`.
template <typename Fn> void PumpFor(int ms, Fn done)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    MSG msg {};
    while (std::chrono::steady_clock::now() < end && !done()) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

TEST(SdlBackendTest, RealWindowScaledUpWithUnscaledCoordinates)
{
    const char* display = std::getenv("ATLAS_TEST_DISPLAY");
    if (!display || !*display) {
        // The X server is a service ./test starts; a plain ctest run has none to open a window on.
        GTEST_SKIP() << "no X server for this run (ATLAS_TEST_DISPLAY is not set)";
    }
    if (Shell("command -v xdotool").empty())
        FAIL() << "xdotool is not installed (scripts/install-deps installs it)";
    setenv("DISPLAY", display, 1);

    WNDCLASS wc {};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "SdlProbe";
    RegisterClass(&wc);
    // A title of its own: tests running side by side share the X server.
    const std::string title = "Atlas SDL probe " + std::to_string(::getpid());
    HWND w = CreateWindowEx(0, "SdlProbe", title.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
        CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    // The display is 1920 x 1080, so the automatic factor is 2; ATLAS_SCALE overrides it. The
    // program sees the display divided by the factor.
    const char* setting = std::getenv("ATLAS_SCALE");
    const int scale = setting ? std::atoi(setting) : 2;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920 / scale);
    PumpFor(300, [] { return false; });

    std::string id = Shell("xdotool search --sync --name '" + title + "' | head -n1");
    ASSERT_FALSE(id.empty());
    std::string geometry
        = Shell("xdotool getwindowgeometry " + id + " | grep Geometry | awk '{print $2}'");
    RECT client {};
    GetClientRect(w, &client);
    EXPECT_EQ(geometry,
        std::to_string(client.right * scale) + "x" + std::to_string(client.bottom * scale));

    std::thread input([id, scale] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Shell("xdotool mousemove --window " + id + " " + std::to_string(100 * scale) + " "
            + std::to_string(50 * scale) + " click 1");
    });
    PumpFor(3000, [] { return !g_clicks.empty(); });
    input.join();
    ASSERT_EQ(g_clicks.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(g_clicks[0].lParam), 100);
    EXPECT_EQ(GET_Y_LPARAM(g_clicks[0].lParam), 50);

    SetFocus(w);
    std::thread keys([id] { Shell("xdotool key --window " + id + " a"); });
    PumpFor(3000, [] { return g_keys.size() >= 2; });
    keys.join();
    ASSERT_EQ(g_keys.size(), 2u);
    EXPECT_EQ(g_keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(g_keys[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(g_keys[1].message, WM_CHAR);
    EXPECT_EQ(g_keys[1].wParam, static_cast<WPARAM>('a'));

    // The user moves the window on the desktop: the program's idea of its place follows.
    std::thread move([id, scale] {
        Shell("xdotool windowmove --sync " + id + " " + std::to_string(40 * scale) + " "
            + std::to_string(30 * scale));
    });
    POINT origin { 0, 0 };
    PumpFor(3000, [w, &origin] {
        origin = { 0, 0 };
        ClientToScreen(w, &origin);
        return origin.x == 40 && origin.y == 30;
    });
    move.join();
    EXPECT_EQ(origin.x, 40);
    EXPECT_EQ(origin.y, 30);

    std::string pixel = Shell(
        "import -window " + id + " -depth 8 -crop 1x1+300+300 txt:- 2>/dev/null | tail -n1");
    EXPECT_NE(pixel.find("#0000FF"), std::string::npos) << pixel;
    DestroyWindow(w);
}
