// Object lifetime and identity functions shared by every kind of GDI object.

#include "platform/gdi/HandleTable.h"
#include "platform/gdi/WinGdi.h"

using platform::gdi::GdiObject;
using platform::gdi::HandleTable;
using platform::gdi::ObjectKind;

BOOL DeleteObject(HGDIOBJ object)
{
    HandleTable& table = HandleTable::Instance();
    GdiObject* found = table.Find(object);
    if (!found || found->Kind() == ObjectKind::Dc)
        return FALSE;
    if (found->IsStock())
        return TRUE;
    if (found->SelectCount() > 0)
        return FALSE;
    table.Remove(object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    GdiObject* found = HandleTable::Instance().Find(object);
    if (!found)
        return 0;
    switch (found->Kind()) {
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Palette: return OBJ_PAL;
    case ObjectKind::Region: return OBJ_REGION;
    case ObjectKind::Dc: return OBJ_DC;
    }
    return 0;
}
