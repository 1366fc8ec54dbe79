/*
 * Keeps a LOGPEN by value and exposes it read-only; Width turns negative widths into 1 as well,
 * while Log still returns the width as given.
 */
#pragma once

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/WinGdi.h"

namespace platform::gdi {

class CPen : public CGdiObject {
public:
    explicit CPen(const LOGPEN& pen)
        : CGdiObject(ObjectKind::Pen)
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
