#pragma once

// Where the platform keeps its folders, for the other system services.

#include <string>

namespace platform::system {

// "$XDG_CONFIG_HOME/kestrel-atlas" (or "~/.config/kestrel-atlas"), no trailing separator.
std::string WindowsDirectory();
// Creates the Windows directory (and its parents) when missing; false when that fails.
[[nodiscard]] bool EnsureWindowsDirectory();
// The host path of a file name as the profile functions take it: a bare name lives in the
// Windows directory, anything with a separator is resolved like every other path.
std::string ProfilePath(const char* fileName);
// Creates every missing folder on the way to `dir`.
[[nodiscard]] bool MakeDirectories(const std::string& dir);

} // namespace platform::system
