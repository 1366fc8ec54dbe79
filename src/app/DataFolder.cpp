/*
 * Finds the folder that holds the settings file and makes it the working folder. The current
 * folder wins; after it come the personal and then the shared data folders from the environment,
 * in order, and the first match ends the search.
 */
#include "app/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace app {

namespace {

constexpr const char* kSettingsFile = "orb.ini";
constexpr const char* kFolderName = "kestrel-atlas";

bool HoldsSettings(const std::filesystem::path& folder)
{
    // With the error code, a folder that can't be examined counts as not holding the file and no
    // exception is thrown.
    std::error_code error;
    return std::filesystem::is_regular_file(folder / kSettingsFile, error);
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The base folders of the data search, most personal first. Relative entries are ignored, as
// the desktop's rules for these variables ask.
std::vector<std::filesystem::path> DataBases()
{
    std::vector<std::filesystem::path> bases;
    std::string home = Variable("XDG_DATA_HOME");
    if (home.empty() && !Variable("HOME").empty())
        home = Variable("HOME") + "/.local/share";
    if (!home.empty() && home.front() == '/')
        bases.emplace_back(home);
    std::string dirs = Variable("XDG_DATA_DIRS");
    if (dirs.empty())
        dirs = "/usr/local/share/:/usr/share/";
    // Splits at each colon: "/a::/b" gives "/a", an empty entry that is dropped, and "/b". The
    // last entry has no colon, so end becomes the length and start passes it, ending the loop.
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string entry = dirs.substr(start, end - start);
        if (!entry.empty() && entry.front() == '/')
            bases.emplace_back(entry);
        start = end + 1;
    }
    return bases;
}

} // namespace

std::string FindDataFolder()
{
    std::error_code error;
    const std::filesystem::path working = std::filesystem::current_path(error);
    if (!error && HoldsSettings(working))
        return working.string();
    for (const std::filesystem::path& base : DataBases())
        if (HoldsSettings(base / kFolderName))
            return (base / kFolderName).string();
    return {};
}

bool EnterDataFolder()
{
    const std::string folder = FindDataFolder();
    if (folder.empty())
        return false;
    std::error_code error;
    std::filesystem::current_path(folder, error);
    return !error;
}

} // namespace app
