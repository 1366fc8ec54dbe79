#pragma once

// Finds the real texts the sources hold for a place: a country's factbook profile, matched by
// its names (the factbook's files are named by its own codes, not ISO ones), an ocean's profile,
// and the lexical database's gloss of a city or natural feature, matched by name and confirmed
// by a country or region the gloss names.

#include "content/CSourceSet.h"
#include "content/Model.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace atlasbuild::content {

class CPlaceTexts {
public:
    explicit CPlaceTexts(const CSourceSet& sources);

    // The profile of the country of that ISO code; null when the factbook has none of its own.
    const FactbookProfile* ProfileOf(const std::string& country) const;
    // The profile of the ocean of that name ("Indian Ocean", "North Atlantic Ocean").
    const FactbookProfile* OceanProfile(const std::string& utf8Name) const;
    // The gloss (UTF-8) of the place, confirmed by one of regions (Windows-1252 names of its
    // country, province or continent); empty when none matches. A place without regions takes
    // the one gloss of its name and class, if there is exactly one.
    std::string GlossOf(const Place& place, const std::vector<std::string>& regions) const;

    // Country → profile file, for every country the factbook matched.
    const std::map<std::string, const FactbookProfile*>& Profiles() const { return m_profiles; }

private:
    void MatchProfiles(const CSourceSet& sources);

    const CSourceSet& m_sources;
    std::map<std::string, const FactbookProfile*> m_profiles;
    std::unordered_multimap<std::string, const LexicalPlace*> m_lexicon; // folded name → place
};

// A name as the matching compares it: Windows-1252 letters folded, a leading "The" and
// bracketed parts left out.
std::string MatchName(const std::string& utf8);

} // namespace atlasbuild::content
