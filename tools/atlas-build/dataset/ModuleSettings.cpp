/*
 * Writes the suitcase list and the sections of the two add-on modules as settings text. The
 * Journeys section also gets marker codes, which PlaceMaterial finds by scanning the tab-separated
 * place list afresh for each arrival.
 */
#include "dataset/ModuleSettings.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace atlasbuild::dataset {

namespace {

// Where the module's journeys arrive, in the order of its drop-down (modules/journeys).
struct Arrival {
    const char* name;
    const char* country;
};
constexpr Arrival kJourneyArrivals[] = {
    { "Manila", "PH" },
    { "Alexandria", "EG" },
    { "Beijing", "CN" },
    { "Tokyo", "JP" },
};

// Empty fields between tabs are kept, so column numbers hold: "a", tab, tab, "b" gives three
// fields. An empty field after the last tab is dropped.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

// Ends without a blank line, so the caller can add further keys to the same section.
void Item(
    std::ostringstream& out, const char* section, const char* folder, const char* status, int count)
{
    out << "[" << section << "]\r\n"
        << "Status=" << status << "\r\n"
        << "Module=modules\\" << folder << ".so\r\n"
        << "CaseButton=modules\\" << folder << "\\case.bmp\r\n"
        << "MenuButton=modules\\" << folder << "\\menubtn.bmp\r\n"
        << "MenuPopup=modules\\" << folder << "\\menupop.bmp\r\n"
        << "MenuCount=" << count << "\r\n";
}

} // namespace

unsigned long PlaceMaterial(
    const std::string& placesTsv, const std::string& name, const std::string& country)
{
    constexpr size_t kCodes = 1, kName = 9, kCountry = 10;
    std::istringstream in(placesTsv);
    for (std::string line; std::getline(in, line);) {
        // getline takes off only the LF; a CR left behind would cling to the last field and spoil
        // a comparison with it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> f = Fields(line);
        // The size test must come first, as it guards the indexing that follows.
        if (f.size() <= kCountry || f[kName] != name || f[kCountry] != country || f[kCodes].empty())
            continue;
        // strtoul stops at the first non-digit, so only the leading number counts; if it is 0, the
        // search goes on to later rows.
        const unsigned long code = std::strtoul(f[kCodes].c_str(), nullptr, 10);
        if (code != 0)
            return code;
    }
    return 0;
}

std::string ModuleSettings(const std::string& placesTsv)
{
    std::ostringstream out;
    out << "[Suitcase]\r\nSuitcaseItems=2\r\nSuitcaseItem1=Journeys\r\nSuitcaseItem2=Distances\r\n"
        << "\r\n";
    Item(out, "Journeys", "journeys", "Packed", int(std::size(kJourneyArrivals)));
    // The number comes from the table position, so a missing second place leaves Place1, Place3
    // and Place4, while MenuCount stays 4.
    for (size_t i = 0; i < std::size(kJourneyArrivals); ++i)
        if (const unsigned long code
            = PlaceMaterial(placesTsv, kJourneyArrivals[i].name, kJourneyArrivals[i].country))
            out << "Place" << i + 1 << "=" << code << "\r\n";
    out << "\r\n";
    Item(out, "Distances", "distances", "Unpacked", 1);
    return out.str();
}

} // namespace atlasbuild::dataset
