/*
 * Reads the content file through two engine sessions: one holds the document and its current view,
 * the other the table. Open acquires the handles in order of dependence, and assignment shares
 * them under a use count, so the Close that brings the count to zero releases them. Field reads go
 * through LoadRow, which keeps one fetched record at a time. SetView and Search change what a row
 * number refers to, so both fetch row 0 afresh and report whether that worked.
 */
#include "database/CAtlasDataBase.h"

#include "platform/WinBase.h"

#include <string>

namespace {

constexpr const char* kClientName = "Atlas::DataBase";

} // namespace

CAtlasDataBase::CAtlasDataBase()
    : m_useCount(std::make_shared<int>(1))
{
}

// The delegated constructor gives this object a count of 1 with no handles, which the assignment's
// Close then drops without closing anything.
CAtlasDataBase::CAtlasDataBase(const CAtlasDataBase& other)
    : CAtlasDataBase()
{
    *this = other;
}

CAtlasDataBase& CAtlasDataBase::operator=(const CAtlasDataBase& other)
{
    if (&other == this)
        return *this;
    // This holder's share of its old sessions must be given up before the handles are overwritten.
    // Close also leaves the selection and record at zero, and they are not copied, because each
    // holder frees its own.
    Close();
    m_browseSession = other.m_browseSession;
    m_dbSession = other.m_dbSession;
    m_document = other.m_document;
    m_table = other.m_table;
    m_view = other.m_view;
    m_cachedView = other.m_cachedView;
    m_cachedViewName = other.m_cachedViewName;
    // A source that is closed has no count, so a new one starts at 0 and the increment makes it 1.
    m_useCount = other.m_useCount ? other.m_useCount : std::make_shared<int>(0);
    ++*m_useCount;
    return *this;
}

CAtlasDataBase::~CAtlasDataBase()
{
    Close();
}

bool CAtlasDataBase::Open(LPCSTR fileName)
{
    // Each step below runs only if the one before it gave a handle, so a failure anywhere leaves
    // m_table at 0 and the single test at the end catches it. Close then releases whatever was
    // opened.
    Close();
    m_useCount = std::make_shared<int>(1);
    m_browseSession = BrowseOpenSession(kClientName, 0);
    if (m_browseSession != 0 && fileName != nullptr)
        m_document = BrowseOpenDocument(m_browseSession, platform::ResolvePath(fileName).c_str());
    // The document's own handle stands for its default view; SetView returns to it when given a
    // null or empty name.
    m_view = m_document;
    if (m_document != 0)
        m_dbSession = DbOpenSession(kClientName);
    if (m_dbSession != 0)
        m_table = DbOpenTable(m_dbSession, m_document);
    if (m_table == 0) {
        Close();
        return false;
    }
    return true;
}

// Releases in reverse order of dependence: the record and selection belong to this holder and go
// first, while the table is still open. The shared handles go only when the count reaches zero.
// With two holders, the first Close takes the count from 2 to 1 and closes none of them.
// Afterwards the count is gone, so a second Close does nothing further.
void CAtlasDataBase::Close()
{
    FreeRecord();
    if (m_selection != 0 && m_table != 0)
        DbFreeSelection(m_table, m_selection);
    m_selection = 0;
    if (m_useCount && --*m_useCount <= 0) {
        if (m_table != 0)
            DbCloseTable(m_table);
        if (m_dbSession != 0)
            DbCloseSession(m_dbSession);
        if (m_browseSession != 0 && m_document != 0)
            BrowseCloseDocument(m_browseSession, m_document);
        if (m_browseSession != 0)
            BrowseCloseSession(m_browseSession);
    }
    m_browseSession = m_dbSession = m_document = m_view = m_table = 0;
    m_recordRow = 0;
    m_cachedView = 0;
    m_cachedViewName.Empty();
    m_useCount.reset();
}

void CAtlasDataBase::SyncView()
{
    if (m_document != 0 && BrowseGetView(m_browseSession, m_document) != m_view)
        BrowseSetView(m_browseSession, m_document, m_view);
}

void CAtlasDataBase::FreeRecord()
{
    if (m_record != 0)
        DbFreeRecord(m_record);
    m_record = 0;
}

// The held record is recognised by its row number alone. Callers that have changed the view or the
// selection must pass force, or row 0 of the old set would be returned as row 0 of the new one.
bool CAtlasDataBase::LoadRow(int row, bool force)
{
    if (m_table == 0)
        return false;
    if (m_record != 0 && m_recordRow == row && !force)
        return true;
    FreeRecord();
    m_record = DbGetRecord(m_table, m_document, m_selection, row);
    if (m_record == 0)
        return false;
    m_recordRow = row;
    return true;
}

// Remembers the last name looked up, ignoring case, together with its result. A name that was not
// found is remembered too, as 0, and is not searched for again until another name has been asked
// for.
DBHANDLE CAtlasDataBase::LookupView(LPCSTR name)
{
    if (name == nullptr)
        name = "";
    if (m_cachedViewName.CompareNoCase(name) != 0) {
        m_cachedView = BrowseFindView(m_browseSession, m_document, name);
        m_cachedViewName = name;
    }
    return m_cachedView;
}

int CAtlasDataBase::GetCount()
{
    SyncView();
    return m_table != 0 ? DbCount(m_table, m_document, m_selection) : 0;
}

short CAtlasDataBase::GetFieldSize(int row, int field)
{
    SyncView();
    return LoadRow(row, false) ? DbFieldItemCount(m_record, static_cast<uint32_t>(field)) : 0;
}

CString CAtlasDataBase::GetField(int row, int field, short item)
{
    SyncView();
    if (!LoadRow(row, false))
        return CString();
    // Items count from zero: a field with 2 items answers items 0 and 1, and item 2 gives an empty
    // string.
    short count = DbFieldItemCount(m_record, static_cast<uint32_t>(field));
    if (count <= item)
        return CString();
    uint16_t length = DbFieldItemLength(m_record, static_cast<uint32_t>(field), item);
    if (length == 0)
        return CString();
    CString text;
    LPSTR buffer = text.GetBuffer(length);
    DbReadFieldItem(m_record, static_cast<uint32_t>(field), item, buffer, length);
    text.ReleaseBuffer(-1); // the text ends at its first zero byte, at most length bytes in
    return text;
}

bool CAtlasDataBase::SetView(LPCSTR name)
{
    SyncView();
    if (m_document == 0)
        return false;
    DBHANDLE target = (name == nullptr || *name == 0) ? m_document : LookupView(name);
    if (target == 0 || BrowseSetView(m_browseSession, m_document, target) == 0)
        return false;
    m_view = target;
    // The new view is already in force here; the result only tells whether its first row could be
    // read.
    return LoadRow(0, true);
}

// Replaces this holder's selection with the query's hits. A null or empty query just drops the
// selection, so rows again run over the whole view.
bool CAtlasDataBase::Search(LPCSTR query)
{
    SyncView();
    if (m_table == 0)
        return false;
    if (m_selection != 0)
        DbFreeSelection(m_table, m_selection);
    m_selection = 0;
    if (query != nullptr && *query != 0) {
        m_selection = DbQuery(m_table, m_document, 0, 0, query, 0, 0);
        if (m_selection == 0) {
            // The held record was fetched through the old selection; keeping it would answer
            // the next read of its row with another row's fields.
            FreeRecord();
            return false;
        }
    }
    return LoadRow(0, true);
}

// Hands the current selection to the query, where Search hands over none, and returns the record
// number of the first hit or -1. The hits are freed here, so the holder's own selection and record
// stay as they were.
int CAtlasDataBase::FindFirst(LPCSTR query)
{
    SyncView();
    int result = -1;
    if (m_table == 0 || query == nullptr)
        return result;
    DBHANDLE hits = DbQuery(m_table, m_document, 0, m_selection, query, 0, 0);
    if (hits != 0) {
        if (DbCount(m_table, m_document, hits) != 0)
            result = DbRecordNumber(m_table, m_document, hits, 0);
        DbFreeSelection(m_table, hits);
    }
    return result;
}

int CAtlasDataBase::GetLinkedRecord(LPCSTR viewName, int row)
{
    SyncView();
    // With 5 rows the last valid row is 4, so row 5 ends here with -1.
    if (GetCount() <= row || m_document == 0)
        return -1;
    DBHANDLE current = BrowseGetView(m_browseSession, m_document);
    DBHANDLE target = LookupView(viewName);
    if (current == 0 || target == 0 || m_table == 0
        || DbHasLink(m_table, current, m_selection, row, target) == 0)
        return -1;
    return DbFollowLink(m_table, current, m_selection, row, target, 0);
}

// Translates a position among the hits into a record number; without a selection the answer is -1.
int CAtlasDataBase::GetRecordNumber(int i)
{
    SyncView();
    if (GetCount() <= i || m_document == 0 || m_table == 0 || m_selection == 0)
        return -1;
    return DbRecordNumber(m_table, m_document, m_selection, i);
}
