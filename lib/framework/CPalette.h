/*
 * Wraps a GDI palette in the ownership rules of CGdiObject and adds calls to read and change its
 * entries.
 */
#pragma once

#include "framework/CGdiObject.h"

class CDC;

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)

public:
    // The cast checks nothing, so m_hObject must be null or a palette, though Attach takes the
    // untyped HGDIOBJ.
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
    static CPalette* FromHandle(HPALETTE hPalette);

    BOOL CreatePalette(const LOGPALETTE* lpLogPalette);
    BOOL CreateHalftonePalette(CDC* pDC);
    // The number of entries; 0 without a palette.
    int GetEntryCount() const;
    // Start and count are in entries, not bytes.
    UINT GetPaletteEntries(
        UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors);
    void AnimatePalette(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors);
    UINT GetNearestPaletteIndex(COLORREF crColor) const;
    BOOL ResizePalette(UINT nNumEntries);
};
