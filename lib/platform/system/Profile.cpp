// The profile functions over CProfileFile: every call reads the file afresh (another program,
// or the user, may have changed it) and every write replaces the whole file in one step.

#include "platform/WinBase.h"
#include "platform/gdi/WinGdi.h"
#include "platform/system/CProfileFile.h"
#include "platform/system/SystemText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSystemProfile = "win.ini";

// A list of names, each ended by a null, the whole ended by a second null; truncated lists
// answer size - 2 as documented.
DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    DWORD at = 0;
    for (const std::string& n : names) {
        if (at + n.size() + 2 > size) {
            DWORD room = size - 2 - at;
            std::copy(n.begin(), n.begin() + room, buffer + at);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::copy(n.begin(), n.end(), buffer + at);
        at += static_cast<DWORD>(n.size());
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    return at == 0 ? 0 : at;
}

std::string TrimDefault(const char* def)
{
    std::string d = def ? def : "";
    while (!d.empty() && (d.back() == ' ' || d.back() == '\t'))
        d.pop_back();
    return d;
}

} // namespace

DWORD GetPrivateProfileString(
    LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size, LPCSTR fileName)
{
    platform::CProfileFile file = platform::CProfileFile::Load(fileName);
    if (!section)
        return CopyList(file.SectionNames(), buffer, size);
    if (!key)
        return CopyList(file.KeyNames(section), buffer, size);
    std::optional<std::string> value = file.Find(section, key);
    std::string text = value ? *value : TrimDefault(defaultValue);
    return static_cast<DWORD>(platform::system::CopyTruncated(text, buffer, size));
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName)
{
    if (!section || !key)
        return static_cast<UINT>(defaultValue);
    platform::CProfileFile file = platform::CProfileFile::Load(fileName);
    std::optional<std::string> value = file.Find(section, key);
    if (!value)
        return static_cast<UINT>(defaultValue);
    // Leading decimal digits only: text that is not a number reads as 0, and so does a negative
    // value, as the profile functions have always documented.
    unsigned long long n = 0;
    for (char c : *value) {
        if (c < '0' || c > '9')
            break;
        n = n * 10 + static_cast<unsigned>(c - '0');
        if (n > 0xFFFFFFFFull)
            return 0xFFFFFFFFu;
    }
    return static_cast<UINT>(n);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName)
{
    if (!section || !fileName || !*fileName)
        return FALSE;
    platform::CProfileFile file = platform::CProfileFile::Load(fileName);
    file.Write(section, key, value);
    return file.Save(fileName) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName)
{
    if (!section)
        return 0;
    platform::CProfileFile file = platform::CProfileFile::Load(fileName);
    return CopyList(file.SectionLines(section), buffer, size);
}

namespace {

bool NamesDefaultPrinter(LPCSTR section, LPCSTR key)
{
    return section && key && lstrcmpi(section, "windows") == 0 && lstrcmpi(key, "device") == 0;
}

} // namespace

DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size)
{
    if (!NamesDefaultPrinter(section, key) || !buffer || size == 0)
        return GetPrivateProfileString(section, key, defaultValue, buffer, size, kSystemProfile);
    // The system profile names the default printer when the user has chosen one; otherwise the
    // print system's own default destination stands in for it, as the desktop's settings would.
    DWORD read = GetPrivateProfileString(section, key, "", buffer, size, kSystemProfile);
    if (read > 0)
        return read;
    const std::string entry = platform::gdi::CupsDefaultPrinterEntry();
    const char* value = entry.empty() ? (defaultValue ? defaultValue : "") : entry.c_str();
    size_t length = std::min<size_t>(std::strlen(value), size - 1);
    std::memcpy(buffer, value, length);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue)
{
    return GetPrivateProfileInt(section, key, defaultValue, kSystemProfile);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value)
{
    return WritePrivateProfileString(section, key, value, kSystemProfile);
}
