#include "dbms/HandleObjects.h"

namespace dbms {

int ViewIndexOf(DBHANDLE document, DBHANDLE view)
{
    if (view != 0 && view == document)
        return 0;
    auto* object = handles::CHandleTable::Instance().Get<CViewObject>(view);
    return object != nullptr && object->document == document ? object->index : -1;
}

} // namespace dbms
