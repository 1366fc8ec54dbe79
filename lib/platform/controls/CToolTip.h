#pragma once

#include "platform/controls/WinControls.h"

#include <string>
#include <vector>

namespace platform::controls {

// The state of one tooltip window: its tools, the tool under the mouse and whether its tip is
// showing. The tip appears after the initial delay (platform timers, so it follows the
// platform's clock), near the pointer, and goes after the pop delay or at a click.
class CToolTip {
public:
    explicit CToolTip(HWND hwnd)
        : m_hwnd(hwnd)
    {
    }

    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    struct Tool {
        TOOLINFO info;
        std::string text; // a text given in the TOOLINFO, copied
    };

    int Find(HWND hwnd, UINT_PTR id) const;
    [[nodiscard]] bool AddTool(const TOOLINFO* ti);
    void DeleteTool(const TOOLINFO* ti);
    void Relay(const MSG* msg);
    int ToolAt(const MSG& msg) const;
    std::string TextOf(const Tool& tool) const;
    void Show();
    void Hide();
    void Paint();

    HWND m_hwnd;
    std::vector<Tool> m_tools;
    int m_current = -1;
    bool m_active = true;
    bool m_shown = false;
    UINT m_initial = 500;
    UINT m_autoPop = 5000;
    std::string m_text;
};

} // namespace platform::controls
