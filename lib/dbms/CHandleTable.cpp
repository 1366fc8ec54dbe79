/*
 * Keeps the objects behind handles in one process-wide table that owns them, so removing a handle
 * destroys its object, and resolves view handles to view indexes.
 */
#include "dbms/CHandleTable.h"

namespace dbms {

CHandleTable& CHandleTable::Instance()
{
    static CHandleTable table;
    return table;
}

DBHANDLE CHandleTable::Add(std::unique_ptr<CHandleObject> object)
{
    // Skip 0 and any number still in use after the counter wraps.
    while (m_next == 0 || m_objects.count(m_next) != 0)
        ++m_next;
    DBHANDLE handle = m_next++;
    m_objects.emplace(handle, std::move(object));
    return handle;
}

void CHandleTable::Remove(DBHANDLE handle)
{
    m_objects.erase(handle);
}

} // namespace dbms

namespace dbms {

int ViewIndexOf(DBHANDLE document, DBHANDLE view)
{
    // A document handle doubles as its view 0; the zero test keeps two null handles from matching.
    if (view != 0 && view == document)
        return 0;
    auto* object = CHandleTable::Instance().Get<CViewObject>(view, HandleKind::View);
    return object != nullptr && object->document == document ? object->index : -1;
}

} // namespace dbms
