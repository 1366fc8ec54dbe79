/*
 * Both engines share one handle table, built on first use, through which view handles resolve to
 * indexes.
 */
#include "dbms/HandleObjects.h"

namespace dbms {

handles::CHandleTable& Handles()
{
    static handles::CHandleTable table(handles::CHandleTable::Threads::One);
    return table;
}

int ViewIndexOf(DBHANDLE document, DBHANDLE view)
{
    // Without the zero test, two failed handles would match as a whole document.
    if (view != 0 && view == document)
        return 0;
    auto* object = Handles().Get<CViewObject>(view);
    return object != nullptr && object->document == document ? object->index : -1;
}

} // namespace dbms
