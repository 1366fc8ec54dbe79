/*
 * Each idle call becomes a random wait, one random action or, once the events are used up, a
 * request to end the session. Act collects the visible windows afresh for each action, since the
 * one before may have opened or closed some. The choices draw on one seeded generator, so adding
 * or removing a draw changes everything a seed plays after it.
 */
#include "CRandomUser.h"

#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/message/CSessionEnd.h"

#include <algorithm>
#include <vector>

namespace sessiontest {

namespace headless = platform::headless;

namespace {

constexpr int kKeys[] = { VK_ESCAPE, VK_RETURN, VK_TAB, VK_SPACE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN,
    VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_BACK, VK_DELETE, VK_ADD, VK_SUBTRACT, VK_F1, 'A', 'C',
    'G', 'L', 'P', 'S', 'Z', '1' };
// Zero means no modifier and fills three of the six places, so about half the key presses are
// plain.
constexpr int kModifiers[] = { 0, 0, 0, VK_SHIFT, VK_CONTROL, VK_MENU };
constexpr const char* kWords[] = { "a", "ro", "paris", "zz", "Nil", "  ", "1", "\xE9" };

// Serves as the EnumChildWindows callback and is also called directly for top-level windows. Empty
// rectangles are left out because MouseAction passes the width and height to Below, where 0 would
// be a division by zero.
BOOL AddChild(HWND hwnd, LPARAM rects)
{
    RECT r {};
    if (::IsWindowVisible(hwnd) && ::GetWindowRect(hwnd, &r) && r.right > r.left
        && r.bottom > r.top)
        reinterpret_cast<std::vector<RECT>*>(rects)->push_back(r);
    return TRUE;
}

} // namespace

void VisibleWindows(std::vector<RECT>& rects)
{
    for (HWND top = ::GetWindow(::GetDesktopWindow(), GW_CHILD); top;
         top = ::GetWindow(top, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(top))
            continue;
        AddChild(top, reinterpret_cast<LPARAM>(&rects));
        ::EnumChildWindows(top, AddChild, reinterpret_cast<LPARAM>(&rects));
    }
}

CRandomUser::CRandomUser(
    uint32_t seed, int events, int sampleEvery, std::function<void(int done)> sample)
    : m_random(seed)
    , m_events(events)
    , m_sampleEvery(sampleEvery)
    , m_sample(std::move(sample))
{
}

void CRandomUser::Step()
{
    if (Finished()) {
        platform::message::CSessionEnd::Get().Request();
        return;
    }
    // Now and then the user waits: timers run, animations and slides move on.
    if (Below(4) == 0) {
        // Waits 1 to 400 ms without counting an event, so 300 events take about 400 idle calls.
        headless::AdvanceClock(DWORD(1 + Below(400)));
        return;
    }
    Act();
    ++m_done;
    // The callback is tested first, so without one the modulus is not reached and m_sampleEvery
    // may be 0.
    if (m_sample && m_done % m_sampleEvery == 0)
        m_sample(m_done);
}

void CRandomUser::Act()
{
    std::vector<RECT> windows;
    VisibleWindows(windows);
    if (windows.empty() || Below(5) == 0) {
        KeyAction();
        return;
    }
    MouseAction(windows[size_t(Below(int(windows.size())))]);
}

void CRandomUser::MouseAction(const RECT& w)
{
    // The right and bottom edges are exclusive: with left 10 and right 14, Below(4) gives an x
    // from 10 to 13.
    const int x = w.left + Below(int(w.right - w.left));
    const int y = w.top + Below(int(w.bottom - w.top));
    switch (Below(10)) {
    case 0:
        headless::MoveMouse(x, y);
        break;
    case 1:
        headless::Click(x, y);
        headless::Click(x, y);
        break;
    case 2:
        headless::Click(x, y, 1);
        break;
    case 3: {
        // A drag, which may end anywhere on the screen.
        headless::MoveMouse(x, y);
        headless::PressButton(0);
        // Makes one to four moves, as the count runs down through 0. Each lands within 100 pixels
        // of the starting point, not of the move before.
        for (int i = Below(4); i >= 0; --i)
            headless::MoveMouse(x + Below(201) - 100, y + Below(201) - 100);
        headless::AdvanceClock(DWORD(Below(1500)));
        headless::ReleaseButton(0);
        break;
    }
    case 4:
        headless::MoveMouse(x, y);
        headless::Wheel(Below(2) ? 1 : -1);
        break;
    default:
        headless::Click(x, y);
        break;
    }
}

void CRandomUser::KeyAction()
{
    if (Below(4) == 0) {
        headless::TypeText(kWords[Below(int(std::size(kWords)))]);
        return;
    }
    const int modifier = kModifiers[Below(int(std::size(kModifiers)))];
    const int key = kKeys[Below(int(std::size(kKeys)))];
    if (modifier)
        headless::PressKey(modifier);
    headless::PressKey(key);
    headless::ReleaseKey(key);
    if (modifier)
        headless::ReleaseKey(modifier);
}

} // namespace sessiontest
