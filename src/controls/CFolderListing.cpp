/*
 * Reads one folder into a sorted list of entries, beside static helpers for wildcards, filters,
 * names and starting places. Open scans the directory, tells folders from files, drops files that
 * Shows rejects and moves the result into the members only once the scan is done. Patterns are
 * consulted while reading, so SetPatterns takes effect at the next Open. An entry holds two names:
 * PathOf and Find use the raw bytes, while sorting begins with the converted form.
 */
#include "controls/CFolderListing.h"

#include "platform/gdi/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsFolder(const std::string& path)
{
    struct stat info { };
    // stat follows symbolic links: a link to a folder counts as a folder, a dangling one fails and
    // does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string Joined(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The code page's byte for a character above 0x7f, 0 when it has none.
char Cp1252Byte(char32_t c)
{
    static const std::array<char32_t, 128> high = [] {
        std::array<char32_t, 128> table {};
        for (int b = 0; b < 128; ++b)
            table[b] = platform::gdi::Cp1252ToUnicode(static_cast<uint8_t>(b + 128));
        return table;
    }();
    const auto found = std::find(high.begin(), high.end(), c);
    return found == high.end() ? 0 : static_cast<char>(found - high.begin() + 128);
}

// The length of the valid UTF-8 sequence at the start of `s` and its character, or 0.
size_t DecodeUtf8(std::string_view s, char32_t& c)
{
    // Reads the first byte unchecked: the caller must pass at least one, as the loop in
    // DisplayName does.
    const auto lead = static_cast<unsigned char>(s[0]);
    // 0x80 to 0xC1 cannot begin a sequence, and a lead from 0xF5 up would pass U+10FFFF.
    const size_t length = lead < 0x80 ? 1
        : lead >= 0xC2 && lead < 0xE0 ? 2
        : lead >= 0xE0 && lead < 0xF0 ? 3
        : lead >= 0xF0 && lead < 0xF5 ? 4
                                      : 0;
    if (length == 0 || length > s.size())
        return 0;
    // The shifted mask keeps the lead's payload bits, 0x1F for two bytes. C3 A9 gives 3, then 3 <<
    // 6 | 0x29 = 0xE9.
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    // Indexed by length. Refuses a character written longer than needed, such as E0 80 80, which
    // decodes to 0.
    static constexpr char32_t kSmallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

// Folders first, then by name ignoring case, then by the exact bytes.
bool ListedBefore(const CFolderListing::Entry& a, const CFolderListing::Entry& b)
{
    if (a.folder != b.folder)
        return a.folder;
    const std::string_view x(a.display), y(b.display);
    const auto differ = std::mismatch(x.begin(), x.end(), y.begin(), y.end(),
        [](char p, char q) { return Lower(p) == Lower(q); });
    // Unsigned, so that bytes above 0x7f sort after ASCII even where char is signed.
    if (differ.first != x.end() && differ.second != y.end())
        return static_cast<unsigned char>(Lower(*differ.first))
            < static_cast<unsigned char>(Lower(*differ.second));
    if (x.size() != y.size())
        return x.size() < y.size();
    // Reached when two names show alike but for case. The true bytes then decide, so the order
    // does not depend on how readdir delivers them.
    return a.name < b.name;
}

} // namespace

void CFolderListing::SetPatterns(std::string_view patterns)
{
    m_patterns.clear();
    while (!patterns.empty()) {
        const size_t end = std::min(patterns.find(';'), patterns.size());
        std::string_view one = patterns.substr(0, end);
        while (!one.empty() && one.front() == ' ')
            one.remove_prefix(1);
        if (!one.empty())
            m_patterns.emplace_back(one);
        // Steps over the ';' too, but not past the end, which remove_prefix does not allow.
        patterns.remove_prefix(std::min(end + 1, patterns.size()));
    }
    if (m_patterns.empty())
        m_patterns.emplace_back("*.*");
}

bool CFolderListing::Shows(const std::string& name) const
{
    return std::any_of(m_patterns.begin(), m_patterns.end(),
        [&](const std::string& pattern) { return Matches(name, pattern); });
}

bool CFolderListing::Open(const std::string& folder)
{
    const std::string path = WithoutTrailingSlash(folder.empty() ? "/" : folder);
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return false;
    std::vector<Entry> entries;
    if (path != "/")
        entries.push_back({ "..", "..", true });
    while (const dirent* item = ::readdir(dir)) {
        std::string name = item->d_name;
        // Dot files are hidden, as a Linux user expects of a folder view.
        if (name.empty() || name[0] == '.')
            continue;
        // The directory usually names the type itself, which spares a stat for each file; an
        // unknown type or a link needs the look at its target.
        const bool folder = item->d_type == DT_DIR
            || ((item->d_type == DT_UNKNOWN || item->d_type == DT_LNK)
                && IsFolder(Joined(path, name)));
        if (folder || Shows(name)) {
            // Must come before the move below, which takes the bytes out of name.
            CString display = DisplayName(name);
            entries.push_back({ std::move(name), std::move(display), folder });
        }
    }
    ::closedir(dir);
    // ".." stays out of the sort to remain first: a folder named "(old)" would otherwise precede
    // it, as '(' is less than '.'.
    std::sort(entries.begin() + (path != "/" ? 1 : 0), entries.end(), ListedBefore);
    m_folder = path;
    m_entries = std::move(entries);
    return true;
}

std::string CFolderListing::PathOf(int index) const
{
    // An index such as -1, for no entry, gives the folder itself.
    if (index < 0 || index >= GetCount())
        return m_folder;
    const Entry& entry = m_entries[static_cast<size_t>(index)];
    return entry.name == ".." ? Parent(m_folder) : Joined(m_folder, entry.name);
}

int CFolderListing::Find(std::string_view name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_entries[static_cast<size_t>(i)].name == name)
            return i;
    return -1;
}

bool CFolderListing::Matches(std::string_view name, std::string_view pattern)
{
    // Matched literally, "*.*" would demand a dot and lose names such as README.
    if (pattern == "*.*" || pattern == "*")
        return true;
    // Iterative wildcard match: the last '*' seen takes one more character on a mismatch.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // With "a.b.aql" against "*.aql" the star grows from nothing over "a" and "a." to
            // "a.b", where the rest fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

CString CFolderListing::DisplayName(std::string_view bytes)
{
    std::string shown;
    while (!bytes.empty()) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(bytes, c);
        if (length == 0) {
            // Only one byte is dropped, so decoding picks up again at the next valid character.
            shown += '?';
            bytes.remove_prefix(1);
            continue;
        }
        const char b = c < 0x80 ? static_cast<char>(c) : Cp1252Byte(c);
        shown += b ? b : '?';
        bytes.remove_prefix(length);
    }
    return CString(shown.c_str());
}

std::vector<CFolderListing::FileType> CFolderListing::ParseFilter(const char* filter)
{
    std::vector<FileType> types;
    std::string_view rest(filter ? filter : "");
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        // An empty label is the closing "||"; a label without a bar after it has no patterns and
        // is dropped.
        if (bar == std::string_view::npos || bar == 0)
            break;
        const std::string label(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
        const size_t end = std::min(rest.find('|'), rest.size());
        types.push_back({ CString(label.c_str()), std::string(rest.substr(0, end)) });
        // "Maps|*.a;*.b||" gives one type with "*.a;*.b"; what is left is "|", which ends the
        // loop.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return types;
}

std::string CFolderListing::Parent(const std::string& folder)
{
    const std::string path = WithoutTrailingSlash(folder);
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::vector<CFolderListing::Place> CFolderListing::Places(
    const std::vector<std::string>& dataFolders)
{
    std::vector<Place> places;
    auto add = [&](const char* label, const std::string& path) {
        const std::string clean = WithoutTrailingSlash(path);
        if (clean.empty() || !IsFolder(clean))
            return;
        // The first to add a path wins: a data folder that is also home keeps the label "Home".
        for (const Place& p : places)
            if (p.path == clean)
                return;
        places.push_back({ label ? CString(label) : DisplayName(clean), clean });
    };
    const char* home = std::getenv("HOME");
    // Null for a user id without an entry, hence the tests of user below. HOME comes first when it
    // is set and not empty.
    const passwd* user = ::getpwuid(::getuid());
    add("Home", home && *home ? home : user ? user->pw_dir : "");
    for (const std::string& folder : dataFolders)
        add(nullptr, folder);
    add(nullptr, "/");
    // Removable media mount under a folder of the user's name.
    for (const std::string base : { "/media/", "/run/media/" }) {
        if (!user)
            break;
        const std::string mine = base + user->pw_name;
        if (DIR* dir = ::opendir(mine.c_str())) {
            while (const dirent* item = ::readdir(dir))
                if (item->d_name[0] != '.')
                    add(nullptr, Joined(mine, item->d_name));
            ::closedir(dir);
        }
    }
    return places;
}
