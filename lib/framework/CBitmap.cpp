/*
 * Fills a bitmap wrapper: each loader or creator obtains a platform handle and gives it to the
 * inherited AttachNew, whose result goes back to the caller.
 */
#include "framework/CBitmap.h"

#include "framework/Afx.h"
#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return FromHandleAs<CBitmap>(hBitmap);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName)
{
    // The lambda can run twice, once per module, so it takes the module as its argument.
    return AttachNew(framework::LoadFromResourceModules(
        [&](HINSTANCE module) { return ::LoadBitmap(module, lpszResourceName); }));
}

BOOL CBitmap::CreateBitmap(
    int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return AttachNew(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // A null pDC gives FALSE before any bitmap is created.
    return pDC && AttachNew(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(sizeof(BITMAP), pBitMap);
}
