#pragma once

// Runs a parsed query against one view of a document: each test becomes the ascending record
// ids that pass it, the sets are intersected, and what is left is turned into rows of the view.

#include "dbms/CQuery.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace dbms {

class CDocument;

class CQueryRunner {
public:
    explicit CQueryRunner(CDocument& document)
        : m_document(document)
    {
    }

    // The ascending rows of view that match query, kept to the rows of base when base is given.
    // False when the query is not understood, names an unknown field or the file is damaged.
    [[nodiscard]] bool Run(int view, std::string_view query, const std::vector<int32_t>* base,
        std::vector<int32_t>& rows);

private:
    bool TestRecords(const QueryTest& test, std::vector<uint32_t>& ids);
    bool WordTestRecords(const QueryTest& test, std::vector<uint32_t>& ids);

    CDocument& m_document;
};

} // namespace dbms
