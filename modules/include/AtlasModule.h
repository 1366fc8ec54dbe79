#pragma once

// The add-on module protocol of the atlas, all a module needs of it. The atlas loads a module
// library for one command, calls its one export with the main window and the number of the
// chosen drop-down entry (0 to 9), and unloads it when the call returns. While it runs, the
// module reaches the atlas through the registered message "KestrelWorldAtlas", sent to that main
// window with an operation code as wParam and its argument as lParam:
//
//   0 window    add a drop shadow for the module's own window       1 window    remove it
//   2 double[3] set the map's view: longitude, latitude, extent (km across the view)
//   3 double[3] fill with the map's present view
//   4 RECT*     the compass's rectangle in the map host's client coordinates (answers 1)
//   5 RECT*     the same for the menu bar
//   6 window    hide the window's shadow (before moving it)         7 window    show it again
//   8 code      show a place's material: place number × 100 + kind bits
//
// The export is "_RequestMenuItem@8" where a library can carry the decorated name, else
// "RequestMenuItem"; ELF libraries export the plain name.

#include "platform/Windows.h"

#define ATLAS_MODULE_ENTRY extern "C" __attribute__((visibility("default"))) int RequestMenuItem

namespace atlasmodule {

inline constexpr char kMessageName[] = "KestrelWorldAtlas";

enum Code : WPARAM {
    kAddShadow = 0,
    kRemoveShadow = 1,
    kSetView = 2,
    kGetView = 3,
    kCompassRect = 4,
    kMenuBarRect = 5,
    kHideShadow = 6,
    kShowShadow = 7,
    kShowPlaceMedia = 8,
};

struct View {
    double longitude = 0;
    double latitude = 0;
    double extent = 0;
};

} // namespace atlasmodule
