#pragma once

// The texts of the data set, written from the facts the sources give. Everything returned is
// Windows-1252 and may carry the text view's formatting marks ({\b …} for bold).

#include "content/Model.h"

#include <string>
#include <vector>

namespace atlasbuild::content {

struct CountryFacts {
    const Place* country = nullptr;
    std::string officialName, capital, continentName, subregion, currency, phone, tld, demonym;
    std::vector<std::string> languages; // English names
    std::vector<std::string> neighbours; // names
    std::vector<const Place*> largestCities;
    bool landlocked = false;
};

std::string Thousands(int64_t value);
std::string CountryArticle(const CountryFacts& facts);
std::string CountryCitiesSection(const CountryFacts& facts);
std::vector<std::string> ProfileCaption(const CountryFacts& facts);
std::vector<std::string> ProfileBody(const CountryFacts& facts);
std::string CityArticle(const Place& city, const std::string& countryName, int rank);
std::string ContinentArticle(const Place& continent, const std::vector<const Place*>& countries);
std::string NatureText(const Place& place, const std::string& countryName);
// The article shown under a landmark's photograph.
std::string PhotoText(
    const Place& landmark, const std::string& countryName, const std::string& credit);

} // namespace atlasbuild::content
