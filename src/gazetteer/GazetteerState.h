#pragma once

// The gazetteer's remembered choices, kept by its host between openings for the whole run.

struct GazetteerState {
    int scope = 0; // 0 World, 1 Continent, 2 Country
    int featureIndex = 0;
    int regionIndex = 0;
    int placeRow = 0; // a row of the database's current view
};
