// "Journeys": famous journeys as the commands of a drop-down. A command flies the map along
// its route a step at a time and ends by opening the material of the place it arrives at,
// named by the data set's settings ("Place1" and on in section Journeys of the installed
// orb.ini, marker codes of the atlas's places).

#include "CAtlasLink.h"
#include "JourneyRoutes.h"

#include <cstdio>

namespace {

// Long enough to see each step drawn, short enough to keep a flight to a few seconds.
constexpr int kStepMilliseconds = 120;
// The arrival is shown closer than the flight.
constexpr double kArrivalExtentKm = 1000;

DWORD ArrivalMaterial(int entry)
{
    char key[24];
    std::snprintf(key, sizeof key, "Place%d", entry + 1);
    return DWORD(::GetPrivateProfileInt("Journeys", key, 0, ".\\orb.ini"));
}

} // namespace

ATLAS_MODULE_ENTRY(HWND mainWindow, int entry)
{
    const auto& all = journeys::Journeys();
    CAtlasLink atlas(mainWindow);
    if (entry < 0 || size_t(entry) >= all.size() || !atlas.IsValid())
        return 0;
    const journeys::Journey& journey = all[size_t(entry)];
    for (const greatcircle::Point& step : journeys::FlightSteps(journey)) {
        atlas.SetView({ step.longitude, step.latitude, journey.extentKm });
        if (!atlas.PumpFor(kStepMilliseconds))
            return 0;
    }
    const greatcircle::Point end = journey.route.back();
    atlas.SetView({ end.longitude, end.latitude, kArrivalExtentKm });
    if (!atlas.Pump())
        return 0;
    if (const DWORD material = ArrivalMaterial(entry))
        atlas.ShowPlaceMedia(material);
    return 1;
}
