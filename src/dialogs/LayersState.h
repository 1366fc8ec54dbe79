#pragma once

// The layer dialog's remembered choices, kept by its host between openings for the whole run.

struct LayersState {
    int topRow = 0;
    int selectedRow = 0;
    int layer = -1; // -1 for all layers
};
