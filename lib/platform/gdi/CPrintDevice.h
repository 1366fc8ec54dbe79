#pragma once

// What a printer device context draws through: pages of vector output in device units (printer
// pixels). The implementation lives in print/, the only place that sees cairo and CUPS; the
// device context hands it every drawing call already in device coordinates and plain RGB.

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CRegion.h"

#include <memory>
#include <span>
#include <string>

namespace platform::gdi {

// A face for real text on the page: the FreeType face the screen renderer loaded from the same
// file (opaque here), at an em size in device units.
struct PrintFont {
    void* face = nullptr;
    double pixelSize = 0;
};

// One glyph of a run: its index in the face and its pen position in device units.
struct PrintGlyph {
    unsigned long index;
    double x;
    double y;
};

class CPrintDevice {
public:
    virtual ~CPrintDevice() = default;

    virtual int Caps(int index) const = 0;
    virtual int StartDoc(const std::string& title, const std::string& outputFile) = 0;
    virtual int EndDoc() = 0;
    virtual int StartPage() = 0;
    virtual int EndPage() = 0;
    virtual int AbortDoc() = 0;
    virtual bool InPage() const = 0;

    // Null clears the clip.
    virtual void SetClip(const CRegion* clip) = 0;
    virtual void FillRect(const RECT& rect, COLORREF colour) = 0;
    virtual void FillPolygons(
        std::span<const POINT> points, std::span<const int> counts, bool winding, COLORREF colour)
        = 0;
    virtual void StrokePolyline(
        std::span<const POINT> points, bool closed, int width, int style, COLORREF colour)
        = 0;
    virtual void Ellipse(
        const RECT& box, bool fill, COLORREF fillColour, int penWidth, COLORREF penColour)
        = 0;
    // A 32-bit picture stretched into `dest`.
    virtual void Image(const RECT& dest, const PixelBuffer& source, const RECT& sourceRect) = 0;
    // Glyphs placed by the text layout, so the page shows exactly what was measured; cut to
    // `box` when one is given (DrawText without DT_NOCLIP).
    virtual void Glyphs(
        const PrintFont& font, std::span<const PrintGlyph> glyphs, COLORREF colour, const RECT* box)
        = 0;
};

// Opens a printer: the "PDF" driver writes the file `port`; any other driver names a CUPS
// queue by `device` (empty: the CUPS default destination). Its pages are portrait unless
// `landscape`. Null when the queue or the file's folder does not exist.
[[nodiscard]] std::unique_ptr<CPrintDevice> OpenPrintDevice(const std::string& driver,
    const std::string& device, const std::string& port, bool landscape = false);

} // namespace platform::gdi
