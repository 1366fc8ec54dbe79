/*
 * Defines how the map looks and how much detail each zoom level keeps. AddLayersAndClasses fills a
 * model's layers and classes, taking colours from the program palette through Colour and Ramp.
 * Both lists are addressed by position, so their order has to agree with the Layer enum here and
 * with MapClass in the header. Tolerance and MinimumSize turn a level's extent into degrees by way
 * of the size of a pixel.
 */
#include "map/MapStyle.h"

#include "palette/ProgramPalette.h"
#include "vmap/CViewTransform.h"

namespace atlasbuild::map {

namespace {

namespace pal = atlasbuild::palette;
using vmap::ClassKind;

// Packs red into the lowest byte, then green and blue: r = 1, g = 2, b = 3 gives 0x030201. The
// index is not checked, so it must lie within the palette.
uint32_t Colour(int index)
{
    const pal::Rgb& c = pal::ProgramPalette()[index];
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16;
}

// The shade counts within one ramp; pal::RampIndex turns the pair into a palette index.
uint32_t Ramp(int ramp, int shade)
{
    return Colour(pal::RampIndex(ramp, shade));
}

// Positions in model.layers, so a new layer has to be added at the same place in both.
enum Layer : uint16_t { kPhysical, kPolitical, kPlaces, kLabels, kGrid, kMultimedia };

// Degrees of latitude per pixel in a level's closest view on the 640-pixel map.
double DegreesPerPixel(int level)
{
    // The level must be from 0 to kLevelCount - 1. The last level has 40000 / 640 = 62.5 km to a
    // pixel, the first about 0.23 km.
    return kLevels[level].extent / 640.0 / vmap::kKmPerDegree;
}

} // namespace

double Tolerance(int level)
{
    // Just over half a pixel, so the shift stays hard to see: about 0.14 km at level 0 and 37.5 km
    // at the last level.
    return 0.6 * DegreesPerPixel(level);
}
double MinimumSize(int level)
{
    // One and a half pixels: about 0.35 km at level 0 and 93.75 km at the last level.
    return 1.5 * DegreesPerPixel(level);
}

void AddLayersAndClasses(vmap::MapModel& model)
{
    model.layers = { "Physical", "Political", "Places", "Labels", "Graticule", "Multimedia" };
    // Paired by index with the names below. The number of colours is also written as a literal 6
    // in MapClass, where kGlaciers follows the country classes, so a change has to be made in both
    // places.
    const int countryRamps[kCountryColours] = { pal::kRampYellow, pal::kRampGreen, pal::kRampPink,
        pal::kRampOrange, pal::kRampPurple, pal::kRampSand };
    static const char* const countryNames[kCountryColours]
        = { "Countries (yellow)", "Countries (green)", "Countries (pink)", "Countries (orange)",
              "Countries (lilac)", "Countries (sand)" };
    auto& c = model.classes;
    // Class numbers are positions in this list, so it must start empty. Six country classes take 0
    // to 5, which makes Glaciers 6 and Lakes 8, as in MapClass. Inserting, removing or swapping an
    // entry renumbers those after it.
    c.clear();
    for (int i = 0; i < kCountryColours; ++i)
        c.push_back({ countryNames[i], kPolitical, ClassKind::Area, 0, true, true, 0, 0,
            Ramp(countryRamps[i], 10), 0, 0, 0 });
    const uint32_t ink = Colour(pal::kUiInk), white = Ramp(pal::kRampGrey, 12);
    const uint32_t sea = Colour(pal::kSeaIndex);
    c.push_back({ "Glaciers", kPhysical, ClassKind::Area, 0, true, true, 0, 0, white, 0, 0, 0 });
    c.push_back({ "Urban Areas", kPlaces, ClassKind::Area, 0, true, true, 0, 0,
        Ramp(pal::kRampBrown, 9), 0, 0, 0 });
    c.push_back({ "Lakes", kPhysical, ClassKind::Area, 0, true, true, 1, 0, sea,
        Ramp(pal::kRampSea, 5), 0, 0 });
    c.push_back({ "Rivers", kPhysical, ClassKind::Line, 1, true, true, 1, 0, 0,
        Ramp(pal::kRampSea, 5), 0, 0 });
    c.push_back({ "Coastlines", kPhysical, ClassKind::Line, 1, true, true, 1, 0, 0,
        Ramp(pal::kRampSea, 3), 0, 0 });
    c.push_back({ "Borders", kPolitical, ClassKind::Line, 1, true, true, 1, 0, 0,
        Ramp(pal::kRampBrown, 4), 0, 0 });
    c.push_back({ "Graticule", kGrid, ClassKind::Line, 1, true, true, 1, 0, 0,
        Ramp(pal::kRampSea, 7), 0, vmap::kClassFlagDashed });
    c.push_back({ "Capitals", kPlaces, ClassKind::Symbol, 2, true, true, 0, 0,
        Ramp(pal::kRampRed, 6), ink, kSymbolCapital, 0 });
    // This class and the three smaller kinds of settlement after it carry kClassFlagYield;
    // capitals and peaks do not.
    c.push_back({ "Large Cities", kPlaces, ClassKind::Symbol, 2, true, true, 0, 0,
        Ramp(pal::kRampRed, 8), ink, kSymbolLargeCity, vmap::kClassFlagYield });
    c.push_back({ "Cities", kPlaces, ClassKind::Symbol, 2, true, true, 0, 0,
        Ramp(pal::kRampOrange, 8), ink, kSymbolCity, vmap::kClassFlagYield });
    c.push_back({ "Towns", kPlaces, ClassKind::Symbol, 2, true, true, 0, 0, Ramp(pal::kRampGrey, 9),
        ink, kSymbolTown, vmap::kClassFlagYield });
    c.push_back({ "Villages", kPlaces, ClassKind::Symbol, 2, true, true, 0, 0,
        Ramp(pal::kRampGrey, 11), ink, kSymbolVillage, vmap::kClassFlagYield });
    c.push_back({ "Mountain Peaks", kPhysical, ClassKind::Symbol, 2, true, true, 0, 0,
        Ramp(pal::kRampBrown, 5), ink, kSymbolPeak, 0 });
    // The halo of sea names is the sea itself: it clears minor symbols from under the text
    // without showing.
    c.push_back({ "Ocean Names", kLabels, ClassKind::Text, 3, true, true, 0, 13, sea,
        Ramp(pal::kRampBlue, 3), 0, vmap::kClassFlagCentred });
    c.push_back({ "Country Names", kLabels, ClassKind::Text, 3, true, true, 0, 12, white, ink, 0,
        vmap::kClassFlagBoldText | vmap::kClassFlagCentred });
    c.push_back({ "City Names", kLabels, ClassKind::Text, 3, true, true, 0, 11, white, ink, 0,
        vmap::kClassFlagBeside });
    // Islands, lakes, ranges and deserts are areas: named on their point; peaks are points,
    // named beside their symbol.
    c.push_back({ "Feature Names", kLabels, ClassKind::Text, 3, true, true, 0, 11, white,
        Ramp(pal::kRampBrown, 2), 0, vmap::kClassFlagCentred });
    // Every look of a multimedia marker takes the strip's pin.
    c.push_back({ "Map Pin Media", kMultimedia, ClassKind::Symbol, 2, true, true, 0, 0,
        Colour(pal::kUiMarker), ink, kSymbolMarker, 0 });
    c.push_back({ "Map Pin Multimedia", kMultimedia, ClassKind::Symbol, 2, true, true, 0, 0,
        Colour(pal::kUiMarkerLight), ink, kSymbolMarker, 0 });
    c.push_back({ "Map Pin Pronunciation", kMultimedia, ClassKind::Symbol, 2, true, true, 0, 0,
        Colour(pal::kUiAmber), ink, kSymbolMarker, 0 });
    // Coloured like the feature names but placed beside the point. It comes last to match
    // kPeakNames, although it belongs with the other text classes.
    c.push_back({ "Peak Names", kLabels, ClassKind::Text, 3, true, true, 0, 11, white,
        Ramp(pal::kRampBrown, 2), 0, vmap::kClassFlagBeside });
}

} // namespace atlasbuild::map
