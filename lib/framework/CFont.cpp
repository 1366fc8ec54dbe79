/*
 * Makes GDI fonts and hands them to the CGdiObject base, which owns and frees the handle.
 */
#include "framework/CFont.h"

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

CFont* CFont::FromHandle(HFONT hFont)
{
    return FromHandleAs<CFont>(hFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    // A null description answers FALSE and keeps the font already held; otherwise AttachNew frees
    // that one even when creation failed.
    return lpLogFont && AttachNew(::CreateFontIndirect(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
    BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename)
{
    return AttachNew(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
        bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
        lpszFacename));
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    // Answers 0 when no font is held.
    return GetObject(sizeof(LOGFONT), pLogFont);
}
