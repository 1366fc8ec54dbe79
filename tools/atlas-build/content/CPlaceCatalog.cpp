/*
 * Turns the loaded sources into one numbered list of places: countries, continents, oceans, peaks
 * and volcanoes, named regions, landmarks and cities. Build runs the Add steps in a fixed order,
 * and a place's position in the list becomes its number. Each step passes names through NamePlace,
 * which fills in label, search key and a first slug, then sets feature, level and position itself.
 * The steps only read the shared sources and append to the list. A last pass over the finished
 * list sets numbers, display names and final slugs, since these need the complete order and the
 * country names.
 */
#include "content/CPlaceCatalog.h"

#include "content/Text1252.h"
#include "dbms/Fold.h"
#include "platform/system/AsciiCase.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

namespace atlasbuild::content {
namespace {

// The lower bound is the one Cities uses for worldOnly, so level 0 holds the places under 15,000
// people, small capitals included.
int CityLevel(int64_t population)
{
    return population < 15000 ? 0 : population < 1000000 ? 1 : 2;
}

// Names the sources carry that are no longer the place's own: Swaziland is Eswatini since
// 2018, the Ivory Coast asks to be called Côte d'Ivoire in every language, Kazakhstan's
// capital is Astana again since 2022, and Micronesia's capital is listed under its government
// centre. Countries by ISO code, cities by GeoNames id, so a source that catches up changes
// nothing.
const std::map<std::string, std::string> kCountryNames
    = { { "SZ", "Eswatini" }, { "CI", "Côte d'Ivoire" } };
const std::map<int64_t, std::string> kCityNames = { { 1526273, "Astana" }, { 2081986, "Palikir" } };

// Call this after NamePlace, because it compares with the finished label. A name that folds to
// nothing could not be searched for, and one equal to the label would only repeat it, so both are
// dropped.
void AddFormerName(Place& place, const std::string& utf8)
{
    std::string name = PlainText(ToCp1252(utf8));
    if (!dbms::FoldName(name).empty() && name != place.label)
        place.alternates.push_back(name);
}

// Being a capital outranks size: a capital of 500 people gets PC, while another city of 120,000
// gets C2.
std::string CityFeature(const CityRow& city, bool capital)
{
    if (capital)
        return "PC";
    return city.population >= 1000000 ? "C1"
        : city.population >= 100000   ? "C2"
        : city.population >= 15000    ? "C3"
                                      : "C4";
}

// Brings a longitude into -180 to 180, both ends included, so 190 becomes -170.
double WrapLongitude(double lon)
{
    while (lon > 180)
        lon -= 360;
    while (lon < -180)
        lon += 360;
    return lon;
}

// The feature a named region of the collections file stands for, or empty to leave it out.
std::string RegionFeature(const NamedRegion& region)
{
    const std::string& n = region.name;
    auto has = [&](const char* word) { return n.find(word) != std::string::npos; };
    // The tests run in order and the first match wins, so this exclusion comes before all name
    // tests. Matching is by case-sensitive substring.
    if (has("Continental") || region.section.find("geoscheme") != std::string::npos)
        return {};
    if (has("Island") || has("Archipelago"))
        return "IS";
    if (has("Mountains") || has("Himalayas") || has("Range") || has("Shan"))
        return "RA";
    if (has("Desert") || has("Plain") || has("Steppe") || has("Plateau") || has("Basin")
        || has("Peninsula"))
        return "DE";
    // Name words are tried before sections: a region with "Basin" in its name is DE even when it
    // is listed in a lakes section.
    if (region.section.find("lakes") != std::string::npos || has("Lake"))
        return "LK";
    if (region.section.find("seas") != std::string::npos
        || region.section.find("IHO") != std::string::npos)
        return "SE";
    return {};
}

} // namespace

// Returns false, with the place untouched, when no searchable name is left; callers then skip the
// place. With an empty ascii there is no fallback, and a label that converted only in part is kept
// as long as it still folds to something.
bool NamePlace(Place& place, const std::string& utf8, const std::string& ascii)
{
    bool complete = true;
    std::string label = ToCp1252(utf8, &complete);
    if ((!complete || dbms::FoldName(label).empty()) && !ascii.empty())
        label = ToCp1252(ascii);
    while (!label.empty() && label.back() == ' ')
        label.pop_back();
    if (dbms::FoldName(label).empty())
        return false;
    place.label = PlainText(label);
    // Derived back from the label rather than copied from the input, so both forms show the same
    // characters even after the ASCII fallback.
    place.labelUtf8 = Cp1252ToUtf8(place.label);
    place.search = dbms::FoldName(place.label);
    place.display = place.label;
    // Provisional: Build replaces it for everything but countries, whose slug AddCountries sets.
    place.slug = place.search.substr(0, 24);
    return true;
}

const std::map<std::string, std::string>& CPlaceCatalog::ContinentNames()
{
    static const std::map<std::string, std::string> kNames
        = { { "XF", "Africa" }, { "XT", "Antarctica" }, { "XA", "Asia" }, { "XE", "Europe" },
              { "XN", "North America" }, { "XO", "Oceania" }, { "XS", "South America" } };
    return kNames;
}

// Continents get region codes of the block no country uses: the sources' own continent codes
// (AF, AS, NA, SA …) are also country codes, and a view name must say which one it means.
std::string CPlaceCatalog::ContinentRegion(const std::string& geoNamesCode)
{
    static const std::map<std::string, std::string> kRegions = { { "AF", "XF" }, { "AN", "XT" },
        { "AS", "XA" }, { "EU", "XE" }, { "NA", "XN" }, { "OC", "XO" }, { "SA", "XS" } };
    auto found = kRegions.find(geoNamesCode);
    return found == kRegions.end() ? std::string() : found->second;
}

// Returns an empty string for an unknown or empty country code, which leaves the place without a
// continent.
std::string CPlaceCatalog::ContinentOf(const std::string& country) const
{
    for (const CountryInfo& info : m_sources.countries)
        if (info.code == country)
            return ContinentRegion(info.continent);
    return {};
}

void CPlaceCatalog::AddCountries(std::vector<Place>& places) const
{
    // Keyed by country code; if a country has several "S" placemarks, the last one counts.
    std::map<std::string, const Placemark*> centroids;
    for (const Placemark& mark : m_sources.boundaries)
        if (mark.role == "S")
            centroids[mark.country] = &mark;
    for (const CountryInfo& info : m_sources.countries) {
        Place place;
        auto renamed = kCountryNames.find(info.code);
        if (!NamePlace(place, renamed != kCountryNames.end() ? renamed->second : info.name, {}))
            continue;
        // The former name stays findable: "ivory coast" still finds Côte d'Ivoire.
        if (renamed != kCountryNames.end())
            AddFormerName(place, info.name);
        place.feature = "CN";
        place.country = info.code;
        place.continent = ContinentRegion(info.continent);
        place.area = info.area;
        place.population = info.population;
        // A positive figure from the territories table replaces the country list's population; a
        // missing or zero one leaves it alone.
        auto cldr = m_sources.territories.find(info.code);
        if (cldr != m_sources.territories.end() && cldr->second.population > 0)
            place.population = cldr->second.population;
        // Area decides the level: 150,000 gives 3, 500,000 gives 4, and exactly 3,000,000 gives 5.
        place.level = info.area < 200000 ? 3 : info.area < 3000000 ? 4 : 5;
        auto extra = m_sources.extras.find(info.code);
        // The boundary centroid comes first, then the centre from the extras. With neither, the
        // position keeps the defaults of Place.
        if (auto found = centroids.find(info.code); found != centroids.end()) {
            place.lon = found->second->lon;
            place.lat = found->second->lat;
        } else if (extra != m_sources.extras.end() && extra->second.hasCentre) {
            place.lon = extra->second.lon;
            place.lat = extra->second.lat;
        }
        // Replaces the slug from NamePlace with the country code. Build keeps it, so a country's
        // slug does not depend on its number.
        place.slug = platform::system::LowerAscii(info.code);
        places.push_back(std::move(place));
    }
}

void CPlaceCatalog::AddContinentsAndOceans(std::vector<Place>& places) const
{
    // Where the boundary placemarks lack a continent, a centre of our own stands in.
    static const std::map<std::string, std::pair<double, double>> kCentres
        = { { "XF", { 20, 5 } }, { "XT", { 0, -82 } }, { "XA", { 90, 45 } }, { "XE", { 15, 52 } },
              { "XN", { -100, 45 } }, { "XO", { 140, -25 } }, { "XS", { -60, -15 } } };
    for (const auto& [code, name] : ContinentNames()) {
        Place place;
        NamePlace(place, name, {});
        place.feature = "CT";
        place.continent = code;
        place.level = 5;
        // at() throws for a missing key, so each code in ContinentNames needs an entry in
        // kCentres.
        place.lon = kCentres.at(code).first;
        place.lat = kCentres.at(code).second;
        for (const Placemark& mark : m_sources.boundaries)
            if (mark.role == "K"
                && (mark.name == name || (code == "XO" && mark.name == "Australia"))) {
                place.lon = mark.lon, place.lat = mark.lat;
                place.area = mark.area, place.population = mark.population;
            }
        place.slug = "continent-" + place.search;
        places.push_back(std::move(place));
    }
    for (const Placemark& mark : m_sources.boundaries) {
        Place place;
        if (mark.role != "O" || !NamePlace(place, mark.name, {}))
            continue;
        place.feature = "OC";
        place.level = 5;
        place.lon = mark.lon, place.lat = mark.lat, place.area = mark.area;
        places.push_back(std::move(place));
    }
}

void CPlaceCatalog::AddElevations(std::vector<Place>& places) const
{
    for (const Placemark& mark : m_sources.elevations) {
        Place place;
        // An altitude of zero or less drops the mark, so each peak or volcano in the list has a
        // positive height.
        if ((mark.role != "H" && mark.role != "V") || mark.altitude <= 0
            || !NamePlace(place, mark.name, {}))
            continue;
        place.feature = mark.role == "V" ? "VO" : "PK";
        place.level = 2;
        place.lon = mark.lon, place.lat = mark.lat, place.altitude = mark.altitude;
        place.country = mark.country;
        place.continent = ContinentOf(mark.country);
        places.push_back(std::move(place));
    }
}

void CPlaceCatalog::AddRegions(std::vector<Place>& places) const
{
    for (const NamedRegion& region : m_sources.regions) {
        Place place;
        std::string feature = RegionFeature(region);
        if (feature.empty() || !NamePlace(place, region.name, {}))
            continue;
        place.feature = feature;
        place.level = feature == "IS" ? 2 : 3;
        place.west = region.west, place.east = region.east, place.south = region.south,
        place.north = region.north;
        // The middle of the box can pass 180 when its east edge does: 170 to 210 gives 190, which
        // wraps to -170.
        place.lon = WrapLongitude((region.west + region.east) / 2);
        place.lat = (region.south + region.north) / 2;
        places.push_back(std::move(place));
    }
}

// A photo carries no country here, so a landmark takes the country of the nearest city. The cities
// must therefore be built first, though Build appends them later.
void CPlaceCatalog::AddLandmarks(std::vector<Place>& places, const std::vector<Place>& cities) const
{
    for (const TourPhoto& photo : m_sources.photos) {
        Place place;
        if (!NamePlace(place, photo.name, {}))
            continue;
        place.feature = "LM";
        place.level = 1;
        place.lon = photo.lon, place.lat = photo.lat;
        double best = 1e18;
        for (const Place& city : cities) {
            // Degrees of longitude shrink towards the poles, so they are scaled by the cosine of
            // the latitude (0.0174533 turns degrees into radians). At 60 degrees north, 2 degrees
            // of longitude count as about 1. Squared distances are enough for a comparison.
            double dx = (city.lon - photo.lon) * std::cos(photo.lat * 0.0174533);
            double dy = city.lat - photo.lat;
            // Cities marked worldOnly do not take part. On a tie the earlier city stays, and with
            // no eligible city country and continent remain empty.
            if (!city.worldOnly && dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                place.country = city.country;
            }
        }
        place.continent = ContinentOf(place.country);
        places.push_back(std::move(place));
    }
}

// The cities the sources mark as national capitals and, for a country whose capital they do not
// mark (Jerusalem, East Jerusalem), the most populous city of the name the country list gives.
std::set<int64_t> CPlaceCatalog::Capitals(const std::vector<const CityRow*>& rows) const
{
    std::set<int64_t> capitals;
    // Countries with at least one marked capital; the search by name below passes them over.
    std::set<std::string> marked;
    for (const CityRow* row : rows)
        if (row->featureCode == "PPLC") {
            capitals.insert(row->geonameId);
            marked.insert(row->country);
        }
    for (const CountryInfo& info : m_sources.countries) {
        if (info.capital.empty() || marked.count(info.code))
            continue;
        const CityRow* best = nullptr;
        // The name must match exactly. Equal populations keep the earlier row, which is the one
        // with the lower id because Cities passes the rows sorted.
        for (const CityRow* row : rows)
            if (row->country == info.code && row->name == info.capital
                && (!best || row->population > best->population))
                best = row;
        if (best)
            capitals.insert(best->geonameId);
    }
    return capitals;
}

std::vector<Place> CPlaceCatalog::Cities() const
{
    // Points into the source rows, which must stay in place while this runs. These rows supply the
    // ASCII name and admin1 code; name, population and position come from the row being listed.
    std::unordered_map<int64_t, const CityRow*> detail;
    for (const CityRow& row : m_sources.cities15000)
        detail[row.geonameId] = &row;
    const std::vector<CityRow>& rows
        = m_sources.allCities.empty() ? m_sources.cities15000 : m_sources.allCities;
    std::vector<const CityRow*> ordered;
    for (const CityRow& row : rows)
        ordered.push_back(&row);
    // Sorting by id makes the order, and so the numbers Build gives, independent of the order of
    // rows in the source.
    std::sort(ordered.begin(), ordered.end(),
        [](const CityRow* a, const CityRow* b) { return a->geonameId < b->geonameId; });
    const std::set<int64_t> capitals = Capitals(ordered);
    std::vector<Place> cities;
    // The population test comes before the insert, so a row that is too small does not use up its
    // id. A row whose name fails does, and a later duplicate is skipped.
    std::set<int64_t> seen;
    for (const CityRow* row : ordered) {
        auto more = detail.find(row->geonameId);
        const CityRow& full = more != detail.end() ? *more->second : *row;
        auto renamed = kCityNames.find(row->geonameId);
        const bool capital = capitals.count(row->geonameId) != 0;
        Place place;
        // A capital is a place however few live there (Vatican City, Ngerulmud).
        if ((row->population < 1000 && !capital) || !seen.insert(row->geonameId).second
            || !NamePlace(
                place, renamed != kCityNames.end() ? renamed->second : row->name, full.asciiName))
            continue;
        if (renamed != kCityNames.end())
            AddFormerName(place, row->name);
        place.feature = CityFeature(*row, capital);
        place.capital = capital;
        place.population = row->population;
        place.level = CityLevel(row->population);
        // A town of 8,000 is worldOnly, but a capital of 8,000 is not.
        place.worldOnly = row->population < 15000 && !capital;
        place.lon = row->lon, place.lat = row->lat;
        place.country = row->country;
        place.continent = ContinentOf(row->country);
        // The key joins country and region code with a dot. Without a match admin1 stays empty.
        auto admin = m_sources.admin1.find(row->country + "." + full.admin1);
        if (admin != m_sources.admin1.end())
            place.admin1 = PlainText(ToCp1252(admin->second));
        cities.push_back(std::move(place));
    }
    return cities;
}

// Expects an empty places list: the loop after AddCountries takes each entry for a country. Adding
// or moving a step shifts the numbers, and the slugs built from them, of all places that follow.
void CPlaceCatalog::Build(ContentModel& model)
{
    std::vector<Place>& places = model.places;
    AddCountries(places);
    for (const Place& country : places)
        model.countryNames[country.country] = country.label;
    AddContinentsAndOceans(places);
    AddElevations(places);
    AddRegions(places);
    std::vector<Place> cities = Cities();
    AddLandmarks(places, cities);
    for (Place& city : cities)
        places.push_back(std::move(city));
    for (size_t i = 0; i < places.size(); ++i) {
        Place& place = places[i];
        place.number = static_cast<int>(i + 1);
        auto country = model.countryNames.find(place.country);
        // Leaves out countries, which would otherwise read "France, France", and places whose
        // country is empty or unknown. A city becomes "Lyon, France".
        bool inCountry = place.feature != "CN" && country != model.countryNames.end();
        if (inCountry)
            place.display = place.label + ", " + country->second;
        // Places can share a name, so the number keeps their slugs apart: the key is cut to 20
        // characters and place 512 ends in "-512".
        if (place.slug.empty() || place.feature != "CN")
            place.slug = place.search.substr(0, 20) + "-" + std::to_string(place.number);
        // Must follow the general rule above, which has just given the continent a numbered slug;
        // this restores the one without a number.
        if (place.feature == "CT")
            place.slug = "continent-" + place.search;
    }
}

} // namespace atlasbuild::content
