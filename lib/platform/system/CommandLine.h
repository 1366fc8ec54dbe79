#pragma once

// Splitting a Windows command line into the program and its arguments.

#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// Blanks separate arguments; double quotes group blanks into one argument and are removed; a
// backslash is an ordinary character (it separates path components in these command lines).
// An unterminated quote runs to the end. Never fails; an empty or blank line gives no
// arguments.
std::vector<std::string> SplitCommandLine(std::string_view line);

} // namespace platform::system
