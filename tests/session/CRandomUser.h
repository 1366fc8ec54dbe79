#pragma once

// A user who does anything at all, reproducibly: seeded random mouse and key events over every
// visible window of the program, in whatever loop waits for input, with time passing between
// them on the headless clock. Once the last event is out it ends the session as a logoff would.

#include "CIdleUser.h"
#include "platform/Windows.h"

#include <cstdint>
#include <functional>
#include <random>

namespace sessiontest {

class CRandomUser : public CIdleUser {
public:
    // `sample` is called every `sampleEvery` events, at a moment the program waits for input.
    CRandomUser(uint32_t seed, int events, int sampleEvery, std::function<void(int done)> sample);

    int Done() const { return m_done; }
    bool Finished() const { return m_done >= m_events; }

private:
    void Step() override;
    void Act();
    void MouseAction(const RECT& window);
    void KeyAction();
    int Below(int n) { return int(m_random() % uint32_t(n)); }

    std::mt19937 m_random;
    int m_events;
    int m_sampleEvery;
    std::function<void(int)> m_sample;
    int m_done = 0;
};

// The screen rectangles of every visible window of the program, top-level windows and their
// descendants.
void VisibleWindows(std::vector<RECT>& rects);

} // namespace sessiontest
