// Drawing modes, colours and the coordinate mapping of a device context.

#include "platform/gdi/CDeviceContext.h"

using platform::gdi::CDeviceContext;
using platform::gdi::DcState;
using platform::gdi::FindDc;

namespace {

// Sets one field of the state and answers its previous value, or `failure` for a bad handle.
template <class T, class V> T Exchange(HDC dc, T DcState::*field, V value, T failure)
{
    // T is deduced from both `field` and `failure`, so the two must have the same type or the call
    // does not compile; `value` has its own type and is cast to the field's. It is stored
    // unchecked, so setters with a limited set of modes test the mode before calling here.
    CDeviceContext* d = FindDc(dc);
    if (!d)
        return failure;
    T previous = d->State().*field;
    d->State().*field = static_cast<T>(value);
    return previous;
}

// A bad handle shows only through `failure`; the state is not touched in either case.
template <class T> T Read(HDC dc, T DcState::*field, T failure)
{
    CDeviceContext* d = FindDc(dc);
    return d ? d->State().*field : failure;
}

// Serves both the viewport and the window origin through the member pointer. With `relative` the
// arguments are added to the current point: from (10, 20), an offset of (5, -5) gives (15, 15),
// while a plain set gives (5, -5).
BOOL MovePoint(HDC dc, POINT DcState::*field, int x, int y, bool relative, LPPOINT previous)
{
    CDeviceContext* d = FindDc(dc);
    if (!d)
        return FALSE;
    POINT& p = d->State().*field;
    // Copied before the assignment below, because p refers to the live state and would otherwise
    // already hold the new origin.
    if (previous)
        *previous = p;
    p = relative ? POINT { p.x + x, p.y + y } : POINT { x, y };
    d->ClipChanged();
    return TRUE;
}

// A zero extent on either axis is refused in each mapping mode, since extents form a scale. Under
// a fixed mapping a nonzero pair still answers TRUE and fills `previous`, although nothing is
// stored.
BOOL SetExtent(HDC dc, SIZE DcState::*field, int x, int y, LPSIZE previous)
{
    CDeviceContext* d = FindDc(dc);
    if (!d || x == 0 || y == 0)
        return FALSE;
    SIZE& s = d->State().*field;
    if (previous)
        *previous = s;
    // Fixed mappings ignore extents, as documented.
    const int mode = d->State().mapMode;
    if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC)
        s = { x, y };
    return TRUE;
}

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF c)
{
    return Exchange(dc, &DcState::textColour, c, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc)
{
    return Read(dc, &DcState::textColour, CLR_INVALID);
}
COLORREF SetBkColor(HDC dc, COLORREF c)
{
    return Exchange(dc, &DcState::bkColour, c, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc)
{
    return Read(dc, &DcState::bkColour, CLR_INVALID);
}

// No valid mode is 0, so 0 can report both an unknown mode and a bad handle. An unknown mode
// leaves the current one in place.
int SetBkMode(HDC dc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return Exchange(dc, &DcState::bkMode, mode, 0);
}
int GetBkMode(HDC dc)
{
    return Read(dc, &DcState::bkMode, 0);
}

int SetROP2(HDC dc, int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return Exchange(dc, &DcState::rop2, mode, 0);
}
int GetROP2(HDC dc)
{
    return Read(dc, &DcState::rop2, 0);
}

UINT SetTextAlign(HDC dc, UINT align)
{
    return Exchange(dc, &DcState::textAlign, align, GDI_ERROR);
}
UINT GetTextAlign(HDC dc)
{
    return Read(dc, &DcState::textAlign, GDI_ERROR);
}

int SetStretchBltMode(HDC dc, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return Exchange(dc, &DcState::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC dc)
{
    return Read(dc, &DcState::stretchMode, 0);
}

int SetPolyFillMode(HDC dc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return Exchange(dc, &DcState::fillMode, mode, 0);
}
int GetPolyFillMode(HDC dc)
{
    return Read(dc, &DcState::fillMode, 0);
}

// Zero and negative spacings are ordinary values, so failure is the smallest int instead of 0.
int SetTextCharacterExtra(HDC dc, int extra)
{
    return Exchange(dc, &DcState::charExtra, extra, static_cast<int>(0x80000000));
}

// Entering a fixed mode overwrites both extents, so values set earlier through SetExtent do not
// survive a switch away and back. The origins are left alone.
int SetMapMode(HDC dc, int mode)
{
    CDeviceContext* d = FindDc(dc);
    if (!d || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    DcState& s = d->State();
    const int previous = s.mapMode;
    s.mapMode = mode;
    // Fixed metric modes map logical units to device pixels through the device resolution;
    // y grows upwards in them.
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    switch (mode) {
    // 254 tenths of a millimetre make one inch, which spans dpiX pixels. At 96 dpi, x = 508 scales
    // to 192 pixels and y = 254 to -96, before the origins are applied.
    case MM_LOMETRIC:
        s.windowExt = { 254, 254 };
        s.viewportExt = { dpiX, -dpiY };
        break;
    case MM_HIMETRIC:
        s.windowExt = { 2540, 2540 };
        s.viewportExt = { dpiX, -dpiY };
        break;
    case MM_LOENGLISH:
        s.windowExt = { 100, 100 };
        s.viewportExt = { dpiX, -dpiY };
        break;
    case MM_HIENGLISH:
        s.windowExt = { 1000, 1000 };
        s.viewportExt = { dpiX, -dpiY };
        break;
    // 1440 twips make an inch, so at 96 dpi 15 twips cover one pixel.
    case MM_TWIPS:
        s.windowExt = { 1440, 1440 };
        s.viewportExt = { dpiX, -dpiY };
        break;
    // The extents stay as the previous mode left them until SetExtent changes them; coming from
    // MM_TEXT, the scale starts at 1:1.
    case MM_ANISOTROPIC:
    case MM_ISOTROPIC:
        break;
    // The range check above leaves only MM_TEXT to arrive here: one logical unit per pixel, y
    // growing downwards.
    default:
        s.windowExt = { 1, 1 };
        s.viewportExt = { 1, 1 };
        break;
    }
    return previous;
}
int GetMapMode(HDC dc)
{
    return Read(dc, &DcState::mapMode, 0);
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return MovePoint(dc, &DcState::viewportOrg, x, y, false, previous);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
    return MovePoint(dc, &DcState::viewportOrg, dx, dy, true, previous);
}
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return MovePoint(dc, &DcState::windowOrg, x, y, false, previous);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
    return MovePoint(dc, &DcState::windowOrg, dx, dy, true, previous);
}

// Here the output pointer is required, unlike the optional `previous` of the setters.
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin)
{
    CDeviceContext* d = FindDc(dc);
    if (!d || !origin)
        return FALSE;
    *origin = d->State().viewportOrg;
    return TRUE;
}

BOOL GetWindowOrgEx(HDC dc, LPPOINT origin)
{
    CDeviceContext* d = FindDc(dc);
    if (!d || !origin)
        return FALSE;
    *origin = d->State().windowOrg;
    return TRUE;
}

BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous)
{
    return SetExtent(dc, &DcState::viewportExt, x, y, previous);
}
BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous)
{
    return SetExtent(dc, &DcState::windowExt, x, y, previous);
}

// Converts the array in place. A null array is accepted when there is nothing to convert, and a
// zero or negative count answers TRUE without touching a point.
BOOL LPtoDP(HDC dc, LPPOINT points, int count)
{
    CDeviceContext* d = FindDc(dc);
    if (!d || (!points && count > 0))
        return FALSE;
    // ToTarget answers include the context's own origin, which callers must not see. With an
    // origin of (100, 50), a target point of (130, 70) is reported as (30, 20).
    const POINT origin = d->Origin();
    for (int i = 0; i < count; ++i) {
        const POINT t = d->ToTarget(points[i].x, points[i].y);
        points[i] = { t.x - origin.x, t.y - origin.y };
    }
    return TRUE;
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count)
{
    CDeviceContext* d = FindDc(dc);
    if (!d || (!points && count > 0))
        return FALSE;
    // The reverse of LPtoDP: the origin is added back first, because ToLogical expects target
    // coordinates.
    const POINT origin = d->Origin();
    for (int i = 0; i < count; ++i)
        points[i] = d->ToLogical({ points[i].x + origin.x, points[i].y + origin.y });
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position)
{
    CDeviceContext* d = FindDc(dc);
    if (!d || !position)
        return FALSE;
    *position = d->State().position;
    return TRUE;
}
