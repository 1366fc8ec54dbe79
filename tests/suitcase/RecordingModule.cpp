// A module that notes in "calls.txt" of the current folder each time it is loaded, called and
// unloaded, so a test sees what the suitcase did with it.

#include <cstdio>

namespace {

void Note(const char* what, int entry, bool hasWindow)
{
    if (std::FILE* file = std::fopen("calls.txt", "a")) {
        std::fprintf(file, "%s %d %d\n", what, entry, hasWindow ? 1 : 0);
        std::fclose(file);
    }
}

__attribute__((constructor)) void Loaded()
{
    Note("load", -1, false);
}

__attribute__((destructor)) void Unloaded()
{
    Note("unload", -1, false);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int RequestMenuItem(void* mainWindow, int entry)
{
    Note("call", entry, mainWindow != nullptr);
    return entry;
}
