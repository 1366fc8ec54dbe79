// Profile files: reads as the profile functions have always answered them, writes that touch
// only the named file and the named line, and replacement that never leaves a torn file.

#include "platform/Windows.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the \r\n endings that the tests compare. A file that cannot be opened reads as
// an empty string.
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the text
// is in the file before the next call looks at it.
void WriteFile(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

} // namespace

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folders.
        m_root = fs::temp_directory_path() / ("profile-test-" + std::to_string(::getpid()));
        // Clears what an earlier run may have left, so the tests that count directory entries
        // start from a known state.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data");
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        m_file = (m_root / "data" / "orb.ini").string();
        // The text holds the awkward forms in one place: \r\n endings, blanks around an equals
        // sign, a value that starts with digits, quotes around blanks, and one key twice in
        // different case. Several tests compare exact pieces of it, so a change here affects them.
        WriteFile(m_file,
            "; installed defaults\r\n"
            "[Settings]\r\n"
            "Miles = 12abc\r\n"
            "Volume=abc\r\n"
            "Empty=\r\n"
            "Negative=-5\r\n"
            "Quoted=\"  spaced  \"\r\n"
            "Dup=first\r\n"
            "dup=second\r\n"
            "\r\n"
            "[PathNames]\r\n"
            "GraphicPath=graphics\\\r\n");
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
    std::string m_file;
};

TEST_F(ProfileTest, StringsReadAsDocumented)
{
    // A null default counts as an empty string. Quotes around a value are removed but the blanks
    // inside them stay, while blanks around an unquoted value go.
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        const char* expected;
    } cases[] = {
        { "Settings", "Miles", "x", "12abc" },
        { "settings", "MILES", "x", "12abc" }, // names without regard to case
        { "Settings", "Quoted", "x", "  spaced  " },
        { "Settings", "Dup", "x", "first" }, // the first of duplicates
        { "Settings", "Empty", "x", "" }, // present but empty is not absent
        { "Settings", "Missing", "dflt  ", "dflt" }, // trailing blanks of a default go
        { "Missing", "Miles", nullptr, "" },
        { "PathNames", "GraphicPath", "", "graphics\\" },
    };
    for (const Case& c : cases) {
        // Starting from other text shows that an empty result is really written to the buffer.
        char buffer[64] = "garbage";
        DWORD n = GetPrivateProfileString(
            c.section, c.key, c.def, buffer, sizeof buffer, m_file.c_str());
        EXPECT_STREQ(buffer, c.expected) << c.section << "/" << c.key;
        // The returned length leaves out the terminating null.
        EXPECT_EQ(n, std::strlen(c.expected));
    }
    // Four bytes hold three characters and the null, so "12abc" is cut to "12a" and the result is
    // 3, one less than the size.
    char small[4];
    EXPECT_EQ(
        GetPrivateProfileString("Settings", "Miles", "", small, sizeof small, m_file.c_str()), 3u);
    EXPECT_STREQ(small, "12a");
}

TEST_F(ProfileTest, IntegersThatAreNotNumbersReadAsZero)
{
    // The default of 7 is returned just for a key that is absent. A key that is present gives its
    // leading digits, so "12abc" reads as 12, and text or nothing at all reads as 0. A negative
    // number also reads as 0 here.
    struct Case {
        const char* key;
        int def;
        UINT expected;
    } cases[] = {
        { "Miles", 7, 12 },
        { "Volume", 7, 0 },
        { "Empty", 7, 0 },
        { "Negative", 7, 0 },
        { "Missing", 7, 7 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("Settings", c.key, c.def, m_file.c_str()), c.expected)
            << c.key;
}

TEST_F(ProfileTest, ListsOfSectionsAndKeysEndWithTwoNulls)
{
    char buffer[64];
    DWORD n = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, m_file.c_str());
    // The strings are built with explicit lengths because the lists contain nulls. "Settings" and
    // its null take 9, "PathNames" and its null take 10, so n is 19 and the closing second null
    // sits at buffer[19], outside the count.
    EXPECT_EQ(std::string(buffer, n), std::string("Settings\0PathNames\0", 19));
    EXPECT_EQ(buffer[n], '\0');
    n = GetPrivateProfileString("PathNames", nullptr, "", buffer, sizeof buffer, m_file.c_str());
    // Comparing n + 1 characters takes in the closing null: 11 letters and two nulls make 13, so n
    // is 12.
    EXPECT_EQ(std::string(buffer, n + 1), std::string("GraphicPath\0\0", 13));
    n = GetPrivateProfileSection("pathnames", buffer, sizeof buffer, m_file.c_str());
    // A section comes back as whole key=value lines, here 21 characters and two nulls, so n is 22.
    EXPECT_EQ(std::string(buffer, n + 1), std::string("GraphicPath=graphics\\\0\0", 23));
    char tiny[8];
    n = GetPrivateProfileString(nullptr, nullptr, "", tiny, sizeof tiny, m_file.c_str());
    // In 8 bytes the two nulls leave room for 6 characters, which is the length returned.
    EXPECT_EQ(n, sizeof tiny - 2u); // a list that does not fit is cut and still ends with two nulls
    EXPECT_EQ(std::string(tiny, sizeof tiny), std::string("Settin\0\0", 8));
}

TEST_F(ProfileTest, WritesChangeOnlyTheNamedLineOfTheNamedFile)
{
    std::string before = ReadFile(m_file);
    // A bare file name belongs to the Windows directory, while a name with a path means that very
    // file. The two files share a name, so this shows which one a write reaches.
    fs::path other = m_root / "config" / "kestrel-atlas" / "orb.ini";
    ASSERT_TRUE(WritePrivateProfileString("Settings", "volume", "9", "orb.ini"));
    EXPECT_EQ(ReadFile(m_file), before); // the installed copy is untouched
    // A new file gets plain \n endings, whereas lines added to the existing file below take on its
    // \r\n.
    EXPECT_EQ(ReadFile(other), "[Settings]\nvolume=9\n"); // the Windows directory was made
    // Reading by bare name goes to the same place as writing, so this finds 9 and not the
    // installed "abc".
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Volume", 0, "orb.ini"), 9u);

    ASSERT_TRUE(WritePrivateProfileString("Settings", "Volume", "5", m_file.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("Settings", "NewKey", "x", m_file.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("Position", "Longitude", "1.5", m_file.c_str()));
    std::string after = ReadFile(m_file);
    EXPECT_NE(after.find("; installed defaults\r\n"), std::string::npos);
    EXPECT_NE(
        after.find("Volume=5\r\nEmpty=\r\n"), std::string::npos); // in place, key spelling kept
    // A new key goes after the last key of its section and before the blank line, so the gap
    // between sections stays where it was.
    EXPECT_NE(after.find("dup=second\r\nNewKey=x\r\n\r\n[PathNames]"), std::string::npos);
    // A section that does not exist yet is created together with its key.
    EXPECT_NE(after.find("[Position]\r\nLongitude=1.5\r\n"), std::string::npos);

    // A null value removes the key, and a null key removes the whole section. These come after the
    // checks on the saved text because they take away lines it relies on.
    ASSERT_TRUE(WritePrivateProfileString("Settings", "Miles", nullptr, m_file.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("PathNames", nullptr, nullptr, m_file.c_str()));
    char buffer[16];
    GetPrivateProfileString("Settings", "Miles", "gone", buffer, sizeof buffer, m_file.c_str());
    EXPECT_STREQ(buffer, "gone");
    GetPrivateProfileString(
        "PathNames", "GraphicPath", "gone", buffer, sizeof buffer, m_file.c_str());
    EXPECT_STREQ(buffer, "gone");
}

// A write that cannot complete leaves the old file whole, and a finished one leaves no
// temporary file behind.
TEST_F(ProfileTest, FailedWriteKeepsTheOldFileAndNoTemporaryRemains)
{
    std::string before = ReadFile(m_file);
    // A file-size limit makes the new file's write fail half-way, as a full disk would.
    ::signal(SIGXFSZ, SIG_IGN);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead, and that is the path under test.
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Sixteen bytes is far less than the file, so the new content cannot be written whole.
    // Lowering the soft limit alone lets it be raised again afterwards.
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked later, so the limit is lifted before a failed check could
    // make the test framework write output of its own.
    BOOL ok = WritePrivateProfileString("Settings", "Volume", "1", m_file.c_str());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFile(m_file), before);
    // The count is needed beside the name check, which would also pass on an empty folder.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(m_root / "data")) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "orb.ini");
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(ProfileTest, ReplacementLeavesOnlyTheFile)
{
    // The first round adds the key and the other nineteen replace its value, so a temporary file
    // left by any of them would show in the count below. The last value written is 19.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(WritePrivateProfileString(
            "Settings", "Counter", std::to_string(i).c_str(), m_file.c_str()));
    int entries = 0;
    for (const auto& e : fs::directory_iterator(m_root / "data")) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "orb.ini");
    }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Counter", 0, m_file.c_str()), 19u);
}

// What stands at the file's path decides how a write replaces it: a read-only file and a folder
// are left as they are and the reason goes to stderr, a link is written through to its target,
// and temporary files a killed write left behind go (but not another file of a similar name,
// nor the temporary file of a write still under way).
TEST_F(ProfileTest, WhatStandsAtThePathIsRespected)
{
    const fs::path data = m_root / "data";
    // SetUp writes the same text each time, so this one copy serves each case that compares
    // against it.
    const std::string before = ReadFile(m_file);
    // The three names test the clean-up rule: a left-over temporary file, one of the same form
    // that is still locked, and a file that merely starts with the same name.
    const fs::path stale = data / "orb.ini.saving-Ab12Cd";
    const fs::path busy = data / "orb.ini.saving-Zz9900";
    const fs::path backup = data / "orb.ini.backup";
    // Opened in the arrange step and closed in the check step, so the lock is held during the
    // write between them.
    int busyFd = -1;
    // The lambdas hold references to the locals above and to the fixture, so they see m_file as it
    // is when they run.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        BOOL written;
        const char* said; // on stderr; empty for nothing
        std::function<void()> check;
    } cases[] = {
        { "read-only", [&] { fs::permissions(m_file, fs::perms::owner_read); }, FALSE, "read-only",
            [&] {
                EXPECT_EQ(ReadFile(m_file), before);
                EXPECT_EQ(fs::status(m_file).permissions(), fs::perms::owner_read);
            } },
        { "folder",
            [&] {
                fs::remove(m_file);
                fs::create_directory(m_file);
            },
            FALSE, "folder", [&] { EXPECT_TRUE(fs::is_directory(m_file)); } },
        { "link",
            [&] {
                fs::create_directory(data / "real");
                fs::rename(m_file, data / "real" / "target.ini");
                // The target is relative to the folder of the link, not to the current folder.
                fs::create_symlink("real/target.ini", m_file);
            },
            TRUE, "",
            [&] {
                // Replacing the file by renaming over the link would leave a plain file here and
                // the target unchanged.
                EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_file)));
                EXPECT_EQ(GetPrivateProfileInt(
                              "Settings", "Volume", 0, (data / "real" / "target.ini").c_str()),
                    1u);
                // One entry means that no temporary file stayed behind in the target's folder
                // either.
                EXPECT_EQ(std::distance(fs::directory_iterator(data / "real"), {}), 1);
            } },
        { "dangling link",
            [&] {
                fs::remove(m_file);
                fs::create_symlink("made.ini", m_file);
            },
            TRUE, "",
            [&] {
                EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_file)));
                // The write creates the missing target, which holds just the new section because
                // there was no old text to keep.
                EXPECT_EQ(ReadFile(data / "made.ini"), "[Settings]\nVolume=1\n");
            } },
        { "left-overs",
            [&] {
                for (const fs::path& p : { stale, busy, backup }) {
                    WriteFile(p, "half");
                    // All three files are made equally old, so age cannot be what spares two of
                    // them: one is kept for its lock and the other for its name.
                    fs::last_write_time(
                        p, fs::file_time_type::clock::now() - std::chrono::hours(1));
                }
                busyFd = ::open(busy.c_str(), O_RDWR | O_CLOEXEC);
                // A flock lock belongs to the open file description, so another open of the same
                // file in this process still finds it locked.
                ASSERT_EQ(::flock(busyFd, LOCK_EX | LOCK_NB), 0);
            },
            TRUE, "",
            [&] {
                EXPECT_FALSE(fs::exists(stale));
                EXPECT_TRUE(fs::exists(busy));
                EXPECT_TRUE(fs::exists(backup));
                ::close(busyFd);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once for the whole test, but each case alters the folder, so it
        // is rebuilt by hand. The framework's own TearDown then cleans up after the last case.
        TearDown();
        SetUp();
        c.arrange();
        // Capture covers the write alone, and it ends before the checks so that their messages are
        // not mixed in.
        testing::internal::CaptureStderr();
        const BOOL written = WritePrivateProfileString("Settings", "Volume", "1", m_file.c_str());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(written, c.written);
        // A refusal must give both the reason and the path. A write that succeeds must print
        // nothing at all.
        if (*c.said) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find(m_file), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
        c.check();
    }
}

TEST_F(ProfileTest, SystemProfileLivesInTheWindowsDirectory)
{
    char buffer[80];
    // No win.ini exists yet, so the three-character default comes back.
    EXPECT_EQ(GetProfileString("windows", "device", ",,,", buffer, sizeof buffer), 3u);
    ASSERT_TRUE(WriteProfileString("windows", "device", "PDF,PDF,/tmp/out.pdf"));
    // Section and key are in different case from the write, as names match without regard to case
    // here too.
    GetProfileString("Windows", "Device", ",,,", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "PDF,PDF,/tmp/out.pdf");
    EXPECT_TRUE(fs::exists(m_root / "config" / "kestrel-atlas" / "win.ini"));
    char dir[MAX_PATH];
    GetWindowsDirectory(dir, sizeof dir);
    // The directory comes back without a separator at its end.
    EXPECT_EQ(std::string(dir), (m_root / "config" / "kestrel-atlas").string());
}
