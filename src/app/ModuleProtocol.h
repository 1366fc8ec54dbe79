#pragma once

// The message add-on modules and other programs send the main window: its registered name, its
// operation codes (wParam) and how each code's argument travels when the sender is another
// process. Whatever knows these numbers can drive the atlas; nothing else of it is needed.

#include "platform/WinRemote.h"
#include "platform/WinUser.h"

namespace app {

inline constexpr const char* kModuleMessageName = "KestrelWorldAtlas";

enum ModuleCode : WPARAM {
    kAddShadow = 0, // lParam: window handle
    kRemoveShadow = 1, // window handle
    kSetView = 2, // pointer to three doubles: longitude, latitude, extent in km
    kGetView = 3, // pointer to three doubles, filled
    kCompassRect = 4, // pointer to a RECT, filled; answers 1 on success
    kMenuBarRect = 5, // the same for the menu bar strip
    kHideShadow = 6, // window handle
    kShowShadow = 7, // window handle
    kShowPlaceMedia = 8, // a marker code: place × 100 + kind bit
};

// Indexed by code. From another process the view and the rectangles travel by value (the
// filled ones come back), a marker code as it is; shadows are for windows of the atlas's own
// process, which another one cannot name.
inline constexpr REMOTECODE kModuleRemoteCodes[] = {
    { REMOTEARG_HANDLE, 0 },
    { REMOTEARG_HANDLE, 0 },
    { REMOTEARG_IN, 3 * sizeof(double) },
    { REMOTEARG_INOUT, 3 * sizeof(double) },
    { REMOTEARG_INOUT, sizeof(RECT) },
    { REMOTEARG_INOUT, sizeof(RECT) },
    { REMOTEARG_HANDLE, 0 },
    { REMOTEARG_HANDLE, 0 },
    { REMOTEARG_VALUE, 0 },
};

} // namespace app
