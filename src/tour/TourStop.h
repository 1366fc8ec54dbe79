#pragma once

// A view of the map and one stop of the guided tour.

#include <cstdint>
#include <string>

namespace tour {

struct MapView {
    double longitude = 0, latitude = 0;
    double extent = 0; // kilometres across the view
};

struct TourStop {
    MapView view;
    uint32_t media = 0; // the marker code whose material opens there; 0: none
    std::string caption; // Windows-1252
};

} // namespace tour
