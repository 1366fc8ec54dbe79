#pragma once

// Turns the sources into the numbered places of the data set: countries, continents, oceans,
// peaks, volcanoes, the named seas, islands, lakes, ranges and deserts, landmarks, and every
// city and town. Numbers follow a fixed order (countries by code, … cities by their GeoNames
// id), so the same sources always give the same numbers and marker codes.

#include "content/CSourceSet.h"
#include "content/Model.h"

#include <set>

namespace atlasbuild::content {

class CPlaceCatalog {
public:
    explicit CPlaceCatalog(const CSourceSet& sources)
        : m_sources(sources)
    {
    }

    void Build(ContentModel& model);

    // Continent region code → name.
    static const std::map<std::string, std::string>& ContinentNames();
    static std::string ContinentRegion(const std::string& geoNamesCode);

private:
    void AddCountries(std::vector<Place>& places) const;
    void AddContinentsAndOceans(std::vector<Place>& places) const;
    void AddElevations(std::vector<Place>& places) const;
    void AddRegions(std::vector<Place>& places) const;
    void AddLandmarks(std::vector<Place>& places, const std::vector<Place>& cities) const;
    std::set<int64_t> Capitals(const std::vector<const CityRow*>& rows) const;
    std::vector<Place> Cities() const;
    std::string ContinentOf(const std::string& country) const;

    const CSourceSet& m_sources;
};

// The place's name forms from a UTF-8 name (and an ASCII spelling to fall back on when the
// name has letters with no Windows-1252 form); false when no usable name results.
bool NamePlace(Place& place, const std::string& utf8, const std::string& ascii);

} // namespace atlasbuild::content
