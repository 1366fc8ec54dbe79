#pragma once

// The capitals the distance window offers, in alphabetical order.

#include "GreatCircle.h"

#include <vector>

namespace distances {

struct Capital {
    const char* name = nullptr;
    greatcircle::Point where;
};

const std::vector<Capital>& Capitals();

} // namespace distances
