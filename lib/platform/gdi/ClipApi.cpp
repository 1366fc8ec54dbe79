// Clip regions of device contexts. Regions handed to SelectClipRgn are in device units;
// rectangles of IntersectClipRect and ExcludeClipRect in logical units, as documented.

#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/CHandleTable.h"

#include <algorithm>

using namespace platform::gdi;

namespace {

// The context's selected clip combined with `rgn` by `mode`.
int CombineClip(CDeviceContext& dc, const CRegion* rgn, int mode)
{
    // RGN_COPY replaces the clip, so a null region may go straight through to SetDeviceClip. The
    // other modes need two operands and fail without one.
    if (mode == RGN_COPY) {
        dc.SetDeviceClip(rgn);
        return dc.Clip().Complexity();
    }
    if (!rgn)
        return ERROR;
    // The combining happens in a local region, which may be both operand and result of Combine.
    // The context changes only at SetDeviceClip.
    CRegion current = dc.DeviceClipOrBounds();
    current.Combine(current, *rgn, mode);
    dc.SetDeviceClip(&current);
    return dc.Clip().Complexity();
}

// A logical rectangle in device coordinates.
CRegion DeviceRect(CDeviceContext& dc, int left, int top, int right, int bottom)
{
    // ToTarget yields surface coordinates while SetDeviceClip takes device units, hence the origin
    // is subtracted. With origin (100, 50), a corner at surface (110, 60) becomes device (10, 10).
    const POINT origin = dc.Origin();
    const POINT a = dc.ToTarget(left, top), b = dc.ToTarget(right, bottom);
    // The mapping can reverse an axis, so the corners are sorted to keep left <= right and top <=
    // bottom.
    RECT r { std::min(a.x, b.x) - origin.x, std::min(a.y, b.y) - origin.y,
        std::max(a.x, b.x) - origin.x, std::max(a.y, b.y) - origin.y };
    return CRegion(r);
}

} // namespace

int SelectClipRgn(HDC h, HRGN region)
{
    return ExtSelectClipRgn(h, region, RGN_COPY);
}

int ExtSelectClipRgn(HDC h, HRGN region, int mode)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    const CRegion* rgn = Lookup<CRegion>(region, ObjectKind::Region);
    // A null handle is a valid argument, but a non-null one that finds no region is an error.
    // Without this test it would pass as null.
    if (region && !rgn)
        return ERROR;
    return CombineClip(*dc, rgn, mode);
}

int IntersectClipRect(HDC h, int left, int top, int right, int bottom)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return ERROR;
    const CRegion r = DeviceRect(*dc, left, top, right, bottom);
    return CombineClip(*dc, &r, RGN_AND);
}

int ExcludeClipRect(HDC h, int left, int top, int right, int bottom)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return ERROR;
    const CRegion r = DeviceRect(*dc, left, top, right, bottom);
    return CombineClip(*dc, &r, RGN_DIFF);
}

int OffsetClipRgn(HDC h, int dx, int dy)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return ERROR;
    // With no clip selected there is nothing to move; shifting the bounds instead would turn them
    // into a real clip.
    if (dc->State().clip) {
        CRegion r = dc->DeviceClipOrBounds();
        // dx and dy are distances, so they are only scaled, not mapped as points.
        r.Offset(dc->ScaleX(dx), dc->ScaleY(dy));
        dc->SetDeviceClip(&r);
    }
    return dc->Clip().Complexity();
}

int GetClipBox(HDC h, LPRECT box)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc || !box)
        return ERROR;
    const CRegion& clip = dc->Clip();
    const RECT b = clip.Box();
    const POINT a = dc->ToLogical({ b.left, b.top }), c = dc->ToLogical({ b.right, b.bottom });
    *box = { std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y) };
    return clip.Complexity();
}

int GetClipRgn(HDC h, HRGN region)
{
    CDeviceContext* dc = FindDc(h);
    CRegion* out = Lookup<CRegion>(region, ObjectKind::Region);
    if (!dc || !out)
        return -1;
    // Without a selected clip the result is 0 and the caller's region keeps its old contents; -1
    // is kept for bad handles.
    if (!dc->State().clip)
        return 0;
    out->Assign(*dc->State().clip);
    return 1;
}

BOOL PtVisible(HDC h, int x, int y)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc)
        return FALSE;
    const POINT p = dc->ToTarget(x, y);
    // Clip() is in surface coordinates, so the point is used as ToTarget gives it, without
    // subtracting the origin.
    return dc->Clip().Contains(p.x, p.y);
}

BOOL RectVisible(HDC h, const RECT* rect)
{
    CDeviceContext* dc = FindDc(h);
    if (!dc || !rect)
        return FALSE;
    const POINT a = dc->ToTarget(rect->left, rect->top),
                b = dc->ToTarget(rect->right, rect->bottom);
    return dc->Clip().Intersects(
        { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) });
}
