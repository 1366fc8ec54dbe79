#include "framework/CDC.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

using CDCMap = CHandleMap<CDC, HDC, &CDC::m_hDC>;

// Lets the SelectObject overloads take a null wrapper: GDI then gets a null handle instead of the
// code reading through a null pointer.
HGDIOBJ Handle(const CGdiObject* pObject)
{
    return pObject ? pObject->m_hObject : nullptr;
}

} // namespace

CDC::~CDC()
{
    // Whatever m_hDC still holds here goes to ::DeleteDC, so a derived class that releases its
    // context another way must have detached it first.
    DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    // The permanent map comes first so that an attached handle gives its real owner and not a
    // second wrapper.
    if (CDC* known = CDCMap::LookupPermanent(hDC))
        return known;
    // GetObjectType answers 0 for a handle GDI does not know, so a null or dead handle gives
    // nullptr.
    return hDC && ::GetObjectType(hDC) ? CDCMap::Temporary(hDC) : nullptr;
}

BOOL CDC::Attach(HDC hDC)
{
    // Refusing a second handle keeps the first from being lost undeleted. Refusing null lets the
    // create functions pass a failed GDI result straight in and answer FALSE.
    if (m_hDC || !hDC)
        return FALSE;
    m_hDC = hDC;
    CDCMap::SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    const HDC hDC = m_hDC;
    if (hDC)
        CDCMap::RemovePermanent(hDC, this);
    m_hDC = nullptr;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // Attach refuses while a context is held, so the old one goes first; if creation then fails,
    // the object is left empty.
    DeleteDC();
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::CreateDC(
    LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const DEVMODE* lpInitData)
{
    DeleteDC();
    return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

BOOL CDC::DeleteDC()
{
    // Detaching first takes the handle out of the map before GDI can reuse its value. A second
    // call finds null and answers FALSE.
    const HDC hDC = Detach();
    return hDC ? ::DeleteDC(hDC) : FALSE;
}

int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    return ::RestoreDC(m_hDC, nSavedDC);
}

int CDC::GetDeviceCaps(int nIndex) const
{
    return ::GetDeviceCaps(m_hDC, nIndex);
}

// ---- Objects -----------------------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pPen)
{
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, Handle(pPen))));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, Handle(pBrush))));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, Handle(pFont))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, Handle(pBitmap))));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    const HGDIOBJ old = ::SelectObject(m_hDC, Handle(pObject));
    // HGDI_ERROR is not null, so it has to be caught before it is wrapped as if it were an object.
    return old == HGDI_ERROR ? nullptr : CGdiObject::FromHandle(old);
}

int CDC::SelectObject(CRgn* pRgn)
{
    return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    const HGDIOBJ stock = ::GetStockObject(nIndex);
    // An index without a stock object leaves the current selection alone and answers nullptr.
    return stock ? CGdiObject::FromHandle(::SelectObject(m_hDC, stock)) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    const HPALETTE hPalette = pPalette ? static_cast<HPALETTE>(pPalette->m_hObject) : nullptr;
    return CPalette::FromHandle(::SelectPalette(m_hDC, hPalette, bForceBackground));
}

UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}

// ---- Attributes --------------------------------------------------------------------------------

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return ::SetTextColor(m_hDC, crColor);
}

COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hDC);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return ::SetBkColor(m_hDC, crColor);
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hDC);
}

int CDC::SetBkMode(int nBkMode)
{
    return ::SetBkMode(m_hDC, nBkMode);
}

int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hDC);
}

int CDC::SetROP2(int nDrawMode)
{
    return ::SetROP2(m_hDC, nDrawMode);
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    return ::SetTextAlign(m_hDC, nFlags);
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    return ::SetStretchBltMode(m_hDC, nStretchMode);
}

int CDC::SetMapMode(int nMapMode)
{
    return ::SetMapMode(m_hDC, nMapMode);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint old;
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::SetViewportOrg(POINT point)
{
    return SetViewportOrg(point.x, point.y);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    // Moves relative to the present origin: from (10, 20), an offset of (5, -5) gives (15, 15) and
    // answers (10, 20).
    CPoint old;
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint old;
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetCurrentPosition() const
{
    CPoint position;
    ::GetCurrentPositionEx(m_hDC, &position);
    return position;
}

COLORREF CDC::GetNearestColor(COLORREF crColor) const
{
    return ::GetNearestColor(m_hDC, crColor);
}
