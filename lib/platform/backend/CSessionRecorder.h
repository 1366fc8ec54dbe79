#pragma once

// Writes the user's input as a recorded session (ATLAS_RECORD_SESSION=FILE): one line per
// event, "<ms> <what> <arguments>", the time counted from the first event and positions taken
// in the main window's client area, the lines the whole-program replay test plays back
// (tests/session/README.md). The main window is the first top-level window with a caption.

#include "platform/backend/Backend.h"

#include <cstdio>
#include <memory>

namespace platform::backend {

class CSessionRecorder {
public:
    // The recorder ATLAS_RECORD_SESSION asks for, or null (also when its file cannot be made,
    // which is said on stderr).
    static std::unique_ptr<CSessionRecorder> FromEnvironment();
    explicit CSessionRecorder(std::FILE* file);
    ~CSessionRecorder();
    CSessionRecorder(const CSessionRecorder&) = delete;
    CSessionRecorder& operator=(const CSessionRecorder&) = delete;

    void TopLevelChanged(HWND hwnd, const TopLevelState& state);
    void Record(const Event& event, DWORD now);

private:
    std::FILE* m_file;
    HWND m_frame = nullptr;
    POINT m_origin {};
    bool m_started = false;
    DWORD m_start = 0;
};

} // namespace platform::backend
