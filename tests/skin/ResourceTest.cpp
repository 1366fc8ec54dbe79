// The program resources the skin writes for the resource script, and the title sound.

#include "palette/BmpFile.h"
#include "skin/ProgramResources.h"
#include "skin/TitleSound.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace atlasbuild;

const fs::path kRes = fs::path(ATLAS_SOURCE_DIR) / "res" / "skin";

uint32_t Le16(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

fs::path TempFolder(const char* name)
{
    const fs::path p = fs::temp_directory_path()
        / (std::string("skin-test-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

TEST(ProgramResources, CursorsCarryTheirHotSpotsAndMasks)
{
    const fs::path out = TempFolder("res");
    ASSERT_TRUE(skin::WriteProgramResources(kRes, out));
    const struct {
        const char* file;
        int type, hotX, hotY;
    } cases[] = {
        { "cursor140.cur", 2, 16, 8 }, // drop: hot spot given by the suitcase dialog
        { "cursor142.cur", 2, 15, 15 }, // no drop
        { "cursor104.cur", 2, -1, -1 },
        { "cursor158.cur", 2, -1, -1 },
        { "cursor159.cur", 2, -1, -1 },
        { "cursor160.cur", 2, -1, -1 },
        { "cursor161.cur", 2, -1, -1 },
        { "cursor162.cur", 2, -1, -1 },
        { "icon136.ico", 1, -1, -1 },
        { "icon137.ico", 1, -1, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<uint8_t> b;
        ASSERT_TRUE(palette::ReadWholeFile(out / c.file, b));
        ASSERT_GE(b.size(), 22u + 40 + 1024 + 1024 + 128);
        EXPECT_EQ(Le16(b, 2), static_cast<uint32_t>(c.type));
        EXPECT_EQ(b[6], 32);
        EXPECT_EQ(b[7], 32);
        if (c.hotX >= 0) {
            EXPECT_EQ(Le16(b, 10), static_cast<uint32_t>(c.hotX));
            EXPECT_EQ(Le16(b, 12), static_cast<uint32_t>(c.hotY));
        }
        // The mask (last 128 bytes, bottom row first) marks transparent pixels with set bits;
        // every cursor leaves some pixels transparent and paints some.
        size_t set = 0;
        for (size_t i = b.size() - 128; i < b.size(); ++i)
            set += static_cast<size_t>(__builtin_popcount(b[i]));
        EXPECT_GT(set, 0u);
        EXPECT_LT(set, 32u * 32u);
    }
    // The list icons show only their upper 16 rows in a 16-pixel row: nothing may be drawn below.
    for (const char* icon : { "icon136.ico", "icon137.ico" }) {
        std::vector<uint8_t> b;
        ASSERT_TRUE(palette::ReadWholeFile(out / icon, b));
        const size_t mask = b.size() - 128;
        for (int row = 0; row < 16; ++row) // file rows 0..15 are picture rows 31..16
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(b[mask + row * 4 + i], 0xFF)
                    << icon << " draws in picture row " << 31 - row;
    }
    palette::IndexedImage pal;
    EXPECT_TRUE(palette::ReadBmp(out / "palette.bmp", pal));
    fs::remove_all(out);
}

TEST(TitleSound, ChimeDescriptionsAreCheckedBeforeSoxSeesThem)
{
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        { "length 4\nnote C3 0\nfade 1\n", true },
        { "length 4\nnote F#4 0.5\nnote Bb2 1\nreverb 40\n", true },
        { "length 4\nnote -o 0\n", false }, // an option where a note belongs
        { "length 4\nnote C3 0 extra\n", false },
        { "length 40\nnote C3 0\n", false }, // longer than a title sound
        { "length 2\nnote C3 0\nfade 3\n", false }, // fade longer than the sound
        { "note C3 0\n", false }, // no length
        { "length 3\nreverb 500\nnote C3 0\n", false },
        { "length 3\n", false },
    };
    for (const auto& c : cases) {
        skin::TitleChime chime;
        std::string error;
        EXPECT_EQ(skin::ParseTitleChime(c.text, chime, error), c.ok) << c.text;
    }
}

TEST(TitleSound, WritesAFewSecondsOfMonoSound)
{
    if (std::system("sox --version > /dev/null 2>&1") != 0)
        FAIL() << "sox is not installed (scripts/install-deps installs it)";
    const fs::path out = TempFolder("wav");
    std::string error;
    ASSERT_TRUE(skin::WriteTitleSound(kRes / "title-sound.txt", out / "title.wav", error)) << error;
    std::vector<uint8_t> b;
    ASSERT_TRUE(palette::ReadWholeFile(out / "title.wav", b));
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(Le16(b, 22), 1u); // mono
    EXPECT_EQ(Le16(b, 34), 16u); // 16 bits
    const uint32_t rate = Le16(b, 24) | (Le16(b, 26) << 16);
    EXPECT_EQ(rate, 22050u);
    const double seconds = (b.size() - 44) / 2.0 / rate;
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 8.0);
    fs::remove_all(out);
}

} // namespace
