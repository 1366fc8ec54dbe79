// The message queue: posting, sending, the order messages are taken in, timers on the manual
// clock, registered messages and nested modal loops.

#include "WindowTestSupport.h"
#include "platform/message/ModalLoop.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace wintest;
namespace hl = platform::headless;

class MessageTest : public ::testing::Test {
protected:
    void TearDown() override { Cleanup(); }
};

TEST_F(MessageTest, PostToDestroyedWindowFailsAndItsPendingMessagesAreDropped)
{
    HWND a = MakeTop(0, 0, 10, 10);
    HWND b = MakeTop(20, 0, 10, 10);
    ASSERT_TRUE(PostMessage(a, WM_USER + 1, 1, 0));
    ASSERT_TRUE(PostMessage(b, WM_USER + 1, 2, 0));
    // Destroying a window drops what is still queued for it, while the message for b stays in the
    // queue.
    DestroyWindow(a);
    EXPECT_FALSE(PostMessage(a, WM_USER + 1, 3, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(IsWindow(a));
    ResetLog();
    hl::PumpMessages();
    auto got = Only({ WM_USER + 1 });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, b);
    EXPECT_EQ(got[0].wParam, 2u);
}

// Posted messages come first, then paints, then timers, whatever order they were made in.
TEST_F(MessageTest, PaintAndTimerAreMadeOnlyWhenTheQueueIsEmpty)
{
    HWND w = MakeTop(0, 0, 50, 50);
    // Takes out the messages left from creating the window, so that the single WM_PAINT counted
    // below comes from the InvalidateRect call.
    hl::PumpMessages();
    SetTimer(w, 7, 100, nullptr);
    // The timer is already due before the paint and the posts are made, yet it must be delivered
    // last.
    hl::AdvanceClock(100);
    InvalidateRect(w, nullptr, FALSE);
    PostMessage(w, WM_USER, 0, 0);
    PostMessage(w, WM_USER + 2, 0, 0);
    ResetLog();
    hl::PumpMessages();
    auto got = Only({ WM_USER, WM_USER + 2, WM_PAINT, WM_TIMER });
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].msg, WM_USER);
    EXPECT_EQ(got[1].msg, WM_USER + 2);
    EXPECT_EQ(got[2].msg, WM_PAINT);
    EXPECT_EQ(got[3].msg, WM_TIMER);
    EXPECT_EQ(got[3].wParam, 7u);
}

TEST_F(MessageTest, TimersFollowTheManualClockAndNeverPileUp)
{
    HWND w = MakeTop(0, 0, 10, 10);
    SetTimer(w, 1, 500, nullptr);
    struct Step {
        // With a period of 500, 499 gives nothing and one more makes the first message. Advancing
        // 5000 passes ten periods but gives one message, and the next again needs a full 500.
        DWORD advance;
        size_t timers;
    } steps[] = { { 499, 0 }, { 1, 1 }, { 5000, 1 }, { 499, 0 }, { 1, 1 } };
    for (const Step& s : steps) {
        ResetLog();
        hl::AdvanceClock(s.advance);
        hl::PumpMessages();
        EXPECT_EQ(Only({ WM_TIMER }).size(), s.timers) << "after advancing " << s.advance;
    }
    EXPECT_TRUE(KillTimer(w, 1));
    // A second kill finds no such timer and says so.
    EXPECT_FALSE(KillTimer(w, 1));
    ResetLog();
    hl::AdvanceClock(10000);
    hl::PumpMessages();
    EXPECT_TRUE(Only({ WM_TIMER }).empty());
}

TEST_F(MessageTest, TimerOfDestroyedWindowStopsAndTimerProcIsCalled)
{
    HWND w = MakeTop(0, 0, 10, 10);
    SetTimer(w, 3, 50, nullptr);
    DestroyWindow(w);
    static int calls = 0;
    static UINT_PTR seenId = 0;
    // Without a window the system chooses the id and returns it. The procedure is called in place
    // of a window's WM_TIMER, so calls and seenId are the only evidence that it ran.
    UINT_PTR id = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR idEvent, DWORD) {
        ++calls;
        seenId = idEvent;
    });
    ASSERT_NE(id, 0u);
    ResetLog();
    hl::AdvanceClock(60);
    hl::PumpMessages();
    EXPECT_TRUE(Only({ WM_TIMER }).empty());
    // 60 covers three periods of 20 but leads to one call. The destroyed window's timer, due at
    // 50, must stay silent.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenId, id);
    KillTimer(nullptr, id);
    // A timer for a window that no longer exists is refused with 0.
    EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0u);
}

TEST_F(MessageTest, RegisteredMessagesAreSharedByNameWithoutRegardToCase)
{
    UINT a = RegisterWindowMessage("KestrelWorldAtlas");
    // Registered messages are numbered from 0xC000 up, clear of the WM_USER and WM_APP ranges.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("kestrelworldatlas"), a);
    EXPECT_NE(RegisterWindowMessage("SomethingElse"), a);
    // An empty name is refused, and 0 is the failure value.
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

// A worker thread's post reaches a loop that is waiting with nothing else to do.
TEST_F(MessageTest, PostFromAnotherThreadWakesGetMessage)
{
    HWND w = MakeTop(0, 0, 10, 10);
    hl::PumpMessages();
    // The worker only posts; the message is taken out and dispatched on this thread. The loop ends
    // on that one message, whatever else comes before it.
    std::thread worker([w] { PostMessage(w, WM_USER + 5, 42, 0); });
    MSG msg {};
    while (GetMessage(&msg, nullptr, 0, 0)) {
        DispatchMessage(&msg);
        if (msg.message == WM_USER + 5)
            break;
    }
    worker.join();
    EXPECT_EQ(msg.message, WM_USER + 5u);
    EXPECT_EQ(msg.wParam, 42u);
}

TEST_F(MessageTest, QuitEndsGetMessageAfterPostedMessages)
{
    HWND w = MakeTop(0, 0, 10, 10);
    hl::PumpMessages();
    // Quit is requested before the post but is delivered only once the posted messages are gone.
    PostQuitMessage(3);
    PostMessage(w, WM_USER, 0, 0);
    MSG msg {};
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    // GetMessage returns FALSE for WM_QUIT but still fills in the message, and wParam holds the
    // exit code.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageTest, ModalLoopDisablesOwnerUntilDoneAndPassesQuitOn)
{
    HWND owner = MakeTop(0, 0, 100, 100);
    HWND dialog = MakeTop(10, 10, 50, 50);
    static bool done = false;
    static bool ownerWasEnabled = true;
    // Statics keep their values when a test is repeated in one process, so the flag is reset
    // before use.
    done = false;
    Handlers()[dialog] = [owner](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER + 9) {
            ownerWasEnabled = IsWindowEnabled(owner);
            done = true;
        }
        return std::nullopt;
    };
    // Posted before the loop starts, so the loop finds it at once. The handler notes the owner's
    // state while the loop is running, then makes the done condition true.
    PostMessage(dialog, WM_USER + 9, 0, 0);
    EXPECT_TRUE(platform::message::RunModalLoop(
        owner, [](void*) { return done; }, nullptr));
    EXPECT_FALSE(ownerWasEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));

    done = false;
    PostQuitMessage(5);
    // Here done stays false, so only the quit can end the loop. It returns false, enables the
    // owner again and leaves the quit in the queue for the loop outside.
    EXPECT_FALSE(platform::message::RunModalLoop(
        owner, [](void*) { return done; }, nullptr));
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg {};
    // Reads back the quit that was passed on, with its exit code, and removes it so that it cannot
    // end a later test's loop.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

// In the headless backend a loop waiting for its next timer jumps the clock to it, so timed
// behaviour runs at once and in order.
TEST_F(MessageTest, WaitingLoopJumpsClockToNextTimer)
{
    HWND w = MakeTop(0, 0, 10, 10);
    // The queue must be empty, so that the timer is the next thing the loop has to wait for.
    hl::PumpMessages();
    DWORD start = GetTickCount();
    SetTimer(w, 1, 5000, nullptr);
    MSG msg {};
    while (GetMessage(&msg, nullptr, 0, 0)) {
        DispatchMessage(&msg);
        if (msg.message == WM_TIMER)
            break;
    }
    EXPECT_EQ(msg.message, WM_TIMER);
    // The clock moves by exactly the timer's period, with no real waiting.
    EXPECT_EQ(GetTickCount() - start, 5000u);
    KillTimer(w, 1);
}

TEST_F(MessageTest, SendMessageCallsTheProcedureDirectly)
{
    HWND w = MakeTop(0, 0, 10, 10);
    Handlers()[w] = [](HWND, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER + 3)
            return static_cast<LRESULT>(wp * 2);
        return std::nullopt;
    };
    // The answer comes back without any pump, since a send on the window's own thread does not go
    // through the queue.
    EXPECT_EQ(SendMessage(w, WM_USER + 3, 21, 0), 42);
    DestroyWindow(w);
    // Sending to a destroyed window gives 0 and no longer reaches the handler.
    EXPECT_EQ(SendMessage(w, WM_USER + 3, 21, 0), 0);
}

// A modal loop under test with nothing queued asks the idle handler for the user's next step.
TEST_F(MessageTest, IdleHandlerAnswersAModalLoopThatWouldWait)
{
    HWND owner = MakeTop(0, 0, 100, 100);
    HWND dialog = MakeTop(10, 10, 50, 50);
    static bool done = false;
    done = false;
    Handlers()[dialog] = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_LBUTTONDOWN)
            done = true;
        return std::nullopt;
    };
    // With the queue drained, the modal loop has nothing to read and turns to the idle handler.
    hl::PumpMessages();
    static int idleCalls = 0;
    idleCalls = 0;
    hl::SetIdleHandler(
        [](void*) {
            ++idleCalls;
            // The point lies in both windows, but only the dialog's handler can set done, so the
            // click must reach the dialog.
            hl::Click(20, 20);
        },
        nullptr);
    EXPECT_TRUE(platform::message::RunModalLoop(
        owner, [](void*) { return done; }, nullptr));
    // The handler is global: left in place, it would click in any later test whose loop runs dry.
    hl::SetIdleHandler(nullptr, nullptr);
    // One idle call queues one click, and its press already satisfies the done condition.
    EXPECT_EQ(idleCalls, 1);
}

// A worker's SendMessage runs on the user-interface thread and hands the answer back.
TEST_F(MessageTest, SendFromAnotherThreadRunsOnTheInterfaceThread)
{
    HWND w = MakeTop(0, 0, 10, 10);
    static std::thread::id ranOn;
    Handlers()[w] = [](HWND, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_USER + 4)
            return std::nullopt;
        ranOn = std::this_thread::get_id();
        return static_cast<LRESULT>(wp + 1);
    };
    hl::PumpMessages();
    // Written by the worker and read by this thread, hence atomic. Zero means no answer yet, which
    // works because the expected answer, 41 + 1 = 42, is not zero.
    std::atomic<LRESULT> answer { 0 };
    std::thread worker([&answer, w] {
        answer = SendMessage(w, WM_USER + 4, 41, 0);
        PostMessage(w, WM_USER + 6, 0, 0); // the answer is in: let the loop look again
    });
    MSG msg {};
    // The worker is blocked in SendMessage until this thread runs the handler, so joining it
    // before this loop would wait forever. The answer may arrive just after the test of the
    // condition; the worker's extra post then makes GetMessage return and the condition is tested
    // again.
    while (answer == 0 && GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
    worker.join();
    EXPECT_EQ(answer.load(), 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}
