// The database engine: tables over a document's current view, record fetches, queries and
// links.

#include "dbms/CQueryRunner.h"
#include "dbms/Dbms.h"
#include "dbms/HandleObjects.h"
#include "handles/Guarded.h"

#include <algorithm>
#include <cstring>

using namespace dbms;
using handles::Guarded;

namespace {

CTableObject* Table(DBHANDLE table)
{
    return Handles().Get<CTableObject>(table);
}

// The document of a table, when the caller names the one the table was opened on.
CDocumentObject* TableDocument(DBHANDLE table, DBHANDLE document)
{
    // The table keeps only the document's handle, so the document is looked up afresh on each call
    // and the result can still be null.
    CTableObject* object = Table(table);
    if (object == nullptr || object->document != document)
        return nullptr;
    return Handles().Get<CDocumentObject>(document);
}

// Null unless the selection was made on this very table, so one table's selection cannot be used
// or freed through another.
CSelectionObject* TableSelection(DBHANDLE table, DBHANDLE selection)
{
    auto* object = Handles().Get<CSelectionObject>(selection);
    return object != nullptr && object->table == table ? object : nullptr;
}

// Where row points: into the selection when one is given, else into view (an index).
bool SourceRow(
    DBHANDLE table, int view, DBHANDLE selection, int32_t row, int& sourceView, int32_t& pos)
{
    // Without a selection only the view index is checked, which turns away the −1 that ViewIndexOf
    // gives for a foreign handle. The row itself is not range-checked here.
    if (selection == 0) {
        sourceView = view;
        pos = row;
        return view >= 0;
    }
    CSelectionObject* object = TableSelection(table, selection);
    if (object == nullptr || row < 0 || static_cast<size_t>(row) >= object->rows.size())
        return false;
    // The selection's own view replaces the view argument. With rows 4, 9, 12, row 1 becomes
    // position 9 of that view.
    sourceView = object->view;
    pos = object->rows[row];
    return true;
}

const CRecordData* RecordData(DBHANDLE record)
{
    auto* object = Handles().Get<CRecordObject>(record);
    return object == nullptr ? nullptr : object->data.get();
}

DBHANDLE AddOwned(CTableObject& table, std::unique_ptr<handles::CHandleObject> object)
{
    // Room is made before the handle exists, so the push_back below cannot throw. Otherwise a
    // failed allocation would leave a live object that no table frees.
    table.owned.reserve(table.owned.size() + 1);
    DBHANDLE handle = Handles().Add(std::move(object));
    if (handle != 0)
        table.owned.push_back(handle);
    return handle;
}

// Takes the handle out of the table's list as well as the handle table, so the list does not
// collect dead handles. The object is removed even when its table can no longer be found. Both
// handles are passed by value, so the caller may read them from the object being destroyed.
void RemoveOwned(DBHANDLE table, DBHANDLE handle)
{
    if (CTableObject* object = Table(table))
        std::erase(object->owned, handle);
    Handles().Remove(handle);
}

// The link from a row of view (or of a selection) into target, as a row of target.
bool FindLink(DBHANDLE table, DBHANDLE view, DBHANDLE selection, int32_t row, DBHANDLE target,
    int32_t& targetRow)
{
    CTableObject* object = Table(table);
    if (object == nullptr)
        return false;
    auto* document = Handles().Get<CDocumentObject>(object->document);
    int targetView = ViewIndexOf(object->document, target);
    int sourceView = 0;
    int32_t pos = 0;
    int64_t id = 0;
    // The order matters: SourceRow fills sourceView and pos for RecordId, which fills id for Link.
    // A target of 0 (the document itself) or −1 (not its view) is refused, so a link leads only
    // into a named view, while the source may be the whole document.
    return document != nullptr && targetView > 0
        && SourceRow(table, ViewIndexOf(object->document, view), selection, row, sourceView, pos)
        && document->document->RecordId(sourceView, pos, id)
        && document->document->Link(id, targetView, targetRow);
}

} // namespace

DBHANDLE DbOpenSession(const char*)
{
    return Guarded<DBHANDLE>(0, [] { return Handles().Add(std::make_unique<CDbSessionObject>()); });
}

void DbCloseSession(DBHANDLE session)
{
    Guarded([session] {
        auto* object = Handles().Get<CDbSessionObject>(session);
        if (object == nullptr)
            return;
        // DbCloseTable erases the table from object->tables, so the loop walks a copy; walking the
        // original would invalidate its iterators. The session goes last because DbCloseTable
        // still looks it up.
        std::vector<DBHANDLE> tables = object->tables;
        for (DBHANDLE table : tables)
            DbCloseTable(table);
        Handles().Remove(session);
    });
}

DBHANDLE DbOpenTable(DBHANDLE session, DBHANDLE document)
{
    // The table is tied to a document but not to a view: calls without a selection use the
    // document's current view at that moment, or the view they are given.
    return Guarded<DBHANDLE>(0, [&]() -> DBHANDLE {
        auto* owner = Handles().Get<CDbSessionObject>(session);
        if (owner == nullptr || Handles().Get<CDocumentObject>(document) == nullptr)
            return 0;
        auto table = std::make_unique<CTableObject>();
        table->session = session;
        table->document = document;
        // Reserved ahead of Add for the same reason as in AddOwned: once the handle exists,
        // recording it must not fail.
        owner->tables.reserve(owner->tables.size() + 1);
        DBHANDLE handle = Handles().Add(std::move(table));
        if (handle != 0)
            owner->tables.push_back(handle);
        return handle;
    });
}

void DbCloseTable(DBHANDLE table)
{
    CTableObject* object = Table(table);
    if (object == nullptr)
        return;
    // Removes directly instead of through RemoveOwned, which would erase from the list being
    // walked.
    for (DBHANDLE owned : object->owned)
        Handles().Remove(owned);
    if (auto* owner = Handles().Get<CDbSessionObject>(object->session))
        std::erase(owner->tables, table);
    // Last, because this destroys object, whose session was needed just above.
    Handles().Remove(table);
}

DBHANDLE DbQuery(DBHANDLE table, DBHANDLE document, uint32_t, DBHANDLE base, const char* query,
    uint32_t, uint32_t)
{
    return Guarded<DBHANDLE>(0, [&]() -> DBHANDLE {
        CDocumentObject* object = TableDocument(table, document);
        if (object == nullptr || query == nullptr)
            return 0;
        auto selection = std::make_unique<CSelectionObject>();
        selection->table = table;
        // Only a query without a base uses the current view. A base selection brings its own view,
        // since its rows mean nothing in another one, even if the current view has changed since.
        selection->view = object->currentView;
        const std::vector<int32_t>* baseRows = nullptr;
        if (base != 0) {
            CSelectionObject* within = TableSelection(table, base);
            if (within == nullptr)
                return 0;
            selection->view = within->view;
            // Points into the base selection, which stays alive during the run. With base rows 2,
            // 5, 9 and matches 5, 9, 11, the new selection holds 5, 9.
            baseRows = &within->rows;
        }
        CQueryRunner runner(*object->document);
        // A query that matches nothing gives 0 just as a failed one does, so an existing selection
        // always has at least one row.
        if (!runner.Run(selection->view, query, baseRows, selection->rows)
            || selection->rows.empty())
            return 0;
        return AddOwned(*Table(table), std::move(selection));
    });
}

void DbFreeSelection(DBHANDLE table, DBHANDLE selection)
{
    if (TableSelection(table, selection) != nullptr)
        RemoveOwned(table, selection);
}

int32_t DbCount(DBHANDLE table, DBHANDLE document, DBHANDLE selection)
{
    CDocumentObject* object = TableDocument(table, document);
    if (object == nullptr)
        return 0;
    // No selection means the whole current view, whose stored count is used without reading
    // records.
    if (selection == 0)
        return object->document->Views()[object->currentView].count;
    // A selection that is unknown or belongs to another table counts as 0 rows.
    CSelectionObject* chosen = TableSelection(table, selection);
    return chosen == nullptr ? 0 : static_cast<int32_t>(chosen->rows.size());
}

DBHANDLE DbGetRecord(DBHANDLE table, DBHANDLE document, DBHANDLE selection, int32_t row)
{
    return Guarded<DBHANDLE>(0, [&]() -> DBHANDLE {
        CDocumentObject* object = TableDocument(table, document);
        int view = 0;
        int32_t pos = 0;
        if (object == nullptr || !SourceRow(table, object->currentView, selection, row, view, pos))
            return 0;
        // SourceRow leaves a plain view row unchecked, so a row the document cannot supply shows
        // up here as null data.
        auto data = object->document->Record(view, pos);
        if (!data)
            return 0;
        auto record = std::make_unique<CRecordObject>();
        record->table = table;
        // The record shares ownership of its data, so it stays readable after the selection it
        // came from is freed. It lasts until DbFreeRecord or the closing of its table.
        record->data = std::move(data);
        return AddOwned(*Table(table), std::move(record));
    });
}

void DbFreeRecord(DBHANDLE record)
{
    auto* object = Handles().Get<CRecordObject>(record);
    if (object != nullptr)
        RemoveOwned(object->table, record);
}

int16_t DbFieldItemCount(DBHANDLE record, uint32_t field)
{
    const CRecordData* data = RecordData(record);
    return data == nullptr ? 0 : data->ItemCount(field);
}

uint16_t DbFieldItemLength(DBHANDLE record, uint32_t field, int16_t item)
{
    const CRecordData* data = RecordData(record);
    // The cast loses nothing, as stored lengths are 16-bit. A missing item and an empty one both
    // give 0.
    return data == nullptr ? 0 : static_cast<uint16_t>(data->Item(field, item).size());
}

uint32_t DbReadFieldItem(
    DBHANDLE record, uint32_t field, int16_t item, char* buffer, uint32_t length)
{
    const CRecordData* data = RecordData(record);
    if (data == nullptr || buffer == nullptr)
        return 0;
    std::string_view text = data->Item(field, item);
    size_t copied = std::min<size_t>(text.size(), length);
    std::memcpy(buffer, text.data(), copied);
    // The terminator is written only if there is room: with length 4, "abc" gets one but "abcd"
    // fills the buffer without. The result counts text bytes alone, so a caller wanting a
    // terminated string passes the item's length plus one.
    if (copied < length)
        buffer[copied] = 0;
    return static_cast<uint32_t>(copied);
}

int16_t DbHasLink(DBHANDLE table, DBHANDLE view, DBHANDLE selection, int32_t row, DBHANDLE target)
{
    int32_t targetRow = 0;
    // The row found is dropped; only whether the link resolves is reported.
    return Guarded<int16_t>(
        0, [&] { return FindLink(table, view, selection, row, target, targetRow) ? 1 : 0; });
}

int32_t DbFollowLink(
    DBHANDLE table, DBHANDLE view, DBHANDLE selection, int32_t row, DBHANDLE target, uint32_t)
{
    // −1 stands for no link because 0 is a valid row.
    int32_t targetRow = -1;
    return Guarded<int32_t>(-1,
        [&] { return FindLink(table, view, selection, row, target, targetRow) ? targetRow : -1; });
}

// Maps a place in a selection to its row in the selection's view, not to a record id: with rows 4,
// 9, index 1 gives 9. Unlike DbCount and DbGetRecord, it has no fallback to the current view, so a
// selection is required.
int32_t DbRecordNumber(DBHANDLE table, DBHANDLE document, DBHANDLE selection, int32_t index)
{
    CSelectionObject* chosen = TableSelection(table, selection);
    if (TableDocument(table, document) == nullptr || chosen == nullptr || index < 0
        || static_cast<size_t>(index) >= chosen->rows.size())
        return -1;
    return chosen->rows[index];
}
