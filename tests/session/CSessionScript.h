#pragma once

// A recorded session: timed input events for the whole program, one a line,
//
//   <ms> <what> <arguments>
//
// where <ms> is the session's time (it never goes back) and <what> is one of
//   move X Y | down B | up B | click X Y [B] | dblclick X Y [B] | wheel N
//   key K | keydown K | keyup K | type TEXT | shot NAME [X Y W H]
// X and Y are in the main window's client area, B is left, right or middle, K a key name
// (platform/backend/SessionKeys.h: Escape, Return, Left, Shift, F1, ..., or one letter or
// digit), and TEXT the rest of the line after one space. A shot compares the screen, the whole
// client area or the rectangle given, with the golden picture NAME. '#' begins a comment line.
//
// The session plays whenever the program waits for input, in its own loop or a modal one:
// due events are injected, otherwise the headless clock moves on in small steps towards the
// next one. Only the time the session lets pass counts, so a play that keeps the program
// waiting (and moves the clock itself) delays the rest without squeezing it.

#include "CIdleUser.h"
#include "platform/Windows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sessiontest {

struct SessionEvent {
    enum class Kind { Move, Down, Up, Click, DoubleClick, Wheel, Key, KeyDown, KeyUp, Type, Shot };
    DWORD at = 0;
    Kind kind = Kind::Move;
    int x = 0, y = 0, w = 0, h = 0;
    int value = 0; // button, key or wheel notches
    std::string text; // typed text or shot name
    int line = 0;
};

// Parses a session; false with `error` naming the line when one cannot be read.
bool ParseSession(const std::string& text, std::vector<SessionEvent>& events, std::string& error);

class CSessionScript : public CIdleUser {
public:
    // `shot` is called at each checkpoint with its event and the screen rectangle it covers.
    using ShotCheck = std::function<void(const SessionEvent&, const RECT&)>;

    CSessionScript(std::vector<SessionEvent> events, ShotCheck shot);

    size_t Played() const { return m_next; }
    // True when the program still waited for input after the last event: the session then
    // ended it as a logoff would.
    bool Overran() const { return m_overran; }

    // How far the clock moves in one step while the session waits for its next event.
    static constexpr DWORD kStepMs = 10;

private:
    void Step() override;
    void Play(const SessionEvent& event);
    POINT ToScreen(int x, int y) const;

    std::vector<SessionEvent> m_events;
    ShotCheck m_shot;
    size_t m_next = 0;
    DWORD m_time = 0;
    bool m_overran = false;
};

} // namespace sessiontest
