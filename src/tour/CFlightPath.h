#pragma once

// The views a flight from one view to the next passes through: the centre moves the short way
// round (across the date line when that is shorter), and the view widens on the way out and
// narrows on the way in, more for longer flights, so the map shows where it is going.

#include "tour/TourStop.h"

#include <vector>

namespace tour {

class CFlightPath {
public:
    // `steps` views (at least one), the last exactly `to`.
    static std::vector<MapView> Between(const MapView& from, const MapView& to, int steps);
};

} // namespace tour
