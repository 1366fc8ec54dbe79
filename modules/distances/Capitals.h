#pragma once

// The capitals the distance window offers, west to east as they come round the world.

#include "GreatCircle.h"

#include <vector>

namespace distances {

struct Capital {
    const char* name;
    greatcircle::Point where;
};

const std::vector<Capital>& Capitals();

} // namespace distances
