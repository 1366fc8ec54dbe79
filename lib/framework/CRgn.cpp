/*
 * Makes GDI regions and runs GDI's region operations on the held handle. Each Create method gives
 * its new region to AttachNew. CombineRgn, CopyRgn and SetRectRgn instead rewrite a region this
 * object already holds, so one must be created or attached first.
 */
#include "framework/CRgn.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

// Turns a null wrapper into a null handle, so callers need no test of their own before reading
// m_hObject.
HRGN Handle(const CRgn* pRgn)
{
    return pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr;
}

} // namespace

CRgn* CRgn::FromHandle(HRGN hRgn)
{
    return FromHandleAs<CRgn>(hRgn);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return AttachNew(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return lpRect && AttachNew(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return AttachNew(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    return lpRect && AttachNew(::CreateEllipticRgnIndirect(lpRect));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    // nCount is the number of points, so lpPoints must have at least that many.
    return lpPoints && AttachNew(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    return ::CombineRgn(*this, Handle(pRgn1), Handle(pRgn2), nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    // RGN_COPY uses just the first source, hence the null second one; the shape is copied and the
    // two handles stay separate.
    return ::CombineRgn(*this, Handle(pRgnSrc), nullptr, RGN_COPY);
}

int CRgn::OffsetRgn(int x, int y)
{
    return ::OffsetRgn(*this, x, y);
}

int CRgn::OffsetRgn(POINT point)
{
    return OffsetRgn(point.x, point.y);
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    ::SetRectRgn(*this, x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect)
{
    if (lpRect)
        SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
    return ::GetRgnBox(*this, lpRect);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(*this, x, y);
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return PtInRegion(point.x, point.y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    return lpRect && ::RectInRegion(*this, lpRect);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    // Null compares as unequal, even when this object holds no region.
    return pRgn && ::EqualRgn(*this, Handle(pRgn));
}
