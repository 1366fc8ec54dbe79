#pragma once

// Builds the atlas's map from open data: countries, coastlines and borders from world-atlas
// at three resolutions, lakes, rivers, glaciers and urban areas from Natural Earth's pn2 files,
// the places, labels and multimedia markers from the content stage's place list, and a
// graticule; every level generalised for its scale.

#include "map/CPlaceList.h"
#include "map/CTopology.h"
#include "vmap/CMapWriter.h"

#include <filesystem>
#include <map>
#include <string>

namespace atlasbuild {
class CProgress;
}

namespace atlasbuild::map {

struct WorldSources {
    std::filesystem::path worldAtlas; // folder of countries-110m.json and friends
    std::filesystem::path naturalEarth; // folder of the ne_50m_*.pn2 files; may be absent
    std::filesystem::path countries; // world-countries countries.json (numeric to ISO codes)
    std::filesystem::path places; // places.tsv
    std::filesystem::path rivers; // GSHHG binned river file; may be absent
};

class CWorldBuilder {
public:
    explicit CWorldBuilder(CProgress* progress)
        : m_progress(progress)
    {
    }
    bool Build(const WorldSources& sources, vmap::MapModel& model);

private:
    bool LoadTopologies(
        const std::filesystem::path& folder, std::map<std::string, CTopology>& topologies);
    bool LoadCodes(const std::filesystem::path& countries);
    void ColourCountries(const std::vector<const CTopology*>& topologies);
    void AddCountries(const CTopology& topology, int level);
    void AddArea(const Path& ring, int level, std::map<long, vmap::MapFeature>& tiles);
    void AddLine(uint32_t cls, const Path& line, int level);
    void AddNaturalEarth(const std::filesystem::path& folder, int firstRiverLevel);
    bool AddRivers(const std::filesystem::path& path);
    // Place number -> the rank of its name at one level.
    using NamedPlaces = std::map<unsigned, uint16_t>;
    void FindCountryCentres(const CTopology& topology, const std::string& resolution);
    Pt CountryPoint(const Place& p, int level) const;
    void AddPlaces(const CPlaceList& places);
    void AddCountryNames(const std::vector<const Place*>& countries, int level, NamedPlaces& named);
    void AddCities(const std::vector<const Place*>& cities, int level, NamedPlaces& named);
    void AddFeatureOrSea(const Place& p, int level, NamedPlaces& named);
    void AddMarker(const Place& p, int level, const NamedPlaces& named);
    double AreaOf(const Place& p) const;
    void AddGraticule();
    uint32_t CountryCode(const CTopology::Geometry& geometry) const;

    CProgress* m_progress;
    vmap::MapModel* m_model = nullptr;
    std::map<std::string, std::string> m_alpha2; // ISO numeric -> two letters
    std::map<std::string, double> m_area; // two letters -> km²
    std::map<std::string, unsigned> m_placeOf; // two letters -> place number
    std::map<std::string, unsigned> m_placeNamed; // country name -> place number
    std::map<std::string, int> m_colour; // country name -> colour 0..5
    // resolution -> country place number -> where its name goes
    std::map<std::string, std::map<unsigned, Pt>> m_countryAt;
};

} // namespace atlasbuild::map
