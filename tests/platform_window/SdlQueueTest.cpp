// The SDL backend's side of the message loop, on SDL's display-less driver: a worker's post
// wakes a loop that waits, and timers run on the real clock.

#include "platform/Windows.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

TEST(SdlQueueTest, WorkerPostWakesTheLoopAndTimersUseTheRealClock)
{
    WNDCLASS wc {};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "SdlQueue";
    RegisterClass(&wc);
    HWND w = CreateWindowEx(0, "SdlQueue", "queue", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
        nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    MSG msg {};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);

    std::thread worker([w] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PostMessage(w, WM_USER + 1, 7, 0);
    });
    ASSERT_TRUE(GetMessage(&msg, nullptr, WM_USER + 1, WM_USER + 1));
    worker.join();
    EXPECT_EQ(msg.wParam, 7u);

    DWORD start = GetTickCount();
    SetTimer(w, 1, 30, nullptr);
    while (GetMessage(&msg, nullptr, 0, 0) && msg.message != WM_TIMER)
        DispatchMessage(&msg);
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_GE(GetTickCount() - start, 30u);
    KillTimer(w, 1);
    DestroyWindow(w);
}
