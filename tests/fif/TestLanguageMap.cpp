// The language picture over a tiny world of its own: a country across the date line is framed
// and filled as one piece, and an outline without a numeric code is known by its name alone,
// so two such outlines never count as one country.

#include "palette/ProgramPalette.h"
#include "pictures/CLanguageMap.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Arcs in plain degrees: a country across the date line (643), Kosovo and Somaliland without
// codes, Albania (008).
constexpr const char* kTopology = R"({"type":"Topology","arcs":[
  [[170,60],[-170,60],[-170,70],[170,70],[170,60]],
  [[20,42],[21,42],[21,43],[20,43],[20,42]],
  [[43,9],[48,9],[48,11],[43,11],[43,9]],
  [[19,40],[20,40],[20,42],[19,42],[19,40]]],
  "objects":{"countries":{"type":"GeometryCollection","geometries":[
  {"type":"Polygon","id":"643","arcs":[[0]]},
  {"type":"Polygon","properties":{"name":"Kosovo"},"arcs":[[1]]},
  {"type":"Polygon","properties":{"name":"Somaliland"},"arcs":[[2]]},
  {"type":"Polygon","id":"008","arcs":[[3]]}]}}})";

constexpr const char* kCountries = R"([
  {"cca2":"RU","ccn3":"643","name":{"common":"Russia"}},
  {"cca2":"XK","ccn3":"","name":{"common":"Kosovo"}},
  {"cca2":"AL","ccn3":"008","name":{"common":"Albania"}}])";

class LanguageMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("language-map-" + std::to_string(::getpid()));
        fs::create_directories(m_root / "npm/world-atlas");
        fs::create_directories(m_root / "npm/world-countries");
        std::ofstream(m_root / "npm/world-atlas/countries-50m.json") << kTopology;
        std::ofstream(m_root / "npm/world-countries/countries.json") << kCountries;
        std::string error;
        ASSERT_TRUE(m_map.Load(m_root, error)) << error;
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The picked countries' pixels: how many, and the widest run of them on one row.
    struct Picked {
        int pixels = 0;
        int widestRun = 0;
    };
    Picked Render(const char* countries) const
    {
        const auto image = m_map.Render(countries, kWidth, kHeight);
        Picked picked;
        for (int y = 0; y < image.height; ++y) {
            int run = 0;
            for (int x = 0; x < image.width; ++x) {
                const bool marked = image.pixels[size_t(y) * size_t(image.width) + size_t(x)]
                    == atlasbuild::palette::kUiMarker;
                picked.pixels += marked;
                run = marked ? run + 1 : 0;
                picked.widestRun = std::max(picked.widestRun, run);
            }
        }
        return picked;
    }

    static constexpr int kWidth = 96;
    static constexpr int kHeight = 48;
    fs::path m_root;
    atlasbuild::pictures::CLanguageMap m_map;
};

} // namespace

TEST_F(LanguageMap, ACountryAcrossTheDateLineIsFramedAsOnePiece)
{
    const Picked picked = Render("RU");
    EXPECT_GT(picked.pixels, kWidth * kHeight / 10) << "the frame is around the country";
    EXPECT_LT(picked.widestRun, kWidth * 3 / 4) << "no band stretched across the picture";
}

TEST_F(LanguageMap, OutlinesWithoutACodeAreKnownByTheirNames)
{
    // Were Somaliland taken for Kosovo, the frame would reach Africa and the picked Balkan
    // countries would shrink to a few pixels.
    EXPECT_GT(Render("AL,XK").pixels, 50);
    EXPECT_GT(Render("XK").pixels, 0);
}
