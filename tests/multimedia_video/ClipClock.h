#pragma once

// Playing clips on the headless platform's clock: the engine keeps time by that clock, which
// only moves when a test moves it, so these step it about a frame at a time and let the clip
// catch up after each step.

#include "engines/Mci.h"
#include "framework/CString.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace cliptest {

// The engine's answer to a command, or "error".
inline std::string Answer(const std::string& command)
{
    char buffer[128] = {};
    return mciSendString(command.c_str(), buffer, sizeof buffer, nullptr) == 0 ? buffer : "error";
}

// Waits until `done` holds, dispatching meanwhile; the real time limit only keeps a broken
// engine from hanging the run.
template <typename Done> bool Dispatch(Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        platform::headless::PumpMessages();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Moves the platform's clock on by `ms`, about a frame at a step, and after each step lets the
// clip catch up: its position moves on, or it is not playing.
constexpr int kFrameMs = 67;
template <typename Done> bool PumpUntil(const CString& device, Done done, int ms)
{
    const std::string name = static_cast<LPCSTR>(device);
    for (int moved = 0; moved < ms; moved += kFrameMs) {
        if (done())
            return true;
        const std::string before = Answer("status " + name + " position");
        platform::headless::AdvanceClock(kFrameMs);
        EXPECT_TRUE(Dispatch([&] {
            return Answer("status " + name + " mode") != "playing"
                || Answer("status " + name + " position") != before;
        }));
    }
    return done();
}

inline void PumpFor(const CString& device, int ms)
{
    PumpUntil(
        device, [] { return false; }, ms);
}

} // namespace cliptest
