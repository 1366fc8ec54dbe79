#pragma once

// The installed settings of the add-on modules the data set carries (built under modules/):
// the suitcase's list of items, each item's section with its library and pictures, and for
// Journeys the marker codes of the places its journeys arrive at.

#include <string>

namespace atlasbuild::dataset {

// The sections, CR LF line ends, from the content stage's place list (work/content/places.tsv:
// place, codes, kinds, feature, level, lon, lat, population, name1252, name, country, ...). A
// journey whose place is not in the list gets no material to open.
std::string ModuleSettings(const std::string& placesTsv);

// The first marker code of the first place named `name` in `country` that has material, or 0.
unsigned long PlaceMaterial(
    const std::string& placesTsv, const std::string& name, const std::string& country);

} // namespace atlasbuild::dataset
