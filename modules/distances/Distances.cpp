// "Distances": a floating window over the map that shows how far the map's centre lies from a
// capital the user picks, and follows the map as it moves. A second command while it is open
// leaves the open one as it is.

#include "CDistanceWindow.h"

namespace {

bool g_open = false;

} // namespace

ATLAS_MODULE_ENTRY(HWND mainWindow, int)
{
    CAtlasLink atlas(mainWindow);
    if (g_open || !atlas.IsValid())
        return 0;
    g_open = true;
    {
        CDistanceWindow window(atlas);
        if (window.Create())
            window.Run();
    }
    g_open = false;
    return 1;
}
