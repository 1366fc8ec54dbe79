// Logical palettes and their selection into device contexts.

#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CPalette.h"

using platform::gdi::CPalette;
using platform::gdi::FindDc;
using platform::gdi::Lookup;
using platform::gdi::ObjectKind;

namespace {

CPalette* Find(HPALETTE palette)
{
    return Lookup<CPalette>(palette, ObjectKind::Palette);
}

HPALETTE Add(std::vector<PALETTEENTRY> entries)
{
    return static_cast<HPALETTE>(platform::gdi::CHandleTable::Instance().Add(
        std::make_unique<CPalette>(std::move(entries))));
}

} // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (!palette || palette->palNumEntries == 0 || palette->palVersion != 0x300)
        return nullptr;
    const PALETTEENTRY* first = palette->palPalEntry;
    return Add(std::vector<PALETTEENTRY>(first, first + palette->palNumEntries));
}

HPALETTE CreateHalftonePalette(HDC)
{
    return Add(CPalette::HalftoneColours());
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    auto* d = FindDc(dc);
    return d ? d->SelectPalette(palette) : nullptr;
}

// No device here has a hardware palette to load: the selected palette is used directly to
// resolve palette-relative colours, so realising maps no system entries.
UINT RealizePalette(HDC dc)
{
    return FindDc(dc) ? 0 : GDI_ERROR;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries)
{
    CPalette* p = Find(palette);
    if (!p)
        return 0;
    // A null buffer asks for the number of entries.
    if (!entries)
        return static_cast<UINT>(p->Entries().size());
    return p->Get(start, count, entries);
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    CPalette* p = Find(palette);
    return p && !p->IsStock() ? p->Set(start, count, entries) : 0;
}

BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    return SetPaletteEntries(palette, start, count, entries) > 0;
}

BOOL ResizePalette(HPALETTE palette, UINT count)
{
    CPalette* p = Find(palette);
    if (!p || p->IsStock() || count == 0 || count > 1024)
        return FALSE;
    p->Resize(count);
    return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour)
{
    CPalette* p = Find(palette);
    return p ? p->Nearest(colour) : CLR_INVALID;
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries)
{
    if (!FindDc(dc))
        return 0;
    // The system palette of an 8-bit display: halftone colours with the static entries.
    static const std::vector<PALETTEENTRY> system = CPalette::HalftoneColours();
    if (!entries)
        return static_cast<UINT>(system.size());
    UINT n = 0;
    for (UINT i = start; i < system.size() && n < count; ++i)
        entries[n++] = system[i];
    return n;
}

COLORREF GetNearestColor(HDC dc, COLORREF colour)
{
    auto* d = FindDc(dc);
    return d ? d->RgbOfPixel(d->PixelFor(colour)) : CLR_INVALID;
}
