// The command-line readers alone, then the inspector commands run as a user runs them: a value
// they cannot honour stops them with status 2 and says which option and why, where a loose
// reading used to run at some other size or report an empty picture as success.

#include "Arguments.h"

#include "../fif/FifTestPictures.h"
#include "../vmap/TestMaps.h"
#include "fif/CFifEncoder.h"
#include "vmap/CMapWriter.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs ParseSize with an upper limit of 4096 for a side. The limit is inclusive, as "1x4096"
// passes and "4097x2" does not, and the lower bound is 1. Signs, a leading space, a fraction, a
// third side and a capital X count as refusals rather than being skipped over.
TEST(Arguments, SizesAreTwoWholeSidesInRange)
{
    const struct {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        { "640x480", true, 640, 480 },
        { "1x4096", true, 1, 4096 },
        { "-5x3", false, 0, 0 },
        { "0x5", false, 0, 0 },
        { "5x0", false, 0, 0 },
        { "4097x2", false, 0, 0 },
        { "4294967297x2", false, 0, 0 }, // would wrap to 1 in 32 bits
        { "99999999999999999999x2", false, 0, 0 },
        { "5x", false, 0, 0 },
        { "x5", false, 0, 0 },
        { "5x3x2", false, 0, 0 },
        { "5.5x3", false, 0, 0 },
        { " 5x3", false, 0, 0 },
        { "+5x3", false, 0, 0 },
        { "5X3", false, 0, 0 },
        { "", false, 0, 0 },
    };
    for (const auto& c : cases) {
        // No accepted side can be -1, so finding it afterwards shows that a refusal left both
        // outputs alone, even when one of the two sides was readable, as in "5x".
        int w = -1, h = -1;
        EXPECT_EQ(atlasbuild::ParseSize(c.text, 4096, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.ok ? c.w : -1) << c.text;
        EXPECT_EQ(h, c.ok ? c.h : -1) << c.text;
    }
}

TEST(Arguments, NumbersAreFiniteAndInRange)
{
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        { "4000", true, 4000 },
        { "0.25", true, 0.25 },
        { "1e3", true, 1000 },
        { "inf", false, 0 },
        { "-inf", false, 0 },
        { "nan", false, 0 },
        { "1e999", false, 0 }, // out of range for a double, not infinity
        { "0", false, 0 },
        { "-5", false, 0 },
        { "10001", false, 0 },
        { "40km", false, 0 },
        { "", false, 0 },
    };
    for (const auto& c : cases) {
        // The value -1 lies below the lower bound of 0.001, so it cannot be mistaken for a number
        // that was read.
        double v = -1;
        // With the range 0.001 to 10000, "0" and "-5" fall below and "10001" above, while "1e3" is
        // read as 1000. Trailing text refuses the whole value: "40km" is not taken as 40.
        EXPECT_EQ(atlasbuild::ParseNumber(c.text, 0.001, 10000, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -1) << c.text;
    }
    const struct {
        const char* text;
        bool ok;
    } positions[] = { { "2.35,48.85", true }, { "-180,-90", true }, { "180,90", true },
        { "nan,nan", false }, { "0,nan", false }, { "inf,0", false }, { "181,0", false },
        { "0,-90.5", false }, { "1,2,3", false }, { "0;0", false }, { "0,", false } };
    for (const auto& p : positions) {
        double lon = 999, lat = 999;
        EXPECT_EQ(atlasbuild::ParsePosition(p.text, lon, lat), p.ok) << p.text;
        // 999 is outside the longitudes accepted, so lon still equals it exactly when the text was
        // refused. In "0,nan" the first half is readable, yet lon must stay 999: nothing is stored
        // until both halves are good.
        EXPECT_EQ(lon == 999, !p.ok) << p.text;
    }
    // Text one above INT32_MAX must be refused, not wrapped to a negative int. The upper bound
    // itself is accepted, which the final value of 100 shows.
    int whole = 7;
    EXPECT_FALSE(atlasbuild::ParseInteger(std::string_view("2147483648"), 0, INT32_MAX, whole));
    EXPECT_FALSE(atlasbuild::ParseInteger(std::string_view("-1"), 0, 100, whole));
    EXPECT_TRUE(atlasbuild::ParseInteger(std::string_view("100"), 0, 100, whole));
    EXPECT_EQ(whole, 100);
}

// The status stays -1 when the pipe or the fork fails or the tool is ended by a signal, so such a
// run matches neither the 0 nor the 2 that the tests expect.
struct ToolRun {
    int status = -1;
    std::string errors;
};

// Runs atlas-build with these arguments, its standard error captured.
ToolRun RunTool(const std::vector<std::string>& args)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    // The child sends its standard error into the pipe and must leave through execv or _exit.
    // Returning from here would run the rest of the tests a second time in the copied process.
    // Status 127 marks a tool that could not be started.
    if (pid == 0) {
        ::dup2(fds[1], 2);
        // Normal output is thrown away, so the captured text holds nothing but what the tool
        // writes to standard error.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(fds[0]);
        ::close(fds[1]);
        // The array borrows its pointers from the argument strings, which stay alive until execv
        // replaces the process. The first entry is the program's own path, as the convention for
        // argv asks.
        std::vector<char*> argv { const_cast<char*>(ATLAS_BUILD_TOOL) };
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        ::execv(ATLAS_BUILD_TOOL, argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent has closed its copy of the write end by now. While that copy was open, read would
    // not report the end of the data and the loop below would wait forever after the tool had
    // finished.
    ToolRun run;
    char buffer[512];
    // The pipe is emptied before waitpid is called. In the other order, a tool with more to say
    // than the pipe holds would block on writing while the parent blocked on waiting.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        run.errors.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    // A failed fork leaves pid at -1, which waitpid would take as "any child", so the sign is
    // tested first.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// The width and height a BMP file states.
std::pair<int32_t, int32_t> BmpSize(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The 14-byte file header and the 4-byte size field put the width at 18 and the height at 22,
    // so 26 bytes are enough. The buffer starts as zeros, so a file that cannot be opened reads as
    // 0 × 0.
    char header[26] = {};
    in.read(header, sizeof header);
    int32_t w = 0, h = 0;
    std::memcpy(&w, header + 18, 4);
    std::memcpy(&h, header + 22, 4);
    return { w, h };
}

class InspectorArguments : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test processes running side by side out of each other's folder.
        // A folder left by an earlier process with the same number is cleared first.
        m_root = fs::temp_directory_path() / ("inspector-args-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        const std::vector<uint8_t> fif
            = fif::CFifEncoder::Encode(fiftest::MakePicture(32, 24), fif::FifEncodeOptions {});
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before a test starts the tool on it.
        std::ofstream(m_root / "p.fif", std::ios::binary)
            .write(reinterpret_cast<const char*>(fif.data()), std::streamsize(fif.size()));
        ASSERT_TRUE(vmap::CMapWriter::WriteFile(vmaptest::TwoIslands(), Path("w.map")));
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string Path(const char* name) const { return (m_root / name).string(); }

    fs::path m_root;
};

TEST_F(InspectorArguments, FifDecodeRefusesSizesItCannotHonour)
{
    // The control: a size it can honour is decoded at that size.
    const std::vector<std::string> good
        = { "fif", "decode", Path("p.fif"), "--size", "5x3", "--out", Path("good.bmp") };
    // This has to succeed before the rest means anything: it shows that the later refusals come
    // from the size, and it makes good.bmp, the input of the quality cases below.
    ASSERT_EQ(RunTool(good).status, 0);
    EXPECT_EQ(BmpSize(m_root / "good.bmp"), std::make_pair(5, 3));

    for (const char* size : { "-5x3", "0x5", "4294967297x2", "4097x4", "5x", "5.5x3" }) {
        const ToolRun run
            = RunTool({ "fif", "decode", Path("p.fif"), "--size", size, "--out", Path("bad.bmp") });
        EXPECT_EQ(run.status, 2) << size;
        EXPECT_NE(
            run.errors.find(std::string("--size \"") + size + "\" refused"), std::string::npos)
            << size << ": " << run.errors;
        // The output name is the same for the whole list, so a picture written by one bad size
        // would also fail the sizes after it.
        EXPECT_FALSE(fs::exists(m_root / "bad.bmp")) << size;
    }
    for (const char* quality : { "150", "-1", "high" }) {
        const ToolRun run
            = RunTool({ "fif", "encode", Path("good.bmp"), Path("q.fif"), "--quality", quality });
        EXPECT_EQ(run.status, 2) << quality;
        EXPECT_NE(run.errors.find("--quality"), std::string::npos) << run.errors;
    }
}

TEST_F(InspectorArguments, MapRenderRefusesViewsThatAreNoView)
{
    const auto render = [&](const char* option, const char* value) {
        std::vector<std::string> args
            = { "map", Path("w.map"), "render", "--center", "0,0", "--extent", "4000" };
        // The option under test follows the defaults, so for --center and --extent it appears
        // twice on the command line. The cases rely on the tool examining the later value as well.
        args.insert(args.end(), { option, value, "--out", Path("v.bmp") });
        return RunTool(args);
    };
    ASSERT_EQ(render("--size", "64x48").status, 0);
    EXPECT_EQ(BmpSize(m_root / "v.bmp"), std::make_pair(64, 48));
    // The control run has just written this file. Left in place, it would make the check for a
    // missing output fail in the refusal cases.
    fs::remove(m_root / "v.bmp");

    const struct {
        const char* option;
        const char* value;
    } cases[] = {
        { "--extent", "inf" },
        { "--extent", "nan" },
        { "--extent", "0" },
        { "--extent", "-300" },
        { "--extent", "4000km" },
        { "--center", "nan,nan" },
        { "--center", "inf,0" },
        { "--center", "0,91" },
        { "--center", "10" },
        { "--size", "0x5" },
        { "--size", "4294967297x2" },
        { "--repeat", "-3" },
    };
    for (const auto& c : cases) {
        const ToolRun run = render(c.option, c.value);
        EXPECT_EQ(run.status, 2) << c.option << " " << c.value;
        EXPECT_NE(run.errors.find(std::string(c.option) + " \"" + c.value + "\" refused"),
            std::string::npos)
            << c.option << " " << c.value << ": " << run.errors;
        EXPECT_FALSE(fs::exists(m_root / "v.bmp")) << c.option << " " << c.value;
    }
}

} // namespace
