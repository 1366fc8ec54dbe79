// What the recorder writes is what the replay reads: events recorded on a screen come back
// from the session parser with their times, kinds and places in the main window's client area.

#include "CSessionScript.h"
#include "platform/backend/CSessionRecorder.h"
#include "platform/backend/SessionKeys.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::backend::Event;
using platform::backend::EventKind;
using Kind = sessiontest::SessionEvent::Kind;

// One event; `value` is the button, key or wheel notches, whichever the kind has.
Event Make(EventKind kind, int x, int y, int value = 0, char text = 0)
{
    return {
        .kind = kind, .x = x, .y = y, .button = value, .key = value, .delta = value, .text = text
    };
}

// The lines the recorder wrote for `events`, each at its time, with the main window's client
// at (200, 150) and an owned dialog that must not move the origin.
std::string Record(const std::vector<std::pair<DWORD, Event>>& events)
{
    std::FILE* file = std::tmpfile();
    {
        platform::backend::CSessionRecorder recorder(file); // closes the file at its end
        platform::backend::TopLevelState frame;
        frame.client = { 200, 150, 834, 605 };
        frame.framed = true;
        recorder.TopLevelChanged(reinterpret_cast<HWND>(1), frame);
        platform::backend::TopLevelState dialog = frame;
        dialog.client = { 10, 10, 100, 100 };
        dialog.owned = true;
        recorder.TopLevelChanged(reinterpret_cast<HWND>(2), dialog);
        for (const auto& [at, e] : events)
            recorder.Record(e, at);
        std::fflush(file);
        std::rewind(file);
        std::string text;
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            text += char(c);
        return text;
    }
}

TEST(RecorderTest, RecordedEventsReadBackAsTheyHappened)
{
    const std::string text = Record({
        { 1000, Make(EventKind::MouseMove, 210, 170) },
        { 1200, Make(EventKind::ButtonDown, 215, 175, 1) },
        { 1250, Make(EventKind::ButtonUp, 215, 175, 1) },
        { 1300, Make(EventKind::Wheel, 0, 0, -2) }, { 1400, Make(EventKind::KeyDown, 0, 0, VK_F7) },
        { 1410, Make(EventKind::Text, 0, 0, 0, ' ') }, { 1420, Make(EventKind::KeyUp, 0, 0, 'Q') },
        { 1500, Make(EventKind::KeyDown, 0, 0, 0x5B) }, // a key without a name is left out
        { 1600, Make(EventKind::Expose, 0, 0) }, // not the user's
    });
    std::vector<sessiontest::SessionEvent> events;
    std::string error;
    ASSERT_TRUE(sessiontest::ParseSession(text, events, error)) << error << "\n" << text;

    struct Expected {
        DWORD at;
        Kind kind;
        int x, y, value;
        const char* text;
    };
    const Expected expected[] = {
        { 0, Kind::Move, 10, 20, 0, "" },
        { 200, Kind::Move, 15, 25, 0, "" },
        { 200, Kind::Down, 0, 0, 1, "" },
        { 250, Kind::Move, 15, 25, 0, "" },
        { 250, Kind::Up, 0, 0, 1, "" },
        { 300, Kind::Wheel, 0, 0, -2, "" },
        { 400, Kind::KeyDown, 0, 0, VK_F7, "" },
        { 410, Kind::Type, 0, 0, 0, " " },
        { 420, Kind::KeyUp, 0, 0, 'Q', "" },
    };
    ASSERT_EQ(events.size(), std::size(expected)) << text;
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        const Expected& x = expected[i];
        EXPECT_EQ(e.at, x.at) << i;
        EXPECT_EQ(e.kind, x.kind) << i;
        EXPECT_EQ(e.x, x.x) << i;
        EXPECT_EQ(e.y, x.y) << i;
        EXPECT_EQ(e.value, x.value) << i;
        EXPECT_EQ(e.text, x.text) << i;
    }
}

TEST(RecorderTest, EveryNamedKeyReadsBackAsItself)
{
    for (int key = 1; key < 256; ++key) {
        const std::string name = platform::backend::KeyName(key);
        int back = 0;
        if (name.empty())
            continue;
        EXPECT_TRUE(platform::backend::KeyCode(name, back) && back == key) << name;
    }
    int key = 0;
    for (const char* unknown : { "", "F0", "F13", "F1x", "Esc", "ab" })
        EXPECT_FALSE(platform::backend::KeyCode(unknown, key)) << unknown;
}

} // namespace
