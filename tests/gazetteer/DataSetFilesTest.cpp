// The gazetteer files the content stage writes fit the database they come with.
#include "database/CAtlasDataBase.h"
#include "gazetteer/CCodeList.h"
#include "gazetteer/ScopeHotSpots.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kGazette = std::string(ATLAS_CONTENT_FIXTURE) + "/data/gazette/";

TEST(DataSetFilesTest, FeatureListFollowsTheSymbolStripOrder)
{
    // Entries are compared by position: line n of features.tsv starts with the two-character code
    // that entry n of feature.lst must hold, so a swapped pair fails even when both files hold the
    // same codes.
    CCodeList features;
    ASSERT_TRUE(features.Load((kGazette + "feature.lst").c_str()));
    std::ifstream strip(std::string(ATLAS_SOURCE_DIR) + "/tools/atlas-build/content/features.tsv");
    std::string line;
    int index = 0;
    while (std::getline(strip, line))
        EXPECT_EQ(features.GetCode(index++), CString(line.substr(0, 2).c_str())) << line;
    // The loop ends with the strip file, so this count is what catches surplus codes at the end of
    // feature.lst.
    EXPECT_EQ(features.GetCount(), index);
}

TEST(DataSetFilesTest, EveryRegionAndFeatureTheGazetteerCanChooseIsAView)
{
    CCodeList features, countries, continents;
    ASSERT_TRUE(features.Load((kGazette + "feature.lst").c_str()));
    ASSERT_TRUE(countries.Load((kGazette + "country.lst").c_str()));
    ASSERT_TRUE(continents.Load((kGazette + "contnent.lst").c_str()));
    EXPECT_EQ(countries.Lookup("fr"), "France");
    EXPECT_EQ(continents.GetCount(), 7);
    CAtlasDataBase db;
    ASSERT_TRUE(db.Open((kGazette + "content.db").c_str()));
    std::vector<CString> regions = { "W0" };
    for (int i = 0; i < countries.GetCount(); ++i)
        regions.push_back(countries.GetCode(i));
    for (int i = 0; i < continents.GetCount(); ++i)
        regions.push_back(continents.GetCode(i));
    for (const CString& region : regions) {
        // Index -1 stands for F0, so a region's plain view is tried whatever the list holds; FR
        // then gives the key FRF0.
        for (int f = -1; f < features.GetCount(); ++f) {
            CString key = region + (f < 0 ? CString("F0") : features.GetCode(f));
            // A known view becomes current even when it is empty; an unknown one would leave
            // the previous view, whose first row would then still be readable.
            ASSERT_TRUE(db.SetView("PRONLINK"));
            // The result is not asserted, because SetView also returns false for a view without
            // rows.
            db.SetView(key);
            // PRONLINK's first row is expected to hold that name in field 0, which is the mark of
            // a switch that did not happen.
            EXPECT_NE(db.GetField(0, 0, 0), "PRONLINK") << (LPCSTR)key;
        }
    }
    ScopeHotSpots spots;
    EXPECT_TRUE(gazetteer::LoadScopeHotSpots((kGazette + "hotGaz.dat").c_str(), spots));
    EXPECT_LT(spots.worldLeft, spots.worldRight);
    EXPECT_LT(spots.continentLeft, spots.continentRight);
    EXPECT_LT(spots.countryLeft, spots.countryRight);
}

} // namespace
