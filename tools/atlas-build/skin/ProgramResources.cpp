#include "skin/ProgramResources.h"

#include "palette/ProgramPalette.h"

#include <cstdio>

namespace atlasbuild::skin {

std::vector<std::string> ProgramResourceFiles() { return {"palette.bmp"}; }

bool WriteProgramResources(const std::filesystem::path& folder)
{
    if (!palette::WritePaletteBitmap(folder / "palette.bmp")) {
        std::fprintf(stderr, "skin: cannot write %s\n", (folder / "palette.bmp").c_str());
        return false;
    }
    return true;
}

} // namespace atlasbuild::skin
