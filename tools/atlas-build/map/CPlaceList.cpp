/*
 * Reads the tab-separated list of places into memory. Load opens the file and hands it to Parse,
 * which maps the header's names to column numbers, checks that the needed ones are present, and
 * then turns each row into a Place. A bad header fails the whole load, a bad row is only skipped.
 * Both entry points drop the places of an earlier load.
 */
#include "map/CPlaceList.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace atlasbuild::map {

namespace {

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    // getline yields no field after a final tab, so "a\tb\t" would give two fields instead of
    // three and the row would count as too short.
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

// Two digits make one byte: "4e69" gives "Ni". An empty string succeeds with an empty result.
bool ParseHex(const std::string& hex, std::string& out)
{
    if (hex.size() % 2 != 0)
        return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
        // from_chars stops at the first character that is no digit, so "4g" would pass as 4
        // without the test of `end`.
        if (ec != std::errc() || end != hex.data() + i + 2)
            return false;
        out += static_cast<char>(v);
    }
    return true;
}

// The whole field must be the number: "12a", " 12" and an empty field all fail.
template <typename T> bool ParseNumber(const std::string& s, T& v)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

} // namespace

bool CPlaceList::Load(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in) {
        m_places.clear();
        std::fprintf(stderr, "map: cannot read %s\n", path.c_str());
        return false;
    }
    return Parse(in, path.c_str());
}

bool CPlaceList::Parse(std::istream& in, const char* name)
{
    m_places.clear();
    std::string line;
    if (!std::getline(in, line) || line.empty() || line[0] != '#') {
        std::fprintf(stderr, "map: %s has no header line\n", name);
        return false;
    }
    std::map<std::string, size_t> column;
    // Drops the leading '#', which would otherwise become part of the first column's name.
    auto names = SplitTabs(line.substr(1));
    for (size_t i = 0; i < names.size(); ++i)
        column[names[i]] = i;
    const char* needed[] = { "place", "kinds", "feature", "level", "lon", "lat", "population",
        "name1252", "country", "capital" };
    // This has to come before the rows are read: `column[name]` gives 0 for an unknown name and
    // would silently read the first column.
    for (const char* columnName : needed)
        if (!column.count(columnName)) {
            std::fprintf(stderr, "map: %s lacks the column %s\n", name, columnName);
            return false;
        }
    while (std::getline(in, line)) {
        auto f = SplitTabs(line);
        // Guarantees that every column index is in range for `at`. Extra fields at the end do no
        // harm.
        if (f.size() < names.size())
            continue;
        Place p;
        auto at = [&](const char* name) -> const std::string& { return f[column[name]]; };
        if (!ParseNumber(at("place"), p.number) || !ParseNumber(at("kinds"), p.kinds)
            || !ParseNumber(at("level"), p.level) || !ParseNumber(at("lon"), p.lon)
            || !ParseNumber(at("lat"), p.lat) || !ParseHex(at("name1252"), p.label))
            continue;
        // An empty or unreadable population counts as 0 and does not cost the place its row.
        if (!ParseNumber(at("population"), p.population))
            p.population = 0;
        p.feature = at("feature");
        p.country = at("country");
        p.capital = at("capital") == "1";
        // Kinds has seven bits, so 127 is the largest value accepted.
        if (p.lon < -180 || p.lon > 180 || p.lat < -90 || p.lat > 90 || p.kinds > 127)
            continue;
        m_places.push_back(std::move(p));
    }
    return true;
}

} // namespace atlasbuild::map
