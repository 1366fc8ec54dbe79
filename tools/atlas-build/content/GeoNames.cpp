/*
 * Reads files whole and parses the tab-separated GeoNames tables of countries, cities and
 * first-level divisions. The parsers share one path: ForLines passes on the data lines, SplitTabs
 * cuts them into columns, and rows too short for the columns used are skipped. Unreadable numbers
 * become zero, so a bad value costs a field and not its row.
 */
#include "content/Sources.h"

#include <cstdio>
#include <cstdlib>

namespace atlasbuild::content {
namespace {

// Empty pieces are dropped, so "AD,,FR" gives two parts and an empty text none; SplitTabs, by
// contrast, keeps them.
std::vector<std::string> SplitOn(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Calls each for every line that is not a comment.
template <typename Each> void ForLines(std::string_view text, Each&& each)
{
    for (std::string_view line : SplitLines(text))
        if (!line.empty() && line[0] != '#')
            each(line);
}

// Takes the number the text starts with, or 0 if there is none.
double Number(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

// A count or id: whole, and within what any real one can be, whatever the text says.
int64_t Whole(const std::string& text)
{
    double value = Number(text);
    // The range is tested before the cast because converting a double that does not fit is
    // undefined. Negative values and NaN fail the test and give 0, and below 1e15 a double still
    // holds whole numbers exactly.
    return value > 0 && value < 1e15 ? static_cast<int64_t>(value) : 0;
}

} // namespace

// Binary mode keeps packed data and line ends unchanged. An empty file succeeds with no bytes; one
// that cannot be opened leaves the caller's buffer as it was.
bool ReadFile(const std::string& path, std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    bytes.clear();
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    std::fclose(file);
    return true;
}

// The lines are views into text and are valid only as long as its buffer. "a\r\n\r\nb\n" gives
// "a", an empty line and "b": blank lines are kept, but the final line end adds none.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Empty columns are kept so that fixed column numbers hold: "a\t\tb" gives three fields, and an
// empty line gives one.
std::vector<std::string> SplitTabs(std::string_view line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t end = line.find('\t', start);
        fields.emplace_back(line.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

std::vector<CountryInfo> ParseCountryInfo(std::string_view text)
{
    std::vector<CountryInfo> countries;
    ForLines(text, [&](std::string_view line) {
        auto f = SplitTabs(line);
        // The highest column read is 17, so 18 are needed; a code that is not two characters long
        // rejects the row.
        if (f.size() < 18 || f[0].size() != 2)
            return;
        CountryInfo c;
        c.code = f[0];
        c.name = f[4];
        c.capital = f[5];
        c.area = Number(f[6]);
        c.population = Whole(f[7]);
        c.continent = f[8];
        c.tld = f[9];
        c.currencyCode = f[10];
        c.currencyName = f[11];
        c.phone = f[12];
        c.languages = SplitOn(f[15], ',');
        c.geonameId = Whole(f[16]);
        c.neighbours = SplitOn(f[17], ',');
        countries.push_back(std::move(c));
    });
    return countries;
}

std::vector<CityRow> ParseGeoNamesCities(std::string_view text)
{
    std::vector<CityRow> cities;
    ForLines(text, [&](std::string_view line) {
        auto f = SplitTabs(line);
        // Column 14, the population, is the last one read, and a city without a name is of no use.
        if (f.size() < 15 || f[1].empty())
            return;
        CityRow c;
        c.geonameId = Whole(f[0]);
        c.name = f[1];
        c.asciiName = f[2];
        c.lat = Number(f[4]);
        c.lon = Number(f[5]);
        c.featureCode = f[7];
        c.country = f[8];
        c.admin1 = f[10];
        c.population = Whole(f[14]);
        cities.push_back(std::move(c));
    });
    return cities;
}

std::map<std::string, std::string> ParseAdmin1(std::string_view text)
{
    std::map<std::string, std::string> names;
    ForLines(text, [&](std::string_view line) {
        auto f = SplitTabs(line);
        // Keyed by the first column as it stands; if a code is repeated, the later name wins.
        if (f.size() >= 2 && !f[1].empty())
            names[f[0]] = f[1];
    });
    return names;
}

} // namespace atlasbuild::content
