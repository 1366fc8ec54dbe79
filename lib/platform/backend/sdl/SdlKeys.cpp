/*
 * Turns what SDL reports into Windows terms: key codes into virtual-key codes, and UTF-8 text into
 * Windows-1252 bytes. Runs of neighbouring keys are computed by offset and the rest are looked up
 * in a table, while text is decoded one character at a time and each result is then matched to a
 * byte. Zero means "no equivalent" in both directions, and nothing is remembered between calls.
 */
#include "platform/backend/sdl/SdlKeys.h"

#include "platform/WinUser.h"
#include "platform/gdi/Cp1252.h"

#include <string>

namespace platform::sdl {

namespace {

struct KeyEntry {
    SDL_Keycode sdl;
    int vk;
};

constexpr KeyEntry kKeys[] = {
    { SDLK_BACKSPACE, VK_BACK },
    { SDLK_TAB, VK_TAB },
    { SDLK_RETURN, VK_RETURN },
    { SDLK_KP_ENTER, VK_RETURN },
    { SDLK_ESCAPE, VK_ESCAPE },
    { SDLK_SPACE, VK_SPACE },
    { SDLK_PAGEUP, VK_PRIOR },
    { SDLK_PAGEDOWN, VK_NEXT },
    { SDLK_END, VK_END },
    { SDLK_HOME, VK_HOME },
    { SDLK_LEFT, VK_LEFT },
    { SDLK_UP, VK_UP },
    { SDLK_RIGHT, VK_RIGHT },
    { SDLK_DOWN, VK_DOWN },
    { SDLK_INSERT, VK_INSERT },
    { SDLK_DELETE, VK_DELETE },
    { SDLK_LSHIFT, VK_SHIFT },
    { SDLK_RSHIFT, VK_SHIFT },
    { SDLK_LCTRL, VK_CONTROL },
    { SDLK_RCTRL, VK_CONTROL },
    { SDLK_LALT, VK_MENU },
    { SDLK_RALT, VK_MENU },
    { SDLK_PAUSE, VK_PAUSE },
    { SDLK_CAPSLOCK, VK_CAPITAL },
    { SDLK_NUMLOCKCLEAR, VK_NUMLOCK },
    { SDLK_SCROLLLOCK, VK_SCROLL },
    { SDLK_PRINTSCREEN, VK_SNAPSHOT },
    { SDLK_KP_MULTIPLY, VK_MULTIPLY },
    { SDLK_KP_PLUS, VK_ADD },
    { SDLK_KP_MINUS, VK_SUBTRACT },
    { SDLK_KP_PERIOD, VK_DECIMAL },
    { SDLK_KP_DIVIDE, VK_DIVIDE },
    { SDLK_HELP, VK_HELP },
};

} // namespace

int VirtualKey(SDL_Keycode key)
{
    // SDL names letter keys by their lowercase character, Windows by the uppercase one, so SDLK_c
    // gives 'A' + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + (key - SDLK_F1);
    // SDL numbers keypad 0 after keypad 9, so this run starts at 1 and 0 needs its own test.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    if (key == SDLK_KP_0)
        return VK_NUMPAD0;
    for (const KeyEntry& k : kKeys)
        if (k.sdl == key)
            return k.vk;
    return 0;
}

char UnicodeToCp1252(char32_t c)
{
    // These ranges have the same values in both sets; only 0x80 to 0x9F need the search.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int b = 0x80; b < 0xA0; ++b)
        if (gdi::Cp1252ToUnicode(static_cast<uint8_t>(b)) == c)
            return static_cast<char>(b);
    return 0;
}

std::string Utf8ToCp1252(const char* utf8)
{
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    // A null pointer gives an empty string.
    while (p && *p) {
        char32_t c = *p;
        // The lead byte tells how many bytes follow. For E2 82 AC, two follow and c goes 0x02,
        // 0x82, 0x20AC, the euro sign, which becomes byte 0x80.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
        ++p;
        // The terminating zero is no continuation byte, so a sequence cut short ends the loop
        // before the pointer can pass the end.
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p)
            c = (c << 6) | (*p & 0x3F);
        if (char b = UnicodeToCp1252(c))
            out += b;
    }
    return out;
}

} // namespace platform::sdl
