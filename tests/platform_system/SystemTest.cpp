// System services: Windows-style paths, file tests, MulDiv, dynamic libraries with decorated
// names, WinExec without a shell, WinHelp's opener, message boxes and metrics.

#include "platform/Windows.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/system/CommandLine.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Waits for a file made by another process, looking up to 200 times with 10 ms between, about two
// seconds in all. It returns as soon as the file exists, which may be before its content has been
// written.
bool WaitFor(const fs::path& p)
{
    for (int i = 0; i < 200 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(p);
}

} // namespace

class SystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("system-test-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "Data" / "Buttons");
        // The mixed case matters: on a file system that tells case apart, the lower-case names in
        // the tests match this file only through the path lookup.
        std::ofstream(m_root / "Data" / "Buttons" / "VsBlue.BMP") << "x";
        // The current folder belongs to the whole process, so it is saved here and put back
        // afterwards. The tests rely on it for their relative paths.
        m_cwd = fs::current_path();
        fs::current_path(m_root);
    }
    void TearDown() override
    {
        // Leaving the folder comes first. Otherwise the process would stand in a deleted folder,
        // and later relative paths would fail.
        fs::current_path(m_cwd);
        fs::remove_all(m_root);
    }
    fs::path m_root;
    fs::path m_cwd;
};

TEST_F(SystemTest, WindowsPathsResolveWithoutRegardToCase)
{
    // Each part of a path takes the spelling found on disk, and from the first part that does not
    // exist the rest stays as typed. So "data\nothing\here.bmp" gives "Data", then
    // "nothing/here.bmp" unchanged. Backslashes become slashes in either case.
    struct Case {
        const char* in;
        std::string expected;
    } cases[] = {
        { "data\\buttons\\vsblue.bmp", "Data/Buttons/VsBlue.BMP" },
        { ".\\DATA\\BUTTONS\\VSBLUE.BMP", "./Data/Buttons/VsBlue.BMP" },
        { "Data/Buttons/VsBlue.BMP", "Data/Buttons/VsBlue.BMP" },
        { "data\\buttons\\new.bmp", "Data/Buttons/new.bmp" }, // a file to be made keeps its name
        { "data\\nothing\\here.bmp", "Data/nothing/here.bmp" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ResolvePath(c.in), c.expected) << c.in;
    // A full path keeps its leading slash and has its parts matched the same way.
    std::string absolute = (m_root / "data" / "BUTTONS").string();
    EXPECT_EQ(platform::ResolvePath(absolute.c_str()), (m_root / "Data" / "Buttons").string());
}

TEST_F(SystemTest, ExistenceTestsOpenNothing)
{
    OFSTRUCT ofs {};
    EXPECT_NE(OpenFile("data\\buttons\\VSBLUE.bmp", &ofs, OF_EXIST), HFILE_ERROR);
    // The structure reports the name as found on disk, not as it was asked for.
    EXPECT_STREQ(ofs.szPathName, "Data/Buttons/VsBlue.BMP");
    EXPECT_EQ(OpenFile("data\\buttons\\missing.bmp", &ofs, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(ofs.nErrCode, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenFile("data\\buttons", &ofs, OF_EXIST), HFILE_ERROR); // a folder is not a file
    EXPECT_EQ(GetFileAttributes("DATA") & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes("nope"), INVALID_FILE_ATTRIBUTES);
    char cwd[MAX_PATH];
    // On success the length leaves out the null, but when the buffer is too small the result
    // counts it, which explains the 1 added below.
    EXPECT_EQ(GetCurrentDirectory(sizeof cwd, cwd), m_root.string().size());
    EXPECT_EQ(
        GetCurrentDirectory(2, cwd), m_root.string().size() + 1); // too small: the size needed
}

TEST(MulDivTest, RoundsHalfAwayFromZeroAndFailsAsDocumented)
{
    // 10 * 96 / 72 is 13.33 and gives 13, while 2.5 gives 3 and -2.5 gives -3. A zero divisor and
    // a result beyond 32 bits both return -1. In the last row the product needs 64 bits but the
    // quotient fits, so the middle step must be done in the wider type.
    struct Case {
        int n, num, den, expected;
    } cases[] = {
        { 10, 96, 72, 13 },
        { -10, 96, 72, -13 },
        { 5, 1, 2, 3 },
        { -5, 1, 2, -3 },
        { 5, -1, 2, -3 },
        { 7, 1, 0, -1 },
        { 0x7FFFFFFF, 2, 1, -1 },
        { 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.expected) << c.n << "*" << c.num << "/" << c.den;
}

TEST(CommandLineTest, SplitsLikeTheOldCommandLine)
{
    using platform::system::SplitCommandLine;
    // Quotes switch blank-splitting off and on even inside a word, so a"b c"d is one argument, ab
    // cd. Backslashes are ordinary characters. An open quote runs to the end of the line, and an
    // empty pair of quotes is an argument while an empty line has none.
    struct Case {
        const char* line;
        std::vector<std::string> expected;
    } cases[] = {
        { "tour.exe", { "tour.exe" } },
        { "  c:\\tours\\tour.exe  /s  ", { "c:\\tours\\tour.exe", "/s" } },
        { "\"My Tour\\tour.exe\" a\"b c\"d", { "My Tour\\tour.exe", "ab cd" } },
        { "\"unterminated arg", { "unterminated arg" } },
        { "\"\"", { "" } },
        { "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.expected) << c.line;
}

TEST_F(SystemTest, WinExecStartsTheProgramWithoutAShell)
{
    // The separator and quotes would mean something to a shell; here they are one argument.
    UINT rc = WinExec("touch \"made;by exec\"", SW_SHOWNORMAL);
    // WinExec reports success as a value above 31, and values up to 31 are error codes.
    EXPECT_GT(rc, 31u);
    // WinExec does not wait for the program, so the file may appear a little later.
    EXPECT_TRUE(WaitFor(m_root / "made;by exec"));
    EXPECT_EQ(WinExec("data\\no-such-program", SW_SHOWNORMAL), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec("DATA\\BUTTONS\\vsblue.bmp", SW_SHOWNORMAL), 11u); // not a program
    EXPECT_EQ(WinExec("", SW_SHOWNORMAL), ERROR_FILE_NOT_FOUND);
}

TEST_F(SystemTest, WinExecLooksBesideTheRunningProgramFirst)
{
    // A program installed beside this one (the atlas's guided tour) starts by its bare name,
    // before one of the same name in the current folder.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    // The file goes into the test program's own folder, outside m_root, so the name carries the
    // process id and the test removes it itself.
    const std::string name = "winexec-beside-" + std::to_string(::getpid());
    const fs::path beside = self.parent_path() / name;
    // The script makes a file by relative name, so finding it in m_root also shows that the child
    // starts in the caller's current folder.
    std::ofstream(beside) << "#!/bin/sh\ntouch \"$1\"\n";
    fs::permissions(beside, fs::perms::owner_all);
    // A program of the same name in the current folder, which leaves a different file if it is the
    // one that runs.
    std::ofstream(m_root / name) << "#!/bin/sh\ntouch wrong-one\n";
    fs::permissions(m_root / name, fs::perms::owner_all);
    EXPECT_GT(WinExec((name + " beside-ran").c_str(), SW_SHOWNORMAL), 31u);
    EXPECT_TRUE(WaitFor(m_root / "beside-ran"));
    // Checked after the wait, once the chosen program has done its work.
    EXPECT_FALSE(fs::exists(m_root / "wrong-one"));
    fs::remove(beside);
}

TEST_F(SystemTest, WinHelpOpensTheDocumentWithTheOpener)
{
    std::ofstream(m_root / "Data" / "Atlas.html") << "<p>help</p>";
    fs::path opener = m_root / "opener.sh";
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" > \"" << (m_root / "opened").string()
                          << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    setenv("ATLAS_HELP_OPENER", opener.c_str(), 1);
    // The old help format is not there; the document of the same name is.
    EXPECT_TRUE(WinHelp(nullptr, "data\\atlas.hlp", HELP_CONTENTS, 0));
    ASSERT_TRUE(WaitFor(m_root / "opened"));
    // The shell creates the output file before echo writes to it, so the file can exist while
    // still empty. The pause gives the text time to arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(m_root / "opened");
    std::string line;
    std::getline(in, line);
    // The opener gets the name in its spelling on disk, with the extension changed from .hlp to
    // .html.
    EXPECT_EQ(line, "Data/Atlas.html");
    EXPECT_FALSE(WinHelp(nullptr, "data\\missing.hlp", HELP_CONTENTS, 0));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Closing help needs no document, so a missing one is no error.
    EXPECT_TRUE(WinHelp(nullptr, "data\\missing.hlp", HELP_QUIT, 0));
    // The document is there but nothing can open it.
    setenv("ATLAS_HELP_OPENER", (m_root / "no-such-opener").c_str(), 1);
    // A missing opener must be reported by the call itself, with an error different from that of a
    // missing document.
    EXPECT_FALSE(WinHelp(nullptr, "data\\atlas.hlp", HELP_CONTENTS, 0));
    EXPECT_EQ(GetLastError(), ERROR_NO_ASSOCIATION);
    unsetenv("ATLAS_HELP_OPENER");
}

TEST(ModuleTest, DecoratedExportNamesFallBackToThePlainName)
{
    HMODULE m = LoadLibrary(PLATFORM_TEST_MODULE);
    ASSERT_NE(m, nullptr);
    using Entry = int (*)(HWND, int);
    // The form _Name@8 is the 32-bit stdcall decoration, with 8 the bytes of arguments. Such a
    // name falls back to the plain one when the number is valid. The cast through void* goes from
    // one function type to another.
    auto entry
        = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(m, "_RequestMenuItem@8")));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(nullptr, 4), 41);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(m, "RequestMenuItem")),
        reinterpret_cast<void*>(entry));
    EXPECT_EQ(GetProcAddress(m, "_Missing@8"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_EQ(GetProcAddress(m, "_RequestMenuItem@x"), nullptr); // not a decoration
    char path[MAX_PATH];
    EXPECT_GT(GetModuleFileName(m, path, sizeof path), 0u);
    // Compares the files themselves, so the two paths may be spelled differently.
    EXPECT_TRUE(fs::equivalent(path, PLATFORM_TEST_MODULE));
    // The entry pointer may be dangling from here on, so calls through it have to come before.
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(LoadLibrary("no-such-module.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(MessageBoxTest, HeadlessAnswersTheDefaultButtonAndTellsStandardError)
{
    // With no one to press a button, the answer is the default one, so the second of Yes and No is
    // No. A default past the last button falls back to the first.
    struct Case {
        UINT type;
        int expected;
    } cases[] = {
        { MB_OK | MB_ICONSTOP, IDOK }, { MB_YESNO, IDYES }, { MB_YESNO | MB_DEFBUTTON2, IDNO },
        { MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL },
        { MB_OKCANCEL | MB_DEFBUTTON3, IDOK }, // no third button: the first
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(
            MessageBox(nullptr, "Failed to locate the following file", "ORB", c.type), c.expected);
        // The whole output is compared: caption, colon, text and one line end, whatever the
        // buttons or icon.
        EXPECT_EQ(
            ::testing::internal::GetCapturedStderr(), "ORB: Failed to locate the following file\n");
    }
    EXPECT_STREQ(platform::headless::LastMessageBoxCaption(), "ORB");
}

TEST(MetricsTest, ScreenIsTheHeadlessOneAndFramesAreConstants)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), 0);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    DWORD start = GetTickCount();
    Sleep(250); // the manual clock moves by exactly that much
    // The exact figure holds because Sleep moves the headless clock without waiting in real time.
    // The unsigned difference stays right even if the counter wraps.
    EXPECT_EQ(GetTickCount() - start, 250u);
}
