// The installed settings of the data set's add-on modules: the suitcase lists both, and each
// journey's arrival is the material of the place of that name in that country, when it has any.

#include "dataset/ModuleSettings.h"

#include <gtest/gtest.h>

namespace {

using atlasbuild::dataset::ModuleSettings;
using atlasbuild::dataset::PlaceMaterial;

// places.tsv: place, codes, kinds, feature, level, lon, lat, population, name1252, name, country.
const std::string kPlaces = "#place\tcodes\tkinds\tfeature\tlevel\tlon\tlat\tpopulation\tname1252\t"
                            "name\tcountry\tcapital\n"
                            "3869\t386908\t8\tC1\t2\t29.9\t31.2\t0\t-\tAlexandria\tEG\t0\n"
                            "13002\t\t0\tC3\t1\t25.3\t43.9\t0\t-\tAlexandria\tRO\t0\n"
                            "74234\t7423408\t8\tC4\t0\t-38.0\t-6.4\t0\t-\tAlexandria\tBR\t0\n"
                            "29894\t\t0\tPC\t2\t139.7\t35.7\t0\t-\tTokyo\tJP\t1\n"
                            "29895\t2989508,2989532\t40\tPC\t2\t139.7\t35.7\t0\t-\tTokyo\tJP\t1\r\n"
                            "short\tline\n";

TEST(ModuleSettingsTest, AnArrivalIsTheFirstMaterialOfThePlaceInItsCountry)
{
    struct Case {
        const char* name;
        const char* country;
        unsigned long code;
    };
    const Case cases[] = {
        { "Alexandria", "EG", 386908 },
        { "Alexandria", "RO", 0 }, // no material
        { "Tokyo", "JP", 2989508 }, // the first row with material, its first code
        { "Manila", "PH", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceMaterial(kPlaces, c.name, c.country), c.code) << c.name << ", " << c.country;
}

TEST(ModuleSettingsTest, TheSuitcaseListsBothModulesWithTheArrivalsFound)
{
    const std::string ini = ModuleSettings(kPlaces);
    for (const char* line :
        { "SuitcaseItems=2\r\n", "SuitcaseItem1=Journeys\r\n", "SuitcaseItem2=Distances\r\n",
            "Module=modules\\journeys.so\r\n", "MenuPopup=modules\\distances\\menupop.bmp\r\n",
            "Place2=386908\r\n", "Place4=2989508\r\n" })
        EXPECT_NE(ini.find(line), std::string::npos) << line;
    EXPECT_EQ(ini.find("Place1="), std::string::npos);
    EXPECT_EQ(ini.find("Place3="), std::string::npos);
}

} // namespace
