#pragma once

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/WinGdi.h"

namespace platform::gdi {

class Pen : public GdiObject {
public:
    explicit Pen(const LOGPEN& pen)
        : GdiObject(ObjectKind::Pen)
        , m_pen(pen)
    {
    }
    const LOGPEN& Log() const { return m_pen; }
    bool IsNull() const { return m_pen.lopnStyle == PS_NULL; }
    // Cosmetic width: 0 draws one pixel wide, as 1 does.
    int Width() const { return m_pen.lopnWidth.x < 1 ? 1 : m_pen.lopnWidth.x; }

private:
    LOGPEN m_pen;
};

} // namespace platform::gdi
