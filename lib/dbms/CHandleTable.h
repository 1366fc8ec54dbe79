#pragma once

// The objects behind the engines' handles. Handles are numbers handed out once (never reused
// while the process runs), so a stale handle finds nothing instead of someone else's object.

#include "dbms/CDocument.h"
#include "dbms/Dbms.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace dbms {

enum class HandleKind { BrowseSession, Document, View, DbSession, Table, Selection, Record };

struct CHandleObject {
    explicit CHandleObject(HandleKind kind)
        : kind(kind)
    {
    }
    virtual ~CHandleObject() = default;
    HandleKind kind;
};

struct CBrowseSessionObject : CHandleObject {
    CBrowseSessionObject()
        : CHandleObject(HandleKind::BrowseSession)
    {
    }
    std::vector<DBHANDLE> documents;
};

struct CDocumentObject : CHandleObject {
    CDocumentObject()
        : CHandleObject(HandleKind::Document)
    {
    }
    DBHANDLE session = 0;
    std::shared_ptr<CDocument> document;
    int currentView = 0; // view index; 0 = the whole document
    std::unordered_map<int, DBHANDLE> views; // view index → its handle, made on first lookup
};

struct CViewObject : CHandleObject {
    CViewObject()
        : CHandleObject(HandleKind::View)
    {
    }
    DBHANDLE document = 0;
    int index = 0;
};

struct CDbSessionObject : CHandleObject {
    CDbSessionObject()
        : CHandleObject(HandleKind::DbSession)
    {
    }
    std::vector<DBHANDLE> tables;
};

struct CTableObject : CHandleObject {
    CTableObject()
        : CHandleObject(HandleKind::Table)
    {
    }
    DBHANDLE session = 0;
    DBHANDLE document = 0;
    std::vector<DBHANDLE> owned; // selections and records, freed with the table
};

struct CSelectionObject : CHandleObject {
    CSelectionObject()
        : CHandleObject(HandleKind::Selection)
    {
    }
    DBHANDLE table = 0;
    int view = 0;
    std::vector<int32_t> rows; // ascending rows of that view
};

struct CRecordObject : CHandleObject {
    CRecordObject()
        : CHandleObject(HandleKind::Record)
    {
    }
    DBHANDLE table = 0;
    std::shared_ptr<const CRecordData> data;
};

class CHandleTable {
public:
    static CHandleTable& Instance();

    DBHANDLE Add(std::unique_ptr<CHandleObject> object);
    void Remove(DBHANDLE handle);

    template <typename T> T* Get(DBHANDLE handle, HandleKind kind)
    {
        auto found = m_objects.find(handle);
        if (found == m_objects.end() || found->second->kind != kind)
            return nullptr;
        return static_cast<T*>(found->second.get());
    }

private:
    std::unordered_map<DBHANDLE, std::unique_ptr<CHandleObject>> m_objects;
    DBHANDLE m_next = 1;
};

} // namespace dbms

namespace dbms {

// The index of a view handle within a document: 0 for the document handle itself, −1 for a
// handle that is not one of that document's views.
int ViewIndexOf(DBHANDLE document, DBHANDLE view);

// Runs an engine call's body; an exception (only ever an allocation failure) becomes the
// call's failure result instead of leaving the library.
template <typename Result, typename Body> Result Guarded(Result failure, Body&& body)
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

} // namespace dbms
