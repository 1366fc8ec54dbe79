#pragma once

// The operations the program calls on the vector map engine. Only the map window classes
// call them.

#include "vmap/VMap.h"
