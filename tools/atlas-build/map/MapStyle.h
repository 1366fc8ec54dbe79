#pragma once

// The look of the atlas's map: its zoom levels, layers and feature classes with their colours
// from the program palette and the symbols they take from the strip "gazpins.bmp".

#include "vmap/CMapWriter.h"

namespace atlasbuild::map {

// Classes in drawing order; the numbers are the classes' numbers in the map file.
enum MapClass : uint32_t {
    kCountryColour1, // ... six of them, the atlas colouring
    kGlaciers = kCountryColour1 + 6,
    kUrbanAreas,
    kLakes,
    kRivers,
    kCoastlines,
    kBorders,
    kGraticule,
    kCapitals,
    kLargeCities,
    kCities,
    kTowns,
    kVillages,
    kPeaks,
    kOceanNames,
    kCountryNames,
    kCityNames,
    kFeatureNames,
    kPinMedia,
    kPinMultimedia,
    kPinPronunciation,
    kPeakNames, // last, so the numbers of the classes before it stay as they were
    kClassCount
};

inline constexpr int kCountryColours = 6;

// Cells of "gazpins.bmp", in the skin's order.
enum PinSymbol : uint16_t {
    kSymbolCapital,
    kSymbolLargeCity,
    kSymbolCity,
    kSymbolTown,
    kSymbolVillage,
    kSymbolPeak,
    kSymbolMarker,
    kSymbolCount
};

// How one zoom level is made from the sources.
struct LevelBuildSettings {
    double extent; // km across the view at which the level starts
    const char* source; // world-atlas resolution: "110m", "50m" or "10m"
    double graticuleStep; // degrees between graticule lines
    double tile; // areas are cut into tiles this many degrees wide; 0 = not cut
};

// Closest first; the last is the whole world.
inline constexpr LevelBuildSettings kLevels[] = {
    { 150, "10m", 1, 2.5 },
    { 400, "10m", 2, 5 },
    { 1000, "10m", 5, 10 },
    { 2500, "50m", 10, 0 },
    { 6000, "50m", 15, 0 },
    { 15000, "110m", 30, 0 },
    { 40000, "110m", 30, 0 },
};
inline constexpr int kLevelCount = static_cast<int>(std::size(kLevels));

// Degrees of simplification and the smallest shape worth keeping at a level.
double Tolerance(int level);
double MinimumSize(int level);

void AddLayersAndClasses(vmap::MapModel& model);

} // namespace atlasbuild::map
