#include "gazetteer/ScopeHotSpots.h"

#include "platform/WinBase.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace gazetteer {
namespace {

int* Slot(ScopeHotSpots& spots, int index)
{
    int* slots[] = { &spots.worldLeft, &spots.continentLeft, &spots.countryLeft, &spots.worldRight,
        &spots.continentRight, &spots.countryRight };
    return slots[index];
}

} // namespace

// As "%d\t%d\t%d\t%d\t%d\t%d" reads: white space before each number is skipped, a number that
// does not fit an int is not read (instead of scanf's undefined result).
void ParseScopeHotSpots(const char* text, ScopeHotSpots& spots)
{
    const char* pos = text;
    for (int index = 0; index < 6; ++index) {
        errno = 0;
        char* end = nullptr;
        long value = std::strtol(pos, &end, 10);
        if (end == pos || errno == ERANGE || value < INT_MIN || value > INT_MAX)
            return;
        *Slot(spots, index) = static_cast<int>(value);
        pos = end;
    }
}

BOOL LoadScopeHotSpots(LPCSTR path, ScopeHotSpots& spots)
{
    spots = ScopeHotSpots();
    if (path == nullptr)
        return FALSE;
    std::FILE* file = std::fopen(platform::ResolvePath(path).c_str(), "r");
    if (file == nullptr)
        return FALSE;
    std::string text;
    char chunk[256];
    size_t got = 0;
    // Six numbers never need more than a few hundred bytes; the rest of a large file is ignored.
    while (text.size() < 4096 && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    std::fclose(file);
    ParseScopeHotSpots(text.c_str(), spots);
    return TRUE;
}

} // namespace gazetteer
