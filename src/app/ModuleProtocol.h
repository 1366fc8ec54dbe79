#pragma once

// The message add-on modules and other programs send the main window: its registered name, its
// operation codes (wParam) and how each code's argument travels when the sender is another
// process. Whatever knows these numbers can drive the atlas; nothing else of it is needed.

#include "AtlasModule.h"
#include "platform/WinRemote.h"
#include "platform/WinUser.h"

namespace app {

// The name and the codes are the module protocol's, as add-on modules see them.
inline constexpr const char* kModuleMessageName = atlasmodule::kMessageName;
using enum atlasmodule::Code;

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
