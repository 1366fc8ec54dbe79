#pragma once

// An opaque place in a list: the node it names, or nullptr past either end.
struct CPositionTag;
using POSITION = CPositionTag*;
