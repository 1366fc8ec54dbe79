#pragma once

// A face at one pixel size, with the metrics GetTextMetrics reports and the rendered glyphs of
// all 256 code points of the code page, made on first use. Screen instances use hinted,
// whole-pixel advances as the documented GDI does; printer instances use unhinted advances so
// that what is measured matches the outlines placed on the page.

#include "platform/gdi/WinGdi.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gdi::text {

struct Glyph {
    bool ready = false;
    unsigned long index = 0;
    int left = 0, top = 0; // bitmap offset from the pen position, top above the baseline
    int width = 0, height = 0;
    std::vector<uint8_t> coverage; // width x height, 0..255
    int advance = 0; // whole pixels
    double preciseAdvance = 0; // pixels, unhinted
};

struct FaceRecord;

class CFontInstance {
public:
    CFontInstance(FaceRecord& face, const LOGFONT& request, bool hinted);
    ~CFontInstance();
    CFontInstance(const CFontInstance&) = delete;
    CFontInstance& operator=(const CFontInstance&) = delete;

    bool Valid() const { return m_valid; }
    const TEXTMETRIC& Metrics() const { return m_metrics; }
    int PixelSize() const { return m_pixelSize; }
    bool Hinted() const { return m_hinted; }
    bool Underline() const { return m_underline; }
    bool StrikeOut() const { return m_strikeOut; }
    const char* FaceName() const;
    // The face for another renderer to scale as it likes, with none of our sizes active.
    void* FtFaceForSharing() const;

    const Glyph& GlyphFor(uint8_t code);
    // Width of a run in whole pixels (rounded once for unhinted instances).
    int Measure(const char* text, int count, int extra);
    double Advance(uint8_t code)
    {
        return m_hinted ? GlyphFor(code).advance : GlyphFor(code).preciseAdvance;
    }

private:
    void ComputeMetrics(const LOGFONT& request);

    FaceRecord& m_face;
    void* m_size = nullptr; // this instance's FT_Size on the shared face
    int m_pixelSize = 0;
    bool m_hinted;
    bool m_mono = false;
    bool m_emboldened = false;
    bool m_slanted = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    bool m_valid = false;
    TEXTMETRIC m_metrics {};
    std::array<Glyph, 256> m_glyphs;
};

} // namespace platform::gdi::text
