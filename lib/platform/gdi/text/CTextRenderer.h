#pragma once

// Drawing one run of text on a device context: glyph coverage blended into 32-bit targets,
// matched through the colour table on 8-bit ones, or glyphs placed as real text on a page.

#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/text/CFontInstance.h"

#include <optional>

namespace platform::gdi::text {

class CTextRenderer {
public:
    CTextRenderer(CDeviceContext& dc, CFontInstance& font)
        : m_dc(dc)
        , m_font(font)
    {
    }

    // The run with its left end at target x and its baseline at target y, clipped to `box`
    // (target coordinates) when given. The background box is painted first when the context is
    // OPAQUE. `tabStop` > 0 expands tabs to multiples of it from `tabOrigin`. `underlineAt`
    // >= 0 underlines that one character (a mnemonic). Returns the run's width.
    int Draw(int x, int y, const char* text, int count, const RECT* box, int tabStop = 0,
        int tabOrigin = 0, int underlineAt = -1);

    // Width of a run as Draw places it.
    int Width(const char* text, int count, int tabStop = 0, int tabOrigin = 0, int startX = 0);

private:
    void Background(const RECT& rect, const RECT* box);
    void Line(int x0, int x1, int y, int thickness, const RECT* box);
    void Blend(const Glyph& glyph, int penX, int baseline, uint32_t colour, const RECT* box);
    void PrintRun(
        int x, int y, const char* text, int count, int tabStop, int tabOrigin, const RECT* box);
    double Advance(uint8_t c, double x, int tabStop, int tabOrigin);

    // 8-bit targets: (destination index, coverage level) -> index for one colour table and
    // text colour; kept between calls, since labels come in runs of the same colour.
    struct MixTable {
        uint64_t key = 0;
        int16_t mix[256 * 16] {};
    };
    static MixTable& MixFor(const PixelBuffer& target, uint32_t colour);

    CDeviceContext& m_dc;
    CFontInstance& m_font;
    int16_t* m_mix = nullptr;
};

// The font selected into a context, as an instance for that device; null when there is none.
CFontInstance* SelectedInstance(CDeviceContext& dc);

} // namespace platform::gdi::text
