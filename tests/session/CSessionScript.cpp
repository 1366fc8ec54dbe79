#include "CSessionScript.h"

#include "framework/Afx.h"
#include "framework/CWnd.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/message/CSessionEnd.h"

#include <cctype>
#include <cstring>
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

constexpr Named kKeys[] = { { "Escape", VK_ESCAPE }, { "Return", VK_RETURN }, { "Tab", VK_TAB },
    { "Space", VK_SPACE }, { "Left", VK_LEFT }, { "Up", VK_UP }, { "Right", VK_RIGHT },
    { "Down", VK_DOWN }, { "Prior", VK_PRIOR }, { "Next", VK_NEXT }, { "Home", VK_HOME },
    { "End", VK_END }, { "Back", VK_BACK }, { "Delete", VK_DELETE }, { "Shift", VK_SHIFT },
    { "Control", VK_CONTROL }, { "Alt", VK_MENU }, { "Add", VK_ADD }, { "Subtract", VK_SUBTRACT } };

template <size_t N> bool Lookup(const Named (&table)[N], const std::string& name, int& value)
{
    for (const Named& n : table)
        if (name == n.name) {
            value = n.value;
            return true;
        }
    return false;
}

bool KeyCode(const std::string& name, int& key)
{
    if (Lookup(kKeys, name, key))
        return true;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        key = std::toupper(static_cast<unsigned char>(name[0]));
        return true;
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) {
            key = VK_F1 + n - 1;
            return true;
        }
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
        return !(in >> word) || Lookup(kButtons, word, e.value);
    case Kind::Wheel:
        return bool(in >> e.value);
    case Kind::Key:
    case Kind::KeyDown:
    case Kind::KeyUp:
        return in >> word && KeyCode(word, e.value);
    case Kind::Type:
        in >> std::ws;
        std::getline(in, e.text);
        return !e.text.empty();
    case Kind::Shot:
        if (!(in >> e.text))
            return false;
        if (in >> e.x)
            return in >> e.y >> e.w >> e.h && e.w > 0 && e.h > 0;
        return true;
    }
    return false;
}

} // namespace

bool ParseSession(const std::string& text, std::vector<SessionEvent>& events, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    DWORD last = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        std::string first;
        if (!(in >> first) || first[0] == '#')
            continue;
        SessionEvent e;
        e.line = number;
        std::string kind, rest;
        char* end = nullptr;
        const unsigned long at = std::strtoul(first.c_str(), &end, 10);
        int kindValue = 0;
        const bool read = *end == '\0' && at <= 0x7FFFFFFF && in >> kind
            && Lookup(kKinds, kind, kindValue) && (e.kind = Kind(kindValue), ReadArguments(in, e));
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
    headless::SetIdleHandler(&CSessionScript::OnIdle, this);
}

CSessionScript::~CSessionScript()
{
    headless::SetIdleHandler(nullptr, nullptr);
}

void CSessionScript::OnIdle(void* self)
{
    static_cast<CSessionScript*>(self)->Step();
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
        const DWORD step = std::min(kStepMs, e.at - m_time);
        headless::AdvanceClock(step);
        m_time += step;
        return;
    }
    ++m_next;
    Play(e);
}

POINT CSessionScript::ToScreen(int x, int y) const
{
    POINT p { x, y };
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
        if (e.w == 0 && frame && frame->m_hWnd) {
            ::GetClientRect(frame->m_hWnd, &area);
            ::OffsetRect(&area, p.x, p.y);
        }
        if (m_shot)
            m_shot(e, area);
        break;
    }
    }
}

} // namespace sessiontest
