/*
 * Declares the font wrapper, which adds creation and typed handle access to the ownership it
 * inherits from CGdiObject.
 */
#pragma once

#include "framework/CGdiObject.h"

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)

public:
    /* The cast relies on m_hObject holding a font; Attach does not check the kind. */
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT hFont);

    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
        BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
        BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename);
    int GetLogFont(LOGFONT* pLogFont) const;
};
