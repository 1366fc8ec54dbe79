/*
 * Answers one command for each call of Run: it checks the arguments, opens the file, selects a
 * view and prints to standard output. The browse session owns the current view, and counting or
 * reading with selection 0 works on that view, so UseView has to come before the row and query
 * commands. Messages go to standard error. The exit code is 2 for wrong usage, 1 when the file or
 * view cannot be opened, and 0 otherwise, even if a query finds nothing.
 */
#include "content/CDbInspector.h"

#include "Arguments.h"
#include "content/Text1252.h"

#include <cstdint>
#include <cstdio>

namespace atlasbuild::content {
namespace {

constexpr int kSearchRowsShown = 20;

int Usage()
{
    std::fprintf(stderr,
        "usage: atlas-build db FILE views\n"
        "       atlas-build db FILE rows VIEW [--from N] [--count M] [--fields 0,2,5,6]\n"
        "       atlas-build db FILE find VIEW QUERY\n"
        "       atlas-build db FILE search VIEW QUERY\n");
    return 2;
}

// Replaces the caller's list with the numbers between the commas: "0,2,5" gives three fields. One
// bad part fails the whole text, possibly after some fields were stored, so the result counts only
// when true is returned.
bool ParseFieldList(const std::string& text, std::vector<uint32_t>& fields)
{
    fields.clear();
    size_t start = 0;
    // The comparison includes the end of the text, so the empty part after a trailing comma is
    // also handed to ParseInteger instead of being passed over.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        std::string part
            = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        uint32_t field = 0;
        if (!ParseInteger<uint32_t>(part, 0, 65535, field))
            return false;
        fields.push_back(field);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return !fields.empty();
}

} // namespace

// Closes the database session before the browse session, the reverse of the order in Open, because
// the table was opened on a document of the browse session. The handles are still zero if Run
// stopped at the usage text.
CDbInspector::~CDbInspector()
{
    DbCloseSession(m_db);
    BrowseCloseSession(m_browse);
}

// Each handle is an argument of a later call, which fixes the order. The table handle alone
// decides whether opening succeeded.
bool CDbInspector::Open(const std::string& file)
{
    m_browse = BrowseOpenSession("atlas-build", 0);
    m_document = BrowseOpenDocument(m_browse, file.c_str());
    m_db = DbOpenSession("atlas-build");
    m_table = DbOpenTable(m_db, m_document);
    if (m_table == 0)
        std::fprintf(stderr, "db: %s is not a content database\n", file.c_str());
    return m_table != 0;
}

// Changes the document's current view, which stays in force for the calls that follow.
bool CDbInspector::UseView(const std::string& name)
{
    DBHANDLE view = BrowseFindView(m_browse, m_document, name.c_str());
    if (view == 0 || BrowseSetView(m_browse, m_document, view) == 0) {
        std::fprintf(stderr, "db: no view named \"%s\"\n", name.c_str());
        return false;
    }
    return true;
}

// Selection 0 reads a row of the current view; a query result reads a row of that result. The
// items are joined first and cleaned afterwards, so a tab or line end inside a text cannot split
// the printed row.
std::string CDbInspector::Field(DBHANDLE selection, int32_t row, uint32_t field)
{
    DBHANDLE record = DbGetRecord(m_table, m_document, selection, row);
    std::string text;
    for (int16_t item = 0; item < DbFieldItemCount(record, field); ++item) {
        std::string value(DbFieldItemLength(record, field, item), '\0');
        DbReadFieldItem(record, field, item, value.data(), static_cast<uint32_t>(value.size()));
        text += (item > 0 ? " | " : "") + Cp1252ToUtf8(value);
    }
    DbFreeRecord(record);
    for (char& ch : text)
        if (ch == '\t' || ch == '\n' || ch == '\r')
            ch = ' ';
    return text;
}

int CDbInspector::Views()
{
    for (int32_t i = 0; i < BrowseViewCount(m_browse, m_document); ++i) {
        DBHANDLE view = BrowseViewAt(m_browse, m_document, i);
        // The first call has no buffer and only returns the name's length. One more byte makes
        // room for the terminator, which pop_back removes again.
        std::string name(BrowseViewName(m_browse, m_document, view, nullptr, 0) + 1, '\0');
        BrowseViewName(m_browse, m_document, view, name.data(), static_cast<uint32_t>(name.size()));
        name.pop_back();
        // The count for selection 0 follows the current view, so each view is selected before it
        // is counted.
        BrowseSetView(m_browse, m_document, view);
        std::printf("%s\t%d\n", name.c_str(), DbCount(m_table, m_document, 0));
    }
    return 0;
}

int CDbInspector::Rows(const std::vector<std::string>& args)
{
    int32_t from = 0;
    int32_t count = 20;
    std::vector<uint32_t> fields = { 0, 1, 2, 3, 4, 5, 6, 8 };
    // Options start after file, command and view and come in pairs, hence the step of two. An
    // option without its value is caught before args[i + 1] is read.
    for (size_t i = 3; i < args.size(); i += 2) {
        bool valued = i + 1 < args.size();
        if (!valued
            || !((args[i] == "--from" && ParseInteger<int32_t>(args[i + 1], 0, INT32_MAX, from))
                || (args[i] == "--count" && ParseInteger<int32_t>(args[i + 1], 0, INT32_MAX, count))
                || (args[i] == "--fields" && ParseFieldList(args[i + 1], fields))))
            return Usage();
    }
    if (!UseView(args[2]))
        return 1;
    int32_t rows = DbCount(m_table, m_document, 0);
    // Comparing row - from with count avoids the sum from + count, which could overflow for large
    // arguments. With 12 rows, "--from 10 --count 5" prints rows 10 and 11.
    for (int32_t row = from; row < rows && row - from < count; ++row) {
        std::printf("%d", row);
        for (uint32_t field : fields)
            std::printf("\t%s", Field(0, row, field).c_str());
        std::printf("\n");
    }
    return 0;
}

// Prints the record number of the first hit, or -1 when there is none. This is the number within
// the database, not the row in the view that Rows prints.
int CDbInspector::Find(const std::string& query)
{
    DBHANDLE hits = DbQuery(m_table, m_document, 0, 0, query.c_str(), 0, 0);
    int32_t record = hits != 0 && DbCount(m_table, m_document, hits) > 0
        ? DbRecordNumber(m_table, m_document, hits, 0)
        : -1;
    DbFreeSelection(m_table, hits);
    std::printf("%d\n", record);
    return 0;
}

int CDbInspector::Search(const std::string& query)
{
    DBHANDLE hits = DbQuery(m_table, m_document, 0, 0, query.c_str(), 0, 0);
    int32_t count = hits != 0 ? DbCount(m_table, m_document, hits) : 0;
    // The first line is the full number of hits, even though at most kSearchRowsShown of them
    // follow.
    std::printf("%d\n", count);
    for (int32_t i = 0; i < count && i < kSearchRowsShown; ++i)
        std::printf(
            "%d\t%s\n", DbRecordNumber(m_table, m_document, hits, i), Field(hits, i, 2).c_str());
    DbFreeSelection(m_table, hits);
    return 0;
}

int CDbInspector::Run(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return Usage();
    const std::string& command = args[1];
    // The argument counts are checked here, before the file is opened, so the later uses of
    // args[2] and args[3] are within range.
    bool known = (command == "views" && args.size() == 2) || (command == "rows" && args.size() >= 3)
        || ((command == "find" || command == "search") && args.size() == 4);
    if (!known)
        return Usage();
    if (!Open(args[0]))
        return 1;
    if (command == "views")
        return Views();
    if (command == "rows")
        return Rows(args);
    if (!UseView(args[2]))
        return 1;
    return command == "find" ? Find(args[3]) : Search(args[3]);
}

} // namespace atlasbuild::content
