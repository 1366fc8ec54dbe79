/*
 * Runs the Browse and Db calls against a small document written once for the suite, and checks its
 * views, records, queries, selections, links and closed handles. A test picks a view through the
 * browse session, and table calls given selection 0 then work on that view's rows. A query turns
 * those rows into a selection that can be counted, read or narrowed further. Each fixture test
 * opens its own sessions, so the chosen view does not carry over, while the file is shared and
 * must stay unchanged. The DbmsOpenTest cases write and damage files of their own instead.
 */
#include "DbmsTestDocument.h"
#include "dbms/Dbms.h"
#include "fif/FifApi.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// The process id keeps test processes that run at the same time from overwriting each other's
// files.
std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path()
        / ("dbms-test-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed before the function returns and the
// engine can open the finished file at once. Existing content is replaced, which lets one path
// serve several cases in turn.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class DbmsEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_path = TempPath("engine.db");
        ASSERT_TRUE(dbmstest::WriteTestDocument(s_path));
    }
    static void TearDownTestSuite() { std::filesystem::remove(s_path); }

    void SetUp() override
    {
        m_browse = BrowseOpenSession("test", 0);
        m_document = BrowseOpenDocument(m_browse, s_path.c_str());
        m_db = DbOpenSession("test");
        // The table belongs to the Db session but reads the document opened by the Browse session,
        // so the document has to be open first.
        m_table = DbOpenTable(m_db, m_document);
        ASSERT_NE(m_table, 0u);
    }
    void TearDown() override
    {
        DbCloseSession(m_db);
        BrowseCloseSession(m_browse);
    }

    // The view stays current for the document until the next call, and every later table call with
    // selection 0 depends on it.
    bool Use(const char* view)
    {
        return BrowseSetView(m_browse, m_document, BrowseFindView(m_browse, m_document, view)) != 0;
    }
    // The rows a query selects in the current view; {-1} when DbQuery gives no selection.
    std::vector<int32_t> Rows(const char* query, DBHANDLE base = 0)
    {
        // No match and a query that cannot be understood both come back as 0, so {-1} in the tests
        // below stands for either; an empty vector would mean a selection without rows.
        DBHANDLE hits = DbQuery(m_table, m_document, 0, base, query, 0, 0);
        if (hits == 0)
            return { -1 };
        std::vector<int32_t> rows;
        // The numbers collected are rows of the view, not positions in the selection: "york" in
        // W0F0 gives 1 and 3, not 0 and 1.
        for (int32_t i = 0; i < DbCount(m_table, m_document, hits); ++i)
            rows.push_back(DbRecordNumber(m_table, m_document, hits, i));
        DbFreeSelection(m_table, hits);
        return rows;
    }
    std::string Item(DBHANDLE selection, int32_t row, uint32_t field, int16_t item)
    {
        DBHANDLE record = DbGetRecord(m_table, m_document, selection, row);
        // The buffer is exactly as long as the item, with no room for a closing zero; the string
        // carries its own length, so none is needed.
        std::string text(DbFieldItemLength(record, field, item), '\0');
        DbReadFieldItem(record, field, item, text.data(), static_cast<uint32_t>(text.size()));
        DbFreeRecord(record);
        return text;
    }

    static inline std::string s_path;
    DBHANDLE m_browse = 0;
    DBHANDLE m_document = 0;
    DBHANDLE m_db = 0;
    DBHANDLE m_table = 0;
};

TEST_F(DbmsEngineTest, ViewsAreFoundWithoutRegardToCaseAndCountTheirRows)
{
    struct {
        const char* name;
        int32_t count;
    } cases[] = { { "W0F0", 5 }, { "w0f0", 5 }, { "FRTX", 2 }, { "EMPTY", 0 }, { "YORKS", 2 } };
    for (const auto& c : cases) {
        ASSERT_TRUE(Use(c.name)) << c.name;
        EXPECT_EQ(DbCount(m_table, m_document, 0), c.count) << c.name;
    }
    EXPECT_EQ(BrowseFindView(m_browse, m_document, "NOPE"), 0u);
    EXPECT_EQ(BrowseFindView(m_browse, m_document, ""), 0u);
    EXPECT_EQ(
        BrowseFindView(m_browse, m_document, "W0F0"), BrowseFindView(m_browse, m_document, "w0F0"));
    // The document's own handle also serves as a view, holding all records: five places and two
    // articles make 7 rows. It is not among the 4 named views counted below.
    ASSERT_NE(BrowseSetView(m_browse, m_document, m_document), 0u);
    EXPECT_EQ(BrowseGetView(m_browse, m_document), m_document);
    EXPECT_EQ(DbCount(m_table, m_document, 0), 7);
    EXPECT_EQ(BrowseViewCount(m_browse, m_document), 4);
}

TEST_F(DbmsEngineTest, RecordsGiveTheirItemsAndNothingBeyondThem)
{
    ASSERT_TRUE(Use("YORKS"));
    EXPECT_EQ(Item(0, 0, 2, 0), "York");
    EXPECT_EQ(Item(0, 1, 2, 0), "New York");
    ASSERT_TRUE(Use("W0F0"));
    DBHANDLE record = DbGetRecord(m_table, m_document, 0, 0);
    ASSERT_NE(record, 0u);
    // Field 0 of a place holds three items, so index 3 is the first one past the end. A field
    // without items and a field number the record does not have both count 0.
    EXPECT_EQ(DbFieldItemCount(record, 0), 3);
    EXPECT_EQ(DbFieldItemCount(record, 1), 0);
    EXPECT_EQ(DbFieldItemCount(record, 99), 0);
    EXPECT_EQ(DbFieldItemLength(record, 0, 3), 0);
    EXPECT_EQ(DbFieldItemLength(record, 0, -1), 0);
    // The third byte is a guard: with a size of 2 the call may write only two bytes, so the last
    // 'x' has to survive.
    char small[3] = { 'x', 'x', 'x' };
    EXPECT_EQ(DbReadFieldItem(record, 2, 0, small, 2), 2u); // "Zü", cut, no room for the zero
    EXPECT_EQ(std::string(small, 3), "Z\xFCx");
    DbFreeRecord(record);
    EXPECT_EQ(DbFieldItemCount(record, 0), 0); // freed
    // W0F0 has rows 0 to 4, so 5 is the first row past the end; 1 << 30 tries an index far
    // outside.
    for (int32_t row : { -1, 5, 1 << 30 })
        EXPECT_EQ(DbGetRecord(m_table, m_document, 0, row), 0u) << row;
}

TEST_F(DbmsEngineTest, QueriesSelectTheMatchingRowsOfTheCurrentView)
{
    ASSERT_TRUE(Use("W0F0"));
    // A test names a field as "<NAME>" or takes * for the indexed words, then {{ and a quoted
    // value; a star after the value asks for a prefix. Items match whole: "10" finds nothing,
    // while "10"* finds 108 and 1080, both in row 0, which is listed once. Each place has two
    // codes, so "3040" finds Newark by its second. Words ignore case and accents, as "zurich" does
    // for Zürich. An empty prefix fits every item but no word. Anything left over or malformed
    // voids the whole query, so "york" followed by "or" gives {-1}, not rows 1 and 3.
    struct {
        const char* query;
        std::vector<int32_t> rows;
    } cases[] = {
        { "\"<PLACE_ID>\" {{ \"108\"", { 0 } },
        { "\"<place_id>\"{{\"3040\"", { 2 } },
        { "\"<PLACE_ID>\" {{ \"10\"", { -1 } },
        { "\"<PLACE_ID>\" {{ \"10\"*", { 0 } },
        { "\"<PLACE_ID>\" {{ \"\"*", { 0, 1, 2, 3, 4 } },
        { "* {{ \"zurich\"", { 0 } },
        { "* {{ \"Z\xDCR\"*", { 0 } },
        { "* {{ \"york\"", { 1, 3 } },
        { "* {{ \"new\" and * {{ \"york\"", { 1 } },
        { "* {{ \"new york\"", { 1 } },
        { "* {{ \"new\"* AND * {{ \"y\"*", { 1 } },
        { "* {{ \"new\"*", { 1, 2 } },
        { "* {{ \"etienne\" and \"<PLACE_ID>\" {{ \"508\"", { 4 } },
        { "  * {{ \"york\"  ", { 1, 3 } },
        { "* {{ \"paris\"", { -1 } },
        { "* {{ \"\"", { -1 } },
        { "* {{ \"\"*", { -1 } },
        { "* {{ \"-\"", { -1 } },
        { "", { -1 } },
        { "   ", { -1 } },
        { "\"PLACE_ID\" {{ \"108\"", { -1 } },
        { "\"<NOPE>\" {{ \"108\"", { -1 } },
        { "\"<NAME>\" {{ \"York\"", { -1 } }, // a text field, but its items are not indexed
        { "* {{ \"york", { -1 } },
        { "* {{ york", { -1 } },
        { "* {{ \"york\" and", { -1 } },
        { "* {{ \"york\" or * {{ \"new\"", { -1 } },
        { "* {{ \"york\"andy * {{ \"new\"", { -1 } },
        { "* {{ \"york\"; DROP TABLE records; --", { -1 } },
        { "\"<PLACE_ID>\" {{ \"108' OR '1'='1\"", { -1 } },
        { "* {{ \"york\" * {{ \"new\"", { -1 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rows(c.query), c.rows) << c.query;
}

TEST_F(DbmsEngineTest, QueriesInAViewOfItsOwnOrderGiveThatViewsRows)
{
    // In W0F0 New York comes before York, while here York is row 0 and New York row 1. "new" must
    // therefore give 1, the position in this view, whatever the order of the records in the file.
    ASSERT_TRUE(Use("YORKS"));
    EXPECT_EQ(Rows("* {{ \"york\""), (std::vector<int32_t> { 0, 1 }));
    EXPECT_EQ(Rows("* {{ \"new\""), (std::vector<int32_t> { 1 }));
    EXPECT_EQ(Rows("* {{ \"zurich\""), (std::vector<int32_t> { -1 }));
    ASSERT_TRUE(Use("FRTX"));
    EXPECT_EQ(Rows("* {{ \"rhone\""), (std::vector<int32_t> { 0 }));
    // The word stands in the second item of the article's text, so words of later items are
    // indexed too.
    EXPECT_EQ(Rows("* {{ \"item\""), (std::vector<int32_t> { 0 }));
}

TEST_F(DbmsEngineTest, TooManyTestsOrAHugeQueryMatchNothing)
{
    ASSERT_TRUE(Use("W0F0"));
    // The first test plus 63 more make 64, the most a query may hold. All are the same, so the
    // rows stay 1 and 3 until the 65th test added below voids the query.
    std::string query = "* {{ \"york\"";
    for (int i = 1; i < 64; ++i)
        query += " and * {{ \"york\"";
    EXPECT_EQ(Rows(query.c_str()), (std::vector<int32_t> { 1, 3 }));
    query += " and * {{ \"york\"";
    EXPECT_EQ(Rows(query.c_str()), (std::vector<int32_t> { -1 }));
    // No record holds such a word, so the answer is the same whether the length or the search
    // turns it away; the point is that the call returns normally.
    std::string huge = "* {{ \"" + std::string(10000, 'y') + "\"";
    EXPECT_EQ(Rows(huge.c_str()), (std::vector<int32_t> { -1 }));
    std::string quotes(10000, '"');
    EXPECT_EQ(Rows(quotes.c_str()), (std::vector<int32_t> { -1 }));
}

TEST_F(DbmsEngineTest, ASelectionNarrowsCountsRecordsAndLaterQueries)
{
    ASSERT_TRUE(Use("W0F0"));
    // This selection holds rows 1 and 3 of W0F0. Positions passed with it count inside the
    // selection, so position 1 is view row 3, and position 2 is out of range although the view has
    // a row 2.
    DBHANDLE york = DbQuery(m_table, m_document, 0, 0, "* {{ \"york\"", 0, 0);
    ASSERT_NE(york, 0u);
    EXPECT_EQ(DbCount(m_table, m_document, york), 2);
    EXPECT_EQ(Item(york, 0, 2, 0), "New York");
    EXPECT_EQ(Item(york, 1, 2, 0), "York");
    EXPECT_EQ(DbGetRecord(m_table, m_document, york, 2), 0u);
    EXPECT_EQ(DbRecordNumber(m_table, m_document, york, 1), 3);
    EXPECT_EQ(DbRecordNumber(m_table, m_document, york, 2), -1);
    EXPECT_EQ(DbRecordNumber(m_table, m_document, york, -1), -1);
    // Alone, "new"* finds rows 1 and 2; inside the selection Newark drops out. The row left is
    // still numbered as in the view, 1, not by its position 0 in the base.
    EXPECT_EQ(Rows("* {{ \"new\"*", york), (std::vector<int32_t> { 1 }));
    EXPECT_EQ(Rows("* {{ \"zurich\"", york), (std::vector<int32_t> { -1 }));
    // A selection stays with the view it was made on.
    ASSERT_TRUE(Use("FRTX"));
    EXPECT_EQ(Item(york, 1, 2, 0), "York");
    DbFreeSelection(m_table, york);
    EXPECT_EQ(DbCount(m_table, m_document, york), 0);
    EXPECT_EQ(DbRecordNumber(m_table, m_document, york, 0), -1);
}

TEST_F(DbmsEngineTest, LinksLeadFromARowToTheRowOfTheTargetView)
{
    DBHANDLE w0f0 = BrowseFindView(m_browse, m_document, "W0F0");
    DBHANDLE frtx = BrowseFindView(m_browse, m_document, "FRTX");
    ASSERT_TRUE(Use("W0F0"));
    // Zürich links to row 0 of FRTX, so 0 is a real target and a missing link has to be -1. Row 1
    // exists but has no link, while rows 5 and -1 lie outside the view.
    struct {
        int32_t row;
        int32_t linked;
    } cases[] = { { 0, 0 }, { 4, 1 }, { 1, -1 }, { 5, -1 }, { -1, -1 } };
    for (const auto& c : cases) {
        EXPECT_EQ(DbHasLink(m_table, w0f0, 0, c.row, frtx), c.linked >= 0 ? 1 : 0) << c.row;
        EXPECT_EQ(DbFollowLink(m_table, w0f0, 0, c.row, frtx, 0), c.linked) << c.row;
    }
    DBHANDLE etienne = DbQuery(m_table, m_document, 0, 0, "* {{ \"etienne\"", 0, 0);
    // Position 0 of this selection is row 4 of the view, Saint-Étienne, so the link followed is
    // that row's and leads to row 1.
    EXPECT_EQ(DbFollowLink(m_table, w0f0, etienne, 0, frtx, 0), 1);
    EXPECT_EQ(DbFollowLink(m_table, w0f0, 0, 0, w0f0, 0), -1);
    EXPECT_EQ(DbFollowLink(m_table, w0f0, 0, 0, m_document, 0), -1);
    // The whole document's rows are the records in file order, and they keep their links.
    EXPECT_EQ(DbFollowLink(m_table, m_document, 0, 4, frtx, 0), 1);
}

TEST_F(DbmsEngineTest, ClosedAndForeignHandlesFailHarmlessly)
{
    ASSERT_TRUE(Use("W0F0"));
    DBHANDLE selection = DbQuery(m_table, m_document, 0, 0, "* {{ \"york\"", 0, 0);
    DBHANDLE record = DbGetRecord(m_table, m_document, 0, 0);
    DBHANDLE view = BrowseFindView(m_browse, m_document, "W0F0");
    // Closing the table also ends the selection and the record made through it, while the document
    // stays open and can get a new table below.
    DbCloseTable(m_table);
    EXPECT_EQ(DbCount(m_table, m_document, selection), 0);
    EXPECT_EQ(DbFieldItemCount(record, 0), 0);
    EXPECT_EQ(DbGetRecord(m_table, m_document, 0, 0), 0u);
    EXPECT_EQ(DbQuery(m_table, m_document, 0, 0, "* {{ \"york\"", 0, 0), 0u);
    DbCloseTable(m_table); // again: nothing happens
    m_table = DbOpenTable(m_db, m_document);
    // The view chosen before the table was closed still applies, since it belongs to the browse
    // session and the document: the new table sees the 5 rows of W0F0.
    EXPECT_EQ(DbCount(m_table, m_document, 0), 5);
    // A view handle of the document is no view of the table, and vice versa.
    EXPECT_EQ(DbCount(m_table, view, 0), 0);
    EXPECT_EQ(BrowseSetView(m_browse, m_document, m_table), 0u);
    BrowseCloseDocument(m_browse, m_document);
    EXPECT_EQ(BrowseSetView(m_browse, m_document, view), 0u);
    // The table handle itself was not closed, but without its document it has no rows left to
    // count.
    EXPECT_EQ(DbCount(m_table, m_document, 0), 0);
    EXPECT_EQ(DbOpenTable(m_db, m_document), 0u);
    EXPECT_EQ(BrowseOpenDocument(0, s_path.c_str()), 0u);
    EXPECT_EQ(BrowseOpenDocument(m_browse, nullptr), 0u);
    // A handle of another engine stands for nothing here, and closing through it closes
    // nothing of that engine.
    HFIFDECODER decoder = nullptr;
    ASSERT_EQ(FifOpenDecoder(&decoder), FIF_OK);
    const auto foreign = static_cast<DBHANDLE>(reinterpret_cast<uintptr_t>(decoder));
    EXPECT_EQ(DbCount(foreign, m_document, 0), 0);
    EXPECT_EQ(BrowseViewCount(foreign, m_document), 0);
    DbCloseTable(foreign);
    BrowseCloseSession(foreign);
    // A successful close shows that the two calls above left the decoder open.
    EXPECT_EQ(FifCloseDecoder(decoder), FIF_OK);
}

TEST(DbmsOpenTest, AnythingButAWholeContentDatabaseIsRefused)
{
    std::string good = TempPath("good.db");
    ASSERT_TRUE(dbmstest::WriteTestDocument(good));
    std::string bytes = ReadBytes(good);
    std::string bad = TempPath("bad.db");
    // The cuts run from no bytes at all, through the 100-byte header of an SQLite file, to a file
    // that lacks just its last byte.
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        { "empty", "" },
        { "text", "feature.lst\nAB Some name\n" },
        { "header only", bytes.substr(0, 100) },
        { "cut in half", bytes.substr(0, bytes.size() / 2) },
        { "one byte short", bytes.substr(0, bytes.size() - 1) },
    };
    DBHANDLE session = BrowseOpenSession("test", 0);
    for (const auto& c : cases) {
        WriteBytes(bad, c.bytes);
        EXPECT_EQ(BrowseOpenDocument(session, bad.c_str()), 0u) << c.what;
    }
    EXPECT_EQ(BrowseOpenDocument(session, TempPath("missing.db").c_str()), 0u);
    // A database, but not ours: the writer's file with its format mark changed.
    std::string foreign = bytes;
    size_t mark = foreign.find("KestrelAtlasContent");
    ASSERT_NE(mark, std::string::npos);
    // One letter is replaced in place, so the length and the database structure stay intact and
    // only the mark can be the cause of the refusal.
    foreign[mark] = 'X';
    WriteBytes(bad, foreign);
    EXPECT_EQ(BrowseOpenDocument(session, bad.c_str()), 0u);
    // The untouched file still opens in the same session, so the refusals before it did no harm to
    // the session.
    EXPECT_NE(BrowseOpenDocument(session, good.c_str()), 0u);
    BrowseCloseSession(session);
    std::filesystem::remove(good);
    std::filesystem::remove(bad);
}

// A view table whose ranges the records cannot fill is refused when the file opens, before any
// row number is added to a first record near the end of the 64-bit range.
TEST(DbmsOpenTest, ViewRangesMustLieInsideTheRecords)
{
    const std::string path = TempPath("views.db");
    // The file has 7 records and W0F0 takes 1 to 5. Moving its first record by 3 asks for 4 to 8,
    // one too many. Starting at 9223372036854775806, five rows would run past the largest 64-bit
    // number. The count 4294967301 is 2^32 + 5, which would look like the correct 5 if cut to 32
    // bits. Starting at the last record with a count of 1 just fits.
    struct {
        const char* what;
        const char* change;
        bool opens;
    } cases[] = {
        { "as written", "", true },
        { "first record near the 64-bit limit",
            "UPDATE views SET first = 9223372036854775806 WHERE name = 'W0F0'", false },
        { "rows past the last record", "UPDATE views SET first = first + 3 WHERE name = 'W0F0'",
            false },
        { "a negative first record", "UPDATE views SET first = -1 WHERE name = 'W0F0'", false },
        { "a count beyond 32 bits", "UPDATE views SET count = 4294967301 WHERE name = 'W0F0'",
            false },
        { "the last record exactly",
            "UPDATE views SET first = (SELECT value FROM meta WHERE key = 'records'), count = 1 "
            "WHERE name = 'W0F0'",
            true },
    };
    DBHANDLE session = BrowseOpenSession("test", 0);
    for (const auto& c : cases) {
        // The document is written anew for each case, so one change does not add to the next.
        ASSERT_TRUE(dbmstest::WriteTestDocument(path));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, c.change, nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
        sqlite3_close(db);
        const DBHANDLE document = BrowseOpenDocument(session, path.c_str());
        EXPECT_EQ(document != 0, c.opens) << c.what;
        if (document == 0)
            continue;
        // Every row of the view reads as a record.
        DBHANDLE table = DbOpenSession("test");
        // Here table holds the Db session and records the table opened in it; closing the session
        // below ends both.
        DBHANDLE view = BrowseFindView(session, document, "W0F0");
        ASSERT_NE(BrowseSetView(session, document, view), 0u);
        DBHANDLE records = DbOpenTable(table, document);
        for (int32_t row = 0; row < DbCount(records, document, 0); ++row) {
            DBHANDLE record = DbGetRecord(records, document, 0, row);
            EXPECT_NE(record, 0u) << c.what << " row " << row;
            DbFreeRecord(record);
        }
        DbCloseSession(table);
        // The document is closed before the next round writes the same path again.
        BrowseCloseDocument(session, document);
    }
    BrowseCloseSession(session);
    std::filesystem::remove(path);
}

TEST_F(DbmsEngineTest, NoQueryChangesTheFile)
{
    // The results of the queries are ignored; only the bytes of the file before and after them
    // count.
    std::string before = ReadBytes(s_path);
    ASSERT_TRUE(Use("W0F0"));
    for (const char* query : { "* {{ \"york\"; DELETE FROM records; --\"",
             "\"<PLACE_ID>\" {{ \"1\"); DROP TABLE views; --\"",
             "\"<PLACE_ID>\" {{ \"\" and * {{ \"x\"*", "* {{ \"'\"", "\"<\"\" {{ \"\"" })
        Rows(query);
    EXPECT_EQ(ReadBytes(s_path), before);
    EXPECT_EQ(DbCount(m_table, m_document, 0), 5);
}

} // namespace
