#pragma once

// One window of the tree. Rectangles are kept in the parent's client coordinates (the screen's
// for top-level windows, whose parent is the desktop window).

#include "platform/WinUser.h"
#include "platform/window/CWindowClass.h"

#include <map>
#include <string>
#include <vector>

namespace platform::window {

class CWindow {
public:
    bool IsChild() const { return (m_style & WS_CHILD) != 0; }
    bool IsTransparent() const { return (m_exStyle & WS_EX_TRANSPARENT) != 0; }
    bool HasStyle(DWORD s) const { return (m_style & s) == s; }
    int ClientWidth() const { return m_client.right - m_client.left; }
    int ClientHeight() const { return m_client.bottom - m_client.top; }

    HWND m_hwnd = nullptr;
    const CWindowClass* m_class = nullptr;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    RECT m_window {};
    RECT m_client {};
    CWindow* m_parent = nullptr;
    CWindow* m_owner = nullptr;
    std::vector<CWindow*> m_children; // z-order, topmost first
    WNDPROC m_proc = nullptr;
    std::string m_text;
    LONG_PTR m_id = 0;
    LONG_PTR m_userData = 0;
    HINSTANCE m_instance = nullptr;
    std::vector<BYTE> m_extra;
    std::map<std::string, HANDLE> m_props;

    // Painting: the update region in client coordinates (null when valid), and what BeginPaint
    // still owes the window.
    HRGN m_update = nullptr;
    bool m_erase = false;
    bool m_ncPaint = false;
    bool m_internalPaint = false;
    HDC m_ownDC = nullptr;

    bool m_destroying = false;
};

} // namespace platform::window
