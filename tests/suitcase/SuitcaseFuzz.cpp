// The suitcase's settings on arbitrary bytes as the installed orb.ini: reading the items and
// writing their status back stay within the settings, however the sections name one another.
// No library is loaded: the items are only read.

#include "suitcase/CSuitcase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder of its own as the current folder and the Windows directory, made once.
bool EnterScratchFolder()
{
    const fs::path folder
        = fs::temp_directory_path() / ("suitcase-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    fs::current_path(folder);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool entered = EnterScratchFolder();
    static_cast<void>(entered);
    std::ofstream(".\\orb.ini", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::ofstream("orb.ini", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    CSuitcase suitcase;
    suitcase.Load();
    for (int i = -1; i <= suitcase.GetCount(); ++i) {
        const bool inside = i >= 0 && i < suitcase.GetCount();
        if (!inside && (suitcase.IsPacked(i) || !suitcase.GetMenuButton(i).IsEmpty()))
            __builtin_trap();
        if (inside && suitcase.GetItem(i)->IsLoaded())
            __builtin_trap();
    }
    suitcase.SaveStatus();
    return 0;
}
