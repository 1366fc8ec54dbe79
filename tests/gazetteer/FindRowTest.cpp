/*
 * Checks the row search for typed place names, first on tiny databases written for the purpose and
 * then on the fixture's content database. NamesDatabase turns a list of search names into a file
 * whose rows keep the list's order. Find searches the view that is current, so a test has to open
 * the database and call SetView first. The last test builds its keys from displayed names in field
 * 2 and checks the landing against the search names in field 3.
 */
#include "gazetteer/FindRow.h"

#include "database/CAtlasDataBase.h"
#include "dbms/CDocumentWriter.h"
#include "gazetteer/CCharMap.h"
#include "gazetteer/Normalize.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kFixture = ATLAS_CONTENT_FIXTURE;

// A database whose one view "LIST" holds rows with these search names, in this order.
std::string NamesDatabase(const std::vector<std::string>& names, const char* tag)
{
    dbms::CDocumentWriter writer;
    std::vector<int32_t> rows;
    for (const std::string& name : names) {
        // The search name goes in field 3, so a record needs at least four fields.
        dbms::FieldList fields(4);
        fields[3] = { name };
        rows.push_back(writer.AddRecord(fields));
    }
    // The process id keeps parallel runs apart, and the tag keeps apart the databases of one run.
    std::string path
        = (std::filesystem::temp_directory_path() / ("findrow-" + std::to_string(::getpid()) + tag))
              .string();
    std::string error;
    EXPECT_TRUE(writer.AddView("LIST", rows) && writer.Write(path, error)) << error;
    return path;
}

int Find(CAtlasDataBase* db, const char* key)
{
    CCharMap map;
    return gazetteer::FindRow(db, map, key);
}

TEST(FindRowTest, TheHalvingLandsOnTheMatchOrTheFirstNameAfterTheKey)
{
    CAtlasDataBase db;
    ASSERT_TRUE(db.Open(NamesDatabase({ "aa", "ab", "ba", "bb" }, "-ordered").c_str()));
    ASSERT_TRUE(db.SetView("LIST"));
    struct {
        const char* key;
        // A key between two names lands on the later one: "ac" sorts after "ab" and before "ba",
        // so row 2. A key past the end stays on the last row, as "zz" does with 3.
        int row;
    } cases[] = { { "ba", 2 }, { "b", 2 }, { "a", 0 }, { "zz", 3 }, { "ac", 2 }, { "BA", 2 },
        { "aa", 0 }, { "bb", 3 }, { "", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(Find(&db, c.key), c.row) << c.key;
    EXPECT_EQ(Find(nullptr, "ba"), 0);
    EXPECT_FALSE(db.SetView("NONE"));
}

TEST(FindRowTest, RowsWithoutANameNeverStallTheSearch)
{
    CAtlasDataBase db;
    // Rows 0, 2 and 4 offer nothing to compare, as "--" normalises to nothing. For "c" the search
    // has to pass over row 2 and take "d" in row 3; "z" ends on row 4 although that row has no
    // name.
    ASSERT_TRUE(db.Open(NamesDatabase({ "", "b", "--", "d", "" }, "-gaps").c_str()));
    ASSERT_TRUE(db.SetView("LIST"));
    struct {
        const char* key;
        int row;
    } cases[] = { { "c", 3 }, { "a", 1 }, { "b", 1 }, { "z", 4 }, { "d", 3 } };
    for (const auto& c : cases)
        EXPECT_EQ(Find(&db, c.key), c.row) << c.key;
    CAtlasDataBase empty;
    ASSERT_TRUE(empty.Open(NamesDatabase({}, "-empty").c_str()));
    // A view without rows cannot be made current, and the search then answers row 0.
    EXPECT_FALSE(empty.SetView("LIST"));
    EXPECT_EQ(Find(&empty, "a"), 0);
}

// Typing the start of any name lands on the first row that begins with it, in the world view
// and in the place's own country view, with the data set's character map.
TEST(FindRowTest, TypingTheStartOfAnyPlaceNameLandsOnIt)
{
    CAtlasDataBase db;
    ASSERT_TRUE(db.Open((kFixture + "/data/gazette/content.db").c_str()));
    CCharMap map;
    ASSERT_TRUE(map.Load((kFixture + "/data/gazette/wordlist.map").c_str()));
    for (const char* view : { "W0F0", "FRF0", "CHF0", "ITF0", "XEF0", "W0C2" }) {
        ASSERT_TRUE(db.SetView(view)) << view;
        std::vector<CString> names;
        for (int row = 0; row < db.GetCount(); ++row)
            names.push_back(gazetteer::Normalize(map, db.GetField(row, 2, 0).SpanExcluding(",")));
        for (const CString& name : names) {
            // A whole name may be met on any of its equal rows; a shorter prefix of it only on the
            // first.
            for (int length = 1; length <= name.GetLength(); ++length) {
                CString typed = name.Left(length);
                int row = gazetteer::FindRow(&db, map, gazetteer::Normalize(map, typed));
                CString landed = gazetteer::Normalize(map, db.GetField(row, 3, 0));
                EXPECT_EQ(landed.Left(length), typed) << view << " " << (LPCSTR)typed;
                bool whole = std::find(names.begin(), names.end(), typed) != names.end();
                if (row > 0 && !whole) {
                    EXPECT_NE(
                        gazetteer::Normalize(map, db.GetField(row - 1, 3, 0)).Left(length), typed)
                        << view << " " << (LPCSTR)typed;
                }
            }
        }
    }
    // The loop left W0C2 current, so the world view has to be chosen again.
    ASSERT_TRUE(db.SetView("W0F0"));
    int row = gazetteer::FindRow(&db, map, gazetteer::Normalize(map, "saint-\xC9ti"));
    EXPECT_EQ(db.GetField(row, 2, 0), "Saint-\xC9tienne, France");
}

} // namespace
