#pragma once

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/WinGdi.h"

namespace platform::gdi {

// A logical font: only the request. The text renderer turns it into a face and a size when
// the font is first used on a device, because the pixel size depends on the device.
class CFont : public CGdiObject {
public:
    explicit CFont(const LOGFONT& font)
        : CGdiObject(ObjectKind::Font)
        , m_font(font)
    {
        m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    const LOGFONT& Log() const { return m_font; }

private:
    LOGFONT m_font;
};

} // namespace platform::gdi
