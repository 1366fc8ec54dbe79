// Encode and decode round trips: the sizes a picture comes out at, and the quality floors it
// must keep at its own size and at the sizes the program shows it.

#include "FifTestPictures.h"
#include "fif/CFifDecoder.h"
#include "fif/FifApi.h"

#include <gtest/gtest.h>

namespace {

using fif::CFifDecoder;
using fif::CFifEncoder;
using fif::FifEncodeOptions;

struct RoundTrip {
    int width, height;
    bool grey;
    int quality;
    double minPsnr; // against the source at the picture's own size
};

class FifRoundTrip : public ::testing::TestWithParam<RoundTrip> { };

TEST_P(FifRoundTrip, DecodesAtOwnSizeAboveFloor)
{
    const RoundTrip t = GetParam();
    const fif::FifPicture picture = fiftest::MakePicture(t.width, t.height, t.grey);
    FifEncodeOptions options;
    options.quality = t.quality;
    const std::vector<uint8_t> file = CFifEncoder::Encode(picture, options);
    ASSERT_FALSE(file.empty());

    CFifDecoder decoder;
    ASSERT_EQ(decoder.OpenImage(file.data(), file.size()), FIF_OK);
    int w = 0, h = 0, bits = 0;
    ASSERT_EQ(decoder.GetInfo(w, h, bits), FIF_OK);
    EXPECT_EQ(w, t.width);
    EXPECT_EQ(h, t.height);
    EXPECT_EQ(bits, t.grey ? 8 : 24);
    std::vector<uint8_t> rgb;
    ASSERT_EQ(decoder.DecodeRgb(rgb, w, h), FIF_OK);
    ASSERT_EQ(rgb.size(), picture.rgb.size());
    EXPECT_GE(fiftest::Psnr(rgb, picture.rgb), t.minPsnr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FifRoundTrip,
    // The smallest block is 2 x 2 and needs a domain twice its size, so pictures of a few
    // pixels keep little more than their block means: the floors there catch clipping and
    // chroma faults, not the codec's quality.
    ::testing::Values(RoundTrip { 1, 1, false, 75, 40 }, // a single pixel is only a mean
        RoundTrip { 3, 5, false, 75, 13 }, // odd sizes clip every block
        RoundTrip { 33, 17, false, 75, 26 }, // one pixel past the root grid
        RoundTrip { 64, 48, true, 75, 30 }, // one channel
        RoundTrip { 160, 100, false, 90, 31 }, RoundTrip { 160, 100, false, 30, 24 }));

TEST(FifRoundTrip, BudgetIsKeptAndQualityHolds)
{
    // One tenth of the 24-bit picture, the data set's budget.
    const fif::FifPicture picture = fiftest::MakePicture(240, 160);
    FifEncodeOptions options;
    options.quality = 100;
    options.maxBytes = picture.rgb.size() / 10;
    const std::vector<uint8_t> file = CFifEncoder::Encode(picture, options);
    EXPECT_LE(file.size(), options.maxBytes);
    CFifDecoder decoder;
    ASSERT_EQ(decoder.OpenImage(file.data(), file.size()), FIF_OK);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_EQ(decoder.DecodeRgb(rgb, w, h), FIF_OK);
    EXPECT_GE(fiftest::Psnr(rgb, picture.rgb), 30.0);
}

struct OtherSize {
    int width, height;
    double minPsnr; // against the source averaged to that size
};

class FifOtherSize : public ::testing::TestWithParam<OtherSize> { };

TEST_P(FifOtherSize, DecodesDirectlyAtRequestedSize)
{
    const OtherSize t = GetParam();
    const fif::FifPicture picture = fiftest::MakePicture(320, 200);
    const std::vector<uint8_t> file = CFifEncoder::Encode(picture, FifEncodeOptions {});
    CFifDecoder decoder;
    ASSERT_EQ(decoder.OpenImage(file.data(), file.size()), FIF_OK);
    ASSERT_EQ(decoder.SetOutputSize(t.width, t.height), FIF_OK);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_EQ(decoder.DecodeRgb(rgb, w, h), FIF_OK);
    EXPECT_EQ(w, t.width);
    EXPECT_EQ(h, t.height);
    EXPECT_GE(fiftest::Psnr(rgb, fiftest::AreaResample(picture, t.width, t.height)), t.minPsnr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FifOtherSize,
    ::testing::Values(OtherSize { 80, 50, 28 }, // a quarter
        OtherSize { 160, 100, 33 }, // a half: chroma and domains at the output grid
        OtherSize { 300, 187, 28 }, // not a whole ratio
        OtherSize { 7, 3, 18 }, // smaller than a root block
        OtherSize { 320, 100, 26 }, // squeezed vertically
        OtherSize { 640, 400, 26 })); // twice the stored size

} // namespace
