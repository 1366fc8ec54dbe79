#pragma once

// Prints the present view of a map window on one page of a printer device context: an optional
// heading above, the map fitted to the rest of the page with the view's proportions, and an
// optional footnote below.

#include "platform/gdi/WinGdi.h"

namespace vmap {

class CVmView;

class CMapPrinter {
public:
    // Runs the whole print job; the job's identifier (positive) on success, 0 on failure.
    static int Print(HDC dc, CVmView& view, const char* heading, const char* footnote);

private:
    static int TextHeight(HDC dc);
    static bool DrawMap(HDC dc, CVmView& view, const RECT& area);
};

} // namespace vmap
