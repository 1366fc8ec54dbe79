// The places the content stage makes from the fetched open data, checked against what
// independent references say of capitals and current names.

#include "content/CPlaceCatalog.h"
#include "content/CSourceSet.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using atlasbuild::content::Place;

class RealPlaces : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_model = new atlasbuild::content::ContentModel;
        atlasbuild::content::CSourceSet sources;
        if (sources.Load(fs::path(ATLAS_SOURCE_DIR) / "build/sources"))
            atlasbuild::content::CPlaceCatalog(sources).Build(*s_model);
    }
    static void TearDownTestSuite()
    {
        delete s_model;
        s_model = nullptr;
    }
    void SetUp() override
    {
        if (s_model->places.empty()) {
            // Reason: ./test fetches the sources first; only without a reachable package
            // registry are they absent, and then there is nothing to check against.
            GTEST_SKIP() << "sources not fetched (scripts/fetch-sources)";
        }
    }

    static std::vector<const Place*> Where(const std::function<bool(const Place&)>& test)
    {
        std::vector<const Place*> found;
        for (const Place& p : s_model->places)
            if (test(p))
                found.push_back(&p);
        return found;
    }

    static atlasbuild::content::ContentModel* s_model;
};

atlasbuild::content::ContentModel* RealPlaces::s_model = nullptr;

TEST_F(RealPlaces, EveryCountryOfTheseHasItsCapitalAsACityRow)
{
    const struct {
        const char* country;
        const char* capital; // Windows-1252, as the map labels it
    } cases[] = {
        { "FM", "Palikir" }, // listed as its government centre, with no population
        { "VA", "Vatican City" }, // fewer than a thousand people
        { "PW", "Ngerulmud" }, // no population at all
        { "IL", "Jerusalem" }, // not marked as a capital in the city list
        { "PS", "East Jerusalem" }, // named as the capital by the country list only
        { "KZ", "Astana" }, // the city list still says Nur-Sultan
    };
    for (const auto& c : cases) {
        const auto capitals
            = Where([&](const Place& p) { return p.country == c.country && p.capital; });
        ASSERT_EQ(capitals.size(), 1u) << c.country;
        EXPECT_EQ(capitals[0]->label, c.capital) << c.country;
        EXPECT_EQ(capitals[0]->feature, "PC") << c.country;
        EXPECT_FALSE(capitals[0]->worldOnly) << c.country << ": listed in its own country too";
    }
    // The Vatican is a country row as well as its city row.
    EXPECT_EQ(
        Where([](const Place& p) { return p.country == "VA" && p.feature == "CN"; }).size(), 1u);
}

TEST_F(RealPlaces, NamesAreTheCurrentOnes)
{
    const struct {
        const char* country;
        const char* label;
    } countries[] = { { "SZ", "Eswatini" }, { "CI", "C\xF4te d'Ivoire" }, { "FR", "France" } };
    for (const auto& c : countries) {
        const auto rows
            = Where([&](const Place& p) { return p.feature == "CN" && p.country == c.country; });
        ASSERT_EQ(rows.size(), 1u) << c.country;
        EXPECT_EQ(rows[0]->label, c.label);
    }
    for (const char* old : { "Nur-Sultan", "Swaziland", "Ivory Coast" })
        EXPECT_TRUE(Where([&](const Place& p) { return p.label == old; }).empty()) << old;
}

} // namespace
