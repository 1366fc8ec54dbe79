// Pixels, lines, rectangles, ellipses and polygons, on raster targets and on printer pages.

#include "platform/WinUser.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CLineDrawer.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/ScanConvert.h"

#include <algorithm>
#include <vector>

using namespace platform::gdi;

namespace {

// A raster target with its clip, for one drawing call.
struct Canvas {
    explicit Canvas(CDeviceContext& dc)
        : target(dc.Target())
        , raster(target, dc.Clip())
    {
    }
    // Must stay declared ahead of raster: members are initialised in declaration order, and raster
    // is built from this buffer.
    PixelBuffer target;
    CRaster raster;
};

// The pen of a context as the line drawer needs it; null for PS_NULL.
struct PenSetup {
    // With no pen or a null pen the constructor returns early and active stays false, so callers
    // test active before they use the other fields.
    explicit PenSetup(CDeviceContext& dc)
    {
        const CPen* pen = dc.SelectedPen();
        if (!pen || pen->IsNull())
            return;
        active = true;
        ink = dc.PenInk();
        style = static_cast<int>(pen->Log().lopnStyle);
        // The width is scaled to target units and held to at least 1, so a pen of width 0, or one
        // that scales down to 0, still draws a line.
        width = std::max(1, dc.ScaleX(pen->Width()));
        rgb = dc.RgbFor(pen->Log().lopnColor);
        if (dc.State().bkMode == OPAQUE) {
            // The gaps between dashes share everything with the pen's ink but the pixel value. In
            // TRANSPARENT mode hasGap stays false and the line drawer is given no gap ink.
            gap = ink;
            gap.pixel = dc.PixelFor(dc.State().bkColour);
            hasGap = true;
        }
    }
    bool active = false;
    Ink ink, gap;
    bool hasGap = false;
    int style = PS_SOLID, width = 1;
    COLORREF rgb = 0;
};

// A brush's colour on a printer page: vector output paints every brush solid.
bool PrintBrushColour(CDeviceContext& dc, const CBrush* brush, COLORREF& rgb)
{
    // False means there is nothing to fill, and rgb is then left unset.
    if (!brush || brush->IsNull())
        return false;
    rgb = dc.RgbFor(brush->Log().lbColor);
    // A pattern prints in the colour of its tile's first entry; with an empty tile lbColor stands.
    if (brush->Log().lbStyle == BS_PATTERN && !brush->Tile().empty())
        rgb = brush->Tile().front();
    return true;
}

// Expects points already in target units. A printer takes the whole path in one call, while a
// raster target gets it segment by segment.
void StrokePath(CDeviceContext& dc, std::span<const POINT> points, bool closed)
{
    PenSetup pen(dc);
    if (!pen.active || points.size() < 2)
        return;
    if (CPrintDevice* printer = dc.Printer()) {
        printer->StrokePolyline(points, closed, pen.width, pen.style, pen.rgb);
        return;
    }
    Canvas canvas(dc);
    CLineDrawer drawer(
        canvas.raster, pen.ink, pen.style, pen.width, pen.hasGap ? &pen.gap : nullptr);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        drawer.Segment(points[i], points[i + 1]);
    // For points A, B, C the loop draws AB and BC, and this adds CA.
    if (closed)
        drawer.Segment(points.back(), points.front());
}

std::vector<POINT> ToTargetPoints(CDeviceContext& dc, const POINT* points, size_t count)
{
    std::vector<POINT> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = dc.ToTarget(points[i].x, points[i].y);
    return out;
}

// The polygons lie one after another in points, and counts gives the length of each. They are
// filled together, so the fill mode also governs where they overlap: under ALTERNATE, a ring
// inside another leaves a hole.
void FillPolygons(CDeviceContext& dc, const std::vector<POINT>& points, std::span<const int> counts)
{
    const bool winding = dc.State().fillMode == WINDING;
    if (CPrintDevice* printer = dc.Printer()) {
        COLORREF rgb;
        if (PrintBrushColour(dc, dc.SelectedBrush(), rgb))
            printer->FillPolygons(points, counts, winding, rgb);
        return;
    }
    Ink ink;
    // Without brush ink the interior stays as it was; PolygonsAt still draws the outlines.
    if (!dc.BrushInk(dc.SelectedBrush(), ink))
        return;
    ink.rop2 = dc.State().rop2;
    Canvas canvas(dc);
    CPolygonScan scan;
    // Only rows within the clip's bounding box are scanned; the raster was built with the clip
    // region itself.
    const RECT box = dc.Clip().Box();
    scan.Scan(points, counts, winding, box.top, box.bottom);
    for (int y = scan.Top(); y < scan.Bottom(); ++y)
        for (const Span& s : scan.Row(y))
            canvas.raster.Span(y, s.first, s.second, ink);
}

// Checks every count before drawing, so one polygon with fewer than two points fails the whole
// call with nothing painted. All fills come before all outlines, so no fill covers a neighbour's
// outline.
bool PolygonsAt(HDC h, const POINT* points, const INT* counts, int polygons)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc || !points || !counts || polygons <= 0)
        return false;
    size_t total = 0;
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 2)
            return false;
        total += static_cast<size_t>(counts[i]);
    }
    // Mapped once, so fills and outlines use the same rounded coordinates.
    const std::vector<POINT> target = ToTargetPoints(*dc, points, total);
    FillPolygons(*dc, target, std::span(counts, static_cast<size_t>(polygons)));
    size_t base = 0;
    for (int i = 0; i < polygons; ++i) {
        // With counts 4 and 3 the outlines start at points 0 and 4.
        StrokePath(*dc, std::span(target).subspan(base, static_cast<size_t>(counts[i])), true);
        base += static_cast<size_t>(counts[i]);
    }
    return true;
}

} // namespace

// Returns the colour really used, which may differ from the one asked for, or CLR_INVALID when the
// point is clipped away on a raster target.
COLORREF SetPixel(HDC h, int x, int y, COLORREF colour)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return CLR_INVALID;
    const POINT p = dc->ToTarget(x, y);
    if (CPrintDevice* printer = dc->Printer()) {
        // A page has no pixels to set, so a rectangle one device unit wide and high stands in.
        printer->FillRect({ p.x, p.y, p.x + 1, p.y + 1 }, dc->RgbFor(colour));
        return dc->RgbFor(colour);
    }
    Canvas canvas(*dc);
    if (!canvas.raster.Visible(p.x, p.y))
        return CLR_INVALID;
    Ink ink;
    // Only the pixel value is set; the context's rop2 is not applied here.
    ink.pixel = dc->PixelFor(colour);
    canvas.raster.Pixel(p.x, p.y, ink);
    return dc->RgbOfPixel(ink.pixel);
}

// A printer page cannot be read back, so it answers CLR_INVALID.
COLORREF GetPixel(HDC h, int x, int y)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc || dc->Printer())
        return CLR_INVALID;
    const POINT p = dc->ToTarget(x, y);
    const PixelBuffer t = dc->Target();
    // The bounds are tested as well as the clip because the read below indexes the row directly.
    // At a width of 640, x may be 0 to 639.
    if (!dc->Clip().Contains(p.x, p.y) || p.x < 0 || p.y < 0 || p.x >= t.width || p.y >= t.height)
        return CLR_INVALID;
    return dc->RgbOfPixel(t.bitCount == 8 ? t.Row(p.y)[p.x] : t.Row32(p.y)[p.x]);
}

BOOL MoveToEx(HDC h, int x, int y, LPPOINT previous)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->State().position;
    // Kept in logical units and mapped only when LineTo draws, so a mapping change in between
    // affects the start point too.
    dc->State().position = { x, y };
    return TRUE;
}

BOOL LineTo(HDC h, int x, int y)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return FALSE;
    const POINT from = dc->State().position;
    const POINT path[2] = { dc->ToTarget(from.x, from.y), dc->ToTarget(x, y) };
    StrokePath(*dc, path, false);
    // The position moves even when a null pen drew nothing.
    dc->State().position = { x, y };
    return TRUE;
}

BOOL Polyline(HDC h, const POINT* points, int count)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc || !points || count < 2)
        return FALSE;
    // Neither reads nor moves the current position. The temporary vector lives until the call
    // ends, so the span over it stays valid.
    StrokePath(*dc, ToTargetPoints(*dc, points, static_cast<size_t>(count)), false);
    return TRUE;
}

BOOL Polygon(HDC h, const POINT* points, int count)
{
    // The single count is passed as an array of one; PolygonsAt rejects null points and counts
    // below 2.
    return PolygonsAt(h, points, &count, 1);
}

BOOL PolyPolygon(HDC h, const POINT* points, const INT* counts, int polygons)
{
    return PolygonsAt(h, points, counts, polygons);
}
