// The content stage's readers of outside data over any bytes: the city protobuf stream, the
// placemark cache, the markup sources, the tab-separated lists and the text conversion.
#include "content/Sources.h"
#include "content/Text1252.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<content::CityRow> cities;
    content::DecodeCityPbf(bytes, cities);
    for (const content::CityRow& city : cities)
        if (city.name.size() > size)
            std::abort();
    std::vector<content::Placemark> marks;
    content::DecodePlacemarkCache(bytes, marks);
    content::ParseCountryInfo(bytes);
    content::ParseGeoNamesCities(bytes);
    content::ParseAdmin1(bytes);
    content::ParseCollections(bytes);
    content::ParseTerritories(bytes);
    content::ParseLocale(bytes);
    content::ParseTour(bytes);
    content::ParseWorldCountries(bytes);
    bool complete = false;
    std::string text = content::ToCp1252(bytes, &complete);
    if (complete && text.size() > size * 4)
        std::abort();
    content::Cp1252ToUtf8(bytes);
    return 0;
}
