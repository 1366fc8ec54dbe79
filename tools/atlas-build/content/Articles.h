#pragma once

// The texts of the data set, written from the facts the sources give. Everything returned is
// Windows-1252 and may carry the text view's formatting marks ({\b …} for bold).

#include "content/Model.h"
#include "content/Sources.h"

#include <string>
#include <vector>

namespace atlasbuild::content {

struct CountryFacts {
    const Place* country = nullptr;
    std::string officialName, capital, continentName, subregion, currency, phone, tld, demonym;
    std::string currencyCode; // ISO 4217
    std::vector<std::string> languages; // English names
    std::vector<std::string> neighbours; // names
    std::vector<const Place*> largestCities;
    bool landlocked = false;
    const FactbookProfile* profile = nullptr; // the factbook's, when it has one
};

std::string Thousands(int64_t value);
std::string CountryArticle(const CountryFacts& facts);
std::string CountryCitiesSection(const CountryFacts& facts);
std::vector<std::string> ProfileCaption(const CountryFacts& facts);
std::vector<std::string> ProfileBody(const CountryFacts& facts);
// One article of a country's profile: the section it shows and its text.
struct ProfileArticle {
    std::string section, text;
};
// Background, Geography, People and Society, Economy: each kept to a few pages of the text
// view; a section the profile has no text for is left out.
std::vector<ProfileArticle> CountryArticles(const FactbookProfile& profile);
// At most budget characters of text: whole sentences where they fit, else cut after a word
// with an ellipsis.
std::string Shortened(const std::string& text, size_t budget);
// A gloss (UTF-8) as the opening sentence of an article, capitalised and ended by a full stop.
std::string GlossSentence(const std::string& gloss);
// gloss: the sentence that opens the article (Windows-1252), or empty.
std::string CityArticle(
    const Place& city, const std::string& countryName, int rank, const std::string& gloss);
std::string ContinentArticle(const Place& continent, const std::vector<const Place*>& countries);
// gloss as for cities; more: a further paragraph of real text (an ocean's profile), or empty.
std::string NatureText(const Place& place, const std::string& countryName, const std::string& gloss,
    const std::string& more);
// The article shown under a landmark's photograph.
std::string PhotoText(
    const Place& landmark, const std::string& countryName, const std::string& credit);

} // namespace atlasbuild::content
