#pragma once

// The places the content stage numbered (build/staging/content/places.tsv): what the map shows
// as symbols, labels and multimedia markers, with the codes the program hit-tests for.

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace atlasbuild::map {

struct Place {
    unsigned number = 0;
    unsigned kinds = 0; // the marker's kind bits; 0 = no marker
    std::string feature; // two-character feature code
    int level = 0; // place level 0 (town) .. 5 (continent, ocean)
    double lon = 0, lat = 0;
    double population = 0;
    std::string label; // Windows-1252
    std::string country;
    bool capital = false;
};

class CPlaceList {
public:
    // Columns are found by the names of the header line; false with a message when the file
    // cannot be read or lacks a column the map needs. Malformed lines are skipped.
    bool Load(const std::filesystem::path& path);
    bool Parse(std::istream& in, const char* name);
    const std::vector<Place>& Places() const { return m_places; }

private:
    std::vector<Place> m_places;
};

} // namespace atlasbuild::map
