#pragma once

// The famous journeys the module flies: each a route of waypoints, the view's extent while
// flying it, and the key of the installed settings that names the material of its end.

#include "GreatCircle.h"

#include <vector>

namespace journeys {

struct Journey {
    const char* name;
    double extentKm;
    std::vector<greatcircle::Point> route;
};

const std::vector<Journey>& Journeys();

// The views of a flight along `journey`: its waypoints joined by great-circle arcs, cut into
// steps no longer than an eighth of the extent, first waypoint first and last waypoint last.
std::vector<greatcircle::Point> FlightSteps(const Journey& journey);

} // namespace journeys
