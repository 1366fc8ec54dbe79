/*
 * Checks and opens a SQLite content file, loads its field and view tables into memory, and answers
 * record, row, link and search lookups through statements prepared once at opening. Callers name a
 * view by its index in the loaded table, and the code turns that into the stored view id where a
 * query needs it. A view of consecutive records is resolved by arithmetic, and other views go
 * through view_rows. Lookups share the prepared statements and a record cache without locking, so
 * one document must not be used by two threads at the same time.
 */
#include "dbms/CDocument.h"

#include "dbms/Postings.h"
#include "dbms/Schema.h"
#include "platform/system/AsciiCase.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace dbms {
namespace {

using platform::system::LowerAscii;

// Reads the most significant byte first: 0x10 0x00 gives 4096. More than four bytes would push the
// leading ones out of the result.
uint32_t BigEndian(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// SQLite reads a cut-off file without complaint until it needs a missing page, so the header's
// own page count is checked against the file's length before the file is trusted.
bool FileLooksComplete(const std::string& path)
{
    unsigned char header[100];
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got != sizeof header
        || std::string_view(reinterpret_cast<char*>(header), 16)
            != std::string_view("SQLite format 3\0", 16))
        return false;
    // The header's page size field has two bytes and cannot hold 65536, so the SQLite format
    // stores that size as 1.
    uint32_t pageSize = BigEndian(header + 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    // SQLite treats the stored page count as current only when the change counter at offset 24
    // equals the copy at offset 92. With 4096-byte pages and a count of 10, the file must have at
    // least 40960 bytes; the product is taken in 64 bits so that a large count cannot wrap.
    uint32_t pages = BigEndian(header + 28, 4);
    bool countValid = BigEndian(header + 24, 4) == BigEndian(header + 92, 4);
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    return !error && countValid && pages > 0 && size >= uint64_t(pageSize) * pages;
}

// Every byte outside the unreserved set is escaped, so no character of a path can be read as
// a URI parameter.
std::string MakeUri(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char ch : path) {
        bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')
            || (ch >= '0' && ch <= '9') || ch == '/' || ch == '-' || ch == '_' || ch == '.'
            || ch == '~';
        if (plain) {
            uri += static_cast<char>(ch);
        } else {
            uri += '%';
            // The high and low halves of the byte each pick a digit, so a space (0x20) becomes
            // %20.
            uri += kHex[ch >> 4];
            uri += kHex[ch & 15];
        }
    }
    // A question mark in the path has already become %3F, so this one starts the only parameter
    // list in the URI.
    return uri + "?immutable=1";
}

// The smallest byte string above every string that begins with prefix; false when none exists.
bool PrefixEnd(std::string_view prefix, std::string& end)
{
    // Trailing 0xFF bytes cannot be raised, so they are dropped and the byte before them is raised
    // instead: "ab" gives "ac", and "a" followed by 0xFF gives "b". An empty prefix, or one made
    // up of 0xFF bytes, has no end.
    end.assign(prefix);
    while (!end.empty() && static_cast<unsigned char>(end.back()) == 0xFF)
        end.pop_back();
    if (end.empty())
        return false;
    end.back() = static_cast<char>(static_cast<unsigned char>(end.back()) + 1);
    return true;
}

void SortUnique(std::vector<uint32_t>& ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace

std::shared_ptr<CDocument> CDocument::Open(const std::string& path)
{
    // A failed Load drops the half-built document, and its destructor closes whatever connection
    // was opened. SQLite can hand back a connection even when opening fails.
    std::shared_ptr<CDocument> document(new CDocument());
    if (!document->Load(path))
        return nullptr;
    return document;
}

CDocument::~CDocument()
{
    // The statements are finalised after this body runs; close_v2 lets the connection go once
    // the last of them is.
    sqlite3_close_v2(m_db);
}

bool CDocument::Load(const std::string& path)
{
    if (path.empty() || !FileLooksComplete(path))
        return false;
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(MakeUri(path).c_str(), &m_db, flags, nullptr) != SQLITE_OK)
        return false;
    CStatement format;
    if (!format.Prepare(m_db, "SELECT value FROM meta WHERE key = 'format'") || !format.Next()
        || format.Bytes(0) != schema::kFormat)
        return false;
    CStatement version;
    if (!version.Prepare(m_db, "SELECT value FROM meta WHERE key = 'version'") || !version.Next()
        || version.Int(0) != schema::kVersion)
        return false;
    m_cache = std::make_unique<std::array<CacheSlot, kCacheSlots>>();
    return PrepareAll() && LoadFields() && LoadViews();
}

bool CDocument::PrepareAll()
{
    // The entries hold references, so the loop prepares the member statements themselves. The
    // parameter numbers must match the Bind calls in the lookup methods.
    struct {
        CStatement& statement;
        const char* sql;
    } all[] = {
        { m_recordById, "SELECT data FROM records WHERE id = ?1" },
        { m_recordAt,
            "SELECT r.data FROM view_rows v JOIN records r ON r.id = v.record"
            " WHERE v.view = ?1 AND v.pos = ?2" },
        { m_recordIdAt, "SELECT record FROM view_rows WHERE view = ?1 AND pos = ?2" },
        { m_positionOf, "SELECT pos FROM view_rows WHERE view = ?1 AND record = ?2" },
        { m_link, "SELECT pos FROM links WHERE record = ?1 AND target = ?2" },
        { m_itemsEqual, "SELECT record FROM items WHERE field = ?1 AND value = ?2" },
        { m_itemsFrom, "SELECT record FROM items WHERE field = ?1 AND value >= ?2" },
        { m_itemsBetween,
            "SELECT record FROM items WHERE field = ?1 AND value >= ?2 AND value < ?3" },
        { m_wordEqual, "SELECT records FROM postings WHERE word = ?1" },
        { m_wordsFrom, "SELECT records FROM postings WHERE word >= ?1" },
        { m_wordsBetween, "SELECT records FROM postings WHERE word >= ?1 AND word < ?2" },
    };
    for (auto& entry : all)
        if (!entry.statement.Prepare(m_db, entry.sql))
            return false;
    return true;
}

bool CDocument::LoadFields()
{
    CStatement fields;
    if (!fields.Prepare(m_db, "SELECT number, name, flags FROM fields"))
        return false;
    // Names are folded to lower case here and again in Field, which is what makes the lookup
    // ignore letter case.
    while (fields.Next())
        m_fields[LowerAscii(fields.Bytes(1))]
            = { static_cast<int>(fields.Int(0)), static_cast<int>(fields.Int(2)) };
    return true;
}

bool CDocument::LoadViews()
{
    CStatement records;
    if (!records.Prepare(m_db, "SELECT value FROM meta WHERE key = 'records'") || !records.Next())
        return false;
    // Rows are numbered with int32_t throughout the class, so a larger record count is refused.
    int64_t recordCount = records.Int(0);
    if (recordCount < 0 || recordCount > INT32_MAX)
        return false;
    // The whole document is entered as a consecutive view starting at record 1, so its row 0 is
    // record 1 and it needs no lookup code of its own.
    m_views.push_back({ 0, "", static_cast<int32_t>(recordCount), 1 });
    CStatement views;
    if (!views.Prepare(m_db, "SELECT id, name, count, first FROM views ORDER BY id"))
        return false;
    while (views.Next()) {
        const int64_t count = views.Int(2);
        // A NULL first becomes 0, which marks a view whose rows are listed in view_rows. In a file
        // of 100 records, a view with first 41 may hold at most 60 records, 41 to 100.
        const int64_t first = views.IsNull(3) ? 0 : views.Int(3);
        // The rows of a view of consecutive records are records first .. first + count - 1,
        // which must all be in the file; so no row number added to first can overflow.
        if (views.Int(0) <= 0 || count < 0 || count > INT32_MAX || first < 0
            || (first != 0 && (first > recordCount || count > recordCount - first + 1)))
            return false;
        ViewInfo view { views.Int(0), std::string(views.Bytes(1)), static_cast<int32_t>(count),
            first };
        // The map holds the position the view is about to take in m_views, not its stored id. If
        // two names differ only in letter case, emplace keeps the earlier one.
        m_viewIndex.emplace(LowerAscii(view.name), static_cast<int>(m_views.size()));
        m_views.push_back(std::move(view));
    }
    return true;
}

int CDocument::FindView(std::string_view name) const
{
    auto found = m_viewIndex.find(LowerAscii(name));
    return found == m_viewIndex.end() ? -1 : found->second;
}

std::shared_ptr<const CRecordData> CDocument::Record(int view, int32_t pos)
{
    if (view < 0 || static_cast<size_t>(view) >= m_views.size() || pos < 0
        || pos >= m_views[view].count)
        return nullptr;
    // Each view and row has one possible slot, and a newcomer replaces what is there. View 1 row 0
    // falls in slot 7735 (40503 mod 8192) and the rows after it in the slots that follow.
    // Different rows can share a slot, so both keys are compared; an unused slot holds −1 and
    // cannot match a checked request.
    CacheSlot& slot
        = (*m_cache)[(static_cast<size_t>(view) * 40503u + static_cast<size_t>(pos)) % kCacheSlots];
    if (slot.view == view && slot.pos == pos)
        return slot.record;
    const ViewInfo& info = m_views[view];
    CStatement& lookup = info.first != 0 ? m_recordById.Start().Bind(1, info.first + pos)
                                         : m_recordAt.Start().Bind(1, info.id).Bind(2, pos);
    if (!lookup.Next())
        return nullptr;
    auto record = std::make_shared<CRecordData>();
    bool decoded = record->Decode(std::string(lookup.Bytes(0)));
    lookup.Finish();
    if (!decoded)
        return nullptr;
    // The slot is filled only after a successful decode, so a failed read is tried afresh next
    // time.
    slot = { view, pos, record };
    return record;
}

bool CDocument::RecordId(int view, int32_t pos, int64_t& id)
{
    if (view < 0 || static_cast<size_t>(view) >= m_views.size() || pos < 0
        || pos >= m_views[view].count)
        return false;
    const ViewInfo& info = m_views[view];
    if (info.first != 0) {
        id = info.first + pos;
        return true;
    }
    CStatement& lookup = m_recordIdAt.Start().Bind(1, info.id).Bind(2, pos);
    bool found = lookup.Next();
    if (found)
        id = lookup.Int(0);
    lookup.Finish();
    return found;
}

bool CDocument::Position(int view, int64_t id, int32_t& pos)
{
    if (view < 0 || static_cast<size_t>(view) >= m_views.size())
        return false;
    const ViewInfo& info = m_views[view];
    if (info.first != 0) {
        // The reverse of the sum in RecordId: with first 41 and count 60, records 41 to 100 give
        // rows 0 to 59, and other ids are not in the view.
        if (id < info.first || id - info.first >= info.count)
            return false;
        pos = static_cast<int32_t>(id - info.first);
        return true;
    }
    CStatement& lookup = m_positionOf.Start().Bind(1, info.id).Bind(2, id);
    bool found = lookup.Next();
    if (found)
        pos = static_cast<int32_t>(lookup.Int(0));
    lookup.Finish();
    // A stored row is checked against the view's count before it is accepted. The caller may use
    // pos only when the result is true, as it can have been overwritten before this test.
    return found && pos >= 0 && pos < info.count;
}

bool CDocument::Link(int64_t id, int targetView, int32_t& pos)
{
    // View 0 is refused as a target because links are stored against the ids of named views.
    if (targetView <= 0 || static_cast<size_t>(targetView) >= m_views.size())
        return false;
    CStatement& lookup = m_link.Start().Bind(1, id).Bind(2, m_views[targetView].id);
    bool found = lookup.Next();
    if (found)
        pos = static_cast<int32_t>(lookup.Int(0));
    lookup.Finish();
    return found && pos >= 0 && pos < m_views[targetView].count;
}

bool CDocument::Field(std::string_view name, int& number, int& flags) const
{
    auto found = m_fields.find(LowerAscii(name));
    if (found == m_fields.end())
        return false;
    number = found->second.number;
    flags = found->second.flags;
    return true;
}

bool CDocument::ItemRecords(
    int field, std::string_view text, bool prefix, std::vector<uint32_t>& ids)
{
    std::string end;
    // An exact search compares for equality. A prefix search takes the range from text up to
    // PrefixEnd, so "ab" covers values from "ab" to just below "ac"; without an end the range
    // stays open. The field is parameter 1 in all three statements and is bound once below.
    CStatement& lookup = !prefix ? m_itemsEqual.Start().BindBytes(2, text)
        : PrefixEnd(text, end)   ? m_itemsBetween.Start().BindBytes(2, text).BindBytes(3, end)
                                 : m_itemsFrom.Start().BindBytes(2, text);
    lookup.Bind(1, field);
    while (lookup.Next())
        ids.push_back(static_cast<uint32_t>(lookup.Int(0)));
    lookup.Finish();
    // One record can hold several values with the same prefix, such as "abc" and "abd", and would
    // then be listed twice. The sort covers the whole vector, including ids the caller had put
    // there.
    if (prefix)
        SortUnique(ids);
    return true;
}

bool CDocument::WordRecords(std::string_view word, bool prefix, std::vector<uint32_t>& ids)
{
    std::string end;
    CStatement& lookup = !prefix ? m_wordEqual.Start().BindBytes(1, word)
        : PrefixEnd(word, end)   ? m_wordsBetween.Start().BindBytes(1, word).BindBytes(2, end)
                                 : m_wordsFrom.Start().BindBytes(1, word);
    // Each row holds the packed id list of one word. A list that cannot be unpacked ends the loop
    // and makes the result false, while ids read before it stay in the vector.
    bool intact = true;
    while (intact && lookup.Next())
        intact = AppendPostings(lookup.Bytes(0), ids);
    lookup.Finish();
    if (prefix)
        SortUnique(ids);
    return intact;
}

} // namespace dbms
