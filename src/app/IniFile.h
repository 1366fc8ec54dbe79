#pragma once

// The settings file "orb.ini" in its two places: the user's copy in the Windows directory,
// read first and the only one written, and the installed copy in the current directory.

#include "framework/CString.h"

#include <vector>

namespace app {

// The profile name of the user's copy and of the installed copy.
inline constexpr const char* kUserIni = "orb.ini";
inline constexpr const char* kInstalledIni = ".\\orb.ini";
// The profile functions' buffer: the only bound a settings value has.
inline constexpr int kIniBuffer = 260;

// An empty value counts as absent in each file; the result has its first "$(NAME)" replaced
// by NAME's value from section SystemVars when it has one.
CString GetIniString(LPCSTR section, LPCSTR key, LPCSTR defaultText = nullptr);
// The names of the keys of `section` in either copy, each once (letter case as first seen).
std::vector<CString> GetIniKeyNames(LPCSTR section);
// A number in the user's copy stands, 0 included; in the installed copy a 0 counts as absent.
// Text that does not begin with a digit counts as absent in each file.
int GetIniInt(LPCSTR section, LPCSTR key, int defaultValue);
double GetIniDouble(LPCSTR section, LPCSTR key, double defaultValue);
// Writes to the user's copy: at once, or into the open CIniWriteBatch, which saves them all
// together. The result is the only report of a failure.
[[nodiscard]] BOOL WriteIniString(LPCSTR section, LPCSTR key, LPCSTR text);
[[nodiscard]] BOOL WriteIniInt(LPCSTR section, LPCSTR key, int value);
[[nodiscard]] BOOL WriteIniDouble(LPCSTR section, LPCSTR key, double value);
// The map zoom-level index for a place level, from section ZoomLevel.
int GetPlaceZoomLevel(int level);
// One variable reference at most is replaced; the result stays within the profile buffer.
CString ExpandIniVariable(const CString& value);

} // namespace app
