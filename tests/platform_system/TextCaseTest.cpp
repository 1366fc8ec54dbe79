// Case mapping of Windows-1252 text: names like "Škoda" or "Œuvre" must compare equal whatever
// case the user types, including the four letter pairs that lie outside the Latin-1 block.
#include "platform/Windows.h"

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

} // namespace
