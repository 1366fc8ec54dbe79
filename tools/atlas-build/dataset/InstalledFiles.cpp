#include "dataset/InstalledFiles.h"

#include <sstream>

namespace atlasbuild::dataset {

namespace {

std::string WithCrLf(const char* const* lines, size_t count)
{
    std::ostringstream out;
    for (size_t i = 0; i < count; ++i)
        out << lines[i] << "\r\n";
    return out.str();
}

} // namespace

std::string InstalledIni()
{
    // The folders follow the stages: content writes gazette\content.db and the gazetteer
    // lists, map writes map\world.map, skin writes graphics\, pictures and media write
    // pictures\, video\ and audio\.
    static const char* const kLines[] = {
        "[PathNames]",
        // The guided tour is installed beside the atlas, where WinExec looks first.
        "HelpEnginePath=",
        "HelpEngineName=kestrel-atlas-tour",
        "GazettePath=gazette\\",
        "GazetteName=content.db",
        "MapDataPath=map\\",
        "MapDataName=world.map",
        "GraphicPath=graphics\\",
        "PicturePath=pictures\\",
        "VideoPath=video\\",
        "AudioPath=audio\\",
        "TextPath=gazette\\",
        "",
        "[Settings]",
        "Miles=1",
        "Kilometres=1",
        "QuickStart=0",
        "Volume=50",
        "MaxSuitcaseItems=4",
        "",
        // Place levels to the map's zoom levels (150, 400, 1000, 2500, 6000, 15000 and
        // 40000 km across): continents and oceans open at 15000 km. Level 0 needs no line.
        "[ZoomLevel]",
        "Level1=1",
        "Level2=2",
        "Level3=3",
        "Level4=4",
        "Level5=5",
    };
    return WithCrLf(kLines, sizeof kLines / sizeof kLines[0]);
}

std::string AboutText()
{
    static const char* const kLines[] = {
        "The KESTREL Interactive World Atlas",
        "",
        "A world map you can zoom and pan, with a gazetteer of countries, cities and natural "
        "features, a free-text search, and pictures, sounds, video clips and country profiles "
        "for the places on the map.",
        "",
        "Use the compass to zoom and pan, double-click the map to zoom in on a place, and open "
        "the gazetteer to find a place by its name. The show box switches the legend, the scale, "
        "the longitude and latitude read-out and the locator globe on and off.",
        "",
        ("The map and the place data are built from open data; the sources and their licences "
         "are listed under Credits."),
    };
    return WithCrLf(kLines, sizeof kLines / sizeof kLines[0]);
}

} // namespace atlasbuild::dataset
