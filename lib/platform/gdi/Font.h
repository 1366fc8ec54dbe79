#pragma once

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/WinGdi.h"

namespace platform::gdi {

// A logical font: only the request. The text renderer turns it into a face and a size when
// the font is first used on a device, because the pixel size depends on the device.
class Font : public GdiObject {
public:
    explicit Font(const LOGFONT& font)
        : GdiObject(ObjectKind::Font)
        , m_font(font)
    {
        m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    const LOGFONT& Log() const { return m_font; }

private:
    LOGFONT m_font;
};

} // namespace platform::gdi
