// Object lifetime and identity functions shared by every kind of GDI object.

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/WinGdi.h"

#include <algorithm>
#include <cstring>

using platform::gdi::CGdiObject;
using platform::gdi::CHandleTable;
using platform::gdi::ObjectKind;

// Device contexts are refused here although they share the handle table with the other objects.
BOOL DeleteObject(HGDIOBJ object)
{
    CHandleTable& table = CHandleTable::Instance();
    CGdiObject* found = table.Find(object);
    if (!found || found->Kind() == ObjectKind::Dc)
        return FALSE;
    // Tested before the selection count, so deleting a stock object reports success even while it
    // is selected, and the object stays in the table.
    if (found->IsStock())
        return TRUE;
    // A context still refers to a selected object, so it must be selected out before it can be
    // deleted.
    if (found->SelectCount() > 0)
        return FALSE;
    table.Remove(object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    CGdiObject* found = CHandleTable::Instance().Find(object);
    if (!found)
        return 0;
    switch (found->Kind()) {
    case ObjectKind::Pen:
        return OBJ_PEN;
    case ObjectKind::Brush:
        return OBJ_BRUSH;
    case ObjectKind::Font:
        return OBJ_FONT;
    case ObjectKind::Bitmap:
        return OBJ_BITMAP;
    case ObjectKind::Palette:
        return OBJ_PAL;
    case ObjectKind::Region:
        return OBJ_REGION;
    case ObjectKind::Dc:
        return OBJ_DC;
    }
    // Reached only if Kind() holds a value outside the cases above; 0 is also the answer for an
    // unknown handle.
    return 0;
}

// ---- Creating pens, brushes and fonts --------------------------------------------------------

namespace {

// Ownership passes to the handle table, so the handle is what the caller keeps. The result is the
// table's generic handle, which each creator casts to its own type.
template <class T> auto AddObject(std::unique_ptr<T> object)
{
    return CHandleTable::Instance().Add(std::move(object));
}

} // namespace

// A negative style becomes a very large UINT in the cast, so the range check in CreatePenIndirect
// rejects it.
HPEN CreatePen(int style, int width, COLORREF colour)
{
    const LOGPEN pen { static_cast<UINT>(style), { width, 0 }, colour };
    return CreatePenIndirect(&pen);
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen || pen->lopnStyle > PS_INSIDEFRAME)
        return nullptr;
    // Works on a copy so the caller's LOGPEN is not altered. A PS_DOT pen of width 3 is stored as
    // PS_SOLID with width 3, and GetObject later reports that adjusted style.
    LOGPEN log = *pen;
    // Styled lines exist only one pixel wide; a wider styled pen draws solid, as documented.
    if (log.lopnWidth.x > 1 && log.lopnStyle >= PS_DASH && log.lopnStyle <= PS_DASHDOTDOT)
        log.lopnStyle = PS_SOLID;
    return static_cast<HPEN>(AddObject(std::make_unique<platform::gdi::CPen>(log)));
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    const LOGBRUSH brush { BS_SOLID, colour, 0 };
    return CreateBrushIndirect(&brush);
}

// A negative hatch wraps to a huge unsigned value and fails the HS_DIAGCROSS limit in
// CreateBrushIndirect.
HBRUSH CreateHatchBrush(int hatch, COLORREF colour)
{
    const LOGBRUSH brush { BS_HATCHED, colour, static_cast<uintptr_t>(hatch) };
    return CreateBrushIndirect(&brush);
}

// Copies the bitmap's pixels into a row-by-row tile of RGB values, pixel (x, y) landing at y *
// width + x. The brush therefore does not follow later drawing into the bitmap.
HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto* b = platform::gdi::Lookup<platform::gdi::CBitmap>(bitmap, ObjectKind::Bitmap);
    if (!b)
        return nullptr;
    std::vector<COLORREF> tile;
    const platform::gdi::PixelBuffer& buffer = b->Buffer();
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x) {
            // 8-bit pixels are indices resolved through the colour table now, so later changes to
            // that table do not reach the brush.
            if (buffer.bitCount == 8) {
                const RGBQUAD& q = buffer.colours[buffer.Row(y)[x]];
                tile.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
            } else {
                // The pixel holds red in bits 16 to 23, while a COLORREF holds it in the low byte.
                // 0x00112233 therefore becomes RGB(0x11, 0x22, 0x33), which is 0x00332211.
                const uint32_t p = buffer.Row32(y)[x];
                tile.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
            }
        }
    return static_cast<HBRUSH>(AddObject(
        std::make_unique<platform::gdi::CBrush>(std::move(tile), buffer.width, buffer.height)));
}

// The meaning of lbHatch depends on the style: a bitmap handle for BS_PATTERN, a hatch number for
// BS_HATCHED. It is not checked for solid and null brushes; other styles are refused.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return nullptr;
    if (brush->lbStyle == BS_PATTERN)
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    if (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL && brush->lbStyle != BS_HATCHED)
        return nullptr;
    if (brush->lbStyle == BS_HATCHED && brush->lbHatch > HS_DIAGCROSS)
        return nullptr;
    return static_cast<HBRUSH>(AddObject(std::make_unique<platform::gdi::CBrush>(*brush)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
    DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
    DWORD quality, DWORD pitchAndFamily, LPCSTR faceName)
{
    // Zeroing the structure matters for the face name: strncpy adds no terminator when it fills
    // its limit, and the untouched last byte supplies one. A null faceName leaves the name empty.
    LOGFONT log {};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = static_cast<BYTE>(italic);
    log.lfUnderline = static_cast<BYTE>(underline);
    log.lfStrikeOut = static_cast<BYTE>(strikeOut);
    log.lfCharSet = static_cast<BYTE>(charSet);
    log.lfOutPrecision = static_cast<BYTE>(outPrecision);
    log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    log.lfQuality = static_cast<BYTE>(quality);
    log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName)
        std::strncpy(log.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&log);
}

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font)
        return nullptr;
    return static_cast<HFONT>(AddObject(std::make_unique<platform::gdi::CFont>(*font)));
}

// ---- Reading objects back --------------------------------------------------------------------

namespace {

// A null buffer asks for the size needed. Otherwise at most `size` bytes are copied, so a short
// buffer receives the leading part of the structure and the result tells how much was written.
template <class T> int CopyOut(const T& value, int size, LPVOID buffer)
{
    if (!buffer)
        return static_cast<int>(sizeof(T));
    const int n = std::min(size, static_cast<int>(sizeof(T)));
    // Stops a negative size before the cast to size_t would turn it into a huge length.
    if (n <= 0)
        return 0;
    std::memcpy(buffer, &value, static_cast<size_t>(n));
    return n;
}

// Only a DIB section exposes its pixel address; other bitmaps report null bits.
int BitmapObject(platform::gdi::CBitmap& b, int size, LPVOID buffer)
{
    BITMAP bm { 0, b.Width(), b.Height(), b.RowBytes(), 1, static_cast<WORD>(b.ReportedBits()),
        b.IsDibSection() ? b.Bits() : nullptr };
    // The caller's size chooses the structure: room for a DIBSECTION gets the full one, less gets
    // the plain BITMAP that it begins with. This holds for a null buffer too, so the size reported
    // for a DIB section depends on the size passed in.
    if (b.IsDibSection() && size >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION ds {};
        ds.dsBm = bm;
        ds.dsBmih = b.InfoHeader();
        return CopyOut(ds, size, buffer);
    }
    return CopyOut(bm, size, buffer);
}

} // namespace

// The downcasts are unchecked and rely on Kind() matching the object's real class.
int GetObject(HGDIOBJ object, int size, LPVOID buffer)
{
    using namespace platform::gdi;
    CGdiObject* found = CHandleTable::Instance().Find(object);
    if (!found)
        return 0;
    switch (found->Kind()) {
    case ObjectKind::Pen:
        return CopyOut(static_cast<CPen*>(found)->Log(), size, buffer);
    case ObjectKind::Brush:
        return CopyOut(static_cast<CBrush*>(found)->Log(), size, buffer);
    case ObjectKind::Font:
        return CopyOut(static_cast<CFont*>(found)->Log(), size, buffer);
    case ObjectKind::Bitmap:
        return BitmapObject(*static_cast<CBitmap*>(found), size, buffer);
    // A palette yields only its entry count, as a two-byte WORD; the colours come from
    // GetPaletteEntries.
    case ObjectKind::Palette: {
        const WORD count = static_cast<WORD>(static_cast<CPalette*>(found)->Entries().size());
        return CopyOut(count, size, buffer);
    }
    // Regions and device contexts have no structure to report here.
    default:
        return 0;
    }
}
