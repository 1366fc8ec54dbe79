#include "platform/system/CProfileFile.h"

#include "platform/system/Paths.h"
#include "platform/system/SystemText.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace platform {

namespace {

// Must be checked for before use as an index: kNpos + 1 wraps to 0, so SectionEnd and FindKey
// would scan from the top of the file.
constexpr size_t kNpos = static_cast<size_t>(-1);

// The result is a view into the argument's characters, so the underlying text must outlive it.
std::string_view Trim(std::string_view s)
{
    const char* blanks = " \t\r\f\v";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos)
        return {};
    size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

// "[name]" with blanks allowed around the name; a header without its closing bracket still
// names a section up to the end of the line.
bool ParseHeader(std::string_view line, std::string& name)
{
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[')
        return false;
    t.remove_prefix(1);
    size_t close = t.find(']');
    name = std::string(Trim(close == std::string_view::npos ? t : t.substr(0, close)));
    return true;
}

std::string_view StripQuotes(std::string_view v)
{
    // A lone quote is both front and back, so the size test keeps it as a value. "a" loses its
    // quotes, while "a' stays whole.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

CProfileFile CProfileFile::Parse(std::string_view text)
{
    CProfileFile file;
    file.m_eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    file.m_finalEol = text.empty() || text.back() == '\n';
    std::string current;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view raw = text.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        Line line { std::string(raw), {}, {}, false };
        std::string name;
        if (ParseHeader(raw, name)) {
            line.header = true;
            line.section = name;
            current = name;
        } else if (size_t eq = raw.find('='); eq != std::string_view::npos) {
            line.key = std::string(Trim(raw.substr(0, eq)));
        }
        file.m_lines.push_back(std::move(line));
        pos = end + 1;
    }
    return file;
}

size_t CProfileFile::FindHeader(std::string_view section) const
{
    // When a header is repeated, lookups and edits use the first section.
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].header && system::EqualNoCase(m_lines[i].section, Trim(section)))
            return i;
    return kNpos;
}

size_t CProfileFile::SectionEnd(size_t header) const
{
    size_t i = header + 1;
    while (i < m_lines.size() && !m_lines[i].header)
        ++i;
    return i;
}

size_t CProfileFile::FindKey(size_t header, std::string_view key) const
{
    size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (!m_lines[i].key.empty() && system::EqualNoCase(m_lines[i].key, Trim(key)))
            return i;
    return kNpos;
}

std::optional<std::string> CProfileFile::Find(std::string_view section, std::string_view key) const
{
    size_t h = FindHeader(section);
    if (h == kNpos)
        return std::nullopt;
    size_t k = FindKey(h, key);
    if (k == kNpos)
        return std::nullopt;
    // A line matched by FindKey has a non-empty key and therefore an '=', so the + 1 starts just
    // past it.
    const std::string& text = m_lines[k].text;
    return std::string(StripQuotes(Trim(std::string_view(text).substr(text.find('=') + 1))));
}

namespace {

// Names in file order, each once whatever its letter case; linear, so a file of many thousands
// of names still reads at once.
void AddUnique(
    std::vector<std::string>& names, std::unordered_set<std::string>& seen, const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = system::ToLower(c);
    if (seen.insert(folded).second)
        names.push_back(name);
}

} // namespace

std::vector<std::string> CProfileFile::SectionNames() const
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const Line& l : m_lines)
        if (l.header)
            AddUnique(names, seen, l.section);
    return names;
}

std::vector<std::string> CProfileFile::KeyNames(std::string_view section) const
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    size_t h = FindHeader(section);
    if (h == kNpos)
        return names;
    for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i)
        if (!m_lines[i].key.empty())
            AddUnique(names, seen, m_lines[i].key);
    return names;
}

std::vector<std::string> CProfileFile::SectionLines(std::string_view section) const
{
    std::vector<std::string> lines;
    size_t h = FindHeader(section);
    if (h == kNpos)
        return lines;
    for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i)
        if (!m_lines[i].key.empty())
            lines.push_back(std::string(Trim(m_lines[i].text)));
    return lines;
}

void CProfileFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string sec(Trim(section));
    std::string k(Trim(key));
    std::string text = k + "=" + std::string(value);
    m_finalEol = true;
    size_t h = FindHeader(sec);
    if (h == kNpos) {
        m_lines.push_back({ "[" + sec + "]", sec, {}, true });
        m_lines.push_back({ text, {}, k, false });
        return;
    }
    if (size_t i = FindKey(h, k); i != kNpos) {
        // The key keeps the spelling the file gave it.
        m_lines[i].text = m_lines[i].key + "=" + std::string(value);
        return;
    }
    // A new key goes after the section's last non-blank line, before any blank lines that
    // separate it from the next section.
    size_t at = SectionEnd(h);
    while (at > h + 1 && Trim(m_lines[at - 1].text).empty())
        --at;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), Line { text, {}, k, false });
}

void CProfileFile::RemoveKey(std::string_view section, std::string_view key)
{
    size_t h = FindHeader(section);
    if (h == kNpos)
        return;
    if (size_t i = FindKey(h, key); i != kNpos)
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
}

void CProfileFile::RemoveSection(std::string_view section)
{
    size_t h = FindHeader(section);
    if (h == kNpos)
        return;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(h),
        m_lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(h)));
}

void CProfileFile::Write(std::string_view section, const char* key, const char* value)
{
    if (!key)
        RemoveSection(section);
    else if (!value)
        RemoveKey(section, key);
    else
        Set(section, key, value);
}

std::string CProfileFile::Serialize() const
{
    std::string out;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].text;
        if (i + 1 < m_lines.size() || m_finalEol)
            out += m_eol;
    }
    return out;
}

namespace {

// A save writes "<file>.saving-XXXXXX" beside the file, holding a lock on it until the rename.
constexpr const char* kSavingMark = ".saving-";
constexpr size_t kSavingRandom = 6;
// Younger temporary files may belong to a save that has made its file and not yet locked it.
constexpr auto kStaleAfter = std::chrono::seconds(60);
constexpr int kMaxLinks = 40;

// The file's bytes; nothing for a file that is missing or cannot be read.
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    if (in)
        ss << in.rdbuf();
    return ss.str();
}

bool SaveFailed(const std::string& path, const std::string& why)
{
    std::fprintf(stderr, "Settings not saved: %s %s\n", path.c_str(), why.c_str());
    std::fflush(stderr);
    return false;
}

// The folder part of a path with its separator, or empty for the current directory.
std::string FolderOf(const std::string& path)
{
    return path.substr(0, path.find_last_of('/') + 1);
}

// The file a path finally names through its symbolic links (a relative link counts from its
// own folder); a dangling link names the file it points at. Empty for a loop of links or a
// link too long to read.
std::string FollowLinks(std::string path)
{
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n < 0)
            return path;
        if (n == 0 || static_cast<size_t>(n) >= sizeof target)
            return {};
        std::string next(target, static_cast<size_t>(n));
        path = next.front() == '/' ? next : FolderOf(path) + next;
    }
    return {};
}

// Why the file at `path` must not be replaced, or empty when it may be (or does not exist).
std::string WhyNotReplace(const std::string& path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        return {};
    if (S_ISDIR(st.st_mode))
        return "is a folder, not a file";
    if (!S_ISREG(st.st_mode))
        return "is not a regular file";
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        return "is read-only; it is left as it is";
    return {};
}

bool IsSavingName(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + kSavingRandom || name.compare(0, prefix.size(), prefix))
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Removes the temporary files of saves that were killed: ours by name, old enough, and not
// locked by a save still under way.
void RemoveStaleSaves(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + kSavingMark;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const auto now = std::chrono::system_clock::now();
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsSavingName(entry->d_name, prefix))
            continue;
        const std::string temp = folder + entry->d_name;
        const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st { };
        const bool old = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
            && now - std::chrono::system_clock::from_time_t(st.st_mtime) > kStaleAfter;
        if (old && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(temp.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes a sibling temporary file, flushes it to the disk and renames it over `target`.
bool ReplaceAtomically(const std::string& target, const std::string& text, std::string& why)
{
    std::string temp = target + kSavingMark + std::string(kSavingRandom, 'X');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        why = std::string("(cannot make a file beside it: ") + std::strerror(errno) + ")";
        return false;
    }
    ::flock(fd, LOCK_EX);
    struct stat st { };
    ::fchmod(fd, ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok)
        ok = false, error = errno;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0)
        ok = false, error = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        why = std::string("(") + std::strerror(error != 0 ? error : EIO) + ")";
        return false;
    }
    const std::string folder = FolderOf(target);
    const int dfd
        = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool IsBareName(const char* fileName)
{
    return std::strpbrk(fileName, "\\/") == nullptr;
}

} // namespace

CProfileFile CProfileFile::Load(const char* fileName)
{
    return Parse(ReadWhole(system::ProfilePath(fileName)));
}

bool CProfileFile::Save(const char* fileName) const
{
    if (!fileName || !*fileName)
        return false;
    if (IsBareName(fileName) && !system::EnsureWindowsDirectory())
        return SaveFailed(system::WindowsDirectory(), "(the folder cannot be made)");
    const std::string path = system::ProfilePath(fileName);
    const std::string target = FollowLinks(path);
    if (target.empty())
        return SaveFailed(path, "is a link that cannot be followed");
    if (const std::string why = WhyNotReplace(target); !why.empty())
        return SaveFailed(path, why);
    RemoveStaleSaves(target);
    if (std::string why; !ReplaceAtomically(target, Serialize(), why))
        return SaveFailed(path, why);
    return true;
}

} // namespace platform
