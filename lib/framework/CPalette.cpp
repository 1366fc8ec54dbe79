/*
 * Forwards palette calls to the GDI functions of the same name, passing the held handle. The
 * Create methods hand a new palette to AttachNew, so a failure comes back as FALSE. The calls that
 * read or change entries need a palette to be held already.
 */
#include "framework/CPalette.h"

#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CPalette* CPalette::FromHandle(HPALETTE hPalette)
{
    return FromHandleAs<CPalette>(hPalette);
}

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette)
{
    return lpLogPalette && AttachNew(::CreatePalette(lpLogPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return pDC && AttachNew(::CreateHalftonePalette(pDC->m_hDC));
}

int CPalette::GetEntryCount() const
{
    WORD count = 0;
    // For a palette, GetObject writes just a 16-bit entry count; a zero return means it failed, so
    // 0 is given.
    return GetObject(sizeof count, &count) ? count : 0;
}

UINT CPalette::GetPaletteEntries(
    UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(
    UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors)
{
    return ::SetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}

void CPalette::AnimatePalette(
    UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors)
{
    ::AnimatePalette(*this, nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    return ::GetNearestPaletteIndex(*this, crColor);
}

BOOL CPalette::ResizePalette(UINT nNumEntries)
{
    return ::ResizePalette(*this, nNumEntries);
}
