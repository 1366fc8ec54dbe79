/*
 * Turns the places of the model into records, links between them and lines of work for the later
 * stages. Plan runs the steps in order: the place rows come first and fill the city and capital
 * tables, then the countries fill m_countries, which the continents, languages, pronunciations and
 * flags read. Most material goes through AddRecord, which also marks its kind on the place, and
 * then LinkPlace, where the first caller decides what the place's own row opens. Paths use "/" in
 * work lists and clip lookups but "\" in record fields, so both spellings must change together.
 */
#include "content/CMediaPlanner.h"

#include "content/CPlaceCatalog.h"
#include "content/Text1252.h"
#include "dbms/Fold.h"
#include "platform/system/AsciiCase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace atlasbuild::content {
namespace {

constexpr int64_t kRankStep = 100000000000LL; // above any population

// Five decimals are written for each number, so 2.5 becomes "2.50000".
std::string Decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", value);
    return text;
}

using platform::system::LowerAscii;

// The order records of one name take in a view: the place first, then its material.
int KindOrder(const std::string& kind)
{
    static const char* kOrder[]
        = { "", "TX", "IM", "VI", "AU", "CP", "WWTX", "WWIM", "WWVI", "PRONLINK" };
    // The bound must match the length of kOrder when a kind is added. A kind not in the table gets
    // 10 and sorts after all others.
    for (int i = 0; i < 10; ++i)
        if (kind == kOrder[i])
            return i;
    return 10;
}

// A crop box around a point, sized for an area of km2.
void BoxAround(const Place& place, double km2, double box[4])
{
    // Half the height is 0.6 of the side of a square of that area, at 111 km to a degree, kept
    // between 0.2 and 40 degrees. For 250,000 km2 the side is 500 km, which gives 500 * 0.6 / 111,
    // about 2.7 degrees.
    double halfLat = std::clamp(std::sqrt(std::max(km2, 100.0)) * 0.6 / 111.0, 0.2, 40.0);
    // Degrees of longitude shrink towards the poles, so the width is divided by the cosine of the
    // latitude: at 60 degrees it doubles, from 2.7 to 5.4. The floor of 0.2 and the limit of 90
    // keep it finite near a pole. Latitudes stop at 89 degrees, but longitudes are not wrapped and
    // may pass 180.
    double halfLon = std::min(halfLat / std::max(std::cos(place.lat * 0.0174533), 0.2), 90.0);
    box[0] = place.lon - halfLon, box[1] = std::max(place.lat - halfLat, -89.0);
    box[2] = place.lon + halfLon, box[3] = std::min(place.lat + halfLat, 89.0);
}

std::string Utf8(const std::string& cp1252)
{
    return Cp1252ToUtf8(cp1252);
}

} // namespace

// Reads lines of file, segment, start and length into a map keyed by file and segment. Lines that
// are short, have an empty first field or begin with '#' are skipped, text that is no number
// becomes 0, and a repeated key keeps its last line.
ClipTimes ParseClipTimes(std::string_view text)
{
    ClipTimes clips;
    for (std::string_view line : SplitLines(text)) {
        auto f = SplitTabs(line);
        if (f.size() >= 4 && !f[0].empty() && f[0][0] != '#')
            clips[{ f[0], std::atoi(f[1].c_str()) }]
                = { std::atoi(f[2].c_str()), std::atoi(f[3].c_str()) };
    }
    return clips;
}

// A segment without a known time gets start 0 and length 0, so its record can be planned all the
// same. The file must be spelled with "/" as in the work list, not as in the record's field.
std::pair<int, int> CMediaPlanner::Clip(const std::string& file, int segment) const
{
    auto found = m_clips.find({ file, segment });
    return found == m_clips.end() ? std::pair<int, int> { 0, 0 } : found->second;
}

// An unknown code gives an empty string, which FactsFor uses to leave out neighbours that the
// model does not have.
std::string CMediaPlanner::CountryName(const std::string& code) const
{
    auto found = m_model->countryNames.find(code);
    return found == m_model->countryNames.end() ? std::string() : found->second;
}

// Fills the fields shared by all records of a place and appends the record to the model. Callers
// that need its index read records.size() before the call. An empty feature puts the record in no
// view, and the caller must then set views and keys itself.
Record& CMediaPlanner::AddRecord(const Place& place, int kind, const std::string& kindCode,
    const std::string& region, const std::string& feature)
{
    Record& r = m_model->records.emplace_back();
    r.fields[kLevel] = { std::to_string(place.level) };
    r.fields[kName] = { place.display };
    r.fields[kName].insert(r.fields[kName].end(), place.alternates.begin(), place.alternates.end());
    r.fields[kSearch] = { place.search };
    r.fields[kLongitude] = { Decimal(place.lon) };
    r.fields[kLatitude] = { Decimal(place.lat) };
    if (!kindCode.empty())
        r.fields[kKind] = { kindCode };
    if (kind != 0) {
        // The id joins place and kind in one number: place 12 with a kind of value 4 gets 1204.
        // WritePlacesList builds its codes the same way, so the two formulas must stay alike. The
        // cast widens the number before it is multiplied.
        r.fields[kPlaceId] = { std::to_string(static_cast<int64_t>(place.number) * 100 + kind) };
        // Place numbers start at 1, hence the index number - 1. The bit set here is how
        // WritePlacesList later learns which material the place has.
        m_model->places[static_cast<size_t>(place.number - 1)].kinds |= kind;
    }
    if (!feature.empty()) {
        // Each record is listed for the world, then for narrower regions. Region "W0" adds
        // nothing, a region starting with X adds that continent, and another region adds the
        // place's continent and its country. A text of France with region "FR" is in "W0TX", its
        // continent's "TX" view and "FRTX", and in the three matching "F0" views.
        r.views = { "W0F0", "W0" + feature };
        std::string continent = region == "W0" ? ""
            : region.starts_with("X")          ? region
                                               : place.continent;
        if (!continent.empty())
            r.views.insert(r.views.end(), { continent + "F0", continent + feature });
        if (region != "W0" && !region.starts_with("X") && !place.country.empty())
            r.views.insert(r.views.end(), { place.country + "F0", place.country + feature });
    }
    // The keys copy the views as they are now. A caller that changes the views later has to set
    // the keys too if they are to follow.
    r.fields[kKeys] = r.views;
    r.sort = place.search;
    // The kind takes the high part of the rank, and the population is subtracted in the low part
    // so that larger places come first. A "TX" record has order 1, so with 2,000,000 people its
    // rank is 100,000,000,000 + 99,999,999,999 - 2,000,000 = 199,997,999,999. The cap keeps the
    // population from reaching into the kind's part.
    r.rank = KindOrder(kindCode) * kRankStep
        + (kRankStep - 1 - std::min<int64_t>(place.population, kRankStep - 1));
    return r;
}

// A record links to itself in the view its kind is shown from, and the place's own row links
// to its first material.
void CMediaPlanner::LinkPlace(
    Place& place, int record, const std::string& linkItem, const std::string& view)
{
    // The arguments are an index into the model's records, the key to add and the view to link
    // into. That view must exist when the database is written, or AddLink fails there.
    Record& r = m_model->records[static_cast<size_t>(record)];
    r.fields[kKeys].push_back(linkItem);
    r.link = record;
    r.linkView = view;
    // A negative link means that the place has no material yet. Later calls leave the place's row
    // alone, so the order of calls decides what it opens: a country opens its profile because that
    // is linked before its articles and pictures. The place's record index must already be set by
    // AddPlaceRecords.
    if (place.link < 0) {
        place.link = record;
        place.linkView = view;
        Record& own = m_model->records[static_cast<size_t>(place.record)];
        own.fields[kKeys].push_back(linkItem);
        own.link = record;
        own.linkView = view;
    }
}

// Gives each place its own row and notes its index, which LinkPlace needs. It then groups the
// places by country. The tables keep pointers to the places, so these must stay where they are
// until planning ends.
void CMediaPlanner::AddPlaceRecords()
{
    for (Place& place : m_model->places) {
        place.record = static_cast<int>(m_model->records.size());
        // Continents and places marked worldOnly go into the world's views only. A place without a
        // country falls back to its continent, and one without either to "W0".
        std::string region = place.worldOnly || place.feature == "CT" ? "W0"
            : place.country.empty()                                   ? place.continent
                                                                      : place.country;
        if (region.empty())
            region = "W0";
        Record& r = AddRecord(place, 0, "", region, place.feature);
        // A continent was filed under "W0", so its own two views are added by hand, and the keys
        // are copied again to include them.
        if (place.feature == "CT")
            r.views.insert(r.views.end(), { place.continent + "F0", place.continent + "CT" });
        r.fields[kKeys] = r.views;
    }
    for (Place& place : m_model->places)
        if (!place.country.empty() && place.feature != "CN") {
            // Despite the name, this takes in every place with a country except the country
            // itself, whatever its feature. The users of the list pick out the settlements.
            m_citiesOf[place.country].push_back(&place);
            if (place.capital)
                m_capitals[place.country] = &place;
        }
    for (auto& [code, cities] : m_citiesOf) {
        // Places without a known population leave the list, but m_capitals was filled before, so
        // such a capital still gives its name to the country's profile.
        std::erase_if(cities, [](const Place* p) { return p->population <= 0; });
        // The order by falling population is what FactsFor relies on for the largest cities and
        // AddCities for a city's position.
        std::stable_sort(cities.begin(), cities.end(),
            [](const Place* a, const Place* b) { return a->population > b->population; });
    }
}

// Gathers what the sources know about one country. A source without an entry leaves its fields as
// they were. Source text is turned into Windows-1252 here, while names from the model are used as
// they stand.
CountryFacts CMediaPlanner::FactsFor(const Place& country) const
{
    CountryFacts f;
    f.country = &country;
    f.profile = m_texts.ProfileOf(country.country);
    const CountryInfo* info = nullptr;
    for (const CountryInfo& candidate : m_sources.countries)
        if (candidate.code == country.country)
            info = &candidate;
    auto continent = CPlaceCatalog::ContinentNames().find(country.continent);
    if (continent != CPlaceCatalog::ContinentNames().end())
        f.continentName = continent->second;
    // The capital's own row names it as it is now (Ngerulmud, where older lists say Melekeok).
    auto capital = m_capitals.find(country.country);
    if (capital != m_capitals.end())
        f.capital = capital->second->label;
    if (info != nullptr) {
        // The country list's capital is used only if no place row is marked as the capital.
        if (f.capital.empty())
            f.capital = PlainText(ToCp1252(info->capital));
        f.currency = PlainText(ToCp1252(info->currencyName));
        f.currencyCode = PlainText(ToCp1252(info->currencyCode));
        f.phone = info->phone;
        f.tld = info->tld;
        for (const std::string& code : info->neighbours)
            if (!CountryName(code).empty())
                f.neighbours.push_back(CountryName(code));
        const auto& english = m_sources.locales.count("en") ? m_sources.locales.at("en").languages
                                                            : std::map<std::string, std::string>();
        for (const std::string& tag : info->languages) {
            // Only the part before '-' is looked up, so "fr-CA" and "fr" both lead to the same
            // language. Tags without an English name are left out.
            auto name = english.find(tag.substr(0, tag.find('-')));
            if (name != english.end()
                && std::find(f.languages.begin(), f.languages.end(), name->second)
                    == f.languages.end())
                f.languages.push_back(PlainText(ToCp1252(name->second)));
        }
    }
    auto extra = m_sources.extras.find(country.country);
    if (extra != m_sources.extras.end()) {
        f.officialName = PlainText(ToCp1252(extra->second.officialName));
        f.subregion = PlainText(ToCp1252(extra->second.subregion));
        f.demonym = PlainText(ToCp1252(extra->second.demonym));
        f.landlocked = extra->second.landlocked;
    }
    auto cities = m_citiesOf.find(country.country);
    // The list is already sorted by population, so the first ten that fit are the largest.
    // Features starting with 'C' and the feature "PC" count as cities here.
    if (cities != m_citiesOf.end())
        for (size_t i = 0; i < cities->second.size() && f.largestCities.size() < 10; ++i)
            if (cities->second[i]->feature == "PC" || cities->second[i]->feature[0] == 'C')
                f.largestCities.push_back(cities->second[i]);
    return f;
}

// Plans the profile of each country, then its articles and pictures. It also fills m_countries, so
// the steps that read that table must run after it.
void CMediaPlanner::AddCountries()
{
    for (Place& country : m_model->places) {
        if (country.feature != "CN")
            continue;
        m_countries[country.country] = &country;
        CountryFacts facts = FactsFor(country);
        const std::string cc = country.country;
        int profile = static_cast<int>(m_model->records.size());
        Record& cp = AddRecord(country, kProfile, "CP", cc, "CP");
        cp.fields[kCaption] = ProfileCaption(facts);
        cp.fields[kBody] = ProfileBody(facts);
        cp.fields[kFlag] = { LowerAscii(cc) };
        std::string sound = "profile/" + LowerAscii(cc) + ".wav";
        // The clip is segment 0 of the country's own sound file. AddAudio below orders the same
        // file and segment to be spoken, so the times and the work line meet under one key.
        auto [start, length] = Clip(sound, 0);
        cp.fields[kClipFile] = { "profile\\" + LowerAscii(cc) + ".wav" };
        cp.fields[kClipStart] = { std::to_string(start) };
        cp.fields[kClipLength] = { std::to_string(length) };
        // For France with its capital Paris the spoken text is "France. Capital: Paris."; without
        // a known capital it ends after the country's name.
        AddAudio(sound, 0, "en-gb",
            Utf8(country.label)
                + (facts.capital.empty() ? "." : ". Capital: " + Utf8(facts.capital) + "."));
        // The profile is linked first, before the articles and pictures below, which makes it the
        // page that the country's row opens.
        LinkPlace(country, profile, cc + "CP", "W0CP");

        AddCountryArticles(country, facts);
        AddCountryPictures(country);
    }
}

// The country's profile articles, each listed in its text view after the first, which also
// stands in the gazetteer's lists; without a profile, one article from the facts.
void CMediaPlanner::AddCountryArticles(Place& country, const CountryFacts& facts)
{
    const std::string cc = country.country;
    std::vector<ProfileArticle> articles;
    if (const FactbookProfile* profile = m_texts.ProfileOf(cc))
        articles = CountryArticles(*profile);
    if (articles.empty())
        articles.push_back({ "", CountryArticle(facts) });
    int first = static_cast<int>(m_model->records.size());
    int64_t rank = 0;
    for (const ProfileArticle& article : articles) {
        bool opening = rank == 0;
        // Only the opening article gets the kind, and with it a PLACE_ID, and the "TX" feature
        // that lists it for the world and the continent. The later ones pass 0 and an empty
        // feature and are put into the country's text view alone.
        Record& tx = AddRecord(country, opening ? kText : 0, "TX", cc, opening ? "TX" : "");
        if (!opening) {
            tx.views = { cc + "TX" };
            // The name stands twice on purpose: once as the view and once as the link item, which
            // LinkPlace adds for the opening article but not for these.
            tx.fields[kKeys] = { cc + "TX", cc + "TX" };
            tx.fields[kName] = { country.label + ": " + article.section };
        }
        tx.fields[kCaption] = { country.label };
        tx.fields[kBody] = { article.text };
        // All articles share the same sort text and base rank, so the running number keeps them in
        // order: the third gets 2 added.
        tx.rank += rank++;
    }
    LinkPlace(country, first, cc + "TX", cc + "TX");
    // The list of cities is a further page of the same view. At this point rank equals the number
    // of articles, which puts the page after all of them, and kContinuation marks it.
    if (!facts.largestCities.empty()) {
        Record& more = AddRecord(country, 0, "TX", cc, "");
        more.views = { cc + "TX" };
        more.fields[kKeys] = { cc + "TX", cc + "TX" };
        more.fields[kCaption] = { country.label };
        more.fields[kBody] = { CountryCitiesSection(facts) };
        more.fields[kContinuation] = { "1" };
        more.rank += rank;
    }
}

// Collects the names a country goes by: the model's, the country list's and the common name from
// the extra data. Entries may repeat, and the first is empty for a code the model lacks.
std::vector<std::string> CMediaPlanner::CountryNames(const std::string& code) const
{
    std::vector<std::string> names = { CountryName(code) };
    for (const CountryInfo& info : m_sources.countries)
        if (info.code == code)
            names.push_back(ToCp1252(info.name));
    auto extra = m_sources.extras.find(code);
    if (extra != m_sources.extras.end())
        names.push_back(ToCp1252(extra->second.commonName));
    return names;
}

// Takes the regions by value because it adds to them: the place's first-level division and, for
// features other than "PC" or those starting with 'C', the continent's name. The texts use these
// regions to find the gloss that belongs to this place.
std::string CMediaPlanner::Gloss(const Place& place, std::vector<std::string> regions) const
{
    if (!place.admin1.empty())
        regions.push_back(place.admin1);
    auto continent = CPlaceCatalog::ContinentNames().find(place.continent);
    if (place.feature[0] != 'C' && place.feature != "PC"
        && continent != CPlaceCatalog::ContinentNames().end())
        regions.push_back(continent->second);
    return GlossSentence(m_texts.GlossOf(place, regions));
}

void CMediaPlanner::AddCountryPictures(Place& country)
{
    const std::string cc = country.country;
    double box[4];
    // Both pictures share one box, so the relief and the satellite view show the same piece of
    // land.
    BoxAround(country, country.area, box);
    // The first letter of the kind picks the wording below: 'r' is relief, anything else
    // satellite. Both records carry kPicture and so the same PLACE_ID; their files tell them
    // apart.
    for (const char* kind : { "relief", "satellite" }) {
        int record = static_cast<int>(m_model->records.size());
        Record& im = AddRecord(country, kPicture, "IM", cc, "IM");
        std::string file = std::string(kind) + "/" + LowerAscii(cc);
        std::string caption
            = country.label + (kind[0] == 'r' ? ": the shape of the land" : " seen from space");
        im.fields[kFile] = { std::string(kind) + "\\" + LowerAscii(cc) };
        im.fields[kCaption] = { caption };
        im.fields[kBody] = {
            kind[0] == 'r' ? "Mountains, valleys and lowlands of " + country.label
                    + ", shaded as if lit from the north-west."
                           : country.label
                    + " as a satellite sees it: forests, deserts, ice and cities by night and day."
        };
        LinkPlace(country, record, cc + "IM", cc + "IM");
        // The cells follow the header of "pictures.tsv": file, place, kind, west, south, east,
        // north, source, licence and caption. Source and licence stay empty here.
        m_model->workLists["pictures.tsv"].push_back(
            { file, std::to_string(country.number), kind, Decimal(box[0]), Decimal(box[1]),
                Decimal(box[2]), Decimal(box[3]), "", "", Utf8(caption) });
    }
    // Only countries of at least 1,000,000 km2 get a flight. Its extent grows with the side of a
    // square of that area: 1,000,000 gives 1000 * 2.5 = 2500.
    if (country.area >= 1000000) {
        int record = static_cast<int>(m_model->records.size());
        Record& vi = AddRecord(country, kVideo, "VI", cc, "VI");
        std::string file = "country/" + LowerAscii(cc) + ".avi";
        vi.fields[kFile] = { "country\\" + LowerAscii(cc) + ".avi" };
        vi.fields[kCaption] = { "Flying over " + country.label };
        vi.fields[kBody] = { "A flight from high above down to " + country.label + "." };
        LinkPlace(country, record, cc + "VI", cc + "VI");
        m_model->workLists["videos.tsv"].push_back(
            { file, std::to_string(country.number), Decimal(country.lon), Decimal(country.lat),
                std::to_string(static_cast<int>(std::sqrt(country.area) * 2.5)),
                Utf8("Flying over " + country.label) });
    }
}

// Writes an article for each settlement that is a capital or has at least 1,000,000 people. A
// capital without a known population has already left the list and gets none.
void CMediaPlanner::AddCities()
{
    for (auto& [code, cities] : m_citiesOf) {
        for (size_t i = 0; i < cities.size(); ++i) {
            Place& city = *cities[i];
            bool large = city.population >= 1000000 || city.capital;
            if (city.feature[0] != 'C' && city.feature != "PC")
                continue;
            if (!large)
                continue;
            int record = static_cast<int>(m_model->records.size());
            Record& tx = AddRecord(city, kText, "TX", code, "TX");
            tx.fields[kCaption] = { city.label };
            // The number i + 1 is the place's position in the country's list by population, so the
            // first entry passes 1. Entries skipped by the checks above are counted too.
            tx.fields[kBody] = { CityArticle(city, CountryName(code), static_cast<int>(i + 1),
                Gloss(city, CountryNames(code))) };
            LinkPlace(city, record, code + "TX", code + "TX");
        }
    }
}

// Gives each continent an article and a flight. The countries come from m_countries, largest area
// first, so AddCountries must have run.
void CMediaPlanner::AddContinents()
{
    for (Place& continent : m_model->places) {
        if (continent.feature != "CT")
            continue;
        std::vector<const Place*> countries;
        for (const auto& [code, country] : m_countries)
            if (country->continent == continent.continent)
                countries.push_back(country);
        std::sort(countries.begin(), countries.end(),
            [](const Place* a, const Place* b) { return a->area > b->area; });
        int record = static_cast<int>(m_model->records.size());
        Record& tx = AddRecord(continent, kText, "TX", continent.continent, "TX");
        tx.fields[kCaption] = { continent.label };
        tx.fields[kBody] = { ContinentArticle(continent, countries) };
        LinkPlace(continent, record, continent.continent + "TX", continent.continent + "TX");
        // The index is taken again just before the video record is added; the earlier value still
        // points to the article.
        record = static_cast<int>(m_model->records.size());
        Record& vi = AddRecord(continent, kVideo, "VI", continent.continent, "VI");
        std::string file = "continent/" + LowerAscii(continent.continent) + ".avi";
        vi.fields[kFile] = { "continent\\" + LowerAscii(continent.continent) + ".avi" };
        vi.fields[kCaption] = { continent.label + " from above" };
        vi.fields[kBody] = { "A flight over " + continent.label + "." };
        LinkPlace(continent, record, continent.continent + "VI", continent.continent + "VI");
        m_model->workLists["videos.tsv"].push_back(
            { file, std::to_string(continent.number), Decimal(continent.lon),
                Decimal(continent.lat), "9000", Utf8(continent.label + " from above") });
    }
}

// Gives each natural feature a text and a picture, and an ocean also a video. All of them carry
// kNature, so they share one PLACE_ID, and the same body text.
void CMediaPlanner::AddNature()
{
    static const std::string kNatureFeatures = "OC PK VO IS RA LK DE SE";
    for (Place& place : m_model->places) {
        // The feature is searched for in one string. A two-letter code can match only a whole
        // entry, because spaces separate the entries.
        if (kNatureFeatures.find(place.feature) == std::string::npos)
            continue;
        std::string countryName = CountryName(place.country);
        // Oceans are looked up by their UTF-8 name; a place without such a profile passes an empty
        // background to the text.
        const FactbookProfile* ocean = m_texts.OceanProfile(place.labelUtf8);
        const std::string body = NatureText(place, countryName,
            Gloss(place,
                place.country.empty() ? std::vector<std::string>() : CountryNames(place.country)),
            ocean != nullptr ? ocean->background : std::string());
        int record = static_cast<int>(m_model->records.size());
        Record& text = AddRecord(place, kNature, "WWTX", "W0", "WW");
        // Each record of a nature place is in all three views, whatever its own kind. The rank
        // then sorts the text before the picture and the picture before the video.
        text.views.insert(text.views.end(), { "WWTX", "WWIM", "WWVI" });
        text.fields[kCaption] = { place.label };
        text.fields[kBody] = { body };
        LinkPlace(place, record, "WWTX", "WWTX");
        record = static_cast<int>(m_model->records.size());
        Record& picture = AddRecord(place, kNature, "WWIM", "W0", "WW");
        picture.views.insert(picture.views.end(), { "WWTX", "WWIM", "WWVI" });
        picture.fields[kFile] = { "nature\\" + place.slug };
        picture.fields[kCaption] = { place.label + " from above" };
        picture.fields[kBody] = { body };
        LinkPlace(place, record, "WWIM", "WWIM");
        double box[4] = { place.west, place.south, place.east, place.north };
        // A box whose north is not above its south holds no extent, so one is made from an area:
        // 40,000,000 km2 for an ocean, the known area for others, or 40,000 km2. The last gives
        // 200 * 0.6 / 111, about 1.1 degrees each way in latitude.
        if (place.north <= place.south)
            BoxAround(place,
                place.feature == "OC" ? 4e7
                    : place.area > 0  ? place.area
                                      : 40000,
                box);
        m_model->workLists["pictures.tsv"].push_back(
            { "nature/" + place.slug, std::to_string(place.number),
                place.feature == "OC" || place.feature == "SE" ? "satellite" : "relief",
                Decimal(box[0]), Decimal(box[1]), Decimal(box[2]), Decimal(box[3]), "", "",
                Utf8(place.label + " from above") });
        if (place.feature != "OC")
            continue;
        record = static_cast<int>(m_model->records.size());
        Record& video = AddRecord(place, kNature, "WWVI", "W0", "WW");
        video.views.insert(video.views.end(), { "WWTX", "WWIM", "WWVI" });
        video.fields[kFile] = { "nature\\" + place.slug + ".avi" };
        video.fields[kCaption] = { "Across the " + place.label };
        video.fields[kBody] = { body };
        LinkPlace(place, record, "WWVI", "WWVI");
        m_model->workLists["videos.tsv"].push_back(
            { "nature/" + place.slug + ".avi", std::to_string(place.number), Decimal(place.lon),
                Decimal(place.lat), "8000", Utf8("Across the " + place.label) });
    }
}

// Walks landmarks and photos side by side, so both must stand in the same order. Photos passed
// over are not looked at again, and a landmark found in no remaining photo uses up the list and
// ends the loop.
void CMediaPlanner::AddLandmarks()
{
    size_t photo = 0;
    for (Place& place : m_model->places) {
        if (place.feature != "LM")
            continue;
        // A photo belongs to the landmark if its name, in Windows-1252, contains the landmark's
        // label. The comparison is case-sensitive.
        while (photo < m_sources.photos.size()
            && ToCp1252(m_sources.photos[photo].name).find(place.label) == std::string::npos)
            ++photo;
        if (photo >= m_sources.photos.size())
            break;
        const TourPhoto& source = m_sources.photos[photo++];
        std::string credit = PlainText(ToCp1252(source.credit));
        int record = static_cast<int>(m_model->records.size());
        std::string region = place.country.empty() ? "W0" : place.country;
        Record& im = AddRecord(place, kPicture, "IM", region, "IM");
        im.fields[kFile] = { "photo\\" + place.slug };
        im.fields[kCaption] = { place.label };
        im.fields[kBody] = { PhotoText(place, CountryName(place.country), credit) };
        LinkPlace(place, record, region + "IM", region == "W0" ? "W0IM" : region + "IM");
        // The path is stored relative to the sources' root, not to the tour folder in which the
        // photo's entry gives it.
        std::filesystem::path image
            = std::filesystem::relative(m_sources.TourFolder() / source.image, m_sources.Root());
        // The box reaches 0.05 degrees to each side of the point. The licence column carries the
        // photo's credit.
        m_model->workLists["pictures.tsv"].push_back(
            { "photo/" + place.slug, std::to_string(place.number), "photo",
                Decimal(place.lon - 0.05), Decimal(place.lat - 0.05), Decimal(place.lon + 0.05),
                Decimal(place.lat + 0.05), image.string(), source.credit, Utf8(place.label) });
    }
}

void CMediaPlanner::AddAudio(const std::string& file, int segment, const std::string& voice,
    const std::string& utf8, const std::string& label)
{
    // The voice gets the text alone, while the shown form puts the label before it: label "Monday"
    // with "lundi" is spoken as "lundi" and shown as "Monday: lundi". The shown text is
    // Windows-1252 and goes into the list through Hex, whereas the spoken text stays UTF-8.
    std::string shown = PlainText(ToCp1252(label.empty() ? utf8 : label + ": " + utf8));
    m_model->workLists["audio.tsv"].push_back(
        { file, std::to_string(segment), voice, utf8, Hex(shown) });
}

// Each language with a voice is a record of its own, placed at the largest country that has it
// as its first official language; its clip holds an introduction and the days and months, and
// its transcript names each segment before its words.
void CMediaPlanner::AddLanguages()
{
    static const char* kDays[]
        = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };
    static const char* kMonths[] = { "January", "February", "March", "April", "May", "June", "July",
        "August", "September", "October", "November", "December" };
    std::map<std::string, Place*> mainCountry;
    std::map<std::string, std::vector<std::string>> officialIn;
    for (const auto& [cc, facts] : m_sources.territories) {
        auto country = m_countries.find(cc);
        if (country == m_countries.end())
            continue;
        for (const std::string& tag : facts.officialLanguages) {
            // Territory tags are cut at '_', so variants of one language count as one. The check
            // below keeps a country from being listed twice for it.
            std::vector<std::string>& where = officialIn[tag.substr(0, tag.find('_'))];
            if (std::find(where.begin(), where.end(), cc) == where.end())
                where.push_back(cc);
        }
        if (facts.officialLanguages.empty())
            continue;
        Place*& best = mainCountry[facts.officialLanguages[0].substr(
            0, facts.officialLanguages[0].find('_'))];
        // Largest means by population. Only a country's first official language competes here,
        // while officialIn above collects all of them.
        if (best == nullptr || country->second->population > best->population)
            best = country->second;
    }
    auto english = m_sources.locales.find("en");
    for (const auto& [language, voice] : SpeechVoices()) {
        auto words = m_sources.locales.find(language);
        auto main = mainCountry.find(language);
        // The segments below read exactly 7 days and 12 months, so a language with other counts is
        // skipped, as is one without a locale or a main country.
        if (words == m_sources.locales.end() || main == mainCountry.end()
            || words->second.days.size() != 7 || words->second.months.size() != 12)
            continue;
        Place& country = *main->second;
        std::string name = language;
        if (english != m_sources.locales.end() && english->second.languages.count(language))
            name = english->second.languages.at(language);
        std::string file = "lang/" + language + ".wav";
        int record = static_cast<int>(m_model->records.size());
        Record& au = AddRecord(country, kAudio, "AU", "W0", "AU");
        // AddRecord filled in the country's name, so name, search text and sort are all replaced.
        // Otherwise the language would be listed under its country.
        au.fields[kName] = { PlainText(ToCp1252(name)) };
        au.fields[kSearch] = { dbms::FoldName(au.fields[kName][0]) };
        au.sort = au.fields[kSearch][0];
        au.fields[kCaption] = au.fields[kName];
        au.fields[kSound] = { "lang\\" + language + ".wav" };
        au.fields[kPicture16] = { language };
        // The introduction names the country in the language itself if the locale has a name for
        // it, and otherwise by its label.
        std::string territory = words->second.territories.count(country.country)
            ? words->second.territories.at(country.country)
            : Utf8(country.label);
        std::vector<std::pair<std::string, std::string>> segments
            = { { "Introduction", words->second.languageName + ". " + territory + "." } };
        // The order fixes the segment numbers: 0 is the introduction, 1 to 7 are Monday to Sunday
        // and 8 to 19 are January to December. The locale's days must therefore start with Monday.
        for (int i = 0; i < 7; ++i)
            segments.push_back({ kDays[i], words->second.days[static_cast<size_t>(i)] });
        for (int i = 0; i < 12; ++i)
            segments.push_back({ kMonths[i], words->second.months[static_cast<size_t>(i)] });
        // One index serves the clip lookup, the three parallel segment fields and the audio line.
        // They have to grow together, or names and times would no longer match.
        for (size_t i = 0; i < segments.size(); ++i) {
            auto [start, length] = Clip(file, static_cast<int>(i));
            au.fields[kSegmentNames].push_back(PlainText(ToCp1252(
                i == 0 ? segments[i].first : segments[i].first + " - " + segments[i].second)));
            au.fields[kSegmentStarts].push_back(std::to_string(start));
            au.fields[kSegmentLengths].push_back(std::to_string(length));
            AddAudio(file, static_cast<int>(i), voice, segments[i].second, segments[i].first);
        }
        // The country already has its profile link, so this only makes the language record link to
        // itself.
        LinkPlace(country, record, country.country + "AU", "W0AU");
        std::string countries;
        for (const std::string& cc : officialIn[language])
            countries += (countries.empty() ? "" : ",") + cc;
        m_model->workLists["lang.tsv"].push_back({ language, language, name, countries });
    }
}

// The country's name and its capital's, spoken in the country's first official language.
void CMediaPlanner::AddPronunciations()
{
    for (const auto& [cc, country] : m_countries) {
        auto facts = m_sources.territories.find(cc);
        if (facts == m_sources.territories.end() || facts->second.officialLanguages.empty())
            continue;
        // The first official language decides the voice. A country is skipped if that language has
        // no voice or no locale.
        std::string language = facts->second.officialLanguages[0].substr(
            0, facts->second.officialLanguages[0].find('_'));
        auto voice = SpeechVoices().find(language);
        auto words = m_sources.locales.find(language);
        if (voice == SpeechVoices().end() || words == m_sources.locales.end())
            continue;
        std::string file = "names/" + LowerAscii(cc) + ".wav";
        std::vector<std::pair<Place*, std::string>> spoken;
        spoken.push_back({ country,
            words->second.territories.count(cc) ? words->second.territories.at(cc)
                                                : Utf8(country->label) });
        // The country is segment 0 and its capital segment 1. The capital is searched for in the
        // list by population, so one without a known population is not spoken.
        for (Place* city : m_citiesOf[cc])
            if (city->capital) {
                spoken.push_back({ city, Utf8(city->label) });
                break;
            }
        for (size_t i = 0; i < spoken.size(); ++i) {
            auto [start, length] = Clip(file, static_cast<int>(i));
            Record& row = AddRecord(*spoken[i].first, kPronunciation, "", "W0", "");
            // These rows belong to "PRONLINK" alone, so views and keys are set directly and
            // LinkPlace is not called. The kind passed to AddRecord still gives them a PLACE_ID
            // and marks the place.
            row.views = { "PRONLINK" };
            row.fields[kKeys] = { "PRONLINK" };
            // The spoken form follows the usual name in brackets, such as "Germany (Deutschland)".
            row.fields[kName]
                = { spoken[i].first->display + " (" + PlainText(ToCp1252(spoken[i].second)) + ")" };
            row.fields[kClipFile] = { "names\\" + LowerAscii(cc) + ".wav" };
            row.fields[kClipStart] = { std::to_string(start) };
            row.fields[kClipLength] = { std::to_string(length) };
            AddAudio(file, static_cast<int>(i), voice->second, spoken[i].second);
        }
    }
}

void CMediaPlanner::AddFlags()
{
    for (const auto& [cc, country] : m_countries) {
        std::filesystem::path source = m_sources.FlagFile(cc);
        std::error_code error;
        // The check needs the full path, but the list gets the path relative to the root. An error
        // while checking counts as no flag, and the country then gets no line.
        if (std::filesystem::exists(m_sources.Root() / source, error))
            m_model->workLists["flags.tsv"].push_back(
                { "flags/" + LowerAscii(cc), cc, source.string() });
    }
}

// Writes one line for each place, with or without material. It depends on the kinds that AddRecord
// gathered in all earlier steps, so it has to stay last.
void CMediaPlanner::WritePlacesList()
{
    static const int kBits[]
        = { kAudio, kVideo, kPicture, kText, kProfile, kPronunciation, kNature };
    auto& lines = m_model->workLists["places.tsv"];
    for (const Place& place : m_model->places) {
        // Each kind the place has adds one id, equal to the PLACE_ID of its records: place 12 with
        // kinds of value 4 and 8 lists 1204 and 1208. The order is that of kBits.
        std::string codes;
        for (int bit : kBits)
            if (place.kinds & bit)
                codes += (codes.empty() ? "" : ",")
                    + std::to_string(static_cast<int64_t>(place.number) * 100 + bit);
        lines.push_back({ std::to_string(place.number), codes, std::to_string(place.kinds),
            place.feature, std::to_string(place.level), Decimal(place.lon), Decimal(place.lat),
            std::to_string(place.population), Hex(place.label), place.labelUtf8, place.country,
            place.capital ? "1" : "0" });
    }
}

// The city, capital and country tables are added to and not cleared here, so one planner object
// should plan one model. The model is changed in place and must stay alive during the call.
void CMediaPlanner::Plan(ContentModel& model)
{
    m_model = &model;
    AddPlaceRecords();
    AddCountries();
    AddCities();
    AddContinents();
    AddNature();
    AddLandmarks();
    AddLanguages();
    AddPronunciations();
    AddFlags();
    WritePlacesList();
}

} // namespace atlasbuild::content
