#pragma once

// A printer as PDF pages drawn with cairo: the pages go to a file (the "PDF" driver, the port
// naming the file) or, at the end of the document, to a CUPS queue as one job.

#include "platform/gdi/CPrintDevice.h"

#include <string>

struct _cairo;
struct _cairo_surface;

namespace platform::gdi {

class CCairoPrintDevice : public CPrintDevice {
public:
    // `queue` empty: write `file`; otherwise print to that CUPS queue. A landscape page has the
    // paper's width and height swapped.
    CCairoPrintDevice(std::string queue, std::string file, bool landscape = false);
    ~CCairoPrintDevice() override;

    int Caps(int index) const override;
    int StartDoc(const std::string& title, const std::string& outputFile) override;
    int EndDoc() override;
    int StartPage() override;
    int EndPage() override;
    int AbortDoc() override;
    bool InPage() const override { return m_inPage; }

    void SetClip(const CRegion* clip) override;
    void FillRect(const RECT& rect, COLORREF colour) override;
    void FillPolygons(std::span<const POINT> points, std::span<const int> counts, bool winding,
        COLORREF colour) override;
    void StrokePolyline(
        std::span<const POINT> points, bool closed, int width, int style, COLORREF colour) override;
    void Ellipse(
        const RECT& box, bool fill, COLORREF fillColour, int penWidth, COLORREF penColour) override;
    void Image(const RECT& dest, const PixelBuffer& source, const RECT& sourceRect) override;
    void Glyphs(const PrintFont& font, std::span<const PrintGlyph> glyphs, COLORREF colour,
        const RECT* box) override;

    // Printer resolution and A4 paper with a sixth of an inch unprintable at every edge.
    static constexpr int kDpi = 300;
    static constexpr int kPaperWidth = 2480;
    static constexpr int kPaperHeight = 3508;
    static constexpr int kMargin = 50;

private:
    bool Drawing() const { return m_cairo != nullptr && m_inPage; }
    void SetColour(COLORREF colour);
    void ApplyClip();
    void Close();

    std::string m_queue;
    std::string m_file;
    int m_width = kPaperWidth; // device units across the page
    int m_height = kPaperHeight;
    std::string m_title;
    std::string m_output; // the PDF being written
    bool m_temporary = false;
    _cairo_surface* m_surface = nullptr;
    _cairo* m_cairo = nullptr;
    bool m_inPage = false;
    int m_pages = 0;
    std::vector<RECT> m_clip;
    bool m_hasClip = false;
};

} // namespace platform::gdi
