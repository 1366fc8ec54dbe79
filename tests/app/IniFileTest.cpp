/*
 * Checks how a setting is looked up in the user's file and then the installed one, and how
 * settings are written back. Files lays down both copies in a scratch folder, and the app
 * functions then read or change them. Read returns a file's raw text, so a test can tell what was
 * saved from what the lookup makes of it. The tables give each rule a key of its own.
 */
#include "app/IniFile.h"

#include "ShellTestSupport.h"
#include "app/CIniWriteBatch.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // The user's copy and the installed copy of the settings file.
    void Files(const std::string& user, const std::string& installed)
    {
        folder.Write("config/kestrel-atlas/orb.ini", user);
        folder.Write("orb.ini", installed);
    }
    std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    shelltest::CScratchFolder folder { "ini" };
};

TEST_F(IniFileTest, StringsComeFromTheUserFileFirstAndEmptyCountsAsAbsent)
{
    Files("[P]\nBoth=user\nEmpty=\n", "[P]\nBoth=installed\nOnly=installed\nEmpty=installed\n");
    struct Case {
        const char* key;
        const char* fallback;
        const char* expected;
    } cases[] = {
        { "Both", nullptr, "user" },
        { "Only", nullptr, "installed" },
        { "Empty", nullptr, "installed" },
        { "Missing", nullptr, "" },
        { "Missing", "default", "default" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(app::GetIniString("P", c.key, c.fallback), c.expected) << c.key;
}

// The user's own number stands, 0 included (it is what the last run wrote); in the installed
// file a 0, and in either file text without a number, counts as absent.
TEST_F(IniFileTest, AUsersZeroStandsAndAnInstalledZeroCountsAsAbsent)
{
    // Text gives 4, because the user's "abc" holds no number. Negative gives the installed 6, so a
    // user's -2 does not stand as a 0 does. Zero falls through to the fallback 9.
    Files("[Settings]\nMiles=0\nVolume=0\nKilometres=3\nText=abc\nNegative=-2\n",
        "[Settings]\nMiles=1\nVolume=70\nQuickStart=1\nText=4\nNegative=6\nZero=0\nOnly=5\n");
    struct Case {
        const char* key;
        int expected;
    } cases[] = {
        { "Miles", 0 },
        { "Volume", 0 },
        { "Kilometres", 3 },
        { "Text", 4 },
        { "Negative", 6 },
        { "Zero", 9 },
        { "Only", 5 },
        { "Missing", 9 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::GetIniInt("Settings", c.key, 9), c.expected) << c.key;
    // The user switches off what the installed file switches on.
    ASSERT_TRUE(app::WriteIniInt("Settings", "QuickStart", 0));
    // With a fallback of 1 and an installed 1, a 0 can only come from the user's file.
    EXPECT_EQ(app::GetIniInt("Settings", "QuickStart", 1), 0);
}

TEST_F(IniFileTest, OneVariableReferenceIsExpanded)
{
    // CD is defined in the user's file and DATA in the installed one, so variables are looked up
    // in both. An unknown or empty name leaves the text as it is, a second reference stays
    // unexpanded, and so does one that follows a stray closing bracket.
    Files("[SystemVars]\nCD=/media/cd/\n",
        "[SystemVars]\nDATA=/data/\n[P]\n"
        "Plain=$(CD)graphics\\\n"
        "Installed=$(DATA)x\n"
        "Unknown=$(NOPE)graphics\\\n"
        "Two=$(CD)a$(CD)b\n"
        "Backwards=a)b$(CD)c\n"
        "EmptyName=$()x\n");
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        { "Plain", "/media/cd/graphics\\" },
        { "Installed", "/data/x" },
        { "Unknown", "$(NOPE)graphics\\" },
        { "Two", "/media/cd/a$(CD)b" },
        { "Backwards", "a)b$(CD)c" },
        { "EmptyName", "$()x" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(app::GetIniString("P", c.key), c.expected) << c.key;
}

TEST_F(IniFileTest, ExpansionStaysWithinTheProfileBuffer)
{
    // The variable and the text after it make 400 characters, more than the buffer holds. The
    // result is cut to kIniBuffer - 1, leaving room for the terminator, and the variable's 200
    // characters come through whole.
    const std::string longValue(200, 'v');
    Files("[SystemVars]\nLONG=" + longValue + "\n[P]\nKey=$(LONG)" + std::string(200, 'k') + "\n",
        "");
    const CString value = app::GetIniString("P", "Key");
    EXPECT_EQ(value.GetLength(), app::kIniBuffer - 1);
    EXPECT_EQ(std::string(value).substr(0, 200), longValue);
}

TEST_F(IniFileTest, DoublesReadTheirLeadingNumber)
{
    Files("[Position]\nLongitude=12.5east\nLatitude=north\n", "[Position]\nExtent=300\n");
    EXPECT_DOUBLE_EQ(app::GetIniDouble("Position", "Longitude", 1.0), 12.5);
    // Text without a number reads as 0 and not as the fallback 1.0, which is only for a key that
    // is missing.
    EXPECT_DOUBLE_EQ(app::GetIniDouble("Position", "Latitude", 1.0), 0.0);
    EXPECT_DOUBLE_EQ(app::GetIniDouble("Position", "Extent", 1.0), 300.0);
    EXPECT_DOUBLE_EQ(app::GetIniDouble("Position", "Missing", 1.5), 1.5);
}

TEST_F(IniFileTest, WritesGoToTheUserFileOnly)
{
    Files("", "[Position]\nExtent=300\n");
    ASSERT_TRUE(app::WriteIniDouble("Position", "Extent", 1234.5));
    ASSERT_TRUE(app::WriteIniInt("Settings", "Volume", -3));
    EXPECT_EQ(Read(folder.Path() / "orb.ini"), "[Position]\nExtent=300\n");
    const std::string user = Read(folder.UserIni());
    // Doubles are saved with six decimals.
    EXPECT_NE(user.find("Extent=1234.500000"), std::string::npos) << user;
    EXPECT_NE(user.find("Volume=-3"), std::string::npos) << user;
    EXPECT_DOUBLE_EQ(app::GetIniDouble("Position", "Extent", 0.0), 1234.5);
}

// Writes in a batch reach the file together when it commits, and not at all without that.
TEST_F(IniFileTest, ABatchSavesItsWritesTogether)
{
    Files("[Settings]\nVolume=10\n; kept\n", "");
    const std::string before = Read(folder.UserIni());
    {
        // Goes out of scope without Commit, so the 20 is dropped and the file stays as it was.
        CIniWriteBatch uncommitted;
        ASSERT_TRUE(app::WriteIniInt("Settings", "Volume", 20));
    }
    EXPECT_EQ(Read(folder.UserIni()), before);
    CIniWriteBatch batch;
    ASSERT_TRUE(app::WriteIniInt("Settings", "Volume", 0));
    ASSERT_TRUE(app::WriteIniDouble("Position", "Extent", 5));
    // A write without a section is refused, and the batch still commits the others.
    EXPECT_FALSE(app::WriteIniString(nullptr, "Key", "x"));
    EXPECT_EQ(Read(folder.UserIni()), before);
    EXPECT_EQ(app::GetIniInt("Settings", "Volume", 50), 10); // reads see the saved file
    ASSERT_TRUE(batch.Commit());
    // Volume changes in its place, the comment line after it survives, and the section that was
    // not there is added at the end.
    EXPECT_EQ(
        Read(folder.UserIni()), "[Settings]\nVolume=0\n; kept\n[Position]\nExtent=5.000000\n");
}

TEST_F(IniFileTest, PlaceZoomLevelsDefaultToTheirLevelUpToFour)
{
    Files("", "");
    // Without settings, levels 0 to 4 stand for themselves; 5 and 9 give 4, and so does -1.
    const int defaults[][2]
        = { { 0, 0 }, { 1, 1 }, { 3, 3 }, { 4, 4 }, { 5, 4 }, { 9, 4 }, { -1, 4 } };
    for (const auto& d : defaults)
        EXPECT_EQ(app::GetPlaceZoomLevel(d[0]), d[1]) << d[0];
    // The user's Level2=0 stands, while the installed Level3=0 counts as absent and leaves the
    // default 3. Level5=6 shows that the limit of 4 holds for defaults only.
    Files("[ZoomLevel]\nLevel-1=2\nLevel2=0\n", "[ZoomLevel]\nLevel5=6\nLevel3=0\n");
    EXPECT_EQ(app::GetPlaceZoomLevel(-1), 2);
    EXPECT_EQ(app::GetPlaceZoomLevel(2), 0);
    EXPECT_EQ(app::GetPlaceZoomLevel(3), 3);
    EXPECT_EQ(app::GetPlaceZoomLevel(5), 6);
}

} // namespace
