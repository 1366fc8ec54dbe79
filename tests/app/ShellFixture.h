#pragma once

// An installed data set as small as the shell needs: the settings file, the three required
// files, and the exit dialog's pictures drawn by the test itself.

#include "ShellTestSupport.h"

namespace shelltest {

constexpr const char* kInstalledIni = "[PathNames]\n"
                                      "GraphicPath=graphics\\\n"
                                      "GazettePath=gazette\\\n"
                                      "GazetteName=content.db\n"
                                      "MapDataPath=map\\\n"
                                      "MapDataName=world.map\n"
                                      "[Position]\n"
                                      "Longitude=12.5\n"
                                      "Latitude=-3.25\n"
                                      "Extent=800\n";

// Writes the data set into `folder`; the exit dialog's face is 277 × 110 and its button
// strip holds a normal (value 20) and a pressed (value 21) image stacked.
inline void WriteDataSet(const CScratchFolder& folder)
{
    folder.Write("orb.ini", kInstalledIni);
    folder.Write("graphics/title.bmp", MakeBmp(4, 4, [](int, int) { return 3; }));
    folder.Write("gazette/content.db", std::string("db"));
    folder.Write("map/world.map", std::string("map"));
    folder.Write("graphics/exitbox.bmp", MakeBmp(277, 110, [](int, int) { return 40; }));
    folder.Write("graphics/buttons/exitbox.bmp",
        MakeBmp(145, 46, [](int, int y) { return uint8_t(y < 23 ? 20 : 21); }));
}

} // namespace shelltest
