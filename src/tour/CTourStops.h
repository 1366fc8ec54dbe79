#pragma once

// The stops of the guided tour, read from the data set's "tour.txt": Windows-1252 text, one
// stop a line, fields separated by tabs: longitude, latitude, extent in kilometres, the marker
// code of the material to open (0 for none) and the caption. Lines beginning with '#' are
// comments. A line that does not hold a sound stop is left out; so is everything past the
// limits, which keep a hostile file small.

#include "tour/TourStop.h"

#include <string_view>
#include <vector>

namespace tour {

class CTourStops {
public:
    static constexpr size_t kMostBytes = 256 * 1024;
    static constexpr size_t kMostStops = 200;
    static constexpr size_t kLongestCaption = 255;

    // False when the file cannot be read or holds no stop.
    bool Load(const char* path);
    void Parse(std::string_view text);

    size_t Count() const { return m_stops.size(); }
    const TourStop& At(size_t index) const { return m_stops.at(index); }

private:
    std::vector<TourStop> m_stops;
};

} // namespace tour
