#pragma once

// "tour.txt", the guided tour's stops: landmarks round the world, each with a caption of our
// own, found among the places the content stage numbered. A data set without a landmark's
// photograph goes to the city it stands in instead, and one without either leaves that stop
// out. The format is the tour program's (src/tour/CTourStops.h).

#include "map/CPlaceList.h"

#include <string>
#include <vector>

namespace atlasbuild::dataset {

// Windows-1252, CR LF line ends, a comment line first.
std::string TourText(const std::vector<map::Place>& places);

} // namespace atlasbuild::dataset
