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
    std::vector<atlasbuild::content::CityRow> cities;
    atlasbuild::content::DecodeCityPbf(bytes, cities);
    for (const atlasbuild::content::CityRow& city : cities)
        if (city.name.size() > size)
            std::abort();
    std::vector<atlasbuild::content::Placemark> marks;
    atlasbuild::content::DecodePlacemarkCache(bytes, marks);
    atlasbuild::content::ParseCountryInfo(bytes);
    atlasbuild::content::ParseGeoNamesCities(bytes);
    atlasbuild::content::ParseAdmin1(bytes);
    atlasbuild::content::ParseCollections(bytes);
    atlasbuild::content::ParseTerritories(bytes);
    atlasbuild::content::ParseLocale(bytes);
    atlasbuild::content::ParseParentLocales(bytes);
    atlasbuild::content::ParseTour(bytes);
    atlasbuild::content::ParseWorldCountries(bytes);
    bool complete = false;
    std::string text = atlasbuild::content::ToCp1252(bytes, &complete);
    if (complete && text.size() > size * 4)
        std::abort();
    atlasbuild::content::Cp1252ToUtf8(bytes);
    return 0;
}
