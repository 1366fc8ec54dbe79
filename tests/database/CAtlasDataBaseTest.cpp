/*
 * Checks reading, searching and link resolution against a fixture database whose row counts and
 * names are written into the expectations. A test picks a view with SetView, may narrow it with
 * Search, and reads rows by number, so a row number has meaning only with the view and selection
 * it was taken under. ResolveLink may leave another view current, which is why the loops set their
 * view again on each pass. Copies, closed objects and files that fail to open are checked for the
 * same calls.
 */
#include "database/CAtlasDataBase.h"

#include "database/ResolveLink.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ATLAS_CONTENT_FIXTURE must be defined by the build as a string naming a directory. kDatabase is
// built from this constant, so it has to stay below it.
const std::string kFixture = ATLAS_CONTENT_FIXTURE;
const std::string kDatabase = kFixture + "/data/gazette/content.db";

// Query("PLACE_ID", "5500") gives "<PLACE_ID>" {{ "5500", quotes included. The text goes in
// unescaped, so it must hold no double quote.
std::string Query(const char* field, const std::string& text)
{
    return std::string("\"<") + field + ">\" {{ \"" + text + "\"";
}

// The marker codes of the fixture's places, from the list the map stage reads.
std::vector<long> MarkerCodes()
{
    std::ifstream in(kFixture + "/staging/content/places.tsv");
    std::vector<long> codes;
    std::string line;
    // The first line is read and dropped; codes are taken from the second line on.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string place, list;
        std::getline(fields, place, '\t');
        // The second tab field is a comma list: "x<tab>101,132" adds 101 and 132. An empty list
        // adds nothing, while an item that is no number makes stol throw.
        std::getline(fields, list, '\t');
        std::stringstream items(list);
        std::string code;
        while (std::getline(items, code, ','))
            codes.push_back(std::stol(code));
    }
    return codes;
}

class AtlasDataBaseTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on an open
    // database.
    void SetUp() override { ASSERT_TRUE(m_db.Open(kDatabase.c_str())); }
    CAtlasDataBase m_db;
};

TEST_F(AtlasDataBaseTest, ReadingItemsUntilAnEmptyOneReadsTheWholeField)
{
    ASSERT_TRUE(m_db.SetView("W0F0"));
    int row = m_db.FindFirst(Query("PLACE_ID", "5500").c_str()); // nothing has this code
    EXPECT_EQ(row, -1);
    for (int r = 0; r < m_db.GetCount(); ++r) {
        short count = m_db.GetFieldSize(r, 0);
        ASSERT_GE(count, 2) << r;
        // Items run from 0 to count - 1, so count and -1 are the nearest indexes outside, and both
        // read as empty.
        EXPECT_EQ(m_db.GetField(r, 0, count), "") << r;
        EXPECT_EQ(m_db.GetField(r, 0, -1), "") << r;
        short read = 0;
        // An empty item ends the loop, so this matches GetFieldSize only while no item inside the
        // field is empty.
        while (!m_db.GetField(r, 0, read).IsEmpty())
            ++read;
        EXPECT_EQ(read, count) << r;
        EXPECT_EQ(m_db.GetField(r, 0, 0), "W0F0");
    }
    EXPECT_EQ(m_db.GetField(m_db.GetCount(), 2, 0), "");
    EXPECT_EQ(m_db.GetFieldSize(m_db.GetCount(), 0), 0);
}

TEST_F(AtlasDataBaseTest, HoldersMadeByAssignmentKeepTheirOwnViews)
{
    ASSERT_TRUE(m_db.SetView("W0F0"));
    CAtlasDataBase other;
    other = m_db;
    ASSERT_TRUE(other.SetView("FRTX"));
    CString worldFirst = m_db.GetField(0, 2, 0);
    CString textFirst = other.GetField(0, 2, 0);
    // If both first rows read alike, the comparisons below could not tell the two views apart.
    ASSERT_NE(worldFirst, textFirst);
    // Reads alternate between the objects, so a position or view shared by them would show up as a
    // wrong value.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_db.GetCount(), 70);
        EXPECT_EQ(other.GetCount(), 3);
        EXPECT_EQ(m_db.GetField(0, 2, 0), worldFirst);
        EXPECT_EQ(other.GetField(0, 2, 0), textFirst);
        EXPECT_EQ(m_db.GetField(1, 8, 0), "TX");
    }
}

TEST_F(AtlasDataBaseTest, ACopyStartsWithoutTheSelectionAndClosingItLeavesTheSourceWorking)
{
    ASSERT_TRUE(m_db.SetView("W0F0"));
    ASSERT_TRUE(m_db.Search("* {{ \"paris\""));
    EXPECT_EQ(m_db.GetCount(), 4); // Paris, its article, France's article and France's profile
    {
        CAtlasDataBase copy;
        copy = m_db;
        // The assignment carries the view over but not the four-row selection: 70 is the whole
        // view, and -1 is the record number when nothing is selected.
        EXPECT_EQ(copy.GetCount(), 70);
        EXPECT_EQ(copy.GetRecordNumber(0), -1);
        CAtlasDataBase second(copy);
        second.Close();
        EXPECT_EQ(copy.GetCount(), 70);
    }
    // Both copies are gone by now, one of them closed explicitly, and the source still has its
    // selection.
    EXPECT_EQ(m_db.GetCount(), 4);
    EXPECT_EQ(m_db.GetField(0, 2, 0), "France");
    // GetRecordNumber turns a position in the selection into a row of the view, so the number
    // still finds France once Search("") has dropped the selection.
    int first = m_db.GetRecordNumber(0);
    ASSERT_TRUE(m_db.Search(""));
    EXPECT_EQ(m_db.GetField(first, 2, 0), "France");
    EXPECT_EQ(m_db.GetRecordNumber(0), -1);
    // Assigning an object to itself changes nothing.
    CAtlasDataBase& self = m_db;
    m_db = self;
    EXPECT_EQ(m_db.GetCount(), 70);
}

TEST_F(AtlasDataBaseTest, ClosingTwiceAndClosedObjectsFailHarmlessly)
{
    CAtlasDataBase copy;
    copy = m_db;
    m_db.Close();
    m_db.Close();
    // The copy was taken while the source was open and works on after the source is closed.
    EXPECT_TRUE(copy.SetView("W0F0"));
    copy.Close();
    copy.Close();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_FALSE(copy.SetView("W0F0"));
    EXPECT_FALSE(copy.Search("* {{ \"paris\""));
    EXPECT_EQ(copy.FindFirst("* {{ \"paris\""), -1);
    EXPECT_EQ(copy.GetField(0, 2, 0), "");
    EXPECT_EQ(copy.GetLinkedRecord("W0CP", 0), -1);
    EXPECT_TRUE(copy.Open(kDatabase.c_str()));
}

TEST_F(AtlasDataBaseTest, SetViewKeepsTheOldViewForUnknownNamesAndTheEmptyNameIsTheDocument)
{
    ASSERT_TRUE(m_db.SetView("FRTX"));
    EXPECT_FALSE(m_db.SetView("ZZZZ"));
    EXPECT_EQ(m_db.GetCount(), 3);
    // A false result alone does not tell which view is current: ZZZZ left the three FRTX rows in
    // place, whereas FRVO replaces them with none.
    EXPECT_FALSE(m_db.SetView("FRVO")); // known, no rows: current but false
    EXPECT_EQ(m_db.GetCount(), 0);
    EXPECT_TRUE(m_db.SetView(""));
    EXPECT_EQ(m_db.GetCount(), 77);
    EXPECT_TRUE(m_db.SetView("w0f0"));
    EXPECT_EQ(m_db.GetCount(), 70);
}

TEST_F(AtlasDataBaseTest, FindFirstWithoutAMatchLeavesSelectionAndRecordAlone)
{
    ASSERT_TRUE(m_db.SetView("W0F0"));
    ASSERT_TRUE(m_db.Search("* {{ \"switzerland\""));
    int count = m_db.GetCount();
    CString name = m_db.GetField(1, 2, 0);
    EXPECT_EQ(m_db.FindFirst("* {{ \"nowhere\""), -1);
    EXPECT_EQ(m_db.FindFirst("not a query"), -1);
    EXPECT_EQ(m_db.GetCount(), count);
    EXPECT_EQ(m_db.GetField(1, 2, 0), name);
    // Within a selection FindFirst looks only at its records but answers rows of the view.
    int bern = m_db.FindFirst("* {{ \"bern\"");
    ASSERT_NE(bern, -1);
    // GetField counts within the selection while one is active, but bern is a row of the whole
    // view, so the selection must go first.
    ASSERT_TRUE(m_db.Search(""));
    EXPECT_EQ(m_db.GetField(bern, 2, 0), "Bern, Switzerland");
    EXPECT_EQ(m_db.GetRecordNumber(0), -1);
}

TEST_F(AtlasDataBaseTest, AFailedSearchLeavesNoSelectionAndNoStaleRecord)
{
    ASSERT_TRUE(m_db.SetView("W0F0"));
    CString plainFirst = m_db.GetField(0, 2, 0);
    ASSERT_TRUE(m_db.Search("* {{ \"zurich\""));
    // The unaccented query finds a name spelled with byte FC, the u with diaeresis in Latin-1. The
    // escape ends before the r because r is no hex digit.
    ASSERT_EQ(m_db.GetField(0, 2, 0), "Z\xFCrich, Switzerland");
    EXPECT_FALSE(m_db.Search("* {{ \"atlantis\""));
    // Unlike a failed FindFirst, a failed Search drops the earlier selection, and row 0 is the
    // view's first row again.
    EXPECT_EQ(m_db.GetCount(), 70);
    EXPECT_EQ(m_db.GetField(0, 2, 0), plainFirst);
}

TEST_F(AtlasDataBaseTest, EveryMarkerCodeResolvesToMaterialOfItsKind)
{
    // The last two digits of a code choose the expected kind: a code ending in 04 must lead to IM,
    // one ending in 16 to CP. Codes ending in 32 take their own branch below.
    struct {
        int bit;
        const char* kind;
    } kinds[] = { { 1, "AU" }, { 2, "VI" }, { 4, "IM" }, { 8, "TX" }, { 16, "CP" }, { 64, "WW" } };
    std::vector<long> codes = MarkerCodes();
    // An unreadable list yields no codes, and the loop would then pass without checking anything.
    ASSERT_GT(codes.size(), 30u);
    for (long code : codes) {
        if (code % 100 == 32) {
            ASSERT_TRUE(m_db.SetView("PRONLINK"));
            int row = m_db.FindFirst(Query("PLACE_ID", std::to_string(code)).c_str());
            ASSERT_NE(row, -1) << code;
            EXPECT_FALSE(m_db.GetField(row, 12, 0).IsEmpty()) << code;
            EXPECT_EQ(database::ResolveLink(m_db, row), row) << "a pronunciation link is no place";
            continue;
        }
        ASSERT_TRUE(m_db.SetView("W0F0"));
        int row = m_db.FindFirst(Query("PLACE_ID", std::to_string(code)).c_str());
        ASSERT_NE(row, -1) << code;
        int linked = database::ResolveLink(m_db, row);
        CString kind = m_db.GetField(linked, 8, 0);
        for (const auto& k : kinds) {
            if (code % 100 == k.bit) {
                EXPECT_EQ(kind.Left(2), CString(k.kind).Left(2)) << code << " " << (LPCSTR)kind;
            }
        }
        // The floater's copy lists the material of that view and finds the row among it.
        CAtlasDataBase floater;
        // Copied after ResolveLink, so the floater takes over the view in which linked is a row
        // number.
        floater = m_db;
        EXPECT_EQ(floater.GetField(linked, 8, 0), kind);
    }
}

TEST_F(AtlasDataBaseTest, ACountryRowResolvesItsProfileInTheWorldWideView)
{
    for (const char* country : { "France", "Switzerland", "Italy" }) {
        ASSERT_TRUE(m_db.SetView("XECN"));
        int row = m_db.FindFirst((std::string("* {{ \"") + country + "\"").c_str());
        ASSERT_NE(row, -1) << country;
        short keys = m_db.GetFieldSize(row, 0);
        // The row's last key ends in CP but does not begin with W0, yet the resolved row must be
        // valid in W0CP.
        CString last = m_db.GetField(row, 0, static_cast<short>(keys - 1));
        EXPECT_EQ(last.Right(2), "CP");
        EXPECT_NE(last.Left(2), "W0");
        int profile = database::ResolveLink(m_db, row);
        EXPECT_EQ(m_db.GetField(profile, 8, 0), "CP") << country;
        EXPECT_EQ(m_db.GetField(profile, 2, 0), country);
        ASSERT_TRUE(m_db.SetView("W0CP")) << "the profile view is current now";
        EXPECT_EQ(m_db.GetField(profile, 2, 0), country);
    }
}

TEST_F(AtlasDataBaseTest, RowsWithoutALinkAreShownAsPlaces)
{
    ASSERT_TRUE(m_db.SetView("W0F0"));
    int lyon = m_db.FindFirst("* {{ \"lyon\"");
    ASSERT_NE(lyon, -1);
    EXPECT_EQ(database::ResolveLink(m_db, lyon), lyon);
    EXPECT_EQ(m_db.GetCount(), 70) << "the view stays";
    // With 70 rows, 70 is just past the end; it and -1 come back unchanged.
    EXPECT_EQ(database::ResolveLink(m_db, 70), 70);
    EXPECT_EQ(database::ResolveLink(m_db, -1), -1);
}

TEST(AtlasDataBaseOpenTest, ATruncatedEmptyOrForeignFileIsNotOpened)
{
    std::ifstream in(kDatabase, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string path
        = (std::filesystem::temp_directory_path() / ("atlas-db-open-" + std::to_string(::getpid())))
              .string();
    // Three contents are tried: no bytes, the first third of the real database, and a short line
    // of tabbed text.
    for (const std::string& content :
        { std::string(), bytes.substr(0, bytes.size() / 3), std::string("AB\tSome name\r\n") }) {
        // The temporary stream is destroyed at the end of this statement, so the content is
        // flushed and the file closed before Open reads it.
        std::ofstream(path, std::ios::binary) << content;
        CAtlasDataBase db;
        EXPECT_FALSE(db.Open(path.c_str())) << content.size();
        EXPECT_FALSE(db.SetView("W0F0"));
        EXPECT_EQ(db.GetCount(), 0);
        EXPECT_EQ(db.GetField(0, 0, 0), "");
        EXPECT_EQ(db.GetFieldSize(0, 0), 0);
        EXPECT_EQ(db.FindFirst("* {{ \"paris\""), -1);
        EXPECT_EQ(db.GetLinkedRecord("W0CP", 0), -1);
        // Without an open database the row is handed back as given.
        EXPECT_EQ(database::ResolveLink(db, 0), 0);
    }
    std::filesystem::remove(path);
    CAtlasDataBase none;
    EXPECT_FALSE(none.Open(nullptr));
    EXPECT_FALSE(none.Open((kFixture + "/no such file").c_str()));
}

} // namespace
