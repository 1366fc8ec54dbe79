/*
 * Checks the writing side of the content database without the engine: record blobs and posting
 * lists are encoded and decoded at and beyond their limits, and the document writer is given
 * content that contradicts itself. Most mistakes are refused by the call that makes them, but a
 * link's target row is checked only in Write, which must then fail without leaving a file.
 */
#include "dbms/CDocumentWriter.h"
#include "dbms/CRecordData.h"
#include "dbms/Postings.h"
#include "dbms/Schema.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path()
        / ("dbms-writer-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

TEST(DbmsWriterTest, RecordsRoundTripAtTheLimitsOfTheirCounts)
{
    dbms::FieldList fields(3);
    // The length 3 is given so that the string keeps its inner zero and the "b" after it; items
    // are stored by length, not up to a zero.
    fields[0] = { "", std::string(dbms::CRecordData::kMaxItemLength, 'x'), std::string("a\0b", 3) };
    fields[2] = std::vector<std::string>(dbms::CRecordData::kMaxItems, "i");
    std::string blob;
    ASSERT_TRUE(dbms::CRecordData::Encode(fields, blob));
    dbms::CRecordData record;
    ASSERT_TRUE(record.Decode(blob));
    EXPECT_EQ(record.ItemCount(0), 3);
    EXPECT_EQ(record.ItemCount(1), 0);
    EXPECT_EQ(record.ItemCount(2), 32767);
    EXPECT_EQ(record.Item(0, 1).size(), 65535u);
    EXPECT_EQ(record.Item(0, 2), std::string_view("a\0b", 3));
    EXPECT_EQ(record.Item(0, 3), "");

    fields[0][1] += 'x';
    EXPECT_FALSE(dbms::CRecordData::Encode(fields, blob));
    // The item is back at its limit before the count goes over, so each failure comes from one
    // limit alone.
    fields[0][1].pop_back();
    fields[2].push_back("i");
    EXPECT_FALSE(dbms::CRecordData::Encode(fields, blob));
}

TEST(DbmsWriterTest, DamagedRecordsAndPostingsAreRefused)
{
    std::string blob;
    ASSERT_TRUE(dbms::CRecordData::Encode({ { "ab", "c" }, { "d" } }, blob));
    dbms::CRecordData record;
    // Every shorter piece, the empty one included, must fail, and so must one extra byte: a record
    // has to use up its blob exactly.
    for (size_t cut = 0; cut < blob.size(); ++cut)
        EXPECT_FALSE(record.Decode(blob.substr(0, cut))) << cut;
    EXPECT_FALSE(record.Decode(blob + "x"));
    EXPECT_EQ(record.ItemCount(0), 0);

    std::vector<uint32_t> ids;
    EXPECT_TRUE(dbms::AppendPostings(dbms::PackPostings({ 1, 7, 300000 }), ids));
    EXPECT_EQ(ids, (std::vector<uint32_t> { 1, 7, 300000 }));
    // Ids must rise strictly and start above 0, and each takes four bytes: 7, 7 repeats, 8, 7
    // falls, and "abc" is no whole id.
    for (const std::string& bad : { dbms::PackPostings({ 7, 7 }), dbms::PackPostings({ 8, 7 }),
             dbms::PackPostings({ 0 }), std::string("abc") })
        EXPECT_FALSE(dbms::AppendPostings(bad, ids));
}

TEST(DbmsWriterTest, InconsistentContentIsRefusedAndLeavesNoFile)
{
    dbms::CDocumentWriter writer;
    EXPECT_TRUE(writer.DefineField(4, "PLACE_ID", dbms::schema::kFieldItems));
    EXPECT_FALSE(writer.DefineField(4, "OTHER", 0));
    // The number 5 is free, but names are compared without regard to case, so this one is taken.
    EXPECT_FALSE(writer.DefineField(5, "place_id", 0));
    int32_t a = writer.AddRecord({ { "a" } });
    int32_t b = writer.AddRecord({ { "b" } });
    // 40000 items exceed the limit of 32767. The answer 0 means refused, so no record 3 exists for
    // the view UNKNOWN below.
    EXPECT_EQ(writer.AddRecord({ std::vector<std::string>(40000, "x") }), 0);
    EXPECT_TRUE(writer.AddView("W0F0", { a }));
    EXPECT_FALSE(writer.AddView("w0f0", { b }));
    EXPECT_FALSE(writer.AddView("", { b }));
    EXPECT_FALSE(writer.AddView("TWICE", { b, b }));
    EXPECT_FALSE(writer.AddView("UNKNOWN", { b, 3 }));
    EXPECT_FALSE(writer.AddLink(a, "NOPE", b));
    EXPECT_TRUE(writer.AddLink(a, "W0F0", b)); // b is not in W0F0: found out when writing
    std::string path = TempPath("bad.db");
    std::string error;
    EXPECT_FALSE(writer.Write(path, error));
    // The message has to name the view whose link failed.
    EXPECT_NE(error.find("W0F0"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

} // namespace
