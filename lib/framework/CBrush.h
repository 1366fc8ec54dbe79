/*
 * Declares a brush wrapper that starts empty or with a solid colour and is otherwise filled by its
 * Create methods. It adds no data: the handle lives in the inherited m_hObject.
 */
#pragma once

#include "framework/CGdiObject.h"

class CBitmap;

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)

public:
    CBrush() = default;
    // A solid brush, made at once; m_hObject stays null if that fails.
    explicit CBrush(COLORREF crColor);

    // Lets a CBrush stand where platform calls expect an HBRUSH; the result is null while
    // m_hObject is.
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH hBrush);

    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    BOOL CreateSysColorBrush(int nIndex);
    int GetLogBrush(LOGBRUSH* pLogBrush) const;
};
