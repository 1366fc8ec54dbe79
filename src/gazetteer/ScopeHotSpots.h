#pragma once

// The left and right edges of the gazetteer's three scope buttons (World, Continent, Country)
// in the scope strip picture, read from "hotGaz.dat".

#include "platform/Win32Types.h"

struct ScopeHotSpots {
    int worldLeft = 3;
    int continentLeft = 75;
    int countryLeft = 174;
    int worldRight = 60;
    int continentRight = 166;
    int countryRight = 247;
};

namespace gazetteer {

// Starts from the built-in edges; each value the file gives, in order, replaces one, and
// reading stops at the first that is not a number. False when the file cannot be opened.
BOOL LoadScopeHotSpots(LPCSTR path, ScopeHotSpots& spots);
// The same over text already in memory.
void ParseScopeHotSpots(const char* text, ScopeHotSpots& spots);

} // namespace gazetteer
