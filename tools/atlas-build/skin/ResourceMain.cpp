// Writes the skin's program resources into a folder of the build tree, where the resource script
// picks them up: the palette bitmap (resource 130), the cursors and the icons.
//
//   atlas-skin-resources RESDIR OUTDIR      (RESDIR is res/skin)

#include "skin/ProgramResources.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: atlas-skin-resources RESDIR OUTDIR\n");
        return 2;
    }
    return atlasbuild::skin::WriteProgramResources(argv[1], argv[2]) ? 0 : 1;
}
