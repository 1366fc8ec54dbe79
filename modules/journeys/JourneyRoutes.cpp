#include "JourneyRoutes.h"

#include <algorithm>
#include <cmath>

namespace journeys {

namespace {

// A step moves the map an eighth of its width: far enough to see the way, near enough to follow.
constexpr double kStepsPerExtent = 8;

} // namespace

const std::vector<Journey>& Journeys()
{
    static const std::vector<Journey> kJourneys = {
        // 1519–1522: from Sanlúcar round South America and across the Pacific to the
        // Philippines, where Magellan himself fell.
        { "Magellan's voyage", 6000,
            { { -6.35, 36.78 }, { -16.25, 28.47 }, { -43.17, -22.91 }, { -57.5, -35.0 },
                { -67.7, -49.3 }, { -70.9, -53.2 }, { -75.0, -45.0 }, { -110.0, -20.0 },
                { 144.75, 13.45 }, { 123.9, 10.3 }, { 120.98, 14.6 } } },
        // The White Nile from Lake Victoria through Khartoum and Cairo to the Mediterranean.
        { "The Nile, source to sea", 2500,
            { { 33.2, 0.44 }, { 31.6, 4.85 }, { 32.53, 15.55 }, { 33.0, 19.0 }, { 32.9, 24.09 },
                { 32.64, 25.69 }, { 31.25, 30.06 }, { 30.42, 31.46 }, { 29.92, 31.2 } } },
        // The Polos' road from Venice by the Levant, Hormuz and the Silk Road to Khanbaliq.
        { "Marco Polo to Beijing", 6000,
            { { 12.33, 45.44 }, { 35.07, 32.92 }, { 44.4, 33.3 }, { 56.3, 27.1 }, { 66.9, 36.76 },
                { 75.99, 39.47 }, { 94.66, 40.14 }, { 116.4, 39.9 } } },
        // The shortest way between two capitals bends far north of the straight line on a map.
        { "Great circle, London to Tokyo", 6000, { { -0.13, 51.51 }, { 139.69, 35.69 } } },
    };
    return kJourneys;
}

std::vector<greatcircle::Point> FlightSteps(const Journey& journey)
{
    std::vector<greatcircle::Point> steps;
    if (journey.route.empty())
        return steps;
    const double longest = std::max(journey.extentKm / kStepsPerExtent, 1.0);
    steps.push_back(journey.route.front());
    for (size_t i = 1; i < journey.route.size(); ++i) {
        const greatcircle::Point a = journey.route[i - 1], b = journey.route[i];
        const int count = std::max(1, int(std::ceil(greatcircle::DistanceKm(a, b) / longest)));
        for (int k = 1; k <= count; ++k)
            steps.push_back(greatcircle::Along(a, b, double(k) / count));
    }
    return steps;
}

} // namespace journeys
