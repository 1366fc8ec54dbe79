// The region functions of the API over Region objects.

#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CRegion.h"
#include "platform/gdi/ScanConvert.h"
#include "platform/gdi/WinGdi.h"

#include <cmath>

using platform::gdi::CHandleTable;
using platform::gdi::CRegion;
using platform::gdi::Lookup;
using platform::gdi::ObjectKind;

namespace {

// Null means the handle gave no region; callers below turn that into ERROR, FALSE or an empty
// list.
CRegion* Find(HRGN handle)
{
    return Lookup<CRegion>(handle, ObjectKind::Region);
}

// The handle table takes ownership of the region.
HRGN Add(std::unique_ptr<CRegion> region)
{
    return static_cast<HRGN>(CHandleTable::Instance().Add(std::move(region)));
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return Add(std::make_unique<CRegion>(RECT { left, top, right, bottom }));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (!rect)
        return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    auto region = std::make_unique<CRegion>();
    platform::gdi::EllipseRegion(RECT { left, top, right, bottom }, *region);
    return Add(std::move(region));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect)
{
    if (!rect)
        return nullptr;
    return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// At least two points are needed. A fill mode other than WINDING is treated as alternate.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (!points || count < 2)
        return nullptr;
    auto region = std::make_unique<CRegion>();
    platform::gdi::PolygonRegion(
        std::span(points, static_cast<size_t>(count)), fillMode == WINDING, *region);
    return Add(std::move(region));
}

// The destination must be an existing region, whose contents are replaced. It may also be one of
// the sources, so Combine can receive its own object as an operand.
int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode)
{
    CRegion* d = Find(dest);
    CRegion* a = Find(source1);
    if (!d || !a)
        return ERROR;
    // Handled before source2 is looked up, because a copy ignores it and callers may pass null
    // there.
    if (mode == RGN_COPY) {
        // Copying a region onto itself is skipped; only its complexity is reported.
        if (d != a)
            d->CopyFrom(*a);
        return d->Complexity();
    }
    CRegion* b = Find(source2);
    if (!b || mode < RGN_AND || mode > RGN_DIFF)
        return ERROR;
    d->Combine(*a, *b, mode);
    return d->Complexity();
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    CRegion* r = Find(region);
    if (!r)
        return ERROR;
    r->Offset(dx, dy);
    return r->Complexity();
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    CRegion* r = Find(region);
    if (!r)
        return FALSE;
    r->SetRect({ left, top, right, bottom });
    return TRUE;
}

// ERROR comes back for a null box as well as a bad handle, and the box is then left unwritten.
int GetRgnBox(HRGN region, LPRECT box)
{
    CRegion* r = Find(region);
    if (!r || !box)
        return ERROR;
    *box = r->Box();
    return r->Complexity();
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    CRegion* r = Find(region);
    return r && r->Contains(x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    CRegion* r = Find(region);
    if (!r || !rect)
        return FALSE;
    // Corners may come in either order. They are sorted in a copy, so {10, 10, 0, 0} is tested as
    // {0, 0, 10, 10} and the caller's rectangle stays as it was.
    RECT n = *rect;
    if (n.left > n.right)
        std::swap(n.left, n.right);
    if (n.top > n.bottom)
        std::swap(n.top, n.bottom);
    return r->Intersects(n);
}

// Two bad handles do not compare equal; both regions must exist.
BOOL EqualRgn(HRGN region1, HRGN region2)
{
    CRegion* a = Find(region1);
    CRegion* b = Find(region2);
    return a && b && a->Equals(*b);
}

namespace platform::gdi {

// Copies the rectangles, so the result stays usable after the region changes or is deleted.
std::vector<RECT> RegionRects(HRGN region)
{
    std::span<const RECT> rects = RegionRectsView(region);
    return { rects.begin(), rects.end() };
}

// Borrows the rectangles without copying: use the span before the region is modified or deleted. A
// bad handle looks the same as an empty region.
std::span<const RECT> RegionRectsView(HRGN region)
{
    CRegion* r = Find(region);
    return r ? r->Rects() : std::span<const RECT>();
}

} // namespace platform::gdi
