// The guided tour's stops as the data builder writes them: a landmark with its photograph, the
// city instead when the data set lacks the landmark, nothing when it has neither; every line
// one the tour program reads back.

#include "dataset/TourFile.h"

#include "tour/CTourStops.h"

#include <gtest/gtest.h>

using atlasbuild::map::Place;

namespace {

Place MakePlace(
    unsigned number, unsigned kinds, const char* label, const char* country, double lon, double lat)
{
    Place p;
    p.number = number;
    p.kinds = kinds;
    p.label = label;
    p.country = country;
    p.lon = lon;
    p.lat = lat;
    return p;
}

} // namespace

TEST(TourFileTest, LandmarksFirstThenTheirCitiesAndEveryLineReadsBack)
{
    const std::vector<Place> places {
        MakePlace(476, 4 + 8, "Eiffel Tower", "FR", 2.29461, 48.85816),
        MakePlace(57200, 8 + 32, "Paris", "FR", 2.3488, 48.85341),
        MakePlace(68994, 8 + 32, "Rome", "IT", 12.51133, 41.89193),
        MakePlace(70000, 32, "Moscow", "RU", 37.6, 55.75),
        MakePlace(468, 4, "Bras\xEDlia", "BR", -47.89128, -15.78899),
    };
    tour::CTourStops stops;
    stops.Parse(atlasbuild::dataset::TourText(places));
    ASSERT_EQ(stops.Count(), 4u);
    // The landmark, its photograph to open; Paris itself is no second stop.
    EXPECT_DOUBLE_EQ(stops.At(0).view.longitude, 2.29461);
    EXPECT_EQ(stops.At(0).media, 476u * 100 + 4);
    // No St. Peter's in this data set: Rome, with its article.
    EXPECT_DOUBLE_EQ(stops.At(1).view.latitude, 41.89193);
    EXPECT_EQ(stops.At(1).media, 68994u * 100 + 8);
    // Moscow has only a pronunciation, which is not material to open.
    EXPECT_EQ(stops.At(2).media, 0u);
    // Labels and captions are Windows-1252.
    EXPECT_EQ(stops.At(3).media, 468u * 100 + 4);
    EXPECT_NE(stops.At(3).caption.find("Bras\xEDlia"), std::string::npos);
}
