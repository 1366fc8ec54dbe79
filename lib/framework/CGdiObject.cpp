/*
 * Owns one GDI object handle and keeps it registered in the handle map from Attach to Detach.
 * Derived wrappers create their object and pass it to AttachNew; the destructor deletes what is
 * still held, except stock objects.
 */
#include "framework/CGdiObject.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return FromHandleAs<CGdiObject>(hObject);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (m_hObject || !hObject)
        return FALSE;
    m_hObject = hObject;
    CMap::SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    const HGDIOBJ hObject = m_hObject;
    if (hObject)
        CMap::RemovePermanent(hObject, this);
    m_hObject = nullptr;
    m_bStock = false;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    // Read before Detach, which clears the flag.
    const bool stock = m_bStock;
    const HGDIOBJ hObject = Detach();
    if (!hObject)
        return FALSE;
    // Stock objects belong to the system, so they are only let go.
    return stock ? TRUE : ::DeleteObject(hObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    if (!AttachNew(::GetStockObject(nIndex)))
        return FALSE;
    // Set after AttachNew, whose DeleteObject call resets it.
    m_bStock = true;
    return TRUE;
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return m_hObject ? ::GetObject(m_hObject, nCount, lpObject) : 0;
}

UINT CGdiObject::GetObjectType() const
{
    return m_hObject ? static_cast<UINT>(::GetObjectType(m_hObject)) : 0;
}

BOOL CGdiObject::AttachNew(HGDIOBJ hObject)
{
    // A second Create on the same wrapper replaces (and frees) what it held.
    DeleteObject();
    // A null handle from a failed creation answers FALSE and leaves the wrapper empty.
    return Attach(hObject);
}
