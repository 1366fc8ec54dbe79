// Readers of the text-markup sources: named regions, CLDR, the landmark tour and the country
// facts in JSON.

#include "content/Sources.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

namespace atlasbuild::content {
namespace {

// The value of attribute name inside one tag's text, or empty.
std::string Attribute(std::string_view tag, std::string_view name)
{
    // The space in front keeps a longer attribute name that ends the same way from matching: type
    // is not found inside subtype. Values must stand in double quotes, and they come back with
    // their entities still in place.
    std::string key = " " + std::string(name) + "=\"";
    size_t at = tag.find(key);
    if (at == std::string_view::npos)
        return {};
    size_t start = at + key.size();
    size_t end = tag.find('"', start);
    return end == std::string_view::npos ? std::string()
                                         : std::string(tag.substr(start, end - start));
}

// The text between the first open tag that starts with open and the next close tag, from pos.
bool Element(std::string_view text, std::string_view open, std::string_view close, size_t& pos,
    std::string_view& tag, std::string_view& body)
{
    // The open text is matched as a mere prefix, so callers add the start of an attribute where a
    // longer element name could match as well. When any of the three searches fails, pos, tag and
    // body keep their old values.
    size_t start = text.find(open, pos);
    if (start == std::string_view::npos)
        return false;
    size_t tagEnd = text.find('>', start);
    if (tagEnd == std::string_view::npos)
        return false;
    // The first close tag ends the body, so an element nested in another of the same name would
    // end it early.
    size_t end = text.find(close, tagEnd + 1);
    if (end == std::string_view::npos)
        return false;
    tag = text.substr(start, tagEnd + 1 - start);
    body = text.substr(tagEnd + 1, end - tagEnd - 1);
    // Leaving pos behind the close tag lets a caller walk through the elements by calling again
    // with the same pos.
    pos = end + close.size();
    return true;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A no-break space is a plain one here: the texts are wrapped by the text view.
        static const std::pair<std::string_view, char> kEntities[]
            = { { "&amp;", '&' }, { "&lt;", '<' }, { "&gt;", '>' }, { "&quot;", '"' },
                  { "&apos;", '\'' }, { "&nbsp;", ' ' } };
        bool replaced = false;
        // The output is not scanned again, so text that was escaped twice loses one level:
        // "&amp;lt;" becomes "&lt;". Entities that are not in the table, numeric ones among them,
        // are copied as they stand.
        for (const auto& [entity, ch] : kEntities)
            if (text.substr(i, entity.size()) == entity) {
                out += ch;
                // One less than the entity's length, because the loop adds the last step itself.
                i += entity.size() - 1;
                replaced = true;
                break;
            }
        if (!replaced)
            out += text[i];
    }
    return out;
}

// Markup removed and white space runs joined.
std::string StripTags(std::string_view html)
{
    std::string out;
    bool inTag = false;
    for (char ch : html) {
        if (ch == '<')
            inTag = true;
        else if (ch == '>')
            inTag = false;
        else if (!inTag) {
            bool space = ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r';
            // White space at the start is dropped, and a run counts as one space even when a tag
            // stands in the middle of it.
            if (!space || (!out.empty() && out.back() != ' '))
                out += space ? ' ' : ch;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    // Entities come last: a "<" that was written as "&lt;" would otherwise be taken for the start
    // of a tag.
    return Unescape(out);
}

// The words of one width ("wide") of a calendar context ("day" or "month") in a locale file.
std::vector<std::string> CalendarNames(
    std::string_view xml, std::string_view kind, const std::vector<std::string>& order)
{
    std::string context = "<" + std::string(kind) + "Context type=\"format\">";
    std::string width = "<" + std::string(kind) + "Width type=\"wide\">";
    size_t at = xml.find("<calendar type=\"gregorian\">");
    // Each search starts at the hit before it, so calendars listed ahead of the Gregorian one are
    // passed over. A failed search is handed on as npos to the single test below.
    at = at == std::string_view::npos ? at : xml.find(context, at);
    at = at == std::string_view::npos ? at : xml.find(width, at);
    if (at == std::string_view::npos)
        return {};
    size_t end = xml.find("</" + std::string(kind) + "Width>", at);
    std::string_view block
        = xml.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    std::map<std::string, std::string> byType;
    size_t pos = 0;
    std::string_view tag, body;
    std::string open = "<" + std::string(kind) + " type=";
    // Alternative forms are left out, and emplace keeps the first name when a type occurs twice.
    while (Element(block, open, "</" + std::string(kind) + ">", pos, tag, body))
        if (tag.find(" alt=") == std::string_view::npos)
            byType.emplace(Attribute(tag, "type"), Unescape(body));
    std::vector<std::string> names;
    // The names follow the given order, not that of the file. One missing name gives an empty
    // list, so callers get a full set or nothing, and InheritLocale can then take the parent's set
    // as a whole.
    for (const std::string& type : order) {
        auto found = byType.find(type);
        if (found == byType.end())
            return {};
        names.push_back(found->second);
    }
    return names;
}

} // namespace

std::vector<NamedRegion> ParseCollections(std::string_view text)
{
    std::vector<NamedRegion> regions;
    std::string section;
    NamedRegion current;
    for (std::string_view line : SplitLines(text)) {
        if (line.starts_with("# ")) {
            // A heading holds for all the tags after it, up to the next heading.
            section = line.substr(2);
        } else if (line.starts_with("tag: ")) {
            // The tag ends at the first space and the name is all that follows it. Without a space
            // the name is empty, and the region line after it is then ignored.
            std::string_view rest = line.substr(5);
            size_t space = rest.find(' ');
            current = NamedRegion { std::string(rest.substr(0, space)),
                space == std::string_view::npos ? "" : std::string(rest.substr(space + 1)),
                section };
        } else if (line.starts_with("region: ") && !current.name.empty()) {
            // The line is a view into the whole text, and strtod needs a terminated string, hence
            // the copy.
            std::string values(line.substr(8));
            char* pos = values.data();
            double box[4];
            int got = 0;
            // "-10/40/35/70" gives west -10, east 40, south 35 and north 70: strtod stops at each
            // slash, which is then stepped over. Where no number can be read, next stays at pos
            // and the loop ends early.
            for (; got < 4; ++got) {
                char* next = nullptr;
                box[got] = std::strtod(pos, &next);
                if (next == pos)
                    break;
                pos = *next == '/' ? next + 1 : next;
            }
            // A box with fewer than four numbers is dropped whole.
            if (got == 4) {
                current.west = box[0], current.east = box[1], current.south = box[2],
                current.north = box[3];
                regions.push_back(current);
            }
            // Clearing the name makes a tag take one region line at most, even when that line
            // could not be read.
            current.name.clear();
        }
    }
    return regions;
}

std::map<std::string, TerritoryFacts> ParseTerritories(std::string_view xml)
{
    std::map<std::string, TerritoryFacts> facts;
    size_t at = xml.find("<territoryInfo>");
    size_t end = xml.find("</territoryInfo>");
    if (at == std::string_view::npos || end == std::string_view::npos || end < at)
        return facts;
    std::string_view block = xml.substr(at, end - at);
    size_t pos = 0;
    std::string_view tag, body;
    while (Element(block, "<territory type=", "</territory>", pos, tag, body)) {
        TerritoryFacts& territory = facts[Attribute(tag, "type")];
        // A missing or unreadable population reads as 0, and a negative one is raised to 0.
        territory.population = std::max<long long>(
            0, std::strtoll(Attribute(tag, "population").c_str(), nullptr, 10));
        std::vector<std::pair<double, std::string>> official;
        for (size_t p = body.find("<languagePopulation "); p != std::string_view::npos;
             p = body.find("<languagePopulation ", p + 1)) {
            std::string_view language = body.substr(p, body.find('>', p) - p);
            // Languages with any other status, or with none, are left out.
            if (Attribute(language, "officialStatus") == "official"
                || Attribute(language, "officialStatus") == "de_facto_official")
                official.emplace_back(-std::atof(Attribute(language, "populationPercent").c_str()),
                    Attribute(language, "type"));
        }
        // The shares were stored negated, so ascending order puts the most spoken first: 60 and 30
        // percent sort as -60 and -30. The stable sort keeps the file's order among equal shares,
        // including languages without a share, which count as 0.
        std::stable_sort(official.begin(), official.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : official)
            territory.officialLanguages.push_back(entry.second);
    }
    return facts;
}

LocaleWords ParseLocale(std::string_view xml)
{
    LocaleWords words;
    size_t pos = 0;
    std::string_view tag, body;
    std::string identity;
    // The identity block names the locale's own language. The search for the language tag starts
    // there, because the list of language names uses the same tag.
    size_t identityAt = xml.find("<identity>");
    size_t languageAt = identityAt == std::string_view::npos
        ? identityAt
        : xml.find("<language type=\"", identityAt);
    if (languageAt != std::string_view::npos)
        identity
            = Attribute(xml.substr(languageAt, xml.find('>', languageAt) - languageAt), "type");
    size_t languages = xml.find("<languages>");
    size_t languagesEnd = xml.find("</languages>");
    if (languages != std::string_view::npos && languagesEnd != std::string_view::npos
        && languagesEnd > languages) {
        std::string_view block = xml.substr(languages, languagesEnd - languages);
        size_t entry = 0;
        while (Element(block, "<language type=", "</language>", entry, tag, body))
            if (tag.find(" alt=") == std::string_view::npos)
                words.languages.emplace(Attribute(tag, "type"), Unescape(body));
        // The bracket right after the type leaves out the alternative forms, which carry a further
        // attribute. For an identity of "de" the text up to the next tag is the name German has
        // for itself.
        std::string want = "<language type=\"" + identity + "\">";
        size_t at = block.find(want);
        if (!identity.empty() && at != std::string_view::npos)
            words.languageName = Unescape(block.substr(
                at + want.size(), block.find('<', at + want.size()) - at - want.size()));
    }
    size_t territories = xml.find("<territories>");
    // Each list is cut out of the document before it is read, so entries elsewhere cannot mix in;
    // a list that is missing leaves its map empty.
    size_t territoriesEnd = xml.find("</territories>");
    if (territories != std::string_view::npos && territoriesEnd != std::string_view::npos
        && territoriesEnd > territories) {
        std::string_view block = xml.substr(territories, territoriesEnd - territories);
        pos = 0;
        while (Element(block, "<territory type=", "</territory>", pos, tag, body))
            if (tag.find(" alt=") == std::string_view::npos)
                words.territories.emplace(Attribute(tag, "type"), Unescape(body));
    }
    // The keys fix the order that LocaleWords promises, Monday and January first, whatever the
    // order in the file.
    words.days = CalendarNames(xml, "day", { "mon", "tue", "wed", "thu", "fri", "sat", "sun" });
    words.months = CalendarNames(
        xml, "month", { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12" });
    return words;
}

std::map<std::string, std::string> ParseParentLocales(std::string_view xml)
{
    std::map<std::string, std::string> parents;
    const size_t at = xml.find("<parentLocales>");
    const size_t end = xml.find("</parentLocales>");
    if (at == std::string_view::npos || end == std::string_view::npos || end < at)
        return parents;
    const std::string_view block = xml.substr(at, end - at);
    // The space at the end of the search text keeps it from matching the enclosing parentLocales
    // tag.
    for (size_t p = block.find("<parentLocale "); p != std::string_view::npos;
         p = block.find("<parentLocale ", p + 1)) {
        const size_t close = block.find('>', p);
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = block.substr(p, close - p);
        const std::string parent = Attribute(tag, "parent");
        // The attribute holds several locales separated by spaces, and each of them gets the same
        // parent. An entry without a parent adds nothing.
        std::stringstream locales(Attribute(tag, "locales"));
        std::string locale;
        while (!parent.empty() && locales >> locale)
            parents[locale] = parent;
    }
    return parents;
}

LocaleWords InheritLocale(LocaleWords words, const LocaleWords& parent, const std::string& language)
{
    // A map's insert leaves existing keys alone, so the locale's own words win over its parent's.
    // One generation is merged per call: words of a grandparent arrive only if the parent was
    // itself merged before.
    words.languages.insert(parent.languages.begin(), parent.languages.end());
    words.territories.insert(parent.territories.begin(), parent.territories.end());
    // Days and months are taken over as whole lists, which fits CalendarNames: it returns a full
    // list or an empty one.
    if (words.days.empty())
        words.days = parent.days;
    if (words.months.empty())
        words.months = parent.months;
    // This has to follow the merge above, since the entry for the language may have come from the
    // parent. The count test keeps at from throwing when neither has it.
    if (words.languageName.empty() && words.languages.count(language))
        words.languageName = words.languages.at(language);
    return words;
}

std::vector<TourPhoto> ParseTour(std::string_view kml)
{
    std::vector<TourPhoto> photos;
    size_t pos = 0;
    std::string_view tag, body;
    // Placemarks that lack a part are skipped, and the reading goes on with the next one.
    while (Element(kml, "<Placemark id=", "</Placemark>", pos, tag, body)) {
        size_t inner = 0;
        std::string_view nameTag, name, descTag, description, coordTag, coordinates;
        // The three searches share one position, so the name, the description and the coordinates
        // must come in this order within a placemark.
        if (!Element(body, "<name", "</name>", inner, nameTag, name)
            || !Element(body, "<description", "</description>", inner, descTag, description)
            || !Element(body, "<coordinates", "</coordinates>", inner, coordTag, coordinates))
            continue;
        TourPhoto photo;
        photo.name = StripTags(name);
        size_t img = description.find("<img src=\"");
        // The description is searched as raw text for the first image whose src attribute comes
        // first in its tag.
        if (img == std::string_view::npos)
            continue;
        size_t imgEnd = description.find('"', img + 10);
        // 10 is the length of the text searched for, so the address starts right behind the quote.
        // Without a closing quote the image stays empty, and the photo is dropped at the end of
        // the loop.
        photo.image = std::string(
            description.substr(img + 10, imgEnd == std::string_view::npos ? 0 : imgEnd - img - 10));
        // The style's closing quote is left out of the search, so further declarations may follow
        // the italic one. The credit runs up to the end of the CDATA section, or of the
        // description when there is none; a photo without a credit is still kept.
        size_t credit = description.find("<p style=\"font-style:italic");
        size_t cdataEnd = description.find("]]>");
        if (credit != std::string_view::npos)
            photo.credit = StripTags(description.substr(credit,
                cdataEnd == std::string_view::npos || cdataEnd < credit ? std::string_view::npos
                                                                        : cdataEnd - credit));
        std::string coords(coordinates);
        char* next = nullptr;
        photo.lon = std::strtod(coords.c_str(), &next);
        // KML writes the longitude first: "2.29,48.86,0" gives lon 2.29, then lat 48.86 from
        // behind the comma, and the altitude is not read.
        photo.lat = *next == ',' ? std::strtod(next + 1, nullptr) : 0;
        if (!photo.image.empty() && !photo.name.empty())
            photos.push_back(std::move(photo));
    }
    return photos;
}

std::map<std::string, CountryExtras> ParseWorldCountries(std::string_view json)
{
    std::map<std::string, CountryExtras> extras;
    // With exceptions turned off, text that is not JSON gives a discarded value. That is no array,
    // so the result is an empty map.
    nlohmann::json all = nlohmann::json::parse(json, nullptr, false);
    if (!all.is_array())
        return extras;
    for (const auto& country : all) {
        // The two-letter code is the key of the result, so an entry without one cannot be stored.
        // The type test also makes the get at the end of the loop sure to succeed.
        if (!country.is_object() || !country.contains("cca2") || !country["cca2"].is_string())
            continue;
        CountryExtras e;
        // A field that is absent takes its default. One that is present with the wrong type
        // throws, and the entry is then skipped before it reaches the map.
        try {
            e.commonName = country.value("/name/common"_json_pointer, std::string());
            e.officialName = country.value("/name/official"_json_pointer, std::string());
            e.subregion = country.value("subregion", std::string());
            e.demonym = country.value("/demonyms/eng/m"_json_pointer, std::string());
            e.landlocked = country.value("landlocked", false);
            // The source lists the latitude first. hasCentre tells a country without a position
            // from one whose position is really 0, 0.
            if (country.contains("latlng") && country["latlng"].is_array()
                && country["latlng"].size() == 2 && country["latlng"][0].is_number()
                && country["latlng"][1].is_number()) {
                e.lat = country["latlng"][0].get<double>();
                e.lon = country["latlng"][1].get<double>();
                e.hasCentre = true;
            }
        } catch (const nlohmann::json::exception&) {
            continue; // a field of an unexpected type: the country keeps no extras
        }
        // When a code occurs twice, the later entry replaces the earlier one.
        extras[country["cca2"].get<std::string>()] = e;
    }
    return extras;
}

} // namespace atlasbuild::content
