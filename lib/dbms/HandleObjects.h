#pragma once

// The objects behind the database and browse engines' handles, kept in the engines' shared
// handle table.

#include "dbms/CDocument.h"
#include "dbms/Dbms.h"
#include "handles/CHandleTable.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace dbms {

struct CBrowseSessionObject final : handles::CHandleObject {
    std::vector<DBHANDLE> documents;
};

struct CDocumentObject final : handles::CHandleObject {
    DBHANDLE session = 0;
    std::shared_ptr<CDocument> document;
    int currentView = 0; // view index; 0 = the whole document
    std::unordered_map<int, DBHANDLE> views; // view index → its handle, made on first lookup
};

struct CViewObject final : handles::CHandleObject {
    DBHANDLE document = 0;
    int index = 0;
};

struct CDbSessionObject final : handles::CHandleObject {
    std::vector<DBHANDLE> tables;
};

struct CTableObject final : handles::CHandleObject {
    DBHANDLE session = 0;
    DBHANDLE document = 0;
    std::vector<DBHANDLE> owned; // selections and records, freed with the table
};

struct CSelectionObject final : handles::CHandleObject {
    DBHANDLE table = 0;
    int view = 0;
    std::vector<int32_t> rows; // ascending rows of that view
};

struct CRecordObject final : handles::CHandleObject {
    DBHANDLE table = 0;
    std::shared_ptr<const CRecordData> data;
};

// The table behind the database and browse engines' handles; all their calls belong to one
// thread.
handles::CHandleTable& Handles();

// The index of a view handle within a document: 0 for the document handle itself, −1 for a
// handle that is not one of that document's views.
int ViewIndexOf(DBHANDLE document, DBHANDLE view);

} // namespace dbms
