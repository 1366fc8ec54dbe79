#pragma once

// Builds a content database file: records with numbered fields, named views over them, links
// from records into views, the indexes field tests use and the full-text index. The data
// builder hands everything over and calls Write once; nothing else writes these files, so no
// SQL lives outside this library.

#include "dbms/CRecordData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace dbms {

class CDocumentWriter {
public:
    // flags: schema::kFieldItems (field tests may name it), schema::kFieldWords (full text).
    bool DefineField(int number, const std::string& name, int flags);

    // The record's number for AddView and AddLink (1, 2, …); 0 when a count or length does
    // not fit the format.
    int32_t AddRecord(const FieldList& fields);
    // A view listing records in row order; false for an empty or repeated name (letter case
    // ignored), an unknown record or a record listed twice.
    [[nodiscard]] bool AddView(const std::string& name, std::vector<int32_t> records);
    // From record into view: the row of target there. Checked when the file is written.
    [[nodiscard]] bool AddLink(int32_t record, const std::string& view, int32_t target);

    // Writes the file (through a temporary beside it, so a failed run leaves no half file).
    // progress, when given, hears about each thousand records written.
    [[nodiscard]] bool Write(const std::string& path, std::string& error,
        const std::function<void(size_t done, size_t total)>& progress = {});

    size_t RecordCount() const { return m_records.size(); }

private:
    struct FieldDef {
        int number;
        std::string name;
        int flags;
    };
    struct View {
        std::string name;
        std::vector<int32_t> records;
    };
    struct Link {
        int32_t record;
        size_t view;
        int32_t target;
    };
    class CFile;

    std::vector<int32_t> FinalOrder() const;

    std::vector<FieldDef> m_fields;
    std::vector<std::string> m_records; // encoded, by number − 1
    std::vector<View> m_views;
    std::unordered_map<std::string, size_t> m_viewIndex; // lower-case name → index
    std::vector<Link> m_links;
};

} // namespace dbms
