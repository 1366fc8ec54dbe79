/*
 * Maps virtual-key codes to names and back. KeyName and KeyCode share one table and the same rules
 * for letters, digits and F1 to F12, so what one writes the other reads; a change to one needs the
 * same change in the other.
 */
#include "platform/backend/SessionKeys.h"

#include "platform/WinUser.h"

#include <cctype>

namespace platform::backend {

namespace {

struct Named {
    const char* name;
    int key;
};

constexpr Named kKeys[] = { { "Escape", VK_ESCAPE }, { "Return", VK_RETURN }, { "Tab", VK_TAB },
    { "Space", VK_SPACE }, { "Left", VK_LEFT }, { "Up", VK_UP }, { "Right", VK_RIGHT },
    { "Down", VK_DOWN }, { "Prior", VK_PRIOR }, { "Next", VK_NEXT }, { "Home", VK_HOME },
    { "End", VK_END }, { "Back", VK_BACK }, { "Delete", VK_DELETE }, { "Insert", VK_INSERT },
    { "Shift", VK_SHIFT }, { "Control", VK_CONTROL }, { "Alt", VK_MENU }, { "Add", VK_ADD },
    { "Subtract", VK_SUBTRACT } };

bool IsLetterOrDigit(int key)
{
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

} // namespace

std::string KeyName(int key)
{
    for (const Named& n : kKeys)
        if (n.key == key)
            return n.name;
    if (IsLetterOrDigit(key))
        return std::string(1, char(key));
    // VK_F1 to VK_F12 are consecutive, so VK_F1 + 1 gives F2.
    if (key >= VK_F1 && key <= VK_F12)
        return "F" + std::to_string(key - VK_F1 + 1);
    return {};
}

bool KeyCode(const std::string& name, int& key)
{
    for (const Named& n : kKeys)
        if (name == n.name) {
            key = n.key;
            return true;
        }
    // Letter codes are the upper-case characters, so both a and A give 'A'. A lone F is the
    // letter; a function key needs digits after it.
    if (name.size() == 1 && IsLetterOrDigit(std::toupper(static_cast<unsigned char>(name[0])))) {
        key = std::toupper(static_cast<unsigned char>(name[0]));
        return true;
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F'
        && std::isdigit(static_cast<unsigned char>(name[1]))
        && (name.size() == 2 || std::isdigit(static_cast<unsigned char>(name[2])))) {
        // At most two digits get here, so stoi cannot overflow. F12 gives VK_F1 + 11; F0 and F13
        // are refused.
        const int n = std::stoi(name.substr(1));
        if (n >= 1 && n <= 12) {
            key = VK_F1 + n - 1;
            return true;
        }
    }
    return false;
}

} // namespace platform::backend
