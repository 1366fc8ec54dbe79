// Case mapping of Windows-1252 text: names like "Škoda" or "Œuvre" must compare equal whatever
// case the user types, including the four letter pairs that lie outside the Latin-1 block.
#include "platform/Windows.h"
#include "platform/system/AsciiCase.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct CasePairRow {
    const char* lower;
    const char* upper;
};

const CasePairRow kPairs[] = {
    { "abc xyz", "ABC XYZ" }, { "\xE9tienne", "\xC9TIENNE" }, // é É
    { "\x9Akoda", "\x8AKODA" }, // š Š
    { "\x9Cuvre", "\x8CUVRE" }, // œ Œ
    { "\x9E"
      "aba",
        "\x8E"
        "ABA" }, // ž Ž
    { "\xFF", "\x9F" }, // ÿ Ÿ
    { "\xF7\xD7\xDF", "\xF7\xD7\xDF" }, // ÷ × ß have no other case
};

TEST(TextCase, UpperLowerAndCaselessCompareAgree)
{
    for (const CasePairRow& row : kPairs) {
        std::string up = row.lower;
        std::string down = row.upper;
        CharUpper(up.data());
        CharLower(down.data());
        EXPECT_EQ(up, row.upper) << row.lower;
        EXPECT_EQ(down, row.lower) << row.upper;
        EXPECT_EQ(lstrcmpi(row.lower, row.upper), 0) << row.lower;
    }
}

// Names of files, fields and commands change only A-Z: the accented capitals and the four pairs
// outside Latin-1 stay as they are, so a name folds the same whatever the code page.
TEST(TextCase, AsciiFoldingLeavesEveryOtherByte)
{
    using platform::system::EqualNoCaseAscii;
    using platform::system::LowerAscii;
    EXPECT_EQ(LowerAscii("AZaz@[`{09"), "azaz@[`{09");
    EXPECT_EQ(LowerAscii("\xC9\x8A\x9F\xDE"), "\xC9\x8A\x9F\xDE");
    EXPECT_EQ(LowerAscii(std::string_view("A\0B", 3)), std::string("a\0b", 3));
    struct Row {
        const char* a;
        const char* b;
        bool equal;
    } rows[] = {
        { "Play", "pLAY", true }, { "play", "playx", false },
        { "\xC9t\xE9", "\xE9t\xE9", false }, // É and é are not the same in ASCII folding
        { "", "", true }, { "@", "`", false }, // neighbours of the letter ranges do not fold
    };
    for (const Row& row : rows)
        EXPECT_EQ(EqualNoCaseAscii(row.a, row.b), row.equal) << row.a << " / " << row.b;
}

} // namespace
