#pragma once

// One open content database file: its views, its records and links, and the lookups queries
// need. The file is opened read-only and immutable: the data set never changes while the
// program runs, so SQLite takes no file locks and every lookup is a single prepared statement.

#include "dbms/CRecordData.h"
#include "dbms/CStatement.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace dbms {

struct ViewInfo {
    int64_t id = 0; // 0 = the whole document
    std::string name;
    int32_t count = 0;
    int64_t first = 0; // the record at row 0 when the rows are consecutive records, else 0
};

class CDocument {
public:
    // Null when the file is missing, truncated, not a database or not a content database.
    [[nodiscard]] static std::shared_ptr<CDocument> Open(const std::string& path);
    ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Views by index; index 0 is the whole document.
    const std::vector<ViewInfo>& Views() const { return m_views; }
    // The index of the named view (letter case ignored), or −1.
    int FindView(std::string_view name) const;

    // The record at pos of a view; null when there is none or it cannot be read.
    std::shared_ptr<const CRecordData> Record(int view, int32_t pos);
    [[nodiscard]] bool RecordId(int view, int32_t pos, int64_t& id);
    // The row of the record in a view; false when the view does not hold it.
    [[nodiscard]] bool Position(int view, int64_t id, int32_t& pos);
    // The row in target view that the record links to; false without a link.
    [[nodiscard]] bool Link(int64_t id, int targetView, int32_t& pos);

    // Field number and flags of a named field; false for a name the document does not define.
    bool Field(std::string_view name, int& number, int& flags) const;
    // Ascending ids of the records with an item of field equal to (or beginning with) text.
    bool ItemRecords(int field, std::string_view text, bool prefix, std::vector<uint32_t>& ids);
    // Ascending ids of the records holding the folded word (or a word beginning with it).
    bool WordRecords(std::string_view word, bool prefix, std::vector<uint32_t>& ids);

private:
    CDocument() = default;
    [[nodiscard]] bool Load(const std::string& path);
    [[nodiscard]] bool PrepareAll();
    [[nodiscard]] bool LoadFields();
    [[nodiscard]] bool LoadViews();

    struct CacheSlot {
        int view = -1;
        int32_t pos = -1;
        std::shared_ptr<const CRecordData> record;
    };
    static constexpr size_t kCacheSlots = 8192;

    sqlite3* m_db = nullptr;
    std::vector<ViewInfo> m_views;
    std::unordered_map<std::string, int> m_viewIndex; // lower-case name → index
    struct FieldDef {
        int number;
        int flags;
    };
    std::unordered_map<std::string, FieldDef> m_fields; // lower-case name → definition
    std::unique_ptr<std::array<CacheSlot, kCacheSlots>> m_cache;

    CStatement m_recordById;
    CStatement m_recordAt;
    CStatement m_recordIdAt;
    CStatement m_positionOf;
    CStatement m_link;
    CStatement m_itemsEqual;
    CStatement m_itemsFrom;
    CStatement m_itemsBetween;
    CStatement m_wordEqual;
    CStatement m_wordsFrom;
    CStatement m_wordsBetween;
};

} // namespace dbms
