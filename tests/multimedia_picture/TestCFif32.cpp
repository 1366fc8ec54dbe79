// CFif32 as the picture box uses it: the size a picture is decoded at, true-colour and
// palette bitmaps, the transform table beside the picture and the messages of a missing one.

#include "../fif/FifTestPictures.h"
#include "fif/CTransformTable.h"
#include "multimedia/CFif32.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/gdi/WinGdi.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Decodes small pictures made on the spot and checks the device-independent bitmap that CFif32
// returns, or the message box count when decoding fails. The tests write their files into a
// temporary folder through Write or Picture, hand the path to Decode and read the header at the
// front of the returned bytes. An empty result means failure, so it is ruled out before Header is
// used. The folder carries the process id, which keeps test processes running side by side apart,
// and is removed after each test.
class Fif32 : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("cfif32-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned. An existing file of that name is replaced.
        std::ofstream(m_dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        return (m_dir / name).string();
    }
    std::string Picture(const std::string& name, int w, int h)
    {
        return Write(
            name, fif::CFifEncoder::Encode(fiftest::MakePicture(w, h), fif::FifEncodeOptions {}));
    }
    // The reference points into the vector's own bytes, so the vector must outlive it and hold at
    // least a whole header.
    static const BITMAPINFOHEADER& Header(const std::vector<BYTE>& dib)
    {
        return *reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    }

    fs::path m_dir;
};

TEST_F(Fif32, DecodesToTheBoxWidthOrHeight)
{
    // A 300 x 200 box: landscape pictures take its width, upright and square ones its height.
    const struct {
        // 120 x 60 at width 300 gives 60 * 300 / 120 = 150 rows; 60 x 120 at height 200 gives 100
        // columns. 400 x 1 would scale to 0.75 of a row and must still yield one.
        int w, h, outW, outH;
    } cases[] = { { 120, 60, 300, 150 }, { 60, 120, 100, 200 }, { 90, 90, 200, 200 },
        { 400, 1, 300, 1 } };
    for (const auto& c : cases) {
        CFif32 fif;
        fif.SetOutputSize(300, 200, 0);
        const std::vector<BYTE> dib = fif.Decode(Picture("p.fif", c.w, c.h).c_str());
        ASSERT_FALSE(dib.empty()) << c.w << "x" << c.h;
        const BITMAPINFOHEADER& h = Header(dib);
        EXPECT_EQ(h.biWidth, c.outW);
        EXPECT_EQ(h.biHeight, c.outH);
        EXPECT_EQ(h.biBitCount, 24); // the headless screen is true colour
        // Bitmap rows are padded to a multiple of 4 bytes: 300 pixels take 900 bytes, so 150 rows
        // take 135000.
        EXPECT_EQ(h.biSizeImage, static_cast<DWORD>((c.outW * 3 + 3) / 4 * 4 * c.outH));
        EXPECT_EQ(dib.size(), sizeof(BITMAPINFOHEADER) + h.biSizeImage);
    }
}

TEST_F(Fif32, PaletteModeUsesTheGivenPalette)
{
    // LOGPALETTE already contains one entry, so this holds 256 and one spare.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    // Red, green and blue follow different formulas, so a swapped channel shows up: entry 77 is
    // red 77, green 178, blue 38.
    for (int i = 0; i < 256; ++i)
        log->palPalEntry[i]
            = { static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0 };
    HPALETTE palette = CreatePalette(log);
    ASSERT_NE(palette, nullptr);
    CFif32 fif;
    fif.SetOutputSize(160, 100, 8);
    fif.SetPaletteMode(1, 2, palette);
    const std::vector<BYTE> dib = fif.Decode(Picture("p.fif", 64, 40).c_str());
    ASSERT_FALSE(dib.empty());
    EXPECT_EQ(Header(dib).biBitCount, 8);
    EXPECT_EQ(Header(dib).biWidth, 160);
    // The colour table takes 256 * 4 = 1024 bytes. Rows of 160 one-byte pixels need no padding.
    EXPECT_EQ(dib.size(), sizeof(BITMAPINFOHEADER) + 1024 + 160 * 100);
    // The colour table is the palette, blue first.
    const BYTE* table = dib.data() + sizeof(BITMAPINFOHEADER);
    for (int i : { 0, 77, 255 }) {
        EXPECT_EQ(table[4 * i], i / 2);
        EXPECT_EQ(table[4 * i + 1], 255 - i);
        EXPECT_EQ(table[4 * i + 2], i);
    }
    DeleteObject(palette);
}

TEST_F(Fif32, MissingTableIsReportedButDecodingIsTried)
{
    const fif::FifPicture picture = fiftest::MakePicture(48, 32);
    fif::CFifEncoder encoder;
    ASSERT_TRUE(encoder.Analyse(picture, fif::FifEncodeOptions {}));
    const double lambda = fif::LambdaForQuality(75);
    // The table is built from this picture's own statistics, and the picture file refers to it by
    // name, so decoding needs the separate file.
    const fif::CTransformTable table(fif::CCodeTables::Build(encoder.Statistics(lambda), true));
    const std::string path = Write("shared.fif", encoder.Write(lambda, &table, "PHOTOS.FTT"));

    const int before = platform::headless::MessageBoxCount();
    {
        // A new decoder for each attempt keeps state from an earlier one out of the result.
        CFif32 fif;
        EXPECT_TRUE(fif.Decode(path.c_str()).empty());
    }
    EXPECT_EQ(platform::headless::MessageBoxCount(), before + 1);
    EXPECT_STREQ(platform::headless::LastMessageBoxText(), "Couldn't Find FTT File");

    Write("PHOTOS.FTT", {});
    {
        CFif32 fif;
        EXPECT_TRUE(fif.Decode(path.c_str()).empty());
    }
    EXPECT_STREQ(platform::headless::LastMessageBoxText(), "Input FTT file has zero length.");

    // Beside the picture, in another letter case, the table is found and the picture decodes.
    fs::remove(m_dir / "PHOTOS.FTT");
    Write("photos.ftt", table.Serialise());
    const int quiet = platform::headless::MessageBoxCount();
    CFif32 fif;
    EXPECT_FALSE(fif.Decode(path.c_str()).empty());
    EXPECT_EQ(platform::headless::MessageBoxCount(), quiet);
}

TEST_F(Fif32, UnreadableFilesGiveNothingAndNoMessage)
{
    Write("empty.fif", {});
    Write("junk.fif", { 'F', 'I', 'F', '1', 0, 0, 0 });
    const int before = platform::headless::MessageBoxCount();
    // Unlike a missing table, a picture that is absent, empty or cut off after a few bytes must
    // fail silently.
    for (const std::string name : { "missing.fif", "empty.fif", "junk.fif" }) {
        CFif32 fif;
        EXPECT_TRUE(fif.Decode((m_dir / name).string().c_str()).empty()) << name;
    }
    EXPECT_EQ(platform::headless::MessageBoxCount(), before);
}

} // namespace
