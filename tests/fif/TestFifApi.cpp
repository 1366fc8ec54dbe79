// The decompressor operations as the picture classes use them: the order of calls, the
// transform table a picture names, output formats and row order, and palette output.

#include "FifTestPictures.h"
#include "dbms/Dbms.h"
#include "fif/CFifDecoder.h"
#include "fif/CTransformTable.h"
#include "fif/FifApi.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

using fif::CFifEncoder;

// Default options and a fixed noise seed make the same size give the same source picture, so a
// test may encode once and compare several decodes.
std::vector<uint8_t> EncodeTestPicture(int w, int h)
{
    return CFifEncoder::Encode(fiftest::MakePicture(w, h), fif::FifEncodeOptions {});
}

// Gives each test a decoder of its own, so no open picture, table or output format carries over.
// Tests may end with a picture still open: TearDown expects the close to succeed even then.
class FifApi : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FifOpenDecoder(&m_decoder), FIF_OK); }
    void TearDown() override { EXPECT_EQ(FifCloseDecoder(m_decoder), FIF_OK); }

    // Decodes into a bottom-up buffer of `bytesPerPixel` per pixel rounded to whole words.
    std::vector<uint8_t> Decode(int w, int h, int bytesPerPixel, int& rc)
    {
        // Rounds the row up to 32 bits: 30 pixels of 3 bytes are 720 bits, (720 + 31) / 32 = 23
        // words, so 92 bytes.
        const int rowBytes = (w * bytesPerPixel * 8 + 31) / 32 * 4;
        // The filler lets a test tell bytes the decoder wrote from those it left alone, as the
        // check of the row padding does.
        std::vector<uint8_t> rows(static_cast<size_t>(rowBytes) * h, 0xEE);
        rc = FifDecompress(m_decoder, rows.data(), 0, 0, 0, 0, rowBytes);
        return rows;
    }

    HFIFDECODER m_decoder = nullptr;
};

TEST_F(FifApi, CallsOutOfOrderAreRefused)
{
    const std::vector<uint8_t> file = EncodeTestPicture(40, 30);
    int w = 0, h = 0, bits = 0;
    char name[8];
    // One pixel is enough room because the decode it is passed to must be refused for want of a
    // picture.
    uint8_t pixel[4];
    EXPECT_EQ(FifGetImageInfo(m_decoder, &w, &h, &bits), FIF_ERR_NO_IMAGE);
    EXPECT_EQ(FifGetTransformTableName(m_decoder, name, sizeof name), FIF_ERR_NO_IMAGE);
    EXPECT_EQ(FifDecompress(m_decoder, pixel, 0, 0, 0, 0, 4), FIF_ERR_NO_IMAGE);
    EXPECT_EQ(FifCloseImage(m_decoder), FIF_OK); // closing nothing is no fault
    ASSERT_EQ(FifOpenImage(m_decoder, file.data(), static_cast<long>(file.size())), FIF_OK);
    // A second open does not replace the first picture; the caller has to close that one, after
    // which the same handle can be used again.
    EXPECT_EQ(FifOpenImage(m_decoder, file.data(), static_cast<long>(file.size())), FIF_ERR_BUSY);
    EXPECT_EQ(FifCloseImage(m_decoder), FIF_OK);
    EXPECT_EQ(FifOpenImage(m_decoder, file.data(), static_cast<long>(file.size())), FIF_OK);
    EXPECT_EQ(FifGetImageInfo(nullptr, &w, &h, &bits), FIF_ERR_HANDLE);
    // A picture is still open here, yet the answer is the argument error and not busy: the empty
    // length is noticed before the open picture matters.
    EXPECT_EQ(FifOpenImage(m_decoder, "FIF1", 0), FIF_ERR_ARGUMENT);
}

// A decoder that was closed, a handle of another engine and a number never handed out are
// answered as no decoder, whatever the operation.
TEST(FifHandles, ClosedAndForeignHandlesAreNoDecoder)
{
    HFIFDECODER closed = nullptr;
    ASSERT_EQ(FifOpenDecoder(&closed), FIF_OK);
    ASSERT_EQ(FifCloseDecoder(closed), FIF_OK);
    const DBHANDLE session = BrowseOpenSession("fif test", 0);
    // A zero session would turn into the null handle already in the list, and the foreign handle
    // would go untested.
    ASSERT_NE(session, 0u);
    const HFIFDECODER handles[]
        = { nullptr, closed, reinterpret_cast<HFIFDECODER>(static_cast<uintptr_t>(session)),
              reinterpret_cast<HFIFDECODER>(uintptr_t { 0x7ffe1234 }) };
    // The picture, the sizes and the buffer below are all valid, so the handle is the only thing
    // left to refuse.
    const std::vector<uint8_t> file = EncodeTestPicture(8, 8);
    int w = 0, h = 0, bits = 0;
    uint8_t pixels[8 * 8 * 4];
    for (HFIFDECODER handle : handles) {
        EXPECT_EQ(
            FifOpenImage(handle, file.data(), static_cast<long>(file.size())), FIF_ERR_HANDLE);
        EXPECT_EQ(FifGetImageInfo(handle, &w, &h, &bits), FIF_ERR_HANDLE);
        EXPECT_EQ(FifSetOutputSize(handle, 8, 8), FIF_ERR_HANDLE);
        EXPECT_EQ(FifDecompress(handle, pixels, 0, 0, 0, 0, 32), FIF_ERR_HANDLE);
        // For the closed decoder this is a second close, which must be answered with an error and
        // not release anything again.
        EXPECT_EQ(FifCloseDecoder(handle), FIF_ERR_HANDLE);
    }
    BrowseCloseSession(session);
}

TEST_F(FifApi, RejectsArgumentsOutsideTheContract)
{
    const std::vector<uint8_t> file = EncodeTestPicture(40, 30);
    ASSERT_EQ(FifOpenImage(m_decoder, file.data(), static_cast<long>(file.size())), FIF_OK);
    // Exactly 30 rows of 40 * 3 = 120 bytes. That is already a whole number of words, so 120 is
    // the shortest row the decoder may accept and 119 the first it must refuse.
    std::vector<uint8_t> rows(40 * 3 * 30);
    // The calls run once, from top to bottom, while this table is being initialised; the loop
    // below only compares. The order matters: the last call decodes at 40 x 30 with three bytes
    // per pixel, which shows that the refused calls before it changed neither size nor format.
    const struct {
        // The expected code comes first, then what the call returned.
        int rc, got;
    } cases[] = {
        { FIF_ERR_ARGUMENT, FifSetOutputSize(m_decoder, 0, 10) },
        { FIF_ERR_TOO_LARGE, FifSetOutputSize(m_decoder, 5000, 10) },
        { FIF_ERR_ARGUMENT, FifSetOutputFormat(m_decoder, 3, 3, 1, 4, 1) }, // blue twice
        { FIF_ERR_ARGUMENT, FifSetOutputFormat(m_decoder, 10, 4, 4, 4, 2) }, // no such row order
        { FIF_ERR_ARGUMENT, FifSetPaletteFormat(m_decoder, 3, 2, 2, 5) },
        { FIF_ERR_ARGUMENT, FifSetOption(m_decoder, 7) },
        { FIF_ERR_ARGUMENT, FifSetPalette(m_decoder, nullptr, rows.data(), 257) },
        { FIF_ERR_ARGUMENT, FifDecompress(m_decoder, rows.data(), 1, 0, 0, 0, 120) },
        { FIF_ERR_ARGUMENT,
            FifDecompress(m_decoder, rows.data(), 0, 0, 0, 0, 119) }, // row too short
        { FIF_OK, FifDecompress(m_decoder, rows.data(), 0, 0, 0, 0, 120) },
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].rc) << "case " << i;
}

TEST_F(FifApi, DamagedFilesFailCleanly)
{
    // Every prefix of a picture, and the picture with a byte changed here and there, either
    // opens and decodes or reports an error; none reads out of bounds (the sanitiser build
    // checks that).
    const std::vector<uint8_t> file = EncodeTestPicture(48, 40);
    // The step grows with the length to keep the run short: lengths 1 to 12 are all tried, then
    // 14, 16, 18, 21 and so on, about a sixth further each time.
    for (size_t n = 1; n < file.size(); n += std::max<size_t>(1, n / 6)) {
        std::vector<uint8_t> part(file.begin(), file.begin() + static_cast<long>(n));
        // A prefix that opened in the round before is still open, and without this close the next
        // open would answer busy. When nothing is open the close does no harm.
        FifCloseImage(m_decoder);
        if (FifOpenImage(m_decoder, part.data(), static_cast<long>(n)) != FIF_OK)
            continue;
        int rc = 0;
        Decode(48, 40, 3, rc);
        // A cut file may still open, but its decode has to report the loss and not pass off a
        // partial picture as whole.
        EXPECT_NE(rc, FIF_OK) << "prefix of " << n << " bytes decoded";
    }
    // The first 20 bytes stay as they are; from there every seventh byte is changed, one per copy.
    // XOR with a value other than zero is sure to alter the byte.
    for (size_t k = 20; k < file.size(); k += 7) {
        std::vector<uint8_t> bad = file;
        bad[k] ^= 0x5A;
        FifCloseImage(m_decoder);
        if (FifOpenImage(m_decoder, bad.data(), static_cast<long>(bad.size())) == FIF_OK) {
            // The result is not checked, since a changed byte can still leave a picture that
            // decodes, only with other pixels.
            int rc = 0;
            Decode(48, 40, 3, rc);
        }
    }
}

TEST_F(FifApi, SharedTableMustBeTheOneNamed)
{
    const fif::FifPicture picture = fiftest::MakePicture(64, 40);
    // One analysis serves both files below. They are written at the same threshold and so differ
    // only in where their tables are kept, which is what allows their pixels to be compared.
    fif::CFifEncoder encoder;
    ASSERT_TRUE(encoder.Analyse(picture, fif::FifEncodeOptions {}));
    const double threshold = fif::LambdaForQuality(75);
    const fif::CTransformTable table(fif::CCodeTables::Build(encoder.Statistics(threshold), true));
    // Built from empty statistics, this is a well-formed table that loads without error but is not
    // the one the picture was coded with.
    const fif::CTransformTable other(fif::CCodeTables::Build(fif::CodeStatistics {}, true));
    const std::vector<uint8_t> tableBytes = table.Serialise();
    const std::vector<uint8_t> otherBytes = other.Serialise();
    const std::vector<uint8_t> file = encoder.Write(threshold, &table, "PHOTOS.FTT");
    const std::vector<uint8_t> own = encoder.Write(threshold, nullptr, {});

    ASSERT_EQ(FifOpenImage(m_decoder, file.data(), static_cast<long>(file.size())), FIF_OK);
    char name[16];
    // "PHOTOS.FTT" has 10 characters and so needs 11 bytes.
    EXPECT_EQ(
        FifGetTransformTableName(m_decoder, name, 10), FIF_ERR_ARGUMENT); // no room for the NUL
    ASSERT_EQ(FifGetTransformTableName(m_decoder, name, sizeof name), FIF_OK);
    EXPECT_STREQ(name, "PHOTOS.FTT");
    int rc = 0;
    // Opening a picture and asking for its table name work without the table; the lack of it is
    // reported only on decoding.
    Decode(64, 40, 3, rc);
    EXPECT_EQ(rc, FIF_ERR_NEED_TABLE);
    ASSERT_EQ(
        FifLoadTransformTable(m_decoder, otherBytes.data(), static_cast<long>(otherBytes.size())),
        FIF_OK);
    // Having some table loaded is not enough: the decoder must notice that this one does not
    // belong to the picture, or it would produce wrong pixels with a good return code.
    Decode(64, 40, 3, rc);
    EXPECT_EQ(rc, FIF_ERR_NEED_TABLE);
    // Drops the wrong table before the right one is loaded; the open picture is kept and decodes
    // below without being opened again.
    ASSERT_EQ(FifResetTransformTable(m_decoder), FIF_OK);
    ASSERT_EQ(
        FifLoadTransformTable(m_decoder, tableBytes.data(), static_cast<long>(tableBytes.size())),
        FIF_OK);
    const std::vector<uint8_t> shared = Decode(64, 40, 3, rc);
    ASSERT_EQ(rc, FIF_OK);

    // The same code with the picture's own tables decodes to the same pixels.
    ASSERT_EQ(FifCloseImage(m_decoder), FIF_OK);
    ASSERT_EQ(FifOpenImage(m_decoder, own.data(), static_cast<long>(own.size())), FIF_OK);
    ASSERT_EQ(FifGetTransformTableName(m_decoder, name, sizeof name), FIF_OK);
    // An empty name tells the caller that the picture carries its own tables and no file has to be
    // fetched.
    EXPECT_STREQ(name, "");
    EXPECT_EQ(Decode(64, 40, 3, rc), shared);
    // Leaving the tables out of the picture is what the shared form gains.
    EXPECT_LT(file.size(), own.size());
    // Starts like a table but ends after a few bytes, so the load has to fail on the content, not
    // on the arguments.
    const uint8_t junk[] = { 'F', 'T', 'T', '1', 1, 0, 0xff };
    EXPECT_EQ(FifLoadTransformTable(m_decoder, junk, sizeof junk), FIF_ERR_BAD_TABLE);
}

TEST_F(FifApi, TableNamesCannotLeaveThePictureFolder)
{
    // The name comes from the file and becomes a path: only a plain file name is accepted.
    const fif::FifPicture picture = fiftest::MakePicture(16, 16);
    fif::CFifEncoder encoder;
    ASSERT_TRUE(encoder.Analyse(picture, fif::FifEncodeOptions {}));
    const fif::CTransformTable table(fif::CCodeTables::Build(fif::CodeStatistics {}, true));
    // Covers a parent folder with either slash, a subfolder, a drive prefix and the bare parent
    // name.
    for (const char* name :
        { "../PHOTOS.FTT", "sub/PHOTOS.FTT", "C:PHOTOS.FTT", "..\\PHOTOS.FTT", ".." }) {
        const std::vector<uint8_t> file = encoder.Write(fif::LambdaForQuality(75), &table, name);
        // There is no close between the rounds: a refused picture must not stay open, or the next
        // name would be answered with busy instead of a bad file.
        EXPECT_EQ(
            FifOpenImage(m_decoder, file.data(), static_cast<long>(file.size())), FIF_ERR_BAD_FILE)
            << name;
    }
    // The counterpart with the same analysis, threshold and table: it opens, so the refusals above
    // are due to the name alone.
    const std::vector<uint8_t> plain
        = encoder.Write(fif::LambdaForQuality(75), &table, "PHOTOS.FTT");
    EXPECT_EQ(FifOpenImage(m_decoder, plain.data(), static_cast<long>(plain.size())), FIF_OK);
}

TEST_F(FifApi, TrueColourRowsAreBottomUpBlueGreenRed)
{
    const std::vector<uint8_t> file = EncodeTestPicture(30, 20);
    ASSERT_EQ(FifOpenImage(m_decoder, file.data(), static_cast<long>(file.size())), FIF_OK);
    // Decodes the same bytes through the class itself, giving red, green, blue in top-down rows.
    // Comparing with this and not with the source picture keeps coding loss out of the test, so
    // bytes can be required to match exactly.
    fif::CFifDecoder reference;
    ASSERT_EQ(reference.OpenImage(file.data(), file.size()), FIF_OK);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_EQ(reference.DecodeRgb(rgb, w, h), FIF_OK);
    // The codes name the bytes of a pixel in order: 3 is blue, 2 green, 1 red, and 4 adds no
    // fourth byte. The final 1 asks for bottom-up rows.
    ASSERT_EQ(FifSetOutputFormat(m_decoder, 3, 2, 1, 4, 1), FIF_OK);
    int rc = 0;
    const std::vector<uint8_t> rows = Decode(30, 20, 3, rc);
    ASSERT_EQ(rc, FIF_OK);
    const int rowBytes = 92; // 90 bytes of pixels padded to whole words
    // The four corners are enough to show a flipped row order or a wrong row length.
    for (int y : { 0, 19 })
        for (int x : { 0, 29 }) {
            // Picture row 0 is stored last: with 20 rows it starts at 19 * 92 = 1748.
            const uint8_t* out = &rows[static_cast<size_t>(19 - y) * rowBytes + 3 * x];
            const uint8_t* in = &rgb[(static_cast<size_t>(y) * 30 + x) * 3];
            EXPECT_EQ(out[0], in[2]);
            EXPECT_EQ(out[1], in[1]);
            EXPECT_EQ(out[2], in[0]);
        }
    EXPECT_EQ(rows[90], 0xEE) << "the padding of a row is not the decoder's to write";
}

// Every true-colour layout carries the same pixels as the reference decode, on an odd size
// where the last chroma sample covers a single column and row.
struct LayoutCase {
    // What each byte of a pixel holds: 1 red, 2 green, 3 blue, 5 a zero byte, while 4 means there
    // is no such byte.
    int codes[4];
    int bottomUp;
    // Must agree with the codes: 3 when the last code is 4, and 4 when it is 5. The buffer and row
    // length are worked out from it.
    int bytes;
};

class FifLayout : public FifApi, public ::testing::WithParamInterface<LayoutCase> { };

TEST_P(FifLayout, EveryPixelMatchesTheReferenceInItsBytes)
{
    const LayoutCase t = GetParam();
    const int w = 31, h = 21;
    const std::vector<uint8_t> file = EncodeTestPicture(w, h);
    ASSERT_EQ(FifOpenImage(m_decoder, file.data(), static_cast<long>(file.size())), FIF_OK);
    fif::CFifDecoder reference;
    ASSERT_EQ(reference.OpenImage(file.data(), file.size()), FIF_OK);
    std::vector<uint8_t> rgb;
    int rw = 0, rh = 0;
    ASSERT_EQ(reference.DecodeRgb(rgb, rw, rh), FIF_OK);
    ASSERT_EQ(
        FifSetOutputFormat(m_decoder, t.codes[0], t.codes[1], t.codes[2], t.codes[3], t.bottomUp),
        FIF_OK);
    int rc = 0;
    const std::vector<uint8_t> rows = Decode(w, h, t.bytes, rc);
    ASSERT_EQ(rc, FIF_OK);
    // The same rounding as in Decode, and it has to stay the same for the offsets below to hold:
    // 31 pixels take 96 bytes at 3 per pixel and 124 at 4.
    const int rowBytes = (w * t.bytes * 8 + 31) / 32 * 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* out
                = &rows[static_cast<size_t>(t.bottomUp ? h - 1 - y : y) * rowBytes + t.bytes * x];
            const uint8_t* in = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            for (int k = 0; k < t.bytes; ++k) {
                // Code 3 reads in[2], the blue sample; a code outside 1 to 3 stands for a byte
                // that must be zero. With three bytes per pixel the fourth code is never reached.
                const int c = t.codes[k];
                ASSERT_EQ(out[k], c >= 1 && c <= 3 ? in[c - 1] : 0)
                    << x << "," << y << " byte " << k;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Formats, FifLayout,
    ::testing::Values(LayoutCase { { 3, 2, 1, 4 }, 1, 3 }, // bitmap rows
        LayoutCase { { 1, 2, 3, 4 }, 0, 3 }, // red first, top-down
        LayoutCase { { 3, 2, 1, 5 }, 1, 4 }, // with a zero byte
        LayoutCase { { 2, 3, 1, 5 }, 0, 4 })); // any order

struct PaletteCase {
    const char* name;
    // Palette size; indices in the decoded rows must stay below it.
    int count;
    bool givenEntries; // a palette of the caller's (all fixed) or none (standard colours)
    int freeFrom, freeTo; // entries the decoder may choose, [from, to)
    // Measured against the true-colour decode, not the source, so it bounds only what the palette
    // costs.
    double minPsnr;
};

class FifPalette : public FifApi, public ::testing::WithParamInterface<PaletteCase> { };

TEST_P(FifPalette, FixedEntriesAreKeptAndPixelsUseThePalette)
{
    const PaletteCase t = GetParam();
    const std::vector<uint8_t> file = EncodeTestPicture(64, 48);
    ASSERT_EQ(FifOpenImage(m_decoder, file.data(), static_cast<long>(file.size())), FIF_OK);
    std::vector<uint8_t> entries(256 * 4), flags(256, FIF_ENTRY_FIXED);
    for (int i = 0; i < 256; ++i) {
        // A colour cube of six levels and a grey ramp: red, green, blue, flags.
        entries[4 * i] = static_cast<uint8_t>(i < 216 ? (i % 6) * 51 : (i - 216) * 6);
        // Red changes fastest and blue slowest: entry 37 is 51, 0, 51. From 216 on, the ramp
        // climbs in steps of 6 from 0 to 234.
        entries[4 * i + 1] = static_cast<uint8_t>(i < 216 ? (i / 6 % 6) * 51 : (i - 216) * 6);
        entries[4 * i + 2] = static_cast<uint8_t>(i < 216 ? (i / 36) * 51 : (i - 216) * 6);
    }
    // With from equal to to, as in the cases that are all fixed, no entry is freed.
    for (int i = t.freeFrom; i < t.freeTo; ++i)
        flags[i] = FIF_ENTRY_FREE;
    // Code 10 asks for one palette index per pixel, which is why the decode below counts one byte
    // per pixel.
    ASSERT_EQ(FifSetOutputFormat(m_decoder, 10, 4, 4, 4, 1), FIF_OK);
    // Sets the order in which the palette is handed back: blue, green, red, zero. The entries
    // passed in below are still red first, so the checks swap the ends.
    ASSERT_EQ(FifSetPaletteFormat(m_decoder, 3, 2, 1, 5), FIF_OK);
    ASSERT_EQ(FifSetOption(m_decoder, FIF_OPTION_DITHER), FIF_OK);
    ASSERT_EQ(
        FifSetPalette(m_decoder, t.givenEntries ? entries.data() : nullptr, flags.data(), t.count),
        FIF_OK);
    int rc = 0;
    const std::vector<uint8_t> rows = Decode(64, 48, 1, rc);
    ASSERT_EQ(rc, FIF_OK);
    std::vector<uint8_t> table(256 * 4, 0);
    ASSERT_EQ(FifGetOutputPalette(m_decoder, table.data()), FIF_OK);

    for (int i = 0; i < t.count; ++i) {
        // A free entry is the decoder's choice, so no particular colour can be expected of it.
        if (flags[i] != FIF_ENTRY_FIXED)
            continue;
        // Fixed entries come back as given (or as the standard colours), blue first.
        const uint8_t* e = &table[4 * i];
        if (t.givenEntries) {
            EXPECT_EQ(e[0], entries[4 * i + 2]) << t.name << " entry " << i;
            EXPECT_EQ(e[1], entries[4 * i + 1]);
            EXPECT_EQ(e[2], entries[4 * i]);
        }
        EXPECT_EQ(e[3], 0);
    }
    if (!t.givenEntries) {
        // Only the first byte of the entry, its blue, is compared here and in the next check.
        EXPECT_EQ(table[4 * 7], 192); // light grey at 7 in both standard sets
        EXPECT_EQ(table[4 * (t.count - 1)], 255); // white last
    }
    // Every index names an entry; the picture through the palette stays close to true colour.
    fif::CFifDecoder reference;
    ASSERT_EQ(reference.OpenImage(file.data(), file.size()), FIF_OK);
    std::vector<uint8_t> rgb, viaPalette(64 * 48 * 3);
    int w = 0, h = 0;
    ASSERT_EQ(reference.DecodeRgb(rgb, w, h), FIF_OK);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const int index = rows[static_cast<size_t>(47 - y) * 64 + x];
            // Stops before the lookup: with sixteen colours, an index of 16 or more would read an
            // entry outside the palette in use.
            ASSERT_LT(index, t.count);
            // Turns the entry back to red first: k = 0 reads its byte 2, the red one.
            for (int k = 0; k < 3; ++k)
                viaPalette[(static_cast<size_t>(y) * 64 + x) * 3 + k] = table[4 * index + 2 - k];
        }
    EXPECT_GE(fiftest::Psnr(viaPalette, rgb), t.minPsnr) << t.name;
}

// The floors follow the freedom given: 30 where the decoder picks 236 of the 256 colours, 22 for a
// fixed cube and ramp, 12 for sixteen fixed colours.
INSTANTIATE_TEST_SUITE_P(Modes, FifPalette,
    ::testing::Values(PaletteCase { "given palette, all fixed", 256, true, 0, 0, 22 },
        PaletteCase { "system colours kept, the rest chosen", 256, false, 10, 246, 30 },
        PaletteCase { "sixteen colours, all fixed", 16, false, 0, 0, 12 }));

} // namespace
