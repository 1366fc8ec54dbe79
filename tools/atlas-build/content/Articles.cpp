/*
 * Writes the texts of the data set from places, country facts and factbook profiles. Small helpers
 * format areas, populations, coordinates and lists, and the article functions join their results
 * into paragraphs, leaving out sentences whose facts are missing. Factbook text takes a longer
 * path through Shown, which converts it to Windows-1252, strips its marks, recases family names
 * and cuts it to a budget. Other strings are appended as they come, so apart from the UTF-8 gloss
 * given to GlossSentence they must already be in the encoding of the output.
 */
#include "content/Articles.h"

#include "content/Text1252.h"

#include <cmath>
#include <cstdio>

namespace atlasbuild::content {
namespace {

std::string Bold(const std::string& text)
{
    return "{\\b" + text + "}";
}

// Commas between items and "and" before the last: three items give "A, B and C", two give "A and
// B", one stands alone and none gives an empty string.
std::string JoinList(const std::vector<std::string>& items)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += i + 1 == items.size() ? " and " : ", ";
        out += items[i];
    }
    return out;
}

std::string Area(double km2)
{
    // \xB2 is the superscript two in Windows-1252.
    return Thousands(static_cast<int64_t>(std::llround(km2))) + " km\xB2";
}

std::string About(int64_t population)
{
    // From ten million on the decimal is dropped: 11,300,000 reads "about 11 million", 2,340,000
    // "about 2.3 million".
    if (population >= 1000000) {
        double millions = static_cast<double>(population) / 1e6;
        char text[32];
        std::snprintf(text, sizeof text, millions >= 10 ? "%.0f" : "%.1f", millions);
        return std::string("about ") + text + " million";
    }
    // Adding 500 before the integer division rounds to the nearest thousand: 48,620 becomes 49,120
    // / 1000 * 1000 = 49,000.
    return "about " + Thousands((population + 500) / 1000 * 1000);
}

// Null for rank 1 and for ranks outside 2 to 10, so callers must test the result and word the
// largest city themselves.
const char* Ordinal(int n)
{
    static const char* kWords[] = { "", "", "second", "third", "fourth", "fifth", "sixth",
        "seventh", "eighth", "ninth", "tenth" };
    return n >= 2 && n <= 10 ? kWords[n] : nullptr;
}

std::string NatureKind(const std::string& feature)
{
    if (feature == "OC")
        return "one of the world's oceans";
    if (feature == "PK")
        return "a mountain peak";
    if (feature == "VO")
        return "a volcano";
    if (feature == "IS")
        return "an island";
    if (feature == "RA")
        return "a mountain range";
    if (feature == "LK")
        return "one of the large lakes of the world";
    if (feature == "DE")
        return "a great natural region of deserts, plains or plateaus";
    // Every code not listed above ends up here, an empty one included.
    return "a sea or gulf";
}

std::string Coordinates(double lon, double lat)
{
    char text[64];
    // The letters carry the signs, so the numbers are printed without them: longitude -70.6 and
    // latitude -33.4 give 33.4 S, 70.6 W, latitude first. Zero counts as north and east.
    std::snprintf(text, sizeof text, "%.1f\xB0%c, %.1f\xB0%c", std::fabs(lat), lat >= 0 ? 'N' : 'S',
        std::fabs(lon), lon >= 0 ? 'E' : 'W');
    return text;
}

// Characters a section may take: about three pages of the text view each.
constexpr size_t kSectionBudget = 900;
// A line of facts ("Climate: …"), so that a section of several stays near that budget.
constexpr size_t kFactBudget = 220;

// Tells whether the stop or line break at index dot ends a sentence. Shortened calls it for each
// candidate cut, so a wrong yes would cut a text in the middle of a sentence.
bool SentenceEnd(const std::string& text, size_t dot)
{
    // A stop with something other than a space or line break behind it lies inside a token, like
    // the one in "3.5".
    if (dot + 1 < text.size() && text[dot + 1] != ' ' && text[dot + 1] != '\n')
        return false;
    if (text[dot] == '\n')
        return true;
    // "Capt. James", "St. Lucia", "U.S. aid", "J. Smith": the stop of an abbreviation.
    static const char* kAbbreviations[] = { "Adm", "Capt", "Col", "Dr", "Ft", "Gen", "Gov", "Jr",
        "Lt", "Mr", "Mrs", "Ms", "Mt", "No", "Pres", "Rev", "Sgt", "Sr", "St", "est", "approx" };
    // Takes the word in front of the stop, back to the nearest space, line break or opening
    // bracket. A single letter is read as an initial, and a word with another stop in it, such as
    // "U.S", as an abbreviation.
    size_t start = text.find_last_of(" \n(", dot == 0 ? 0 : dot - 1);
    start = start == std::string::npos ? 0 : start + 1;
    std::string word = text.substr(start, dot - start);
    if (word.size() <= 1 || word.find('.') != std::string::npos)
        return false;
    for (const char* abbreviation : kAbbreviations)
        if (word == abbreviation)
            return false;
    return true;
}

// True for a word in capitals that NameCase should recase as a family name. It needs at least two
// capitals and no lower-case letter; numerals made of I, V and X and the listed abbreviations are
// turned down.
bool Capitals(std::string_view word)
{
    size_t letters = 0;
    bool numeral = true; // "Queen Elizabeth II", "World War II."
    for (char ch : word)
        if (ch >= 'a' && ch <= 'z')
            return false;
        else if (ch >= 'A' && ch <= 'Z') {
            ++letters;
            numeral = numeral && (ch == 'I' || ch == 'V' || ch == 'X');
        }
    // Abbreviations that follow a capitalised word in the profiles ("Belgian GDP").
    static const std::string_view kAbbreviations[] = { "APEC", "ASEAN", "CARICOM", "CIS", "DRC",
        "ECOWAS", "EU", "FDI", "GDP", "HIV", "IMF", "LNG", "MERCOSUR", "NAFTA", "NATO", "OECD",
        "OPEC", "PPP", "UAE", "UK", "UN", "US", "USSR", "VAT", "WTO" };
    // Only the leading run of capitals is compared, so "GDP." with its full stop still matches
    // "GDP".
    std::string_view bare = word.substr(0, word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    for (std::string_view abbreviation : kAbbreviations)
        if (bare == abbreviation)
            return false;
    return letters >= 2 && !numeral;
}

// True for one capital followed by lower-case letters only, which NameCase takes as a sign that a
// family name may follow. Words that often open a sentence are excluded, so that capitals after
// "The" are left alone.
bool Capitalised(std::string_view word)
{
    static const std::string_view kFunctionWords[] = { "The", "A", "An", "In", "On", "At", "By",
        "For", "With", "As", "Since", "From", "To", "And", "But", "Under", "Both", "This", "That",
        "These", "Its", "Their", "All", "Following", "After", "Before", "During", "Of" };
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'Z'
        || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz", 1) != std::string_view::npos)
        return false; // "Island's GDP" is no name
    for (std::string_view function : kFunctionWords)
        if (word == function)
            return false;
    return true;
}

// The profiles write family names in capitals ("Capt. James COOK", "Enrique PENA NIETO"):
// after a capitalised word, a run of words in capitals reads as names, not as abbreviations.
std::string NameCase(std::string text)
{
    // In "Capt. James COOK" the stop keeps "Capt." from counting as capitalised, "James" sets
    // afterName, and "COOK" becomes "Cook".
    size_t start = 0;
    bool afterName = false;
    while (start < text.size()) {
        size_t end = text.find_first_of(" \n,;()", start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view word(text.data() + start, end - start);
        // afterName stays set after a recased word, so that in "Enrique PENA NIETO" both family
        // names are changed.
        if (afterName && Capitals(word)) {
            // The first letter stays a capital, and so does one after a hyphen or apostrophe:
            // "O'NEIL" becomes "O'Neil".
            for (size_t i = start + 1; i < end; ++i)
                if (text[i] >= 'A' && text[i] <= 'Z' && text[i - 1] != '-' && text[i - 1] != '\'')
                    text[i] = static_cast<char>(text[i] - 'A' + 'a');
        } else {
            afterName = Capitalised(word);
        }
        if (end < text.size() && text[end] != ' ')
            afterName = false; // a name does not run on over punctuation
        start = end + 1;
    }
    return text;
}

// Factbook text as the article shows it: Windows-1252, no formatting marks.
std::string Shown(const std::string& utf8, size_t budget)
{
    // The cut comes last, so that the budget counts the one-byte characters shown and not UTF-8
    // bytes or marks that are removed.
    return Shortened(NameCase(PlainText(ToCp1252(utf8))), budget);
}

using Facts = std::initializer_list<std::pair<const char*, const std::string*>>;

// Labelled lines of the facts the profile has, one a line.
std::string FactLines(Facts facts)
{
    // The pointers in facts must not be null; empty strings are skipped. The budget applies to
    // each fact without its label, so a section of five facts can run somewhat past 5 * 220
    // characters.
    std::string text;
    for (const auto& [label, utf8] : facts)
        if (!utf8->empty())
            text += (text.empty() ? "" : "\n") + Bold(std::string(label) + ":") + " "
                + Shown(*utf8, kFactBudget);
    return text;
}

} // namespace

std::string Shortened(const std::string& text, size_t budget)
{
    if (text.size() <= budget)
        return text;
    // Looks backwards for the last sentence end within the budget, but gives up in the first
    // third, where stopping would lose too much. With a budget of 900, cuts from 900 down to 301
    // are tried.
    for (size_t end = budget; end > budget / 3; --end)
        if ((text[end - 1] == '.' || text[end - 1] == '\n') && SentenceEnd(text, end - 1)) {
            std::string kept = text.substr(0, end);
            while (!kept.empty() && kept.back() == '\n')
                kept.pop_back();
            return kept;
        }
    // Leaves room for the one-byte ellipsis: at most budget - 1 characters are kept, and a text
    // without a usable space is cut inside a word. The budget must be at least 1, or budget - 1
    // would wrap.
    size_t cut = text.find_last_of(" \n", budget - 1);
    std::string kept = text.substr(0, cut == std::string::npos || cut == 0 ? budget - 1 : cut);
    while (!kept.empty() && (kept.back() == ',' || kept.back() == ';' || kept.back() == ' '))
        kept.pop_back();
    return kept + "\x85";
}

std::string GlossSentence(const std::string& gloss)
{
    std::string text = PlainText(ToCp1252(gloss));
    // Empty stays empty instead of becoming a lone full stop, because the article functions test
    // for an empty gloss to choose their own opening.
    if (text.empty())
        return text;
    // Only plain a to z is raised; an accented first letter stays as it is.
    if (text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (text.back() != '.' && text.back() != '!' && text.back() != '?')
        text += '.';
    return text;
}

std::vector<ProfileArticle> CountryArticles(const FactbookProfile& p)
{
    std::vector<ProfileArticle> articles;
    // Each section carries its own bold heading, and one whose text came out empty gets neither
    // heading nor entry.
    auto add = [&](const char* section, const std::string& text) {
        if (!text.empty())
            articles.push_back({ section, Bold(section) + "\n" + text });
    };
    add("Background", Shown(p.background, kSectionBudget));
    add("Geography",
        FactLines(
            { { "Location", &p.location }, { "Climate", &p.climate }, { "Terrain", &p.terrain },
                { "Highest point", &p.highest }, { "Lowest point", &p.lowest } }));
    add("People and Society",
        FactLines({ { "Population", &p.population }, { "Ethnic groups", &p.ethnicGroups },
            { "Languages", &p.languages }, { "Religions", &p.religions },
            { "Urban population", &p.urbanisation } }));
    add("Economy", Shown(p.economy, kSectionBudget));
    return articles;
}

std::string Thousands(int64_t value)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with
        // six left and one with three left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string CountryArticle(const CountryFacts& f)
{
    // The country pointer is followed without a test, so callers must set it.
    const Place& c = *f.country;
    std::string text = Bold(c.label) + "\n\n";
    text += c.label + " is a country in " + (f.subregion.empty() ? f.continentName : f.subregion)
        + ".";
    if (!f.officialName.empty() && f.officialName != c.label)
        text += " Its official name is " + f.officialName + ".";
    if (!f.capital.empty())
        text += " The capital is " + f.capital + ".";
    text += "\n\n" + Bold("Land and people") + "\n";
    // This sentence ends in a space so that the population can follow on the same line.
    if (c.area > 0)
        text += c.label + " covers " + Area(c.area)
            + (f.landlocked ? " and has no coast on the open sea." : ".") + " ";
    if (c.population > 0)
        text += "It is home to " + About(c.population) + " people"
            + (f.demonym.empty() ? "." : ", called " + f.demonym + ".");
    if (!f.languages.empty())
        text += "\n\n" + Bold("Languages") + "\n" + JoinList(f.languages) + ".";
    if (!f.currency.empty())
        text += "\n\n" + Bold("Currency") + "\n" + f.currency + ".";
    // No neighbours is stated as a fact only when the country's area is known; without an area the
    // section is left out, since the list may be empty for want of data.
    if (!f.neighbours.empty())
        text += "\n\n" + Bold("Neighbours") + "\n" + c.label + " borders on "
            + JoinList(f.neighbours) + ".";
    else if (c.area > 0)
        text += "\n\n" + Bold("Neighbours") + "\n" + c.label
            + " shares no land border with another country.";
    return text;
}

std::string CountryCitiesSection(const CountryFacts& f)
{
    std::string text = Bold("Largest cities of " + f.country->label) + "\n";
    // Cities appear in the order given, and one without a population is listed by name alone.
    for (const Place* city : f.largestCities)
        text += city->label + (city->population > 0 ? " (" + Thousands(city->population) + ")" : "")
            + "\n";
    return text;
}

std::vector<std::string> ProfileCaption(const CountryFacts& f)
{
    std::vector<std::string> lines = { Bold(f.country->label) };
    if (!f.officialName.empty() && f.officialName != f.country->label)
        lines.push_back(f.officialName);
    return lines;
}

// The factbook's facts where it has them, the data set's own where it does not; the capital
// and the currency are always the data set's own, which name them as they are now (the
// factbook's are of 2015).
std::vector<std::string> ProfileBody(const CountryFacts& f)
{
    const Place& c = *f.country;
    static const FactbookProfile kNone;
    // An empty profile stands in for a missing one, so that the lines below need no null test and
    // `either` falls back to the data set's own value.
    const FactbookProfile& p = f.profile != nullptr ? *f.profile : kNone;
    std::vector<std::string> lines;
    auto add = [&](const char* label, std::string value) {
        // Trailing spaces go before the test for emptiness, so a value of nothing but spaces adds
        // no line.
        while (!value.empty() && value.back() == ' ')
            value.pop_back();
        if (!value.empty())
            lines.push_back(Bold(std::string(label) + ":") + " " + value);
    };
    // Factbook text goes through Shown to be converted and shortened; the data set's own value is
    // used as it stands.
    auto either = [](const std::string& factbook, const std::string& own) {
        return factbook.empty() ? own : Shown(factbook, kFactBudget);
    };
    add("Capital", f.capital);
    add("Government", either(p.government, ""));
    add("Continent", f.continentName);
    add("Region", f.subregion);
    add("Area", either(p.area, c.area > 0 ? Area(c.area) : ""));
    add("Population", either(p.population, c.population > 0 ? Thousands(c.population) : ""));
    add("Languages", either(p.languages, JoinList(f.languages)));
    add("Religions", either(p.religions, ""));
    // The code is added in brackets only when both name and code are known; a code without a name
    // adds no line.
    add("Currency",
        f.currency.empty() || f.currencyCode.empty() ? f.currency
                                                     : f.currency + " (" + f.currencyCode + ")");
    add("Climate", either(p.climate, ""));
    add("Highest point", either(p.highest, ""));
    add("Calling code", f.phone.empty() ? "" : "+" + f.phone);
    add("Internet", f.tld);
    return lines;
}

std::string CityArticle(
    const Place& city, const std::string& countryName, int rank, const std::string& gloss)
{
    std::string text = Bold(city.label) + "\n\n";
    const char* ordinal = Ordinal(rank);
    // A gloss replaces the opening sentence, but a rank from 2 to 10 is still told after it unless
    // the city is the capital. The space is added only when that sentence follows.
    if (!gloss.empty())
        text += gloss + (ordinal != nullptr && !city.capital ? " " : "");
    if (city.capital && gloss.empty())
        text += city.label + " is the capital of " + countryName + ".";
    else if (ordinal != nullptr && !city.capital)
        text += city.label + " is the " + ordinal + " largest city of " + countryName + ".";
    else if (gloss.empty())
        text += city.label + " is a city in " + countryName + ".";
    if (!city.admin1.empty() && city.admin1 != city.label)
        text += " It lies in " + city.admin1 + ".";
    // Rank 1 has no ordinal and is told here instead, so it goes unmentioned when the population
    // is unknown.
    if (city.population > 0)
        text += "\n\n" + Bold("People") + "\n" + city.label + " has " + About(city.population)
            + " inhabitants"
            + (rank == 1 && !city.capital ? " and is the largest city of the country." : ".");
    text += "\n\n" + Bold("Position") + "\n" + Coordinates(city.lon, city.lat) + ".";
    return text;
}

std::string ContinentArticle(const Place& continent, const std::vector<const Place*>& countries)
{
    std::string text
        = Bold(continent.label) + "\n\n" + continent.label + " is one of the seven continents.";
    if (continent.area > 0)
        text += " It covers " + Area(continent.area) + ".";
    if (!countries.empty()) {
        text += "\n\n" + Bold("Countries") + "\n" + std::to_string(countries.size())
            + " countries and territories lie here. The largest by area:\n";
        // Takes the first eight as they come, so the caller must pass the countries sorted by
        // area, largest first. The count above covers the whole list.
        for (size_t i = 0; i < countries.size() && i < 8; ++i)
            text += countries[i]->label + " (" + Area(countries[i]->area) + ")\n";
    }
    return text;
}

std::string NatureText(const Place& place, const std::string& countryName, const std::string& gloss,
    const std::string& more)
{
    std::string text = Bold(place.label) + "\n\n";
    if (!gloss.empty())
        text += gloss;
    else
        text += place.label + " is " + NatureKind(place.feature)
            + (countryName.empty() ? "." : " in " + countryName + ".");
    if (place.altitude > 0)
        text += " It rises to " + Thousands(static_cast<int64_t>(std::llround(place.altitude)))
            + " m above sea level.";
    if (place.area > 0)
        text += " It covers " + Area(place.area) + ".";
    // A northern edge above the southern one marks a place with an extent; otherwise a single
    // point is given. Longitudes are not compared, so a box with west greater than east, as across
    // the date line, still counts as an extent.
    if (place.north > place.south)
        text += " It stretches from " + Coordinates(place.west, place.south) + " to "
            + Coordinates(place.east, place.north) + ".";
    else
        text += " It lies at " + Coordinates(place.lon, place.lat) + ".";
    // Unlike the gloss, this paragraph is still raw UTF-8 and is converted and cut by Shown.
    if (!more.empty())
        text += "\n\n" + Shown(more, kSectionBudget);
    return text;
}

std::string PhotoText(
    const Place& landmark, const std::string& countryName, const std::string& credit)
{
    std::string text = Bold(landmark.label) + "\n\n" + landmark.label;
    text += countryName.empty() ? "." : ", " + countryName + ".";
    text += "\n" + Coordinates(landmark.lon, landmark.lat) + ".";
    // Without a credit the text ends with the coordinates.
    if (!credit.empty())
        text += "\n\n{\\iPhotograph: " + credit + "}";
    return text;
}

} // namespace atlasbuild::content
