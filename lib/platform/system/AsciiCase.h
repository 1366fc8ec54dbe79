#pragma once

// ASCII letter case, for names that compare without regard to case whatever the code page:
// only A-Z change, every other byte (128 and above included) stays as it is. Header only, so
// that every library may use it, the engines that do not link the platform included.

#include <string>
#include <string_view>

namespace platform::system {

constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = LowerAscii(c);
    return lower;
}

constexpr bool EqualNoCaseAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

} // namespace platform::system
