// Help documents open with the desktop's opener. A help file named in the old format that is
// not there is looked for under the same name with the extensions of documents a desktop can
// show. A failure leaves its reason as the last error: ERROR_FILE_NOT_FOUND when there is no
// document, ERROR_NO_ASSOCIATION when the opener cannot be started.

#include "platform/WinBase.h"
#include "platform/WinUser.h"
#include "platform/system/Process.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

bool IsFile(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FindHelpDocument(const char* helpFile)
{
    std::string path = platform::ResolvePath(helpFile);
    if (IsFile(path))
        return path;
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        ? path
        : path.substr(0, dot);
    for (const char* ext : { ".html", ".htm", ".pdf", ".txt" }) {
        std::string candidate = platform::ResolvePath((stem + ext).c_str());
        if (IsFile(candidate))
            return candidate;
    }
    return {};
}

} // namespace

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD_PTR)
{
    if (command == HELP_QUIT)
        return TRUE;
    if (!helpFile || !*helpFile)
        return FALSE;
    std::string document = FindHelpDocument(helpFile);
    if (document.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // ATLAS_HELP_OPENER names another opener (tests use it to see what would be opened).
    const char* opener = std::getenv("ATLAS_HELP_OPENER");
    if (platform::system::Spawn({ opener && *opener ? opener : "xdg-open", document }) != 0) {
        SetLastError(ERROR_NO_ASSOCIATION);
        return FALSE;
    }
    return TRUE;
}
