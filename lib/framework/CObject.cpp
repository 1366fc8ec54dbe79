/*
 * Answers run-time type questions by following the CRuntimeClass records from a class through its
 * bases to CObject, whose null base ends the walk.
 */
#include "framework/CObject.h"

const CRuntimeClass CObject::classCObject
    = { "CObject", static_cast<int>(sizeof(CObject)), nullptr, nullptr };

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Starting at this record makes a class count as derived from itself.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return pClass ? GetRuntimeClass()->IsDerivedFrom(pClass) : FALSE;
}
