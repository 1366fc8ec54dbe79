#pragma once

// Owners of GDI objects. A wrapper that created or attached an object deletes it when it is
// destroyed; FromHandle gives a temporary wrapper (see CHandleMap.h) for an object it does not
// own, which is how SelectObject hands back the object it replaced.

#include "framework/CHandleMap.h"
#include "framework/CObject.h"
#include "platform/gdi/WinGdi.h"

class CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)

public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ hObject);

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Deletes the object now; FALSE when there is none.
    BOOL DeleteObject();
    // Stock objects are shared: the wrapper holds one without owning it.
    BOOL CreateStockObject(int nIndex);
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;

protected:
    using CMap = CHandleMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject>;

    // The permanent wrapper of hObject when it is a W, else a temporary W; nullptr for a handle
    // that names no GDI object.
    template <class W> static W* FromHandleAs(HGDIOBJ hObject)
    {
        if (auto* known = dynamic_cast<W*>(CMap::LookupPermanent(hObject)))
            return known;
        return hObject && ::GetObjectType(hObject) ? CMap::Temporary<W>(hObject) : nullptr;
    }

    // Attaches a newly made object; FALSE (and nothing held) when making it failed.
    BOOL AttachNew(HGDIOBJ hObject);

private:
    bool m_bStock = false;
};
