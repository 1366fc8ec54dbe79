#include "content/CPlaceTexts.h"

#include "content/Text1252.h"
#include "dbms/Fold.h"

#include <algorithm>

namespace atlasbuild::content {
namespace {

// Countries the factbook profiles under a name no other source gives them, by its file: Burma,
// the three islands of Saint Helena together, the Pacific islands of the United States one by
// one, and Svalbard (the larger part of Svalbard and Jan Mayen, whose other part has a file of
// its own).
const std::map<std::string, std::string> kProfileFiles = {
    { "MM", "east-n-southeast-asia/bm.json" },
    { "SH", "africa/sh.json" },
    { "UM", "australia-oceania/um.json" },
    { "SJ", "europe/sv.json" },
};

// The lexical classes a feature code may match.
char ClassOf(const std::string& feature)
{
    if (feature == "PC"
        || (feature.size() == 2 && feature[0] == 'C' && feature != "CN" && feature != "CT"))
        return LexicalPlace::kCity;
    if (feature == "PK" || feature == "VO")
        return LexicalPlace::kMountain;
    if (feature == "IS")
        return LexicalPlace::kIsland;
    if (feature == "LK")
        return LexicalPlace::kLake;
    if (feature == "SE" || feature == "OC")
        return LexicalPlace::kSea;
    if (feature == "RA")
        return LexicalPlace::kRange;
    if (feature == "DE")
        return LexicalPlace::kDesert;
    return 0;
}

// The folded words of text with a blank on either side, so a whole-word search is a find.
std::string WordLine(std::string_view cp1252)
{
    std::string line = " ";
    for (const std::string& word : dbms::SplitWords(cp1252))
        line += word + " ";
    return line;
}

} // namespace

std::string MatchName(const std::string& utf8)
{
    std::string name = ToCp1252(utf8);
    for (size_t open = name.find('('); open != std::string::npos; open = name.find('(')) {
        size_t close = name.find(')', open);
        name.erase(open, close == std::string::npos ? close : close + 1 - open);
    }
    if (name.starts_with("The ") || name.starts_with("the "))
        name.erase(0, 4);
    return dbms::FoldName(name);
}

CPlaceTexts::CPlaceTexts(const CSourceSet& sources)
    : m_sources(sources)
{
    MatchProfiles(sources);
    for (const LexicalPlace& place : sources.lexicon)
        for (const std::string& name : place.names)
            m_lexicon.emplace(MatchName(name), &place);
}

// A country takes the profile one of whose names is its own name in the country list; failing
// that, the one profile that carries any of its names (official, common) at all.
void CPlaceTexts::MatchProfiles(const CSourceSet& sources)
{
    std::unordered_multimap<std::string, const FactbookProfile*> byName;
    std::map<std::string, const FactbookProfile*> byFile;
    for (const FactbookProfile& profile : sources.factbook) {
        byFile[profile.file] = &profile;
        std::vector<std::string> seen;
        for (const std::string& name : profile.names) {
            std::string key = MatchName(name);
            if (!key.empty() && std::find(seen.begin(), seen.end(), key) == seen.end()) {
                seen.push_back(key);
                byName.emplace(key, &profile);
            }
        }
    }
    for (const CountryInfo& info : sources.countries) {
        auto alias = kProfileFiles.find(info.code);
        if (alias != kProfileFiles.end()) {
            auto file = byFile.find(alias->second);
            if (file != byFile.end())
                m_profiles[info.code] = file->second;
            continue;
        }
        std::vector<std::string> names = { info.name };
        auto extra = sources.extras.find(info.code);
        if (extra != sources.extras.end())
            names.insert(names.end(), { extra->second.commonName, extra->second.officialName });
        const FactbookProfile* chosen = nullptr;
        bool ambiguous = false;
        for (size_t i = 0; i < names.size() && chosen == nullptr && !ambiguous; ++i) {
            std::string key = MatchName(names[i]);
            if (key.empty())
                continue;
            auto [first, last] = byName.equal_range(key);
            for (auto hit = first; hit != last; ++hit) {
                ambiguous = ambiguous || (chosen != nullptr && chosen != hit->second);
                chosen = hit->second;
            }
        }
        if (chosen != nullptr && !ambiguous)
            m_profiles[info.code] = chosen;
    }
}

const FactbookProfile* CPlaceTexts::ProfileOf(const std::string& country) const
{
    auto found = m_profiles.find(country);
    return found == m_profiles.end() ? nullptr : found->second;
}

const FactbookProfile* CPlaceTexts::OceanProfile(const std::string& utf8Name) const
{
    // The factbook's own codes of the five oceans; the halves of two share their ocean's.
    static const std::map<std::string, std::string> kOceans
        = { { "Arctic Ocean", "oceans/xq.json" }, { "Atlantic Ocean", "oceans/zh.json" },
              { "Indian Ocean", "oceans/xo.json" }, { "Pacific Ocean", "oceans/zn.json" },
              { "Southern Ocean", "oceans/oo.json" } };
    std::string name = utf8Name;
    for (const char* half : { "North ", "South " })
        if (name.starts_with(half))
            name.erase(0, std::string_view(half).size());
    auto ocean = kOceans.find(name);
    if (ocean == kOceans.end())
        return nullptr;
    for (const FactbookProfile& profile : m_sources.factbook)
        if (profile.file == ocean->second)
            return &profile;
    return nullptr;
}

std::string CPlaceTexts::GlossOf(const Place& place, const std::vector<std::string>& regions) const
{
    char kind = ClassOf(place.feature);
    if (kind == 0)
        return {};
    std::vector<const LexicalPlace*> candidates;
    auto [first, last] = m_lexicon.equal_range(MatchName(place.labelUtf8));
    for (auto hit = first; hit != last; ++hit)
        if (hit->second->kind == kind
            && std::find(candidates.begin(), candidates.end(), hit->second) == candidates.end())
            candidates.push_back(hit->second);
    std::vector<std::string> wanted;
    for (const std::string& region : regions)
        if (!dbms::SplitWords(region).empty())
            wanted.push_back(WordLine(region));
    if (wanted.empty())
        return candidates.size() == 1 ? candidates[0]->gloss : std::string();
    for (const LexicalPlace* candidate : candidates) {
        std::string gloss = WordLine(ToCp1252(candidate->gloss));
        for (const std::string& region : wanted)
            if (gloss.find(region) != std::string::npos)
                return candidate->gloss;
    }
    return {};
}

} // namespace atlasbuild::content
