// The profile-file parser with any bytes, read and then changed and written again.

#include "platform/system/CProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::CProfileFile file = platform::CProfileFile::Parse(text);
    // A few lookups each: the harness itself must stay linear in the input.
    std::vector<std::string> sections = file.SectionNames();
    for (size_t s = 0; s < sections.size() && s < 8; ++s) {
        std::vector<std::string> keys = file.KeyNames(sections[s]);
        for (size_t k = 0; k < keys.size() && k < 8; ++k)
            (void)file.Find(sections[s], keys[k]);
    }
    file.Set("Settings", "Volume", "3");
    file.RemoveKey("PathNames", "GraphicPath");
    platform::CProfileFile again = platform::CProfileFile::Parse(file.Serialize());
    if (again.Find("Settings", "Volume") != std::optional<std::string>("3"))
        __builtin_trap(); // a value written must read back
    return 0;
}
