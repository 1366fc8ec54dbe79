#pragma once

// Decides every record of the database: one per place, and the multimedia records each place
// gets (text articles, pictures, video clips, languages, country profiles, nature material,
// pronunciation links), with the file names the other stages make and the lists they read.

#include "content/Articles.h"
#include "content/CPlaceTexts.h"
#include "content/CSourceSet.h"
#include "content/Model.h"

#include <map>
#include <utility>

namespace atlasbuild::content {

// (file, segment) → (start, length) in milliseconds, as the media stage measured them.
using ClipTimes = std::map<std::pair<std::string, int>, std::pair<int, int>>;
ClipTimes ParseClipTimes(std::string_view text);

class CMediaPlanner {
public:
    CMediaPlanner(const CSourceSet& sources, const ClipTimes& clips)
        : m_sources(sources)
        , m_clips(clips)
        , m_texts(sources)
    {
    }

    void Plan(ContentModel& model);

private:
    Record& AddRecord(const Place& place, int kind, const std::string& kindCode,
        const std::string& region, const std::string& feature);
    void LinkPlace(Place& place, int record, const std::string& linkItem, const std::string& view);
    void AddPlaceRecords();
    void AddCountries();
    void AddCountryArticles(Place& country, const CountryFacts& facts);
    void AddCountryPictures(Place& country);
    void AddCities();
    void AddContinents();
    void AddNature();
    void AddLandmarks();
    void AddLanguages();
    void AddPronunciations();
    void AddFlags();
    void WritePlacesList();
    CountryFacts FactsFor(const Place& country) const;
    std::string CountryName(const std::string& code) const;
    // The names a gloss may give the country by (Windows-1252).
    std::vector<std::string> CountryNames(const std::string& code) const;
    std::string Gloss(const Place& place, std::vector<std::string> regions) const;
    std::pair<int, int> Clip(const std::string& file, int segment) const;
    // One spoken segment of a clip; its transcript line is `label`: the words, or the words
    // alone without a label.
    void AddAudio(const std::string& file, int segment, const std::string& voice,
        const std::string& utf8, const std::string& label = {});

    const CSourceSet& m_sources;
    const ClipTimes& m_clips;
    CPlaceTexts m_texts;
    ContentModel* m_model = nullptr;
    std::map<std::string, Place*> m_countries; // code → place
    std::map<std::string, std::vector<Place*>> m_citiesOf; // code → cities, largest first
    std::map<std::string, const Place*> m_capitals; // code → its capital's row
};

} // namespace atlasbuild::content
