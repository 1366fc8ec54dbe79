// The profile-file parser with any bytes, read and then changed and written again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/system/CProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::CProfileFile file = platform::CProfileFile::Parse(text);
    for (const std::string& section : file.SectionNames())
        for (const std::string& key : file.KeyNames(section))
            (void)file.Find(section, key);
    file.Set("Settings", "Volume", "3");
    file.RemoveKey("PathNames", "GraphicPath");
    platform::CProfileFile again = platform::CProfileFile::Parse(file.Serialize());
    if (again.Find("Settings", "Volume") != std::optional<std::string>("3"))
        __builtin_trap(); // a value written must read back
    return 0;
}
