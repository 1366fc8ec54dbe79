// The media stage's speech: segments joined with their measured times, transcripts in
// Windows-1252, and manifest lines that must not reach outside the data set or a command line.
#include "CProgress.h"
#include "media/CSpeechMaker.h"
#include "media/Spawn.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using atlasbuild::media::FromHex;
using atlasbuild::media::IsSafeRelative;

TEST(MediaStage, ManifestNamesAndTexts)
{
    // Parent steps, a leading slash, empty or dot parts, a backslash and a trailing slash each
    // make a name unsafe. A space and an apostrophe do not.
    const struct {
        const char* path;
        bool safe;
    } paths[] = {
        { "lang/fr.wav", true },
        { "names/cote d'ivoire.wav", true },
        { "../fr.wav", false },
        { "lang/../../x.wav", false },
        { "/etc/x.wav", false },
        { "lang//fr.wav", false },
        { "lang/./fr.wav", false },
        { "lang\\fr.wav", false },
        { "", false },
        { "lang/", false },
    };
    for (const auto& p : paths)
        EXPECT_EQ(IsSafeRelative(p.path), p.safe) << p.path;
    // Each pair of digits gives one byte, so E9 stays a single Windows-1252 byte. An odd count or
    // a non-hex digit gives an empty string, not the part decoded so far.
    EXPECT_EQ(FromHex("4142E9"), "AB\xE9");
    EXPECT_EQ(FromHex("414"), "");
    EXPECT_EQ(FromHex("4G"), "");
}

class Speech : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!atlasbuild::media::RunProgram({ "espeak-ng", "--version" }))
            FAIL() << "espeak-ng is not installed (scripts/install-deps installs it)";
        m_root = fs::path(ATLAS_BINARY_DIR) / "mci media stage";
        // Clips left by an earlier run could satisfy the file checks, so the folder starts empty.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "work" / "content");
        m_context.out = m_root / "out";
        m_context.work = m_root / "work";
        m_context.jobs = 2;
    }
    void Manifest(const std::string& lines)
    {
        std::ofstream(m_root / "work" / "content" / "audio.tsv")
            << "#file\tsegment\tvoice\ttext\tshown1252\n"
            << lines;
    }
    // Takes off a 44-byte WAV header and counts two bytes per 16-bit mono sample, so it holds only
    // for files without extra chunks.
    static std::uintmax_t Samples(const fs::path& wav) { return (fs::file_size(wav) - 44) / 2; }

    fs::path m_root;
    atlasbuild::BuildContext m_context;
};

TEST_F(Speech, SegmentsFollowOneAnotherWithTheirMeasuredTimes)
{
    // Listed out of order: they are spoken in index order.
    Manifest("lang/fr.wav\t1\tfr-fr\tMerci beaucoup\t4D657263692062656175636F7570\n"
             "lang/fr.wav\t0\tfr-fr\tBonjour, ça va?\t426F6E6A6F75722C20E7612076613F\n");
    ASSERT_TRUE(atlasbuild::media::CSpeechMaker(m_context).Run());
    const fs::path wav = m_root / "out" / "audio" / "lang" / "fr.wav";
    ASSERT_TRUE(fs::exists(wav));

    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(
        atlasbuild::media::ReadTsv((m_root / "work" / "media" / "clips.tsv").string(), rows));
    ASSERT_EQ(rows.size(), 2u);
    // Column 1 is the segment's index, 2 its start and 3 its length, both in milliseconds.
    EXPECT_EQ(rows[0][1], "0");
    EXPECT_EQ(rows[0][2], "0");
    const long first = std::atol(rows[0][3].c_str());
    const long start = std::atol(rows[1][2].c_str());
    const long second = std::atol(rows[1][3].c_str());
    EXPECT_GT(first, 300);
    // A pause of 250 ms separates the segments: a first one of 800 ms puts the second at 1050.
    EXPECT_NEAR(start, first + 250, 1);
    EXPECT_NEAR(static_cast<double>(Samples(wav)) * 1000 / 22050, start + second, 2);

    std::ifstream in(fs::path(wav).replace_extension(".txt"), std::ios::binary);
    const std::string transcript(
        (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The literal is split after \xE7 because the next letter, a, is a hex digit and would be read
    // into the escape.
    EXPECT_EQ(transcript,
        "Bonjour, \xE7"
        "a va?\nMerci beaucoup\n");
}

TEST_F(Speech, UnsafeLinesAreRefused)
{
    // From out/audio the first name would climb to m_root. The second name is fine, but a shell
    // would end the command at the voice's semicolon and run touch in the current folder.
    Manifest("../../escape.wav\t0\ten-gb\tHello\t48656C6C6F\n"
             "lang/x.wav\t0\ten-gb;touch pwned\tHello\t48656C6C6F\n");
    EXPECT_FALSE(atlasbuild::media::CSpeechMaker(m_context).Run());
    EXPECT_FALSE(fs::exists(m_root / "escape.wav"));
    EXPECT_FALSE(fs::exists(m_root / "out" / "audio" / "lang" / "x.wav"));
    EXPECT_FALSE(fs::exists("pwned"));
}

} // namespace
