#pragma once

#include <SDL.h>
#include <string>

namespace platform::sdl {

// The virtual-key code of an SDL key, or 0 for keys the program has no name for.
int VirtualKey(SDL_Keycode key);
// The Windows-1252 byte for a Unicode character, or 0 when it has none.
char UnicodeToCp1252(char32_t c);
// Decodes UTF-8 text into Windows-1252 bytes, dropping characters the code page lacks.
std::string Utf8ToCp1252(const char* utf8);

} // namespace platform::sdl
