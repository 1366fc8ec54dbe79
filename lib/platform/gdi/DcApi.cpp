// Creating, saving and configuring device contexts.

#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CPalette.h"

#include <cstring>
#include <string>

using platform::gdi::CDeviceContext;
using platform::gdi::DcKind;
using platform::gdi::DcState;
using platform::gdi::FindDc;

namespace platform::gdi {

CDeviceContext* FindDc(HDC dc)
{
    // The kind goes along with the handle, so callers here need just one null test for a handle
    // that is no device context.
    return Lookup<CDeviceContext>(dc, ObjectKind::Dc);
}

HDC AddDc(std::unique_ptr<CDeviceContext> dc)
{
    return static_cast<HDC>(CHandleTable::Instance().Add(std::move(dc)));
}

HDC CreateSurfaceDC(const Surface32& surface, POINT origin, HRGN clip)
{
    auto dc = std::make_unique<CDeviceContext>(DcKind::Surface);
    dc->SetSurface(surface, origin, Lookup<CRegion>(clip, ObjectKind::Region));
    return AddDc(std::move(dc));
}

void ResetSurfaceDC(HDC dc, POINT origin, HRGN clip)
{
    CDeviceContext* d = FindDc(dc);
    // Memory and printer contexts are left as they are, as is an unknown handle; the caller gets
    // no sign of it.
    if (!d || d->DeviceKind() != DcKind::Surface)
        return;
    // The surface is rebuilt from the current target, so the caller need not pass the pixels
    // again. Pitch counts bytes and stride counts 32-bit pixels: a pitch of 2560 gives a stride of
    // 640.
    PixelBuffer t = d->Target();
    Surface32 surface { reinterpret_cast<uint32_t*>(t.top), t.width, t.height,
        static_cast<int>(t.pitch / 4) };
    d->SetSurface(surface, origin, Lookup<CRegion>(clip, ObjectKind::Region));
}

} // namespace platform::gdi

namespace {

// Screen capabilities: a true-colour display at 96 dots per inch.
int ScreenCaps(CDeviceContext& dc, int index)
{
    const RECT bounds = dc.DeviceBounds();
    switch (index) {
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZRES:
        return bounds.right - bounds.left;
    case VERTRES:
        return bounds.bottom - bounds.top;
    case HORZSIZE:
        // Pixels to millimetres at 96 per inch: 25.4 / 96, with both scaled by ten to stay in
        // integers. 1920 pixels give 1920 * 254 / 960 = 508 mm.
        return MulDiv(bounds.right - bounds.left, 254, 960);
    case VERTSIZE:
        return MulDiv(bounds.bottom - bounds.top, 254, 960);
    case BITSPIXEL:
        // A target of zero width has no depth worth reporting, so the screen's 32 bits stand in.
        return dc.Target().width > 0 ? dc.Target().bitCount : 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case RASTERCAPS:
        // RC_PALETTE is absent, in keeping with the SIZEPALETTE of 0 below: callers are told there
        // is no system palette to manage.
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case COLORRES:
        return 24;
    case NUMBRUSHES:
    case NUMPENS:
        return -1;
    default:
        return 0;
    }
}

} // namespace

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devMode)
{
    const auto* settings = static_cast<const DEVMODE*>(devMode);
    // dmOrientation counts only when dmFields marks it as set; otherwise, or with no devMode, the
    // page is not landscape.
    const bool landscape = settings && (settings->dmFields & DM_ORIENTATION)
        && settings->dmOrientation == DMORIENT_LANDSCAPE;
    auto printer = platform::gdi::OpenPrintDevice(
        driver ? driver : "", device ? device : "", port ? port : "", landscape);
    // The device is opened before any context exists, so a failure leaves nothing in the handle
    // table.
    if (!printer)
        return nullptr;
    auto dc = std::make_unique<CDeviceContext>(DcKind::Printer);
    dc->SetPrinter(std::move(printer));
    return platform::gdi::AddDc(std::move(dc));
}

HDC CreateCompatibleDC(HDC)
{
    // The argument is ignored. The context starts as a plain memory context, whatever it is meant
    // to be compatible with.
    return platform::gdi::AddDc(std::make_unique<CDeviceContext>(DcKind::Memory));
}

BOOL DeleteDC(HDC dc)
{
    // Remove is given only the handle, not a kind, so this check keeps DeleteDC from deleting,
    // say, a pen.
    if (!FindDc(dc))
        return FALSE;
    platform::gdi::CHandleTable::Instance().Remove(dc);
    return TRUE;
}

int SaveDC(HDC dc)
{
    CDeviceContext* d = FindDc(dc);
    return d ? d->Save() : 0;
}

BOOL RestoreDC(HDC dc, int savedDc)
{
    CDeviceContext* d = FindDc(dc);
    return d && d->Restore(savedDc);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    CDeviceContext* d = FindDc(dc);
    return d ? d->Select(object) : nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    CDeviceContext* d = FindDc(dc);
    if (!d)
        return nullptr;
    // These are the handles held in the context's state. The caller receives no ownership, and a
    // type outside the list gives null.
    const DcState& s = d->State();
    switch (type) {
    case OBJ_PEN:
        return s.pen;
    case OBJ_BRUSH:
        return s.brush;
    case OBJ_FONT:
        return s.font;
    case OBJ_PAL:
        return s.palette;
    case OBJ_BITMAP:
        return s.bitmap;
    default:
        return nullptr;
    }
}

int GetDeviceCaps(HDC dc, int index)
{
    CDeviceContext* d = FindDc(dc);
    if (!d)
        return 0;
    // A printer context answers from its own device; the screen figures serve surface and memory
    // contexts.
    if (d->Printer())
        return d->Printer()->Caps(index);
    return ScreenCaps(*d, index);
}

// Drawing is immediate, so there is never anything waiting.
BOOL GdiFlush()
{
    return TRUE;
}
