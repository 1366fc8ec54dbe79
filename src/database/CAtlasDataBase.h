#pragma once

// The one gateway to the content database. It hides the two engine sessions, the document and
// the table behind a row-and-field interface: count the rows of the current view, read one
// item of one field of a row, switch views, run a query, follow a link into another view.
// Copies made by assignment share the sessions and keep their own view, selection and record;
// because the shared browse session has one current view, every operation first puts this
// holder's view back.

#include "engines/Dbms.h"
#include "framework/CString.h"

#include <memory>

class CAtlasDataBase {
public:
    CAtlasDataBase();
    CAtlasDataBase(const CAtlasDataBase& other);
    CAtlasDataBase& operator=(const CAtlasDataBase& other);
    ~CAtlasDataBase();

    bool Open(LPCSTR fileName);
    void Close();

    int GetCount();
    short GetFieldSize(int row, int field);
    CString GetField(int row, int field, short item);
    bool SetView(LPCSTR name);
    bool Search(LPCSTR query);
    int FindFirst(LPCSTR query);
    int GetLinkedRecord(LPCSTR viewName, int row);
    int GetRecordNumber(int i);

private:
    void SyncView();
    bool LoadRow(int row, bool force);
    DBHANDLE LookupView(LPCSTR name);
    void FreeRecord();

    DBHANDLE m_browseSession = 0;
    DBHANDLE m_dbSession = 0;
    DBHANDLE m_document = 0;
    DBHANDLE m_view = 0;
    DBHANDLE m_table = 0;
    DBHANDLE m_selection = 0;
    DBHANDLE m_record = 0;
    int m_recordRow = 0;
    std::shared_ptr<int> m_useCount;
    DBHANDLE m_cachedView = 0;
    CString m_cachedViewName;
};
