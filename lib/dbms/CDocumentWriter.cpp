/*
 * Collects fields, encoded records, views and links in memory, then writes them as one SQLite
 * content file that CDocument can open. Records must be added before the views and links that name
 * them, and a view before the links that lead into it. Callers use record numbers in the order of
 * adding; on writing, these are replaced by final ids chosen so that the largest view is one
 * consecutive run. Write fills a temporary file through CFile and renames it to the final path
 * once it is complete and closed.
 */
#include "dbms/CDocumentWriter.h"

#include "dbms/CStatement.h"
#include "dbms/Fold.h"
#include "dbms/Postings.h"
#include "dbms/Schema.h"
#include "platform/system/AsciiCase.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sqlite3.h>

namespace dbms {
namespace {

using platform::system::LowerAscii;

bool Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Closes the connection however the write ends.
struct CConnection {
    // Stays null until a connection is opened; sqlite3_close_v2 does nothing with null, so the
    // destructor needs no test.
    sqlite3* db = nullptr;
    ~CConnection() { sqlite3_close_v2(db); }
};

} // namespace

bool CDocumentWriter::DefineField(int number, const std::string& name, int flags)
{
    // Names are compared without letter case because CDocument finds fields by lower-case name,
    // where two such names would collide.
    for (const FieldDef& field : m_fields)
        if (field.number == number || LowerAscii(field.name) == LowerAscii(name))
            return false;
    if (number < 0 || name.empty())
        return false;
    m_fields.push_back({ number, name, flags });
    return true;
}

int32_t CDocumentWriter::AddRecord(const FieldList& fields)
{
    std::string blob;
    // Encoding happens here, so a field list that cannot be encoded is refused at once and takes
    // no number. Numbers start at 1, which leaves 0 free to mean failure, and the size limit keeps
    // them within int32_t.
    if (!CRecordData::Encode(fields, blob) || m_records.size() >= INT32_MAX - 1)
        return 0;
    m_records.push_back(std::move(blob));
    return static_cast<int32_t>(m_records.size());
}

bool CDocumentWriter::AddView(const std::string& name, std::vector<int32_t> records)
{
    std::string key = LowerAscii(name);
    if (name.empty() || m_viewIndex.count(key) != 0)
        return false;
    // A record may appear only once in a view, so that a record has a single row there; WriteLinks
    // and CDocument::Position depend on this. Records must already have been added, while an empty
    // list is accepted.
    std::set<int32_t> seen;
    for (int32_t record : records)
        if (record < 1 || static_cast<size_t>(record) > m_records.size()
            || !seen.insert(record).second)
            return false;
    // The map keeps the view's position counted from 0; the id in the file is that position plus
    // 1.
    m_viewIndex.emplace(key, m_views.size());
    m_views.push_back({ name, std::move(records) });
    return true;
}

bool CDocumentWriter::AddLink(int32_t record, const std::string& view, int32_t target)
{
    // Only the view's name and the linking record are checked here. Whether the view holds the
    // target is tested in WriteLinks.
    auto found = m_viewIndex.find(LowerAscii(view));
    if (found == m_viewIndex.end() || record < 1 || static_cast<size_t>(record) > m_records.size())
        return false;
    m_links.push_back({ record, found->second, target });
    return true;
}

// Records are stored in the order of the largest view, so that view needs no row table and its
// rows map to records by arithmetic; the rest follow in the order they were added.
std::vector<int32_t> CDocumentWriter::FinalOrder() const
{
    // With five records and a largest view of 4, 2, 5, the order is 4, 2, 5, 1, 3, and that view
    // gets ids 1 to 3. Among views of equal size the first one added wins.
    const View* largest = nullptr;
    for (const View& view : m_views)
        if (largest == nullptr || view.records.size() > largest->records.size())
            largest = &view;
    std::vector<int32_t> order;
    order.reserve(m_records.size());
    // Indexed by record number, which starts at 1, hence the extra element.
    std::vector<bool> placed(m_records.size() + 1, false);
    if (largest != nullptr)
        for (int32_t record : largest->records) {
            order.push_back(record);
            placed[record] = true;
        }
    for (int32_t record = 1; static_cast<size_t>(record) <= m_records.size(); ++record)
        if (!placed[record])
            order.push_back(record);
    return order;
}

// Carries out one write into an open connection. It keeps a reference to the writer and does not
// own the connection, so both must outlive it. WriteAll fills the two number maps that the other
// steps read.
class CDocumentWriter::CFile {
public:
    CFile(const CDocumentWriter& writer, sqlite3* db)
        : m_writer(writer)
        , m_db(db)
    {
    }

    bool WriteAll(const std::function<void(size_t, size_t)>& progress, std::string& error);

private:
    bool WriteMeta();
    bool WriteFields();
    bool WriteRecords(const std::function<void(size_t, size_t)>& progress);
    bool WriteViews();
    bool WriteLinks(std::string& error);
    bool WriteItemsAndWords();

    const CDocumentWriter& m_writer;
    sqlite3* m_db;
    std::vector<int32_t> m_order; // final id − 1 → record number
    std::vector<uint32_t> m_finalId; // record number → final id
};

bool CDocumentWriter::CFile::WriteAll(
    const std::function<void(size_t, size_t)>& progress, std::string& error)
{
    // The two vectors are inverses of each other: for the order 4, 2, 5, 1, 3, record 4 gets final
    // id 1 and record 1 gets final id 4.
    m_order = m_writer.FinalOrder();
    m_finalId.assign(m_writer.m_records.size() + 1, 0);
    for (size_t i = 0; i < m_order.size(); ++i)
        m_finalId[m_order[i]] = static_cast<uint32_t>(i + 1);
    if (!Exec(m_db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;")
        || !Exec(m_db, schema::kCreate) || !Exec(m_db, "BEGIN"))
        return error = "cannot create the tables", false;
    if (!WriteMeta() || !WriteFields() || !WriteRecords(progress) || !WriteViews())
        return error = "cannot write the records and views", false;
    // WriteLinks sets its own message, so the error text is not replaced here.
    if (!WriteLinks(error))
        return false;
    if (!WriteItemsAndWords())
        return error = "cannot write the indexes", false;
    if (!Exec(m_db, "COMMIT") || !Exec(m_db, schema::kIndexes))
        return error = "cannot finish the file", false;
    return true;
}

bool CDocumentWriter::CFile::WriteMeta()
{
    CStatement insert;
    if (!insert.Prepare(m_db, "INSERT INTO meta(key, value) VALUES(?1, ?2)"))
        return false;
    // CDocument::Load refuses a file whose format or version differs from these values, and takes
    // the size of the whole-document view from the records entry.
    return insert.Start().BindText(1, "format").BindText(2, schema::kFormat).Execute()
        && insert.Start().BindText(1, "version").Bind(2, schema::kVersion).Execute()
        && insert.Start()
               .BindText(1, "records")
               .Bind(2, static_cast<int64_t>(m_order.size()))
               .Execute();
}

bool CDocumentWriter::CFile::WriteFields()
{
    CStatement insert;
    if (!insert.Prepare(m_db, "INSERT INTO fields(number, name, flags) VALUES(?1, ?2, ?3)"))
        return false;
    for (const FieldDef& field : m_writer.m_fields)
        if (!insert.Start()
                 .Bind(1, field.number)
                 .BindText(2, field.name)
                 .Bind(3, field.flags)
                 .Execute())
            return false;
    return true;
}

bool CDocumentWriter::CFile::WriteRecords(const std::function<void(size_t, size_t)>& progress)
{
    CStatement insert;
    if (!insert.Prepare(m_db, "INSERT INTO records(id, data) VALUES(?1, ?2)"))
        return false;
    for (size_t i = 0; i < m_order.size(); ++i) {
        // Ids run from 1 without gaps, which the row arithmetic in CDocument relies on. The
        // subtraction turns a record number into an index in m_records.
        if (!insert.Start()
                 .Bind(1, static_cast<int64_t>(i + 1))
                 .BindBytes(2, m_writer.m_records[m_order[i] - 1])
                 .Execute())
            return false;
        // Progress comes after each full thousand: 2500 records give calls at 1000 and 2000 and
        // none at the end. The callback may be empty.
        if (progress && (i + 1) % 1000 == 0)
            progress(i + 1, m_order.size());
    }
    return true;
}

bool CDocumentWriter::CFile::WriteViews()
{
    CStatement view;
    CStatement row;
    if (!view.Prepare(m_db, "INSERT INTO views(id, name, count, first) VALUES(?1, ?2, ?3, ?4)")
        || !row.Prepare(m_db, "INSERT INTO view_rows(view, pos, record) VALUES(?1, ?2, ?3)"))
        return false;
    for (size_t v = 0; v < m_writer.m_views.size(); ++v) {
        const View& info = m_writer.m_views[v];
        int64_t id = static_cast<int64_t>(v + 1);
        // A view is consecutive when its final ids rise by one from row to row. Ids 7, 8, 9 are
        // stored as first 7 with no rows, while 7, 9, 8 need three entries in view_rows. An empty
        // view has no first record to name and does not count as consecutive.
        bool consecutive = !info.records.empty();
        for (size_t pos = 0; consecutive && pos < info.records.size(); ++pos)
            consecutive = m_finalId[info.records[pos]] == m_finalId[info.records[0]] + pos;
        view.Start()
            .Bind(1, id)
            .BindText(2, info.name)
            .Bind(3, static_cast<int64_t>(info.records.size()));
        // Other views leave parameter 4 unbound for a NULL, which CDocument reads as "look in
        // view_rows". This needs Start to clear the earlier view's value, since a plain
        // sqlite3_reset keeps bindings.
        if (consecutive)
            view.Bind(4, m_finalId[info.records[0]]);
        if (!view.Execute())
            return false;
        for (size_t pos = 0; !consecutive && pos < info.records.size(); ++pos)
            if (!row.Start()
                     .Bind(1, id)
                     .Bind(2, static_cast<int64_t>(pos))
                     .Bind(3, m_finalId[info.records[pos]])
                     .Execute())
                return false;
    }
    return true;
}

bool CDocumentWriter::CFile::WriteLinks(std::string& error)
{
    CStatement insert;
    if (!insert.Prepare(
            m_db, "INSERT OR REPLACE INTO links(record, target, pos) VALUES(?1, ?2, ?3)"))
        return error = "cannot write the links", false;
    // The row table of a view is built when its first link is met and reused for later ones, so
    // that each link does not search the view's record list.
    std::map<size_t, std::unordered_map<int32_t, int64_t>> rowsOf; // view → record → row
    for (const Link& link : m_writer.m_links) {
        auto& rows = rowsOf[link.view];
        if (rows.empty())
            for (size_t pos = 0; pos < m_writer.m_views[link.view].records.size(); ++pos)
                rows.emplace(m_writer.m_views[link.view].records[pos], static_cast<int64_t>(pos));
        auto target = rows.find(link.target);
        if (target == rows.end())
            return error = "a link points at a record its view does not hold: "
                       + m_writer.m_views[link.view].name,
                   false;
        // The target is stored as the view's id, its position plus 1 as in WriteViews, and the row
        // is counted from 0.
        if (!insert.Start()
                 .Bind(1, m_finalId[link.record])
                 .Bind(2, static_cast<int64_t>(link.view + 1))
                 .Bind(3, target->second)
                 .Execute())
            return error = "cannot write the links", false;
    }
    return true;
}

bool CDocumentWriter::CFile::WriteItemsAndWords()
{
    CStatement item;
    CStatement posting;
    if (!item.Prepare(m_db, "INSERT OR IGNORE INTO items(field, value, record) VALUES(?1, ?2, ?3)")
        || !posting.Prepare(m_db, "INSERT INTO postings(word, records) VALUES(?1, ?2)"))
        return false;
    // Lists are gathered in memory because a word's list is complete only after the last record
    // has been read.
    std::map<std::string, std::vector<uint32_t>> words;
    // Records are visited in final id order, so each word's list grows in ascending order.
    // Comparing with the last id is then enough to drop repeats: a word found twice in record 3
    // and once in record 7 gives 3, 7.
    for (size_t i = 0; i < m_order.size(); ++i) {
        CRecordData record;
        if (!record.Decode(m_writer.m_records[m_order[i] - 1]))
            return false;
        uint32_t id = static_cast<uint32_t>(i + 1);
        // Only defined fields are indexed, and the two flags work independently: one stores the
        // whole item for ItemRecords, the other its words for WordRecords.
        for (const FieldDef& field : m_writer.m_fields)
            for (int n = 0; n < record.ItemCount(field.number); ++n) {
                std::string_view text = record.Item(field.number, n);
                if ((field.flags & schema::kFieldItems) && !text.empty()
                    && !item.Start().Bind(1, field.number).BindBytes(2, text).Bind(3, id).Execute())
                    return false;
                if (field.flags & schema::kFieldWords)
                    for (std::string& word : SplitWords(text)) {
                        auto& ids = words[std::move(word)];
                        if (ids.empty() || ids.back() != id)
                            ids.push_back(id);
                    }
            }
    }
    for (const auto& [word, ids] : words) {
        std::string blob = PackPostings(ids);
        if (!posting.Start().BindBytes(1, word).BindBytes(2, blob).Execute())
            return false;
    }
    return true;
}

bool CDocumentWriter::Write(const std::string& path, std::string& error,
    const std::function<void(size_t, size_t)>& progress)
{
    std::string part = path + ".part";
    std::error_code ignored;
    // A temporary file left from an earlier run would otherwise be opened with its old tables
    // still in it.
    std::filesystem::remove(part, ignored);
    {
        // The inner scope closes the connection before the rename below, as an open file cannot be
        // moved on Windows.
        CConnection connection;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(part.c_str(), &connection.db, flags, nullptr) != SQLITE_OK) {
            error = "cannot create " + part;
            return false;
        }
        CFile file(*this, connection.db);
        if (!file.WriteAll(progress, error)) {
            // The connection is closed by hand so that the file can be deleted, then set to null
            // so that the destructor does not close it a second time.
            sqlite3_close_v2(connection.db);
            connection.db = nullptr;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code renamed;
    // The rename replaces an existing file at path, which has stayed untouched until this point.
    std::filesystem::rename(part, path, renamed);
    if (renamed)
        error = "cannot move the file into place: " + renamed.message();
    return !renamed;
}

} // namespace dbms
