#pragma once

// The open data the content stage reads, found under the sources folder by the paths the
// fetch script unpacks them to. A missing source is simply empty: the tiny fixture input of
// the tests holds only a few of them.

#include "content/Sources.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace atlasbuild::content {

class CSourceSet {
public:
    // False only when the country list is missing, without which there is nothing to build.
    bool Load(const std::filesystem::path& root);

    // Every file Load read or looked for, so a change to any of them rebuilds the content.
    const std::vector<std::filesystem::path>& Inputs() const { return m_inputs; }
    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path TourFolder() const;
    std::filesystem::path FlagFile(const std::string& country) const;

    std::vector<CountryInfo> countries;
    std::vector<CityRow> cities15000;
    std::vector<CityRow> allCities;
    std::map<std::string, std::string> admin1;
    std::vector<Placemark> boundaries;
    std::vector<Placemark> elevations;
    std::vector<NamedRegion> regions;
    std::map<std::string, TerritoryFacts> territories;
    std::map<std::string, LocaleWords> locales; // language → its words
    std::vector<TourPhoto> photos;
    std::map<std::string, CountryExtras> extras;
    std::vector<FactbookProfile> factbook; // in file-name order
    std::vector<LexicalPlace> lexicon;

private:
    bool Read(const std::filesystem::path& relative, std::string& bytes);
    void LoadFactbook();

    std::filesystem::path m_root;
    std::vector<std::filesystem::path> m_inputs;
};

// The languages spoken for pronunciations: language tag → speech voice.
const std::map<std::string, std::string>& SpeechVoices();

} // namespace atlasbuild::content
