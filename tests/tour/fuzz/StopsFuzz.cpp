// The guided tour's stops file, with any bytes: every stop read lies on the map and keeps its
// caption within the limit.

#include "tour/CTourStops.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tour::CTourStops stops;
    stops.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (stops.Count() > tour::CTourStops::kMostStops)
        __builtin_trap();
    for (size_t i = 0; i < stops.Count(); ++i) {
        const tour::TourStop& s = stops.At(i);
        if (!(s.view.longitude >= -180 && s.view.longitude <= 180 && s.view.latitude >= -90
                && s.view.latitude <= 90 && s.view.extent > 0)
            || s.caption.empty() || s.caption.size() > tour::CTourStops::kLongestCaption)
            __builtin_trap();
    }
    return 0;
}
