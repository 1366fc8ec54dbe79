#pragma once

// A device context: where drawing goes (a surface of the window manager, a bitmap selected
// into a memory context, or a printer), the selected objects and drawing modes, the coordinate
// mapping and the clip. The API functions in the other files of this folder work through it.

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CPrintDevice.h"
#include "platform/gdi/CRaster.h"
#include "platform/gdi/CRegion.h"
#include "platform/gdi/GdiTarget.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::gdi {

class CBrush;
class CFont;
class CPalette;
class CPen;

enum class DcKind { Surface, Memory, Printer };

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    HBITMAP bitmap = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    int stretchMode = BLACKONWHITE;
    int fillMode = ALTERNATE;
    int mapMode = MM_TEXT;
    POINT viewportOrg { 0, 0 };
    POINT windowOrg { 0, 0 };
    SIZE viewportExt { 1, 1 };
    SIZE windowExt { 1, 1 };
    POINT position { 0, 0 };
    int charExtra = 0;
    // Device coordinates; absent means no clip beyond the device's own.
    std::optional<std::vector<RECT>> clip;
};

class CDeviceContext : public CGdiObject {
public:
    explicit CDeviceContext(DcKind kind);
    ~CDeviceContext() override;

    DcKind DeviceKind() const { return m_kind; }
    DcState& State() { return m_state; }
    const DcState& State() const { return m_state; }

    // Surface contexts.
    void SetSurface(const Surface32& surface, POINT origin, const CRegion* clip);
    // Printer contexts.
    void SetPrinter(std::unique_ptr<CPrintDevice> printer) { m_printer = std::move(printer); }
    CPrintDevice* Printer() const { return m_printer.get(); }

    // Selection; each returns the previous handle or null when the handle is not of the kind.
    HGDIOBJ Select(HGDIOBJ object);
    HPALETTE SelectPalette(HPALETTE palette);

    int Save();
    [[nodiscard]] bool Restore(int level);

    // The pixels drawn into, in target coordinates (device plus surface origin); empty for
    // printers.
    PixelBuffer Target() const;
    CBitmap* SelectedBitmap() const;
    POINT Origin() const { return m_origin; }
    // Logical to target coordinates.
    POINT ToTarget(int x, int y) const;
    int ScaleX(int length) const;
    int ScaleY(int length) const;
    POINT ToLogical(POINT target) const;

    // The clip in target coordinates: device bounds, the surface clip and the selected clip.
    const CRegion& Clip();
    void ClipChanged() { m_clipValid = false; }
    // The selected clip in device coordinates, created from the device bounds when absent.
    CRegion DeviceClipOrBounds() const;
    void SetDeviceClip(const CRegion* clip);
    RECT DeviceBounds() const;

    // Colour resolution for this target.
    uint32_t PixelFor(COLORREF colour) const;
    COLORREF RgbFor(COLORREF colour) const;
    COLORREF RgbOfPixel(uint32_t pixel) const;
    CPalette* SelectedPalette() const;
    CPen* SelectedPen() const;
    CBrush* SelectedBrush() const;
    CFont* SelectedFont() const;
    // Ink for the pen's colour or a brush, with the context's ROP2 and background mode.
    Ink PenInk() const;
    bool BrushInk(const CBrush* brush, Ink& ink) const;

private:
    void SwapSelection(HGDIOBJ& slot, HGDIOBJ object);
    void AddSelections(const DcState& state, int delta);
    void PrintClipChanged();

    DcKind m_kind;
    DcState m_state;
    std::vector<DcState> m_saved;
    Surface32 m_surface;
    POINT m_origin { 0, 0 };
    std::optional<CRegion> m_surfaceClip; // target coordinates
    CRegion m_clip;
    bool m_clipValid = false;
    std::unique_ptr<CPrintDevice> m_printer;
};

// The context behind a handle, or null.
CDeviceContext* FindDc(HDC dc);
HDC AddDc(std::unique_ptr<CDeviceContext> dc);
// The 1 x 1 monochrome bitmap every new memory context starts with.
HBITMAP StockBitmap();

} // namespace platform::gdi
