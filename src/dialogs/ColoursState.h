#pragma once

// The colour dialog's remembered choices, kept by its host between openings for the whole run.

struct ColoursState {
    int topRow = 0;
    int selectedRow = 0;
    int layer = -1; // -1 for all layers
    int rampStart = 0; // the first palette entry of the ramp shown; 0 for the first ramp
};
