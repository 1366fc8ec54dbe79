/*
 * Fixes how CString behaves at its edges: clamped indexes, searches, in-place edits, case mapping,
 * comparison, formatting and direct buffer access. Substring, search and edit rules sit in tables
 * whose rows hold a result or a small edit function beside the expected value. Several cases hand
 * a string a pointer into its own buffer, so an operation must not overwrite or free its source
 * before it has read it. The buffer test follows a strict order: take the buffer, write into it,
 * then release it so that the length is set again.
 */
#include "framework/CString.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(CStringTest, SubstringsClampOutOfRangeArguments)
{
    // Seven characters, so a start of 7 or more leaves nothing. A negative start is moved to 0
    // with the count kept: Mid(-2, 3) gives three characters, not one.
    const CString s("Kestrel");
    struct Case {
        CString got;
        const char* expected;
    } cases[] = {
        { s.Mid(3), "trel" },
        { s.Mid(3, 2), "tr" },
        { s.Mid(-2, 3), "Kes" },
        { s.Mid(5, 100), "el" },
        { s.Mid(7), "" },
        { s.Mid(99), "" },
        { s.Mid(2, -1), "" },
        { s.Left(3), "Kes" },
        { s.Left(-1), "" },
        { s.Left(50), "Kestrel" },
        { s.Right(3), "rel" },
        { s.Right(50), "Kestrel" },
        { s.Right(-4), "" },
        { s.SpanIncluding("eKs"), "Kes" },
        { s.SpanExcluding("rt"), "Kes" },
        { s.SpanExcluding(""), "Kestrel" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.got, c.expected);
}

TEST(CStringTest, FindAndItsBounds)
{
    // The dots are at 1 and 3 and the length is 5. An empty search text matches at each start up
    // to and including 5, but not at 6.
    const CString s("a.b.c");
    struct Case {
        int got;
        int expected;
    } cases[] = {
        { s.Find('.'), 1 },
        { s.Find('.', 2), 3 },
        { s.Find('.', 4), -1 },
        { s.Find('.', 99), -1 },
        { s.Find('.', -5), 1 },
        { s.Find("b.c"), 2 },
        { s.Find("b.c", 3), -1 },
        { s.Find(""), 0 },
        { s.Find("", 5), 5 },
        { s.Find("", 6), -1 },
        { s.Find('\0'), -1 },
        { s.ReverseFind('.'), 3 },
        { s.ReverseFind('x'), -1 },
        { s.FindOneOf("cb"), 2 },
        { s.FindOneOf(""), -1 },
    };
    // The index goes into the failure message because the bare numbers would not tell which row
    // failed.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(CStringTest, EditingOperations)
{
    struct Case {
        const char* start;
        // The lambdas capture nothing, so they convert to this plain function pointer. Replaced
        // text is not scanned again: "aaaa" with "aa" to "a" ends as "aa", not "a".
        void (*edit)(CString&);
        const char* expected;
    } cases[] = {
        { "  x y \t\n", [](CString& s) { s.TrimLeft(); }, "x y \t\n" },
        { "  x y \t\n", [](CString& s) { s.TrimRight(); }, "  x y" },
        { "xxaxx", [](CString& s) { s.TrimLeft('x'); }, "axx" },
        { "xyaxy", [](CString& s) { s.TrimRight("yx"); }, "xya" },
        { "aXbXc", [](CString& s) { s.Replace("X", "--"); }, "a--b--c" },
        { "aaaa", [](CString& s) { s.Replace("aa", "a"); }, "aa" },
        { "abc", [](CString& s) { s.Replace("", "z"); }, "abc" },
        { "a.b.c", [](CString& s) { s.Replace('.', '\\'); }, "a\\b\\c" },
        { "banana", [](CString& s) { s.Remove('a'); }, "bnn" },
        { "abc", [](CString& s) { s.Insert(1, "XY"); }, "aXYbc" },
        { "abc", [](CString& s) { s.Insert(99, '!'); }, "abc!" },
        { "abc", [](CString& s) { s.Insert(-3, '!'); }, "!abc" },
        { "abcdef", [](CString& s) { s.Delete(1, 2); }, "adef" },
        { "abcdef", [](CString& s) { s.Delete(4, 99); }, "abcd" },
        { "abc", [](CString& s) { s.Delete(3); }, "abc" },
        { "abc", [](CString& s) { s.MakeReverse(); }, "cba" },
        { "abc", [](CString& s) { s.SetAt(5, 'z'); }, "abc" },
        // Self-assignment from the string's own bytes.
        { "abcdef", [](CString& s) { s = static_cast<LPCSTR>(s) + 2; }, "cdef" },
        { "ab", [](CString& s) { s += static_cast<LPCSTR>(s); }, "abab" },
    };
    for (const Case& c : cases) {
        // A new string for each row keeps one edit from affecting the next.
        CString s(c.start);
        c.edit(s);
        EXPECT_STREQ(s, c.expected) << "from \"" << c.start << "\"";
    }
}

TEST(CStringTest, CaseMappingCoversAccentedLetters)
{
    // é and ü with their capitals; × ÷ ß and the digits have no case.
    CString upper("abc\xe9\xfc\xf7\xdf"
                  "09");
    // 0xE9 becomes 0xC9, a step of 0x20. 0xF7 lies in the same range and must be left out, or it
    // would turn into 0xD7.
    upper.MakeUpper();
    // The literal is split before "09" because a hex escape takes in all hex digits that follow
    // it.
    EXPECT_STREQ(upper,
        "ABC\xc9\xdc\xf7\xdf"
        "09");
    CString lower(upper);
    lower.MakeLower();
    EXPECT_STREQ(lower,
        "abc\xe9\xfc\xf7\xdf"
        "09");
    // Every byte is mapped, also past a '\0' inside the string.
    CString runs("a\0b", 3);
    runs.MakeUpper();
    // Checked by length and index, since a C string comparison would stop at the embedded '\0'.
    EXPECT_EQ(runs.GetLength(), 3);
    EXPECT_EQ(runs.GetAt(0), 'A');
    EXPECT_EQ(runs.GetAt(2), 'B');
    EXPECT_EQ(CString("M\xfcnchen").CompareNoCase("M\xdcNCHEN"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("abc").CompareNoCase("AB"), 0);
    // A null argument compares like an empty string, so any text sorts after it.
    EXPECT_GT(CString("abc").CompareNoCase(nullptr), 0);
}

TEST(CStringTest, ComparisonIsByUnsignedBytes)
{
    const CString high("\xe9");
    // 0xE9 is 233 unsigned and 'z' is 122. Compared as signed char it would be -23 and sort first.
    EXPECT_GT(high.Compare("z"), 0);
    EXPECT_TRUE(high > CString("z"));
    EXPECT_TRUE(CString("abc") == "abc");
    EXPECT_TRUE("abc" == CString("abc"));
    EXPECT_TRUE(CString("abc") != "abd");
    EXPECT_TRUE(CString("ab") < "abc");
    EXPECT_EQ(CString(nullptr).Compare(nullptr), 0);
    EXPECT_TRUE(CString(nullptr).IsEmpty());
}

TEST(CStringTest, FormatHandlesLongOutputAndItsOwnText)
{
    CString s;
    // Only the percent sign is special to the format, so the doubled brace comes out doubled.
    s.Format("\"<PLACE_ID>\" {{ \"%lu\"", 4200UL + 9);
    EXPECT_STREQ(s, "\"<PLACE_ID>\" {{ \"4209\"");

    const CString wide(std::string(5000, 'w').c_str());
    s.Format("[%s]%d", static_cast<LPCSTR>(wide), 7);
    // 5000 letters, two brackets and one digit: output of this length must be neither cut off nor
    // overrun a buffer.
    EXPECT_EQ(s.GetLength(), 5003);
    EXPECT_STREQ(s.Right(3), "w]7");

    s = "abc";
    // Both arguments point into the string being replaced, so the new text has to be complete
    // before the old buffer is changed.
    s.Format("%s-%s", static_cast<LPCSTR>(s), static_cast<LPCSTR>(s));
    EXPECT_STREQ(s, "abc-abc");
}

TEST(CStringTest, BufferRoundTrip)
{
    CString s("old text");
    char* p = s.GetBuffer(260);
    std::strcpy(p, "new");
    // Without an argument the length is found from the terminator that strcpy wrote, here 3; the
    // rest of the 260 characters is dropped.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_STREQ(s, "new");

    p = s.GetBuffer(10);
    // No terminator: the length given to ReleaseBuffer is what counts.
    std::memcpy(p, "0123456789", 10); // NOLINT(bugprone-not-null-terminated-result)
    s.ReleaseBuffer(4);
    EXPECT_STREQ(s, "0123");

    // A length beyond the buffer cannot reach past it.
    s.GetBuffer(2);
    // Asking for 2 does not shorten the four characters already held, and the release length of
    // 1000 is cut to those 4.
    s.ReleaseBuffer(1000);
    EXPECT_EQ(s.GetLength(), 4);

    EXPECT_EQ(CString('-', 3), "---");
    const CString indexed("abc");
    EXPECT_EQ(indexed[size_t { 1 }], 'b');
    EXPECT_EQ(indexed[-1], '\0');
    EXPECT_EQ(indexed[3u], '\0');
    // Cut to 32 bits this index would be 1 and return 'b'; the range check has to see the full
    // 64-bit value.
    EXPECT_EQ(indexed[0x100000001ULL], '\0'); // does not wrap round to index 1
    EXPECT_EQ(CString("abcdef", 2), "ab");
    EXPECT_EQ(CString("x", -1), "");
}

} // namespace
