/*
 * Checks how a folder's contents become a list for the screen, using real files in a temporary
 * folder. The fixture makes names that are hard to sort or show, and Shown turns a listing into
 * plain strings to compare. The remaining tests need no fixture: they cover paths near the root,
 * wildcard matching, conversion of names to the code page, filter strings and the list of places.
 */
#include "controls/CFolderListing.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FolderListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "folder-listing-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        // The names include valid UTF-8 inside and outside the code page, a byte that is not UTF-8
        // at all, and a hidden file. The file system must accept arbitrary bytes in names for this
        // to work.
        for (const char* file :
            { "b.aql", "A.AQL", "notes.txt", "Zed.aql", "my layers.aql", "caf\xc3\xa9.aql",
                "\xe2\x82\xac uro.aql", "\xe4\xb8\xad.aql", "bad\xff.aql", ".hidden.aql", "noext" })
            std::ofstream(m_root / file) << "x";
        for (const char* folder : { "sub", "Alpha", ".git" })
            fs::create_directory(m_root / folder);
        // A link to a folder has to be listed among the folders, not the files.
        fs::create_symlink(m_root / "Alpha", m_root / "link");
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::vector<std::string> Shown(const CFolderListing& listing)
    {
        std::vector<std::string> names;
        for (int i = 0; i < listing.GetCount(); ++i)
            names.push_back(
                std::string(LPCSTR(listing.At(i).display)) + (listing.At(i).folder ? "/" : ""));
        return names;
    }

    fs::path m_root;
};

TEST_F(FolderListingTest, FoldersFirstThenTheFilesOfTheTypeInNameOrder)
{
    CFolderListing listing;
    listing.SetPatterns("*.aql");
    ASSERT_TRUE(listing.Open(m_root.string()));
    // Patterns filter files but not folders, and names starting with a dot are left out. Files
    // sort by the shown text without regard to case: "?" comes before the letters, and the euro
    // sign, byte 0x80, comes after them.
    const std::vector<std::string> want = { "../", "Alpha/", "link/", "sub/", "?.aql", "A.AQL",
        "b.aql", "bad?.aql", "caf\xe9.aql", "my layers.aql", "Zed.aql", "\x80 uro.aql" };
    EXPECT_EQ(Shown(listing), want);
    // The true bytes stay behind what the screen shows.
    const int euro = listing.Find("\xe2\x82\xac uro.aql");
    // Find takes the name's true bytes, not the shown text. A negative index must not reach
    // PathOf, so the test stops here if the name is missing.
    ASSERT_GE(euro, 0);
    EXPECT_EQ(listing.PathOf(euro), m_root.string() + "/\xe2\x82\xac uro.aql");
    EXPECT_TRUE(fs::exists(listing.PathOf(listing.Find("bad\xff.aql"))));
    // Entry 0 is "..", and its path is the parent folder itself rather than a path ending in "..".
    EXPECT_EQ(listing.PathOf(0), m_root.parent_path().string());

    // Two patterns are split at the semicolon, and the space after it is not part of the second.
    listing.SetPatterns("*.txt; noext");
    ASSERT_TRUE(listing.Open(m_root.string() + "/"));
    EXPECT_EQ(Shown(listing),
        (std::vector<std::string> { "../", "Alpha/", "link/", "sub/", "noext", "notes.txt" }));
    listing.SetPatterns("*.*");
    ASSERT_TRUE(listing.Open(m_root.string()));
    // Four folders, ".." included, and the eleven files less the hidden one. "*.*" also takes
    // "noext", which has no dot.
    EXPECT_EQ(listing.GetCount(), 4 + 10);

    // A folder that cannot be read leaves the listing as it was.
    EXPECT_FALSE(listing.Open((m_root / "missing").string()));
    // This one exists but is a file, so it is refused like the missing folder, and the 14 entries
    // from before remain.
    EXPECT_FALSE(listing.Open((m_root / "notes.txt").string()));
    EXPECT_EQ(listing.GetFolder(), m_root.string());
    EXPECT_EQ(listing.GetCount(), 14);
}

TEST(FolderListing, TheRootHasNoWayUp)
{
    CFolderListing listing;
    ASSERT_TRUE(listing.Open("/"));
    ASSERT_GT(listing.GetCount(), 0);
    EXPECT_NE(listing.At(0).name, "..");
    EXPECT_EQ(listing.PathOf(listing.Find("tmp")), "/tmp");
    EXPECT_EQ(CFolderListing::Parent("/tmp"), "/");
    EXPECT_EQ(CFolderListing::Parent("/"), "/");
    // The closing slash is dropped before the last part is cut off; otherwise the answer would be
    // "/a/b".
    EXPECT_EQ(CFolderListing::Parent("/a/b/"), "/a");
}

TEST(FolderListing, WildcardsMatchLikeFileTypes)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool want;
    } cases[] = {
        { "layers.aql", "*.aql", true },
        { "LAYERS.AQL", "*.aql", true },
        { "layers.aqlx", "*.aql", false },
        { "layers.aql.bak", "*.aql", false },
        { "a.aql.aql", "*.aql", true },
        { "noext", "*.*", true },
        { "x.aqc", "?.aq?", true },
        { "xy.aqc", "?.aq?", false },
        { "aql", "*.aql", false },
        { ".aql", "*.aql", true },
        { "abcabd", "*ab?", true },
    };
    // A star has to be able to try again further on. For "abcabd" and "*ab?", stopping at the
    // first "ab" leaves "abd" over, so the star must grow to "abc" before the rest fits.
    // "a.aql.aql" needs the same.
    for (const Case& c : cases)
        EXPECT_EQ(CFolderListing::Matches(c.name, c.pattern), c.want) << c.name << " " << c.pattern;
}

TEST(FolderListing, NamesShowInTheCodePageAndFiltersSplitIntoTypes)
{
    struct Case {
        const char* bytes;
        const char* shown;
    } cases[] = {
        { "plain name.aql", "plain name.aql" }, { "S\xc3\xa3o Tom\xc3\xa9", "S\xe3o Tom\xe9" },
        { "\xe2\x80\x9cq\xe2\x80\x9d", "\x93q\x94" },
        { "\xc0\xaf", "??" }, // an overlong slash is not a slash
        { "\xed\xa0\x80", "???" }, // nor a surrogate a character
        { "\xf0\x9f\x8c\x8d", "?" }, // a character the code page lacks
        { "\xc3", "?" }, // cut short
    };
    // Bytes that are not valid UTF-8 give one question mark apiece, so a three-byte surrogate
    // gives three. A valid character that the code page lacks gives a single one, however many
    // bytes it took.
    for (const Case& c : cases)
        EXPECT_STREQ(LPCSTR(CFolderListing::DisplayName(c.bytes)), c.shown) << c.bytes;

    // Labels and patterns alternate between the bars, and the double bar ends the list without
    // adding an empty type.
    const auto types
        = CFolderListing::ParseFilter("Layer Settings (*.aql)|*.aql|All Files (*.*)|*.*||");
    ASSERT_EQ(types.size(), 2u);
    EXPECT_STREQ(LPCSTR(types[0].label), "Layer Settings (*.aql)");
    EXPECT_EQ(types[0].patterns, "*.aql");
    EXPECT_EQ(types[1].patterns, "*.*");
    EXPECT_TRUE(CFolderListing::ParseFilter(nullptr).empty());
    // A label with no pattern after it still gives one type.
    EXPECT_EQ(CFolderListing::ParseFilter("Broken|").size(), 1u);
}

TEST(FolderListing, PlacesAreHomeTheDataFoldersTheRootEachOnce)
{
    const std::string home = fs::temp_directory_path() / "listing-home";
    fs::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    // "/tmp/" is shown without its closing slash, the folder that does not exist is dropped, and
    // home and "/" are not listed a second time for being passed in.
    const auto places = CFolderListing::Places({ "/tmp/", "/no/such/folder", home, "/" });
    // The three entries read below must exist. More may follow them, so the count is a minimum.
    ASSERT_GE(places.size(), 3u);
    EXPECT_STREQ(LPCSTR(places[0].label), "Home");
    EXPECT_EQ(places[0].path, home);
    EXPECT_EQ(places[1].path, "/tmp");
    EXPECT_EQ(places[2].path, "/");
    for (size_t i = 3; i < places.size(); ++i)
        EXPECT_NE(places[i].path, "/no/such/folder");
    fs::remove(home);
}

} // namespace
