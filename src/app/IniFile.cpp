/*
 * Looks settings up in the user's copy and then in the installed one, and writes to the user's
 * copy only. Text and decimal reads go through GetIniString, which also expands a variable, while
 * GetIniInt has its own rule for 0. All writes end in WriteIniString, which chooses between the
 * open batch and the file.
 */
#include "app/IniFile.h"

#include "app/CIniWriteBatch.h"
#include "platform/Windows.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace app {

namespace {

std::string ReadRaw(LPCSTR section, LPCSTR key, LPCSTR file)
{
    char buffer[kIniBuffer] = {};
    const DWORD got = ::GetPrivateProfileString(section, key, "", buffer, sizeof buffer, file);
    return std::string(buffer, got);
}

std::string ReadEither(LPCSTR section, LPCSTR key)
{
    std::string value = ReadRaw(section, key, kUserIni);
    return value.empty() ? ReadRaw(section, key, kInstalledIni) : value;
}

// The key names of one copy: the list grows until it fits, however many keys the file holds.
std::vector<std::string> KeyNames(LPCSTR section, LPCSTR file)
{
    std::vector<char> buffer(4096);
    for (;;) {
        const DWORD got = ::GetPrivateProfileString(
            section, nullptr, "", buffer.data(), DWORD(buffer.size()), file);
        // When a list of names is cut short, the profile function returns the buffer size less 2.
        // With 4096 bytes a result of 4094 therefore means "too small" and the buffer grows to
        // 16384; the second test ends the growth at 1 GB.
        if (got + 2 < buffer.size() || buffer.size() >= (size_t(1) << 30)) {
            std::vector<std::string> names;
            for (const char* at = buffer.data(); at < buffer.data() + got && *at;
                 at += std::strlen(at) + 1)
                names.emplace_back(at);
            return names;
        }
        buffer.resize(buffer.size() * 4);
    }
}

} // namespace

std::vector<CString> GetIniKeyNames(LPCSTR section)
{
    std::vector<CString> names;
    std::set<std::string> seen;
    for (LPCSTR file : { kUserIni, kInstalledIni })
        for (const std::string& name : KeyNames(section, file)) {
            std::string folded = name;
            for (char& c : folded)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            // Names are compared in lower case, so "Volume" and "volume" are one key; the user's
            // copy is read first and its spelling is kept.
            if (seen.insert(folded).second)
                names.emplace_back(name.c_str());
        }
    return names;
}

CString ExpandIniVariable(const CString& value)
{
    const std::string text = (LPCSTR)value;
    const size_t open = text.find("$(");
    const size_t close = text.find(')');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1)
        return value;
    // For "$(DISC)\maps", open is 0 and close is 6, so the name is the 4 characters from position
    // 2. If SystemVars gives "E:" for DISC, the result is "E:\maps"; an unknown name leaves the
    // text as it was.
    const std::string name = text.substr(open + 2, close - open - 2);
    if (name.empty())
        return value;
    const std::string replacement = ReadEither("SystemVars", name.c_str());
    if (replacement.empty())
        return value;
    std::string result = text.substr(0, open) + replacement + text.substr(close + 1);
    if (result.size() > size_t(kIniBuffer - 1))
        result.resize(kIniBuffer - 1);
    return CString(result.c_str());
}

CString GetIniString(LPCSTR section, LPCSTR key, LPCSTR defaultText)
{
    const std::string value = ReadEither(section, key);
    // The default is returned as given; a variable reference in it is not expanded.
    if (value.empty())
        return CString(defaultText ? defaultText : "");
    return ExpandIniVariable(CString(value.c_str()));
}

int GetIniInt(LPCSTR section, LPCSTR key, int defaultValue)
{
    // The user's copy holds what the last run wrote, so its 0 is a choice; the installed copy's
    // 0 has always meant "not set".
    const std::string own = ReadRaw(section, key, kUserIni);
    if (!own.empty() && own.front() >= '0' && own.front() <= '9')
        return int(::GetPrivateProfileInt(section, key, 0, kUserIni));
    const int installed = int(::GetPrivateProfileInt(section, key, 0, kInstalledIni));
    return installed != 0 ? installed : defaultValue;
}

double GetIniDouble(LPCSTR section, LPCSTR key, double defaultValue)
{
    const CString text = GetIniString(section, key);
    if (text.IsEmpty())
        return defaultValue;
    return std::strtod(text, nullptr);
}

BOOL WriteIniString(LPCSTR section, LPCSTR key, LPCSTR text)
{
    // Inside a batch TRUE means only that the value was gathered; whether it reached the disk is
    // the answer of the batch's Commit.
    if (CIniWriteBatch* batch = CIniWriteBatch::Current())
        return batch->Write(section, key, text) ? TRUE : FALSE;
    return ::WritePrivateProfileString(section, key, text, kUserIni);
}

BOOL WriteIniInt(LPCSTR section, LPCSTR key, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteIniString(section, key, text);
}

BOOL WriteIniDouble(LPCSTR section, LPCSTR key, double value)
{
    char text[kIniBuffer];
    // Six decimals are kept, so 0.1234567 is stored as 0.123457.
    std::snprintf(text, sizeof text, "%f", value);
    return WriteIniString(section, key, text);
}

int GetPlaceZoomLevel(int level)
{
    char key[24];
    std::snprintf(key, sizeof key, "Level%d", level);
    // Without a setting, levels 0 to 4 stand for themselves and others become 4: level 2 gives 2,
    // level 7 gives 4.
    const int fallback = level >= 0 && level <= 4 ? level : 4;
    return GetIniInt("ZoomLevel", key, fallback);
}

} // namespace app
