/*
 * Evaluates a query as intersections of record id sets and converts to view rows only at the end.
 * Run parses the text, has TestRecords fetch ids test by test and narrows one running set. The id
 * lists must be ascending, since Intersect merges them in step.
 */
#include "dbms/CQueryRunner.h"

#include "dbms/CDocument.h"
#include "dbms/Fold.h"
#include "dbms/Schema.h"

#include <algorithm>
#include <iterator>

namespace dbms {
namespace {

template <typename T> void Intersect(std::vector<T>& into, const std::vector<T>& other)
{
    std::vector<T> both;
    std::set_intersection(
        into.begin(), into.end(), other.begin(), other.end(), std::back_inserter(both));
    into.swap(both);
}

} // namespace

bool CQueryRunner::Run(
    int view, std::string_view query, const std::vector<int32_t>* base, std::vector<int32_t>& rows)
{
    // base must not be the same vector as rows, which is emptied here before base is read.
    rows.clear();
    CQuery parsed;
    if (!parsed.Parse(query))
        return false;
    std::vector<uint32_t> ids;
    bool first = true;
    for (const QueryTest& test : parsed.Tests()) {
        std::vector<uint32_t> passed;
        if (!TestRecords(test, passed))
            return false;
        if (first)
            ids.swap(passed);
        else
            Intersect(ids, passed);
        first = false;
        // No later test can add ids, so the rest are not run and the empty result counts as
        // success.
        if (ids.empty())
            return true;
    }
    for (uint32_t id : ids) {
        int32_t row = 0;
        // Records without a position in this view drop out here.
        if (m_document.Position(view, id, row))
            rows.push_back(row);
    }
    // Ascending ids need not give ascending rows: ids 3 and 8 may sit at rows 7 and 2. Intersect
    // needs 2, 7.
    std::sort(rows.begin(), rows.end());
    if (base != nullptr)
        Intersect(rows, *base);
    return true;
}

bool CQueryRunner::TestRecords(const QueryTest& test, std::vector<uint32_t>& ids)
{
    if (test.anyWord)
        return WordTestRecords(test, ids);
    int field = 0;
    int flags = 0;
    if (!m_document.Field(test.fieldName, field, flags) || (flags & schema::kFieldItems) == 0)
        return false;
    return m_document.ItemRecords(field, test.text, test.prefix, ids);
}

// Every folded word of the text must be there; a text with no letters or digits finds nothing.
bool CQueryRunner::WordTestRecords(const QueryTest& test, std::vector<uint32_t>& ids)
{
    std::vector<std::string> words = SplitWords(test.text);
    for (size_t i = 0; i < words.size(); ++i) {
        std::vector<uint32_t> holders;
        // Only the last word can be a prefix: with two words, a trailing star affects i = 1 alone.
        bool prefix = test.prefix && i + 1 == words.size();
        if (!m_document.WordRecords(words[i], prefix, holders))
            return false;
        if (i == 0)
            ids.swap(holders);
        else
            Intersect(ids, holders);
        if (ids.empty())
            break;
    }
    return true;
}

} // namespace dbms
