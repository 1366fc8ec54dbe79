// The resource compiler on small scripts held in memory: what each statement compiles to, what
// the preprocessor makes of headers, and that every fault is reported at its file and line.
#include "Compiler.h"
#include "MemoryFiles.h"
#include "Resource.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The fixed path "dir/app.rc" is what the expected "dir/app.rc:2:" prefixes in the error table
// refer to, and it makes "dir" the folder that quoted includes and pictures are found in. Other
// files a script needs must be put into `files` before this call. A second call with the same
// `files` replaces the script but keeps the headers.
rc::CompileResult Compile(MemoryFiles& files, const std::string& script)
{
    files.files["dir/app.rc"] = script;
    return rc::CompileScript(files, "dir/app.rc", { "inc" });
}

// Type, number and text must all match, so a numbered resource is found with the default empty
// text and a named one with id 0 and its name. The result points into `r.resources` and is valid
// only while `r` lives unchanged; it is null when nothing matches, so callers assert before using
// it.
const rc::Resource* FindRes(
    const rc::CompileResult& r, uint16_t type, uint16_t id, const char* text = "")
{
    for (const auto& res : r.resources) {
        if (res.type.id == type && res.name.id == id && res.name.text == text)
            return &res;
    }
    return nullptr;
}

// Words are split by shifting, so the low byte comes first on every host: 32772 is 0x8004 and
// becomes 04 80.
Bytes Le16(std::initializer_list<uint16_t> words)
{
    Bytes b;
    for (uint16_t w : words) {
        b.push_back(static_cast<uint8_t>(w));
        b.push_back(static_cast<uint8_t>(w >> 8));
    }
    return b;
}

// Parts are copied in the order given, so a block can be extended by passing its present value as
// the first part, as the string table test does for its empty slots.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The terminating zero is part of the result, so an empty text still takes one byte. The menu test
// relies on this for its separator.
Bytes Sz(const std::string& s)
{
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// An 8-bit bitmap file of 2 x 1 pixels with a two-entry colour table and a gap of `gap` bytes
// before its pixels.
std::string BitmapFile(size_t gap)
{
    // File header 14, bitmap header 40, two colours of four bytes, the gap, then one row of two
    // pixels padded to four bytes. With a gap of 6 the pixels start at 68 and the file has 72
    // bytes.
    std::string f(14 + 40 + 8 + gap + 4, '\0');
    // The value is copied in the host's own byte order, which matches the bitmap format only on a
    // little-endian machine.
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&f[at], &v, 4); };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<uint32_t>(f.size()));
    // With a gap, the pixels no longer follow the colour table directly, so a reader has to use
    // this offset to find them.
    put32(10, static_cast<uint32_t>(14 + 40 + 8 + gap));
    // The header's own size comes first, then width 2 and height 1.
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    // One plane and 8 bits per pixel. Both are 16-bit fields whose high bytes are already zero.
    f[26] = 1;
    f[28] = 8;
    // The count of colours in use. Zero would mean the full 256 for an 8-bit bitmap, a table of
    // 1024 bytes that this file does not have.
    put32(46, 2);
    f[54] = '\x11'; // first colour
    f[58] = '\x22';
    // The first pixel is the second colour, a nonzero byte that the packing test can recognise at
    // its new place.
    f[14 + 40 + 8 + gap] = 1;
    f[14 + 40 + 8 + gap + 1] = 0;
    return f;
}

// A directory header of 6 bytes, one entry of 16 and an image of 8 zero bytes. The image is no
// real picture, which is enough because the test only compares the bytes that went in with those
// that came out.
std::string CursorFile()
{
    std::string f(6 + 16 + 8, '\0');
    // Type 2 marks a cursor file, where 1 would be an icon; the next field counts one entry.
    f[2] = 2;
    f[4] = 1;
    f[6] = 32;
    f[7] = 32;
    f[10] = 16; // hot spot x
    f[14] = 8; // image size
    // 6 + 16 = 22, the first byte after the directory.
    f[18] = 22; // image offset
    return f;
}

TEST(ResourceCompiler, StringTableBlocksHoldSixteenIdsEach)
{
    MemoryFiles files;
    // The ids appear with and without a comma, adjacent literals join into the three characters a,
    // b and newline, and a doubled quote inside a literal stands for one quote.
    const auto r = Compile(files,
        "STRINGTABLE\nBEGIN\n  12001 \"Text\"\n  12003, \"a\" \"b\\n\"\n"
        "  12016 \"\"\"q\"\"\"\nEND\n");
    ASSERT_TRUE(r.ok) << r.error;
    // 12001 and 12003 share block 751 (ids 12000-12015); 12016 starts block 752.
    const auto* first = FindRes(r, rc::types::kString, 12000 / 16 + 1);
    const auto* second = FindRes(r, rc::types::kString, 12016 / 16 + 1);
    ASSERT_TRUE(first && second);
    // Each slot is a 16-bit length followed by that many characters with no terminator. Slot 0
    // (12000) is empty, slot 1 holds "Text", slot 2 is empty and slot 3 holds the joined text.
    Bytes expected = Cat(
        { Le16({ 0, 4 }), Bytes { 'T', 'e', 'x', 't' }, Le16({ 0, 3 }), Bytes { 'a', 'b', '\n' } });
    // Slots 4 to 15 have no string but still take a zero length, because a reader counts its way
    // through the block.
    for (int i = 4; i < 16; ++i)
        expected = Cat({ expected, Le16({ 0 }) });
    EXPECT_EQ(first->data, expected);
    // Slot 0 holds a length and the three characters "q" with its quotes, then 15 empty slots
    // follow: 2 + 3 + 30 = 35 bytes.
    EXPECT_EQ(second->data.size(), 2u + 3 + 15 * 2);
    EXPECT_EQ(std::string(second->data.begin() + 2, second->data.begin() + 5), "\"q\"");
}

TEST(ResourceCompiler, HeadersDefineIdsAndConditionsChooseText)
{
    MemoryFiles files;
    // The guard makes the second inclusion empty, and IDS_NOTICE needs an expression with
    // parentheses and another macro to come to 12013.
    files.files["dir/ids.h"]
        = "#ifndef IDS_H\n#define IDS_H\n#define IDS_BASE 12000\n"
          "#define IDS_NOTICE (IDS_BASE + 13)\n#define IDD_EXIT 11009\n#endif\n";
    // The skipped branches hold an #error and a second text for the same id, so evaluating either
    // would fail the compile. In the last condition a name that was never defined counts as 0,
    // which selects the #elif branch.
    const auto r = Compile(files,
        "#include \"ids.h\"\n#include \"ids.h\"\n#include <windows.h>\n"
        "#if defined(IDS_H) && IDS_BASE >= 12000 && !defined(MISSING)\n"
        "STRINGTABLE BEGIN IDS_NOTICE \"yes\" END\n#else\n"
        "STRINGTABLE BEGIN IDS_NOTICE \"no\" END\n#endif\n"
        "#ifdef MISSING\n#error never\n#elif UNKNOWN_NAME == 0\n"
        "STRINGTABLE BEGIN 1 \"elif\" END\n#endif\n");
    ASSERT_TRUE(r.ok) << r.error;
    const auto* block = FindRes(r, rc::types::kString, 12013 / 16 + 1);
    ASSERT_TRUE(block);
    // 12013 is slot 13 of its block. Thirteen empty lengths take 26 bytes, so its own length is at
    // 26 and its text at 28.
    EXPECT_EQ(block->data[26], 3); // entry 13 after thirteen empty ones
    EXPECT_EQ(std::string(block->data.begin() + 28, block->data.begin() + 31), "yes");
    // Block 1 holds string 1, which is present only if the #elif branch was taken.
    EXPECT_TRUE(FindRes(r, rc::types::kString, 1));
    // The header was read once per include, the angle include not at all.
    EXPECT_EQ(std::count(r.files.begin(), r.files.end(), "dir/ids.h"), 2);
}

TEST(ResourceCompiler, MenuItemsEndEachLevelAndCarryTheirOptions)
{
    MemoryFiles files;
    const auto r = Compile(files,
        "128 MENU\nBEGIN\n POPUP \"&File\"\n BEGIN\n"
        "  MENUITEM \"&Layers\", 32772, CHECKED\n  MENUITEM SEPARATOR\n"
        "  MENUITEM \"E&xit\", 57665 GRAYED\n END\n"
        " MENUITEM \"&Help\", 32814\nEND\n");
    ASSERT_TRUE(r.ok) << r.error;
    const auto* menu = FindRes(r, rc::types::kMenu, 128);
    ASSERT_TRUE(menu);
    // Two zero words open the template. A popup then has flags and text but no id, while an item
    // has flags, id and text, one byte per character. The flags are 0x10 for a popup, 0x08
    // checked, 0x01 grayed and 0x80 for the last entry of a level. "E&xit" is thus 0x81, and
    // "&File" lacks 0x80 because "&Help" follows it on the same level. The separator is an item
    // with no flags, id or text.
    const Bytes expected = Cat({ Le16({ 0, 0 }), Le16({ 0x10 }), Sz("&File"), Le16({ 0x08, 32772 }),
        Sz("&Layers"), Le16({ 0, 0 }), Sz(""), Le16({ 0x81, 57665 }), Sz("E&xit"),
        Le16({ 0x80, 32814 }), Sz("&Help") });
    EXPECT_EQ(menu->data, expected);
}

TEST(ResourceCompiler, AcceleratorsKeepKeysFlagsAndMarkTheLast)
{
    MemoryFiles files;
    const auto r = Compile(files,
        "128 ACCELERATORS\nBEGIN\n \"L\", 32772, VIRTKEY, ALT\n"
        " \"c\", 32773, VIRTKEY, ALT, NOINVERT\n \"^S\", 32774\n"
        " \"s\", 32775, ASCII, ALT\n VK_F1, 57670, VIRTKEY\nEND\n");
    ASSERT_TRUE(r.ok) << r.error;
    const auto* acc = FindRes(r, rc::types::kAccelerator, 128);
    ASSERT_TRUE(acc);
    // Four words per entry: flags, key, command and a zero. The flags are 0x01 virtual key, 0x02
    // NOINVERT, 0x10 ALT and 0x80 for the last entry. A virtual key "c" is stored as 'C', since
    // letter key codes are the capitals, while the ASCII "s" keeps its case. "^S" becomes the
    // control character 'S' - 64 = 19.
    const Bytes expected = Le16({ 0x11, 'L', 32772, 0, 0x13, 'C', 32773, 0, 0x00, 19, 32774, 0,
        0x10, 's', 32775, 0, 0x81, 0x70, 57670, 0 });
    EXPECT_EQ(acc->data, expected);
}

TEST(ResourceCompiler, BitmapsArePackedAndCursorsKeptWhole)
{
    MemoryFiles files;
    files.files["dir/res/palette.bmp"] = BitmapFile(6);
    files.files["inc/arrow.cur"] = CursorFile(); // found through the search folder
    // In a file name a backslash may be doubled or stand alone, so `res\palette.bmp` is no bad
    // escape, although `\q` in a string table is an error. DISCARDABLE is accepted before the file
    // name, and a quoted resource name may hold a path.
    const auto r = Compile(files,
        "130 BITMAP \"res\\\\palette.bmp\"\n"
        "TITLE BITMAP DISCARDABLE \"res\\palette.bmp\"\n140 CURSOR \"arrow.cur\"\n"
        "\"buttons\\vsblue.bmp\" BITMAP \"res\\palette.bmp\"\n");
    ASSERT_TRUE(r.ok) << r.error;
    const auto* packed = FindRes(r, rc::types::kBitmap, 130);
    ASSERT_TRUE(packed);
    // Header, colour table, then the pixels without the file header or the gap.
    ASSERT_EQ(packed->data.size(), 40u + 8 + 4);
    // Offsets in the packed form: the header size at 0, the first colour at 40 and the first pixel
    // at 48, right behind the 8-byte table.
    EXPECT_EQ(packed->data[0], 40);
    EXPECT_EQ(packed->data[40], 0x11);
    EXPECT_EQ(packed->data[48], 1);
    EXPECT_TRUE(FindRes(r, rc::types::kBitmap, 0, "TITLE"));
    EXPECT_TRUE(FindRes(r, rc::types::kBitmap, 0, "BUTTONS\\VSBLUE.BMP")); // named like its file
    const auto* cursor = FindRes(r, rc::types::kCursor, 140);
    ASSERT_TRUE(cursor);
    // Unlike the bitmap, the cursor keeps its directory, so the resource equals the file byte for
    // byte.
    EXPECT_EQ(std::string(cursor->data.begin(), cursor->data.end()), CursorFile());
}

TEST(ResourceCompiler, Utf8ScriptsBecomeWindows1252)
{
    MemoryFiles files;
    const auto r = Compile(
        files, "#pragma code_page(65001)\nSTRINGTABLE BEGIN 7 \"45\xC2\xB0 \xE2\x82\xAC\" END\n");
    ASSERT_TRUE(r.ok) << r.error;
    const auto* block = FindRes(r, rc::types::kString, 1);
    ASSERT_TRUE(block);
    // String 7 follows seven empty slots, so its length is at 14 and its text at 16. The text has
    // five single-byte characters, the euro sign being 0x80 in Windows-1252.
    EXPECT_EQ(std::string(block->data.begin() + 16, block->data.begin() + 21), "45\xB0 \x80");
}

// `error` is searched for inside the reported message, so a case may give the whole message with
// file and line or only the telling part of it.
struct ErrorCase {
    const char* script;
    const char* error;
};

class ResourceCompilerErrors : public ::testing::TestWithParam<ErrorCase> { };

// Every case gets the same set of helper files, so its script can include any of them; most cases
// use none.
TEST_P(ResourceCompilerErrors, AreReportedAtTheirLine)
{
    MemoryFiles files;
    files.files["dir/bad.h"] = "#define OK 1\n#define BROKEN (1 +\n";
    // Without a guard this header includes itself for ever, so only the depth limit can stop it.
    files.files["dir/self.h"] = "#include \"self.h\"\n";
    // Eight levels of headers each including the next three times: 3^8 inclusions.
    for (int level = 0; level < 8; ++level) {
        const std::string next = "#include \"l" + std::to_string(level + 1) + ".h\"\n";
        // The chain is at most nine headers deep but holds thousands of inclusions, so it is the
        // limit on their number that has to end it and not the one on depth.
        files.files["dir/l" + std::to_string(level) + ".h"] = next + next + next;
    }
    // The innermost header must exist, or the first descent would end with a missing file before
    // any count is reached.
    files.files["dir/l8.h"] = "";
    // The size is that of a small bitmap file, but the header size field at offset 14 is zero, so
    // the fault is found in the header and not in a short file.
    files.files["dir/bad.bmp"] = "BM" + std::string(60, '\0');
    const auto r = Compile(files, GetParam().script);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

// The values sit just past their limits: 65536 for 16 bits and 4294967296 for 32. In the macro
// chain each of the 20 names A to T doubles the next, so A would grow to 2^20, over a million,
// copies of U. E2 82 is a three-byte UTF-8 sequence cut short, while E4 B8 80 is complete but has
// no Windows-1252 character. Two 0xFF bytes at the start of a control's text would read as the
// mark of a numbered resource in a dialog template.
INSTANTIATE_TEST_SUITE_P(Table, ResourceCompilerErrors,
    ::testing::Values(ErrorCase { "\nSTRINGTABLE BEGIN IDS_UNKNOWN \"x\" END",
                          "dir/app.rc:2: undefined symbol 'IDS_UNKNOWN'" },
        ErrorCase {
            "STRINGTABLE BEGIN 5 \"a\"\n 5 \"b\" END", "dir/app.rc:2: string 5 is defined twice" },
        ErrorCase { "1 MENU BEGIN MENUITEM \"a\", 1 END\n1 MENU BEGIN MENUITEM \"b\", 2 END",
            "dir/app.rc:2: resource 1 of this type is defined twice" },
        ErrorCase { "X BITMAP \"missing.bmp\"", "dir/app.rc:1: cannot find \"missing.bmp\"" },
        ErrorCase { "X BITMAP \"bad.bmp\"", "bad.bmp: unknown bitmap header size" },
        ErrorCase { "STRINGTABLE BEGIN 1 \"open\nEND", "dir/app.rc:1: unterminated string" },
        ErrorCase { "STRINGTABLE BEGIN 1 \"a\\qb\" END", "unknown escape sequence \\q" },
        ErrorCase { "#ifdef X\n", "#if without #endif" },
        ErrorCase { "#endif\n", "#endif without #if" },
        ErrorCase { "#define F(x) x\n", "macros with parameters are not supported" },
        ErrorCase { "#define A B+B\n#define B C+C\n#define C D+D\n#define D E+E\n#define E "
                    "F+F\n#define F G+G\n"
                    "#define G H+H\n#define H I+I\n#define I J+J\n#define J K+K\n#define K "
                    "L+L\n#define L M+M\n"
                    "#define M N+N\n#define N O+O\n#define O P+P\n#define P Q+Q\n#define Q "
                    "R+R\n#define R S+S\n"
                    "#define S T+T\n#define T U+U\n#define U 1+1\nSTRINGTABLE BEGIN A \"x\" END",
            "macro expansion too large" },
        ErrorCase { "#include \"self.h\"\n", "#include nested too deeply" },
        ErrorCase { "#include \"l0.h\"\n", "too many #include files" },
        ErrorCase { "#include \"bad.h\"\nSTRINGTABLE BEGIN BROKEN \"x\" END",
            "dir/app.rc:2: expression expected" },
        ErrorCase {
            "#include \"nothere.h\"\n", "dir/app.rc:1: cannot find include file \"nothere.h\"" },
        ErrorCase { "STRINGTABLE BEGIN 1/0 \"x\" END", "division by zero" },
        ErrorCase { "STRINGTABLE BEGIN 65536 \"x\" END", "does not fit in 16 bits" },
        ErrorCase { "STRINGTABLE BEGIN 4294967296 \"x\" END", "number does not fit in 32 bits" },
        ErrorCase { "1 DIALOG 0, 0, 40000, 10 BEGIN END", "width 40000 is out of range" },
        ErrorCase { "1 DIALOG 0, 0, 10, 10 STYLE 1 + NOT 2 BEGIN END",
            "a NOT term can only be joined with |" },
        ErrorCase { "1 DIALOG 0, 0, 10, 10 BEGIN BUTTONX 1 END",
            "control statement expected, found 'BUTTONX'" },
        ErrorCase { "0 MENU BEGIN END", "resource name 0 must be 1 to 65535" },
        ErrorCase { "1 MENU BEGIN END", "a menu needs at least one item" },
        ErrorCase { "1 VERSIONINFO BEGIN END", "unknown resource type 'VERSIONINFO'" },
        ErrorCase { "1 ACCELERATORS BEGIN \"a\", 1, SHIFT END", "SHIFT and CONTROL need VIRTKEY" },
        ErrorCase {
            "1 ACCELERATORS BEGIN \"ab\", 1 END", "a key is one character or ^ and a letter" },
        ErrorCase { "#pragma code_page(65001)\nSTRINGTABLE BEGIN 1 \"\xE2\x82\" END",
            "invalid UTF-8 in string" },
        ErrorCase { "#pragma code_page(65001)\nSTRINGTABLE BEGIN 1 \"\xE4\xB8\x80\" END",
            "character has no Windows-1252 form" },
        ErrorCase {
            "1 DIALOG 0,0,10,10 CAPTION \"a\\0b\" BEGIN END", "caption cannot hold a zero byte" },
        ErrorCase { "1 DIALOG 0,0,10,10 BEGIN LTEXT \"\xFF\xFFx\", 1, 0, 0, 1, 1 END",
            "cannot begin with two 0xFF bytes" }));

TEST(ResourceCompiler, DeepNestingEndsInAnError)
{
    MemoryFiles files;
    // The parentheses balance, so depth is the only thing wrong with this expression.
    const auto r = Compile(files,
        "STRINGTABLE BEGIN " + std::string(5000, '(') + "1" + std::string(5000, ')')
            + " \"x\" END");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("expression nested too deeply"), std::string::npos) << r.error;
    // None of the 40 popups is closed. The depth error is expected all the same, so the limit must
    // be reached before the end of the text is.
    std::string menu = "1 MENU BEGIN ";
    for (int i = 0; i < 40; ++i)
        menu += "POPUP \"p\" BEGIN ";
    const auto m = Compile(files, menu);
    EXPECT_NE(m.error.find("menus nested too deeply"), std::string::npos) << m.error;
}

} // namespace
