/*
 * Turns session text into timed events and plays them through the headless input calls.
 * ParseSession stops at the first line it rejects. CSessionScript then walks the list with m_next
 * against m_time, which counts only the waiting done by Step itself. A Step either moves the clock
 * or plays one event, so the program gets control back between events.
 */
#include "CSessionScript.h"

#include "framework/Afx.h"
#include "framework/CWnd.h"
#include "platform/backend/SessionKeys.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/message/CSessionEnd.h"

#include <cstdlib>
#include <sstream>
#include <utility>

namespace sessiontest {

namespace headless = platform::headless;
using Kind = SessionEvent::Kind;

namespace {

struct Named {
    const char* name;
    int value;
};

constexpr Named kKinds[] = { { "move", int(Kind::Move) }, { "down", int(Kind::Down) },
    { "up", int(Kind::Up) }, { "click", int(Kind::Click) }, { "dblclick", int(Kind::DoubleClick) },
    { "wheel", int(Kind::Wheel) }, { "key", int(Kind::Key) }, { "keydown", int(Kind::KeyDown) },
    { "keyup", int(Kind::KeyUp) }, { "type", int(Kind::Type) }, { "shot", int(Kind::Shot) } };

constexpr Named kButtons[] = { { "left", 0 }, { "right", 1 }, { "middle", 2 } };

// The match is exact and case-sensitive, and a miss leaves the value untouched.
template <size_t N> bool Lookup(const Named (&table)[N], const std::string& name, int& value)
{
    for (const Named& n : table)
        if (name == n.name) {
            value = n.value;
            return true;
        }
    return false;
}

// The arguments after the kind; false when they do not fit it.
bool ReadArguments(std::istringstream& in, SessionEvent& e)
{
    std::string word;
    switch (e.kind) {
    case Kind::Move:
        return bool(in >> e.x >> e.y);
    case Kind::Down:
    case Kind::Up:
        return in >> word && Lookup(kButtons, word, e.value);
    case Kind::Click:
    case Kind::DoubleClick:
        if (!(in >> e.x >> e.y))
            return false;
        // The button is optional: without one the value keeps its initial 0, the left button, but
        // a word that is there has to name a button.
        return !(in >> word) || Lookup(kButtons, word, e.value);
    case Kind::Wheel:
        return bool(in >> e.value);
    case Kind::Key:
    case Kind::KeyDown:
    case Kind::KeyUp:
        return in >> word && platform::backend::KeyCode(word, e.value);
    case Kind::Type:
        // One space parts the kind from the text, which may itself be a space.
        if (in.get() != ' ')
            return false;
        // Takes the rest of the line as it stands, so two spaces after the kind type one space.
        std::getline(in, e.text);
        return !e.text.empty();
    case Kind::Shot:
        if (!(in >> e.text))
            return false;
        // A first number commits the line to a full rectangle of positive size. With nothing after
        // the name, w stays 0, which Play takes as the whole client area.
        if (in >> e.x)
            return in >> e.y >> e.w >> e.h && e.w > 0 && e.h > 0;
        return true;
    }
    return false;
}

} // namespace

// Events are appended without clearing the list, and on failure those read before the bad line
// stay in it. The error is written only on failure.
bool ParseSession(const std::string& text, std::vector<SessionEvent>& events, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    DWORD last = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        std::string first;
        // Skipped lines still count towards the line number, so errors match the text as an editor
        // shows it.
        if (!(in >> first) || first[0] == '#')
            continue;
        SessionEvent e;
        e.line = number;
        std::string kind, rest;
        char* end = nullptr;
        // The whole word has to be a number: "12x" leaves end at the x and is refused below. A
        // time of -5 wraps to a huge value and fails the upper limit.
        const unsigned long at = std::strtoul(first.c_str(), &end, 10);
        int kindValue = 0;
        // The chain stops at the first failure, and the comma expression sets the kind before
        // ReadArguments switches on it.
        const bool read = *end == '\0' && at <= 0x7FFFFFFF && in >> kind
            && Lookup(kKinds, kind, kindValue) && (e.kind = Kind(kindValue), ReadArguments(in, e));
        // Typed text has already used up its line, so the other kinds alone are checked for
        // leftovers: "move 1 2 3" fails on the 3. Equal times pass, so 200 may follow 200 but 199
        // may not.
        if (!read || (e.kind != Kind::Type && in >> rest) || at < last) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
        e.at = last = DWORD(at);
        events.push_back(std::move(e));
    }
    return true;
}

CSessionScript::CSessionScript(std::vector<SessionEvent> events, ShotCheck shot)
    : m_events(std::move(events))
    , m_shot(std::move(shot))
{
}

void CSessionScript::Step()
{
    if (m_next >= m_events.size()) {
        // The program should have ended with the session's last event; it is ended as a
        // logoff ends it, so that the test can say so rather than wait for ever.
        m_overran = true;
        platform::message::CSessionEnd::Get().Request();
        return;
    }
    const SessionEvent& e = m_events[m_next];
    if (e.at > m_time) {
        // The last step is cut short to land exactly on the event's time: from 0 to 25 the clock
        // moves by 10, 10 and 5.
        const DWORD step = std::min(kStepMs, e.at - m_time);
        headless::AdvanceClock(step);
        m_time += step;
        return;
    }
    // Counted before it is played: if playing leads into a loop that calls Step again, the inner
    // call goes on to the next event instead of repeating this one.
    ++m_next;
    Play(e);
}

POINT CSessionScript::ToScreen(int x, int y) const
{
    POINT p { x, y };
    // The frame is looked up for each event, so places follow a main window that has moved.
    // Without a window the coordinates stay as they are.
    if (CWnd* frame = AfxGetMainWnd(); frame && frame->m_hWnd)
        ::ClientToScreen(frame->m_hWnd, &p);
    return p;
}

void CSessionScript::Play(const SessionEvent& e)
{
    const POINT p = ToScreen(e.x, e.y);
    switch (e.kind) {
    case Kind::Move:
        headless::MoveMouse(p.x, p.y);
        break;
    case Kind::Down:
        headless::PressButton(e.value);
        break;
    case Kind::Up:
        headless::ReleaseButton(e.value);
        break;
    case Kind::Click:
        headless::Click(p.x, p.y, e.value);
        break;
    case Kind::DoubleClick:
        // Both clicks go out in one Step with no clock advance between them, so the script lets no
        // time pass that could part them.
        headless::Click(p.x, p.y, e.value);
        headless::Click(p.x, p.y, e.value);
        break;
    case Kind::Wheel:
        headless::Wheel(e.value);
        break;
    case Kind::Key:
        headless::PressKey(e.value);
        headless::ReleaseKey(e.value);
        break;
    case Kind::KeyDown:
        headless::PressKey(e.value);
        break;
    case Kind::KeyUp:
        headless::ReleaseKey(e.value);
        break;
    case Kind::Type:
        headless::TypeText(e.text.c_str());
        break;
    case Kind::Shot: {
        RECT area { p.x, p.y, p.x + e.w, p.y + e.h };
        CWnd* frame = AfxGetMainWnd();
        // The client rectangle starts at 0,0 and p is the client origin on the screen here, so an
        // 800 by 600 client at 200,150 gives 200,150 to 1000,750.
        if (e.w == 0 && frame && frame->m_hWnd) {
            ::GetClientRect(frame->m_hWnd, &area);
            ::OffsetRect(&area, p.x, p.y);
        }
        // An empty ShotCheck is allowed and skips the checkpoint; calling it would throw.
        if (m_shot)
            m_shot(e, area);
        break;
    }
    }
}

} // namespace sessiontest
