#pragma once

// The FIF decompressor operations the picture classes call.
#include "fif/FifApi.h"
