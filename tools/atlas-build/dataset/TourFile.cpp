/*
 * Writes the guided tour as tab-separated text, one row for each planned stop that the given
 * places can supply. TourText walks kPlan in order, lets Find look up each stop's candidates until
 * one matches, and takes position and marker code from the place found, extent and caption from
 * the plan. Names and captions are UTF-8 in the plan but Windows-1252 in the places and in the
 * result, so both go through ToCp1252. Nothing is kept between calls.
 */
#include "dataset/TourFile.h"

#include "content/Text1252.h"

#include <cstdio>
#include <initializer_list>

namespace atlasbuild::dataset {

namespace {

// Bits of Place::kinds, which also serve as the last two digits of a marker code, so a value must
// stay below 100.
constexpr unsigned kPicture = 4, kText = 8, kNature = 64;

struct Candidate {
    const char* name; // the map label, UTF-8 here
    const char* country;
};

struct PlannedStop {
    // Order is preference: the landmark comes first and the city that stands in for it after. The
    // caption stays the same whichever is found, so it has to suit them all.
    std::initializer_list<Candidate> candidates; // the first the data set has
    double extent = 0; // km across: one of the map's zoom levels
    const char* caption = nullptr; // UTF-8 here
};

// West to east and round again, landmarks whose photographs the data set may carry.
const PlannedStop kPlan[] = {
    { { { "Stonehenge", "GB" }, { "London", "GB" } }, 400,
        "Salisbury Plain, England: the stone circle of Stonehenge, raised some 4,500 years ago." },
    { { { "Eiffel Tower", "FR" }, { "Paris", "FR" } }, 400,
        "Paris, on the Seine: the Eiffel Tower has stood over the city since 1889." },
    { { { "Mont Blanc", "FR" } }, 400,
        "The Alps: Mont Blanc, 4,806 metres, the highest mountain of western Europe." },
    // Some sources label the city by its own name.
    { { { "St. Peter's Basilica", "VA" }, { "Rome", "IT" }, { "Roma", "IT" } }, 400,
        "Rome: the dome of St. Peter's rises over the Vatican, the smallest state in the world." },
    { { { "Vesuvius", "IT" }, { "Naples", "IT" } }, 400,
        "The Bay of Naples: Vesuvius buried Pompeii and Herculaneum in the year 79." },
    { { { "Santorini", "GR" }, { "Athens", "GR" } }, 1000,
        "The Aegean Sea: Santorini is the rim of a volcano that blew apart 3,600 years ago." },
    { { { "Great Pyramid of Giza", "EG" }, { "Cairo", "EG" } }, 400,
        "Giza, by the Nile: the Great Pyramid was the tallest building on Earth for 3,800 years." },
    { { { "Moscow Kremlin", "RU" }, { "Moscow", "RU" } }, 1000,
        "Moscow: the Kremlin's walls and cathedrals stand beside Red Square." },
    { { { "Taj Mahal", "IN" }, { "Agra", "IN" } }, 1000,
        "Agra, on the Yamuna: the Taj Mahal, a tomb in white marble finished in 1653." },
    { { { "The Great Wall of China", "CN" }, { "Beijing", "CN" } }, 1000,
        "North of Beijing the Great Wall follows the ridges for thousands of kilometres." },
    { { { "Klyuchevskaya Sopka", "RU" } }, 2500,
        "Kamchatka: Klyuchevskaya Sopka, the highest active volcano of Asia." },
    { { { "Sydney Opera House", "AU" }, { "Sydney", "AU" } }, 1000,
        "Sydney Harbour: the Opera House's white shells opened in 1973." },
    { { { "Taranaki", "NZ" }, { "Wellington", "NZ" } }, 1000,
        "New Zealand's North Island: the almost perfect cone of Mount Taranaki." },
    { { { "Alcatraz", "US" }, { "San Francisco", "US" } }, 400,
        "San Francisco Bay: Alcatraz Island, a prison until 1963, lies inside the Golden Gate." },
    { { { "Death Valley", "US" } }, 1000,
        "California's Death Valley: the lowest, hottest and driest place in North America." },
    { { { "Nazca Lines", "PE" }, { "Lima", "PE" } }, 1000,
        "The desert of southern Peru: the Nazca Lines, figures seen whole only from the air." },
    { { { "Brasília", "BR" } }, 2500,
        "Brasília: a capital planned from nothing and opened in 1960 on the high plateau." },
};

// Label and country must both match exactly, and the first match in list order wins. Null means
// the data set lacks this candidate.
const map::Place* Find(const std::vector<map::Place>& places, const Candidate& wanted)
{
    // The "í" of "Brasília" is two bytes in UTF-8 and one in Windows-1252, so the unconverted name
    // would not equal the label.
    const std::string label = content::ToCp1252(wanted.name);
    for (const map::Place& place : places)
        if (place.label == label && place.country == wanted.country)
            return &place;
    return nullptr;
}

// Place 12 with kinds 12 (4 + 8) gives 1204: the picture is tried before the text, and the text
// before nature. A place with none of the three gives 0.
unsigned MediaCode(const map::Place& place)
{
    for (unsigned kind : { kPicture, kText, kNature })
        if (place.kinds & kind)
            return place.number * 100 + kind;
    return 0;
}

} // namespace

std::string TourText(const std::vector<map::Place>& places)
{
    std::string text = "# longitude\tlatitude\textent km\tmarker code\tcaption\r\n";
    for (const PlannedStop& stop : kPlan) {
        const map::Place* place = nullptr;
        // Once a place is found the remaining candidates are passed over without a search.
        for (const Candidate& candidate : stop.candidates)
            if (!place)
                place = Find(places, candidate);
        if (!place)
            continue;
        // The buffer has to hold the whole row, as snprintf would cut a longer one and lose its CR
        // LF.
        char line[512];
        std::snprintf(line, sizeof line, "%.5f\t%.5f\t%.0f\t%u\t%s\r\n", place->lon, place->lat,
            stop.extent, MediaCode(*place), content::ToCp1252(stop.caption).c_str());
        text += line;
    }
    return text;
}

} // namespace atlasbuild::dataset
