// The picture stage on a tiny list against the fetched sources: which files it writes, at
// what sizes, what it does with a photograph the sources lack and with a name that would
// leave the picture folder.

#include "CRegistry.h"
#include "FifTestPictures.h"
#include "fif/CFifDecoder.h"
#include "palette/BmpFile.h"
#include "pictures/CPictureStage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(ATLAS_SOURCE_DIR) / "build/sources";
const fs::path kFixture = fs::path(ATLAS_SOURCE_DIR) / "tests/fixtures/pictures";

class PictureStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kSources / "deb/marble-qt-data")
            || !fs::exists(kSources / "npm/world-atlas")) {
            // Reason: the stage reads real imagery. ./test fetches it first; only when no
            // package registry is reachable is it absent, and then there is nothing to test.
            GTEST_SKIP() << "sources not fetched (scripts/fetch-sources)";
        }
        m_root = fs::temp_directory_path() / ("fif-stage-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "work");
        fs::copy(kFixture / "content", m_root / "work/content");
        m_ctx.sources = kSources;
        m_ctx.out = m_root / "data";
        m_ctx.work = m_root / "work";
        m_ctx.jobs = 2;
    }
    void TearDown() override
    {
        if (!m_root.empty())
            fs::remove_all(m_root);
    }

    fs::path m_root;
    atlasbuild::BuildContext m_ctx;
};

void ExpectFifSize(const fs::path& file, bool landscape)
{
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(atlasbuild::palette::ReadWholeFile(file, bytes)) << file;
    fif::CFifDecoder d;
    ASSERT_EQ(d.OpenImage(bytes.data(), bytes.size()), 0) << file;
    int w = 0, h = 0, bits = 0;
    ASSERT_EQ(d.GetInfo(w, h, bits), 0);
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(w > h, landscape) << file << " is " << w << "x" << h;
    EXPECT_LE(w, 700);
    EXPECT_LE(h, 444);
}

TEST_F(PictureStage, WritesEveryListedPicture)
{
    ASSERT_TRUE(atlasbuild::pictures::CPictureStage(m_ctx).Run());
    const fs::path pictures = m_ctx.out / "pictures";
    ExpectFifSize(pictures / "relief/ch.fif", true);
    ExpectFifSize(pictures / "satellite/cl.fif", false);
    ExpectFifSize(pictures / "photo/taj.fif", true);
    EXPECT_FALSE(fs::exists(pictures / "photo/gone.fif"));

    const struct {
        const char* file;
        int maxW, maxH;
    } bitmaps[] = { { "flags/np.bmp", 200, 120 }, { "flags/ch.bmp", 200, 120 },
        { "lang/fr.dib", 192, 54 }, { "default/wwfpict.bmp", 350, 192 } };
    for (const auto& b : bitmaps) {
        atlasbuild::palette::IndexedImage image;
        ASSERT_TRUE(atlasbuild::palette::ReadBmp(pictures / b.file, image)) << b.file;
        EXPECT_LE(image.width, b.maxW) << b.file;
        EXPECT_LE(image.height, b.maxH) << b.file;
        EXPECT_TRUE(image.width == b.maxW || image.height == b.maxH)
            << b.file << " does not fill its box";
    }
    // Nepal's flag is not rectangular: outside it is the page's white, not black.
    atlasbuild::palette::IndexedImage nepal;
    ASSERT_TRUE(atlasbuild::palette::ReadBmp(pictures / "flags/np.bmp", nepal));
    EXPECT_EQ(atlasbuild::palette::ProgramPalette()[nepal.At(nepal.width - 1, 0)],
        (atlasbuild::palette::Rgb { 255, 255, 255 }));

    std::ifstream credits(m_ctx.work / "pictures/credits.txt");
    const std::string text((std::istreambuf_iterator<char>(credits)), {});
    EXPECT_NE(text.find("The Taj Mahal: CC BY-SA 3.0, a test credit"), std::string::npos);
    EXPECT_NE(text.find("Blue Marble"), std::string::npos);
    EXPECT_EQ(text.find("Missing"), std::string::npos);

    // A second run finds everything current and rewrites nothing.
    const auto before = fs::last_write_time(pictures / "relief/ch.fif");
    ASSERT_TRUE(atlasbuild::pictures::CPictureStage(m_ctx).Run());
    EXPECT_EQ(fs::last_write_time(pictures / "relief/ch.fif"), before);
}

TEST_F(PictureStage, RefusesNamesOutsideThePictureFolder)
{
    for (const char* name : { "../escape", "/abs/path", "a\\b", "relief/./x" }) {
        std::ofstream(m_ctx.work / "content/pictures.tsv")
            << "#file\tplace\tkind\twest\tsouth\teast\tnorth\tsource\tlicence\tcaption\n"
            << name << "\t1\trelief\t5\t45\t6\t46\t\t\tx\n";
        EXPECT_FALSE(atlasbuild::pictures::CPictureStage(m_ctx).Run()) << name;
        EXPECT_FALSE(fs::exists(m_root / "escape.fif"));
    }
}

} // namespace
