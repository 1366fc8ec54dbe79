/*
 * Turns backend events into text lines with relative times and positions. TopLevelChanged keeps
 * the origin that Record subtracts, so it has to hear of the main window before positions become
 * relative to it. The recorder owns the file it is given and closes it when destroyed.
 */
#include "platform/backend/CSessionRecorder.h"

#include "platform/backend/SessionKeys.h"

#include <cstdlib>
#include <string>

namespace platform::backend {

namespace {

const char* ButtonName(int button)
{
    return button == 1 ? "right" : button == 2 ? "middle" : "left";
}

} // namespace

std::unique_ptr<CSessionRecorder> CSessionRecorder::FromEnvironment()
{
    const char* path = std::getenv("ATLAS_RECORD_SESSION");
    if (!path || !*path)
        return nullptr;
    std::FILE* file = std::fopen(path, "w");
    if (!file) {
        std::fprintf(stderr, "The session cannot be recorded: %s cannot be written.\n", path);
        return nullptr;
    }
    return std::make_unique<CSessionRecorder>(file);
}

CSessionRecorder::CSessionRecorder(std::FILE* file)
    : m_file(file)
{
    std::fputs("# A recorded session (tests/session/README.md).\n", m_file);
}

CSessionRecorder::~CSessionRecorder()
{
    std::fclose(m_file);
}

void CSessionRecorder::TopLevelChanged(HWND hwnd, const TopLevelState& state)
{
    // The first match is kept for good; later framed windows do not replace it. Its origin is
    // refreshed on every change, so positions stay right after it moves.
    if (!m_frame && state.framed && !state.owned)
        m_frame = hwnd;
    if (hwnd == m_frame)
        m_origin = { state.client.left, state.client.top };
}

void CSessionRecorder::Record(const Event& e, DWORD now)
{
    if (!m_started) {
        m_started = true;
        m_start = now;
    }
    // With the first event at 5000, one at 5120 is written as 120; with the origin at (100, 50),
    // the point (130, 70) becomes 30 20.
    std::string line = std::to_string(now - m_start) + " ";
    const std::string x = std::to_string(e.x - m_origin.x), y = std::to_string(e.y - m_origin.y);
    switch (e.kind) {
    case EventKind::MouseMove:
        line += "move " + x + " " + y;
        break;
    case EventKind::ButtonDown:
    case EventKind::ButtonUp:
        // The press lands where the pointer is: the move before it says where.
        line += "move " + x + " " + y + "\n" + std::to_string(now - m_start)
            + (e.kind == EventKind::ButtonDown ? " down " : " up ") + ButtonName(e.button);
        break;
    case EventKind::Wheel:
        line += "wheel " + std::to_string(e.delta);
        break;
    case EventKind::KeyDown:
    case EventKind::KeyUp:
        if (KeyName(e.key).empty())
            return;
        line += (e.kind == EventKind::KeyDown ? "keydown " : "keyup ") + KeyName(e.key);
        break;
    case EventKind::Text:
        // A line break would split the entry in two.
        if (e.text == '\n' || e.text == '\r')
            return;
        line += std::string("type ") + e.text;
        break;
    default:
        return; // the desktop's own events are not the user's input
    }
    std::fprintf(m_file, "%s\n", line.c_str());
    // Flushed after each line, so the session so far survives if the program ends abruptly.
    std::fflush(m_file);
}

} // namespace platform::backend
