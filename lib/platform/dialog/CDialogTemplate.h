#pragma once

#include "platform/Win32Types.h"

#include <string>
#include <vector>

namespace platform::dialog {

// A dialog template read from its binary form (classic or extended). Parse checks every field
// against the size it is given, so a damaged template from a resource library is refused
// instead of read past its end.
class CDialogTemplate {
public:
    struct Item {
        DWORD style = 0;
        DWORD exStyle = 0;
        DWORD helpId = 0;
        short x = 0, y = 0, cx = 0, cy = 0;
        DWORD id = 0;
        std::string className; // a standard class by its name ("BUTTON", "STATIC", ...)
        std::string title; // "#123" when the template names a resource by number
    };

    [[nodiscard]] bool Parse(const void* data, size_t size);

    bool m_extended = false;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    short m_x = 0, m_y = 0, m_cx = 0, m_cy = 0;
    std::string m_menu;
    std::string m_className;
    std::string m_caption;
    bool m_hasFont = false;
    WORD m_pointSize = 0;
    WORD m_weight = 0;
    BYTE m_italic = 0;
    BYTE m_charset = 0;
    std::string m_face;
    std::vector<Item> m_items;
};

} // namespace platform::dialog
