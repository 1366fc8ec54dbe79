#pragma once

// A logical palette: its entries and a memo of nearest-colour answers, since the same few
// palette-relative colours are matched again and again while drawing.

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/WinGdi.h"

#include <unordered_map>
#include <vector>

namespace platform::gdi {

class CPalette : public CGdiObject {
public:
    explicit CPalette(std::vector<PALETTEENTRY> entries)
        : CGdiObject(ObjectKind::Palette)
        , m_entries(std::move(entries))
    {
    }

    const std::vector<PALETTEENTRY>& Entries() const { return m_entries; }
    UINT Get(UINT start, UINT count, PALETTEENTRY* out) const;
    UINT Set(UINT start, UINT count, const PALETTEENTRY* in);
    void Resize(UINT count);
    // Index of the entry closest to the colour's RGB (squared distance, first wins on ties).
    UINT Nearest(COLORREF rgb) const;

    // The twenty colours every palette device reserves, the default palette's entries.
    static std::vector<PALETTEENTRY> SystemColours();
    // 6 x 6 x 6 colour cube plus greys and the system colours: the halftone palette.
    static std::vector<PALETTEENTRY> HalftoneColours();

private:
    std::vector<PALETTEENTRY> m_entries;
    mutable std::unordered_map<COLORREF, UINT> m_nearest;
};

// Nearest entry of a colour table (RGBQUAD order), shared by the palette and the blitters.
int NearestColour(const RGBQUAD* table, int count, COLORREF rgb);

} // namespace platform::gdi
