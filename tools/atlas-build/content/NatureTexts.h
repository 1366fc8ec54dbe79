#pragma once

// The nature material's texts: each place's article (what it is, its measures, then what the
// factbook says of the land or ocean it belongs to: terrain, climate, natural hazards and the
// environment's current issues), and the introduction and information pages of the nature
// floater. Everything returned is Windows-1252 and may carry the text view's bold marks.

#include "content/Model.h"
#include "content/Sources.h"

#include <string>
#include <vector>

namespace atlasbuild::content {

// The profile whose facts follow a nature article, and the name it is shown under.
struct NatureSource {
    const FactbookProfile* profile = nullptr;
    std::string name; // Windows-1252
};

// opening: the article as the place's own facts give it (title, what it is, its measures).
std::string NatureArticle(const std::string& opening, const NatureSource& source);
// The names the lexical database may know the place by: its own, then without a trailing
// class word ("Alps Mountains" › "Alps", "Azores Islands" › "Azores").
std::vector<std::string> NatureNames(const std::string& utf8Label);
// The ocean (as the factbook names it) a sea at that position opens onto.
std::string OceanAt(double lon, double lat);
// The country of the nearest city, for a place the sources give no country; empty without
// cities.
std::string NearestCountry(const std::vector<Place>& places, double lon, double lat);
// The floater's two pages.
const char* NatureIntroduction();
const char* NatureInformation();

} // namespace atlasbuild::content
