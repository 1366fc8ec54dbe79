/*
 * Checks the small pieces that read the gazetteer's data files: the code list, the character map,
 * the name normaliser that uses the map, and the scope edges. Most cases write their bytes through
 * TempFile and load them back, so real file reading is covered as well as parsing. A recurring
 * theme is what stays in place when a file is short, malformed or absent: built-in values for the
 * map and the edges, an empty list for the codes.
 */
#include "gazetteer/CCharMap.h"
#include "gazetteer/CCodeList.h"
#include "gazetteer/Normalize.h"
#include "gazetteer/ScopeHotSpots.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string TempFile(const std::string& name, const std::string& bytes)
{
    std::string path = (std::filesystem::temp_directory_path()
        / ("gazetteer-" + std::to_string(::getpid()) + "-" + name))
                           .string();
    // Binary mode keeps \r\n as written. The unnamed stream closes at the end of this statement,
    // so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(CodeListTest, LinesGiveCodesAndNamesAsTheyStand)
{
    // Leading blanks and commas are skipped and the code runs to the next blank or comma. That
    // comma then stays in the name, as the first case shows. A line of commas still makes an
    // entry, with an empty code, and the byte \xA0 is not trimmed as a blank.
    struct {
        const char* line;
        const char* code;
        const char* name;
    } cases[] = {
        { "  AB,  Some name  \n", "AB", ",  Some name" },
        { "AB\tSome name\r\n", "AB", "Some name" },
        { ",,AB\n", "AB", "" },
        { ",,,\n", "", "" },
        { "AB\n", "AB", "" },
        { "\xC0\xC1 name \xA0\n", "\xC0\xC1", "name \xA0" },
    };
    std::string text;
    for (const auto& c : cases)
        text += c.line;
    // Lines of blanks alone add no entry, so the count stays at 6.
    text += " \t \r\n\n";
    CCodeList list;
    ASSERT_TRUE(list.Load(TempFile("codes.lst", text).c_str()));
    ASSERT_EQ(list.GetCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list.GetCode(i), cases[i].code) << i;
        EXPECT_EQ(list.GetName(i), cases[i].name) << i;
    }
    EXPECT_EQ(list.GetName(6), "");
    EXPECT_EQ(list.GetName(-1), "");
    EXPECT_EQ(list.GetCode(6), "");
}

TEST(CodeListTest, ALongLineContinuesAsTheNextEntry)
{
    // The first read takes "AB " and the 255 x's, 258 characters. The 42 y's left over are parsed
    // as a line of their own, with no blank in them, and so become a code without a name.
    std::string line = "AB " + std::string(255, 'x') + std::string(42, 'y') + "\n";
    ASSERT_EQ(line.size(), 301u);
    CCodeList list;
    ASSERT_TRUE(list.Load(TempFile("long.lst", line).c_str()));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetName(0), CString(std::string(255, 'x').c_str()));
    EXPECT_EQ(list.GetCode(1), CString(std::string(42, 'y').c_str()));
}

TEST(CodeListTest, LookupIgnoresAsciiCaseAndNeverMatchesAnEmptyCode)
{
    CCodeList list;
    // The first line gives an entry with an empty code, which Lookup("") must not find. The codes
    // AB and ab are equal to Lookup, and the earlier entry wins.
    ASSERT_TRUE(list.Load(TempFile("lookup.lst", ",,,\nAB First\nab Second\n").c_str()));
    EXPECT_EQ(list.Lookup("ab"), "First");
    EXPECT_EQ(list.Lookup("AB"), "First");
    EXPECT_EQ(list.Lookup(""), "");
    EXPECT_EQ(list.Lookup(nullptr), "");
    EXPECT_EQ(list.Lookup("CD"), "");
    // TempFile creates the file, but the appended suffix names one that does not exist. A failed
    // load also drops the entries read before.
    EXPECT_FALSE(list.Load(TempFile("missing", "").append("-gone").c_str()));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(CharMapTest, TheBuiltInTableLowersLettersAndCarriesClassBits)
{
    // The low byte is the lowered letter and the top bits are the class: 'A' is 0x41 and becomes
    // 0x61 under 0xA0000000. Accented letters are lowered too, as 0xC0 to 0xE0, but carry no class
    // bits.
    struct {
        int byte;
        uint32_t entry;
    } cases[] = { { 'A', 0xA0000061 }, { 'z', 0xA000007A }, { '7', 0xA0000037 },
        { '\'', 0xC0000027 }, { '-', 0x8000002D }, { 0x8A, 0x9A }, { 0x8C, 0x9C }, { 0x9F, 0xFF },
        { 0xC0, 0xE0 }, { 0xD7, 0xD7 }, { 0xDE, 0xFE }, { 0xDF, 0xDF }, { ' ', 0x20 } };
    CCharMap map;
    for (const auto& c : cases)
        EXPECT_EQ(map.GetEntry(c.byte), c.entry) << c.byte;
}

TEST(CharMapTest, AShortWordListReplacesOnlyTheEntriesItHolds)
{
    // An entry takes four bytes, lowest first, so 1000 bytes fill entries 0 to 249 and leave 250
    // to 255 built in.
    std::string bytes(1000, '\0');
    for (size_t i = 0; i < bytes.size(); i += 4)
        bytes[i] = 'q';
    CCharMap map;
    EXPECT_FALSE(map.Load(TempFile("short.map", bytes).c_str()));
    EXPECT_EQ(map.GetEntry(249), static_cast<uint32_t>('q'));
    EXPECT_EQ(map.GetEntry(250), CCharMap::BuiltInEntry(250));
    EXPECT_EQ(map.GetEntry(255), CCharMap::BuiltInEntry(255));
    // 1022 bytes end halfway through entry 255: 'x' (0x78) and 'y' (0x79) replace its low half
    // with 0x7978, and the upper half stays built in.
    std::string partial(1022, '\0');
    partial[1020] = 'x';
    partial[1021] = 'y';
    CCharMap half;
    EXPECT_FALSE(half.Load(TempFile("partial.map", partial).c_str()));
    EXPECT_EQ(half.GetEntry(255), (CCharMap::BuiltInEntry(255) & 0xFFFF0000u) | 0x7978u);
    CCharMap full;
    // 1040 bytes exceed the 1024 of a full table, and the surplus is no error.
    EXPECT_TRUE(full.Load(TempFile("long.map", bytes + std::string(40, 'x')).c_str()));
    EXPECT_FALSE(full.Load(""));
}

TEST(NormalizeTest, OnlyMappedAsciiLettersAndDigitsRemain)
{
    CCharMap map;
    // The built-in map lowers \xC9 to another byte outside ASCII, so the letter vanishes from the
    // result instead of becoming an e.
    struct {
        const char* text;
        const char* normalised;
    } cases[] = { { "New York", "newyork" }, { "  ", "" }, { "", "" },
        { "Saint-\xC9tienne", "sainttienne" }, { "L'Aquila 2", "laquila2" },
        { "\x8A"
          "ibenik",
            "ibenik" } };
    for (const auto& c : cases)
        EXPECT_EQ(gazetteer::Normalize(map, c.text), c.normalised) << c.text;
    std::string folding(1024, '\0');
    // Just the low byte of an entry is set, with no class bits, and letters still remain: what
    // counts is the mapped byte. With \xC9 mapped to 'e' the letter now survives.
    for (int b = 0; b < 256; ++b)
        folding[static_cast<size_t>(b) * 4]
            = static_cast<char>(b == 0xC9 ? 'e' : CCharMap::BuiltInEntry(b) & 0xFF);
    ASSERT_TRUE(map.Load(TempFile("fold.map", folding).c_str()));
    EXPECT_EQ(gazetteer::Normalize(map, "Saint-\xC9tienne"), "saintetienne");
}

TEST(ScopeHotSpotsTest, ValuesReplaceTheBuiltInEdgesInFileOrder)
{
    // Numbers fill the edges in order until one cannot be read; the rest keep their built-in
    // values. "10\t100" changes two edges, "x 1" none, and the overflowing second number leaves 75
    // in place. A seventh number is ignored.
    struct {
        const char* text {};
        ScopeHotSpots expected;
    } cases[] = {
        { "10\t100", { 10, 100, 174, 60, 166, 247 } },
        { "1 2\n3\t4  5\t6\t7", { 1, 2, 3, 4, 5, 6 } },
        { "", {} },
        { "x 1", {} },
        { "5\t99999999999999", { 5, 75, 174, 60, 166, 247 } },
        { "-4\t+8", { -4, 8, 174, 60, 166, 247 } },
    };
    for (const auto& c : cases) {
        ScopeHotSpots spots;
        // Loading succeeds once the file opens, even if it is empty or holds no number.
        EXPECT_TRUE(gazetteer::LoadScopeHotSpots(TempFile("hot.dat", c.text).c_str(), spots))
            << c.text;
        const ScopeHotSpots& e = c.expected;
        EXPECT_EQ(std::vector<int>({ spots.worldLeft, spots.continentLeft, spots.countryLeft,
                      spots.worldRight, spots.continentRight, spots.countryRight }),
            std::vector<int>({ e.worldLeft, e.continentLeft, e.countryLeft, e.worldRight,
                e.continentRight, e.countryRight }))
            << c.text;
    }
    ScopeHotSpots spots;
    spots.worldLeft = 1;
    EXPECT_FALSE(gazetteer::LoadScopeHotSpots("/nonexistent/hotGaz.dat", spots));
    // A failed load puts the built-in edges back, so the 1 set above becomes 3 again.
    EXPECT_EQ(spots.worldLeft, 3);
}

} // namespace
