// The skin's text parsers: picture descriptions, the title chime and the resource list. The
// first byte picks the parser so one corpus covers all three.

#include "skin/ProgramResources.h"
#include "skin/SkinDescription.h"
#include "skin/TitleSound.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    switch (data[0] % 3) {
    case 0: {
        atlasbuild::skin::SkinDescription d;
        if (atlasbuild::skin::ParseSkinDescription(text, d, error)
            && (d.cellWidth <= 0 || d.cellHeight <= 0))
            __builtin_trap();
        break;
    }
    case 1: {
        atlasbuild::skin::TitleChime chime;
        if (atlasbuild::skin::ParseTitleChime(text, chime, error))
            (void)atlasbuild::skin::SoxArguments(chime, "out.wav");
        break;
    }
    default: {
        std::vector<atlasbuild::skin::ResourceEntry> entries;
        atlasbuild::skin::ParseResourceList(text, entries, error);
        break;
    }
    }
    return 0;
}
