/*
 * Runs a one-page print job: heading and footnote each take a band of the page when given, and the
 * map is drawn off screen at the window's size, then stretched into what is left. Print owns the
 * job from StartDoc to EndDoc and aborts it when the page cannot be started, drawn or ended;
 * DrawMap just reports whether it succeeded.
 */
#include "vmap/CMapPrinter.h"

#include "vmap/CDrawTarget.h"
#include "vmap/CVmView.h"

#include <algorithm>
#include <cstring>

namespace vmap {

namespace {

constexpr int kTextPoints = 12;

} // namespace

// Converts points, 72 to the inch, to device pixels: at 600 dpi, 12 * 600 / 72 gives 100. Without
// a usable dpi one pixel per point is taken.
int CMapPrinter::TextHeight(HDC dc)
{
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    return std::max(1, MulDiv(kTextPoints, dpi > 0 ? dpi : 72, 72));
}

bool CMapPrinter::DrawMap(HDC dc, CVmView& view, const RECT& area)
{
    // Drawn at the window's own size and scaled to the page, so lines and labels keep the
    // weight they have on the screen.
    CViewTransform shown = view.Transform();
    int w = shown.Width(), h = shown.Height();
    int aw = area.right - area.left, ah = area.bottom - area.top;
    if (w <= 0 || h <= 0 || aw <= 0 || ah <= 0)
        return false;
    CDrawTarget target;
    if (!target.Prepare(nullptr, view.Palette(), w, h, view.Colours()))
        return false;
    CViewTransform printed(shown.CentreLon(), shown.CentreLat(), shown.Extent(), w, h);
    view.DrawInto(target.Raster(), target.Palette(), printed, view.Glyphs());
    // Fitted to the area, proportions kept, centred.
    double scale = std::min(double(aw) / w, double(ah) / h);
    // An 800 by 600 view on a 4800 by 6400 area scales by 6 to 4800 by 3600, leaving 1400 pixels
    // above and below.
    int fw = static_cast<int>(w * scale), fh = static_cast<int>(h * scale);
    RECT dest { area.left + (aw - fw) / 2, area.top + (ah - fh) / 2, 0, 0 };
    dest.right = dest.left + fw;
    dest.bottom = dest.top + fh;
    return target.PresentScaled(dc, dest);
}

int CMapPrinter::Print(HDC dc, CVmView& view, const char* heading, const char* footnote)
{
    if (!dc || !view.Map())
        return 0;
    int pageW = GetDeviceCaps(dc, HORZRES), pageH = GetDeviceCaps(dc, VERTRES);
    if (pageW <= 0 || pageH <= 0)
        return 0;
    DOCINFO doc { sizeof(DOCINFO), "Map", nullptr, nullptr, 0 };
    int job = StartDoc(dc, &doc);
    if (job <= 0)
        return 0;
    if (StartPage(dc) <= 0) {
        AbortDoc(dc);
        return 0;
    }
    int line = TextHeight(dc);
    // The negative height asks GDI for the character height, not the taller cell height that
    // includes internal leading.
    HFONT font = CreateFont(
        -line, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT area { 0, 0, pageW, pageH };
    if (heading && *heading) {
        RECT r { 0, 0, pageW, 2 * line };
        DrawText(dc, heading, -1, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        area.top = r.bottom;
    }
    if (footnote && *footnote) {
        RECT r { 0, pageH - 2 * line, pageW, pageH };
        DrawText(dc, footnote, -1, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        area.bottom = r.top;
    }
    bool drawn = DrawMap(dc, view, area);
    // The font must be selected out of the device context before it is deleted.
    if (oldFont)
        SelectObject(dc, oldFont);
    if (font)
        DeleteObject(font);
    if (!drawn || EndPage(dc) <= 0) {
        AbortDoc(dc);
        return 0;
    }
    return EndDoc(dc) > 0 ? job : 0;
}

} // namespace vmap
