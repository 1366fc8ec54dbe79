/*
 * Maps Windows-style paths onto a case-sensitive file system and builds the Windows file and
 * directory calls on top of that. A path coming in from a caller passes through ResolvePath, which
 * turns backslashes into slashes and finds the spelling the disk really uses, before it reaches a
 * POSIX call. The per-user configuration folder plays the part of the Windows directory, and
 * profile files with bare names live there. Failures come back as the Windows return values, and
 * some calls also set the last error.
 */
#include "platform/system/Paths.h"

#include "platform/WinBase.h"
#include "platform/system/SystemText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::system {

namespace {

// Follows symbolic links, so a dangling link counts as missing.
bool Exists(const std::string& path)
{
    struct stat st { };
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// The entry of `dir` whose name equals `name` without regard to letter case; the first in
// sorted order when several do, so the answer does not depend on the directory's order.
bool FindNoCase(const std::string& dir, const std::string& name, std::string& found)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return false;
    std::vector<std::string> matches;
    while (dirent* e = ::readdir(d))
        if (EqualNoCase(e->d_name, name))
            matches.emplace_back(e->d_name);
    ::closedir(d);
    if (matches.empty())
        return false;
    found = *std::min_element(matches.begin(), matches.end());
    return true;
}

std::string Join(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

} // namespace

std::string WindowsDirectory()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored, since the folder would otherwise move with the
    // current directory.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw && pw->pw_dir ? pw->pw_dir : "/tmp";
        }
        base = std::string(home) + "/.config";
    }
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/kestrel-atlas";
}

bool MakeDirectories(const std::string& dir)
{
    // Makes each prefix that ends at a slash, then the whole path: "/a/b" makes "/a" and "/a/b".
    // Starting at 1 keeps a leading slash from giving an empty first prefix.
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/')
            continue;
        std::string part = dir.substr(0, pos);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also what mkdir reports for a plain file, so only this check proves that a folder
    // is there.
    struct stat st { };
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EnsureWindowsDirectory()
{
    return MakeDirectories(WindowsDirectory());
}

// A name with either separator is taken as a path of its own; a null name gives the Windows
// directory itself.
std::string ProfilePath(const char* fileName)
{
    std::string name = fileName ? fileName : "";
    if (name.find_first_of("\\/") == std::string::npos)
        return platform::ResolvePath((WindowsDirectory() + "/" + name).c_str());
    return platform::ResolvePath(name.c_str());
}

} // namespace platform::system

namespace platform {

// Walks the path one component at a time, replacing each that does not exist as spelled with an
// entry that differs only in case. With a folder "data" on disk, "DATA\New.txt" becomes
// "data/New.txt": the first part is matched, the second has no match and stays as written. Null
// gives an empty string.
std::string ResolvePath(const char* windowsPath)
{
    if (!windowsPath)
        return {};
    std::string path(windowsPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    // The exact spelling wins, so a file that exists as named is never swapped for a sibling in
    // other case, and no folder is scanned.
    if (path.empty() || system::Exists(path))
        return path;
    bool absolute = path.front() == '/';
    std::string resolved = absolute ? "/" : "";
    size_t pos = absolute ? 1 : 0;
    bool matching = true;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        size_t end = slash == std::string::npos ? path.size() : slash;
        std::string part = path.substr(pos, end - pos);
        // Doubled slashes collapse here, and a trailing slash ends the walk with the slash already
        // in the result.
        if (part.empty()) {
            if (slash == std::string::npos)
                break;
            pos = slash + 1;
            continue;
        }
        std::string candidate = system::Join(resolved, part);
        std::string found;
        if (matching && part != "." && part != ".." && !system::Exists(candidate)
            && system::FindNoCase(resolved, part, found)) {
            candidate = system::Join(resolved, found);
        } else if (matching && !system::Exists(candidate)) {
            // Nothing matches: the rest stays as written, so a new file can be made there.
            matching = false;
        }
        // Before the last component the result ends in a slash, the form Join extends without
        // adding another.
        resolved = slash == std::string::npos ? candidate : candidate + "/";
        if (slash == std::string::npos)
            break;
        pos = slash + 1;
    }
    return resolved;
}

} // namespace platform

DWORD GetFileAttributes(LPCSTR path)
{
    struct stat st { };
    std::string p = platform::ResolvePath(path);
    if (p.empty() || ::stat(p.c_str(), &st) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attrs = 0;
    if (S_ISDIR(st.st_mode))
        attrs |= FILE_ATTRIBUTE_DIRECTORY;
    // Asks whether this process may write, not what the mode bits say, so another user's file can
    // read as read-only.
    if (::access(p.c_str(), W_OK) != 0)
        attrs |= FILE_ATTRIBUTE_READONLY;
    return attrs ? attrs : FILE_ATTRIBUTE_NORMAL;
}

HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT ofs, UINT style)
{
    std::string p = platform::ResolvePath(fileName);
    if (ofs) {
        *ofs = OFSTRUCT {};
        ofs->cBytes = sizeof(OFSTRUCT);
        platform::system::CopyTruncated(p, ofs->szPathName, sizeof(ofs->szPathName));
    }
    // Reports the code both in the caller's structure, if there is one, and as the last error.
    auto fail = [&](WORD code) {
        if (ofs)
            ofs->nErrCode = code;
        SetLastError(code);
        return HFILE_ERROR;
    };
    struct stat st { };
    // These styles open nothing: the 0 or 1 returned is no descriptor and must not go to _lclose.
    // When both are given, OF_PARSE wins.
    if (style & (OF_EXIST | OF_PARSE)) {
        if (style & OF_PARSE)
            return 0;
        return (!p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ? 1
            : fail(ERROR_FILE_NOT_FOUND);
    }
    if (style & OF_DELETE)
        return ::unlink(p.c_str()) == 0 ? 1 : fail(ERROR_FILE_NOT_FOUND);
    int flags = (style & OF_READWRITE) ? O_RDWR : (style & OF_WRITE) ? O_WRONLY : O_RDONLY;
    // Truncating needs write access, so a create that names no write mode is opened for reading
    // and writing.
    if (style & OF_CREATE)
        flags |= O_CREAT | O_TRUNC | ((style & (OF_WRITE | OF_READWRITE)) ? 0 : O_RDWR);
    int fd = ::open(p.c_str(), flags | O_CLOEXEC, 0644);
    return fd >= 0 ? fd : fail(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
}

HFILE _lclose(HFILE file)
{
    return ::close(file) == 0 ? 0 : HFILE_ERROR;
}

DWORD GetCurrentDirectory(DWORD size, LPSTR buffer)
{
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd))
        return 0;
    // A buffer too small gets nothing and the size needed with the terminator; success returns the
    // length without it. For "/tmp", size 4 returns 5 and size 5 returns 4.
    size_t n = std::strlen(cwd);
    if (!buffer || size <= n)
        return static_cast<DWORD>(n + 1);
    std::memcpy(buffer, cwd, n + 1);
    return static_cast<DWORD>(n);
}

BOOL SetCurrentDirectory(LPCSTR path)
{
    return ::chdir(platform::ResolvePath(path).c_str()) == 0;
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size)
{
    std::string dir = platform::system::WindowsDirectory();
    if (!buffer || size <= dir.size())
        return static_cast<UINT>(dir.size() + 1);
    return static_cast<UINT>(platform::system::CopyTruncated(dir, buffer, size));
}

UINT GetSystemDirectory(LPSTR buffer, UINT size)
{
    return GetWindowsDirectory(buffer, size);
}

DWORD GetTempPath(DWORD size, LPSTR buffer)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp");
    // The result always ends in a slash, so callers can append a file name directly.
    if (dir.back() != '/')
        dir += '/';
    if (!buffer || size <= dir.size())
        return static_cast<DWORD>(dir.size() + 1);
    return static_cast<DWORD>(platform::system::CopyTruncated(dir, buffer, size));
}

BOOL DeleteFile(LPCSTR path)
{
    return ::unlink(platform::ResolvePath(path).c_str()) == 0;
}

BOOL CreateDirectory(LPCSTR path, LPVOID)
{
    return ::mkdir(platform::ResolvePath(path).c_str(), 0755) == 0;
}
