// The program palette's layout is relied on by the shadow and lightening tables, the colour
// dialog's ramp arithmetic and the map's sea colour; the reducer must keep flat colours exact.

#include "palette/BmpFile.h"
#include "palette/CPaletteReducer.h"
#include "palette/ProgramPalette.h"

#include <gtest/gtest.h>

namespace {

using namespace atlasbuild::palette;

int Luma(Rgb c)
{
    return 299 * c.r + 587 * c.g + 114 * c.b;
}

TEST(ProgramPalette, FixedEntriesSitInTheirPlaces)
{
    const struct {
        int index {};
        Rgb colour;
    } fixed[] = {
        { 0, { 0, 0, 0 } },
        { 7, { 192, 192, 192 } },
        { 9, { 166, 202, 240 } },
        { 246, { 255, 251, 240 } },
        { 248, { 128, 128, 128 } },
        { 255, { 255, 255, 255 } },
        { 10, { 25, 25, 25 } },
        { 22, { 235, 235, 235 } },
        { kSeaIndex, { 114, 178, 229 } },
        { kUiNavy, { 35, 44, 82 } },
        { kUiSlate, { 90, 107, 115 } },
        { kUiLavender, { 123, 132, 173 } },
        { kUiText, { 247, 247, 247 } },
    };
    const auto& p = ProgramPalette();
    for (const auto& f : fixed)
        EXPECT_EQ(p[f.index], f.colour) << "index " << f.index;
    EXPECT_EQ(RampIndex(kRampSea, 8), kSeaIndex);
}

TEST(ProgramPalette, EveryRampRunsFromDarkToLight)
{
    const auto& p = ProgramPalette();
    for (int r = 0; r < kRampCount; ++r)
        for (int s = 1; s < kRampLength; ++s)
            EXPECT_LT(Luma(p[RampIndex(r, s - 1)]), Luma(p[RampIndex(r, s)]))
                << "ramp " << r << " shade " << s;
    for (int s = 1; s < kRampLength; ++s) {
        const int step = p[RampIndex(kRampGrey, s)].r - p[RampIndex(kRampGrey, s - 1)].r;
        EXPECT_TRUE(step == 17 || step == 18) << "grey shade " << s;
    }
}

TEST(ProgramPalette, InterfaceColoursAreDistinctAndReachableExactly)
{
    // A colour that appears twice would make the reducer pick whichever comes first, so the
    // skin could not address both entries.
    for (int i = kInterfaceFirst; i < kInterfaceFirst + kInterfaceCount; ++i)
        EXPECT_EQ(ExactIndex(ProgramPalette()[i]), i) << "index " << i;
}

TEST(ProgramPalette, BitmapResourceCarriesTheTable)
{
    const std::vector<uint8_t> bytes = PaletteBitmap();
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[14], 40); // header size CreateAppPalette insists on
    EXPECT_EQ(bytes[28], 8); // bit count
    IndexedImage image;
    ColourTable colours;
    ASSERT_TRUE(DecodeBmp(bytes, image, &colours));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 16);
    EXPECT_EQ(colours, ProgramPalette());
    EXPECT_EQ(image.At(0, 0), 0);
    EXPECT_EQ(image.At(15, 15), 255);
}

TEST(CPaletteReducer, FlatColoursExactAndTransparencyKept)
{
    const auto& p = ProgramPalette();
    const struct {
        int transparent {};
        Rgb colour;
        uint8_t alpha {};
        int expected {}; // -1: any index but the transparent one
    } cases[] = {
        { CPaletteReducer::kOpaque, p[kUiBrass], 255, kUiBrass },
        { CPaletteReducer::kOpaque, p[kSeaIndex], 255, kSeaIndex },
        { CPaletteReducer::kOpaque, { 0, 0, 0 }, 255, 0 },
        { CPaletteReducer::kOpaque, { 0, 0, 0 }, 0, 0 }, // opaque pictures ignore alpha
        { 0, { 0, 0, 0 }, 255, -1 }, // black ink in a picture whose 0 is a hole
        { 0, p[kUiNavy], 10, 0 },
        { 1, p[1], 255, -1 }, // globe frames: 1 is the hole
        { 1, p[kUiOcean], 0, 1 },
        { 0, p[kUiGoldText], 200, kUiGoldText },
    };
    for (const auto& c : cases) {
        CPaletteReducer reducer(c.transparent);
        const int got = reducer.Map(c.colour, c.alpha);
        if (c.expected >= 0)
            EXPECT_EQ(got, c.expected)
                << "transparent " << c.transparent << " colour " << int(c.colour.r);
        else
            EXPECT_NE(got, c.transparent) << "colour " << int(c.colour.r);
    }
}

TEST(BmpFile, RoundTripKeepsOddWidthsAndRejectsTruncation)
{
    IndexedImage image(5, 3);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<uint8_t>(i * 17);
    std::vector<uint8_t> bytes = EncodeBmp(image);
    IndexedImage back;
    ASSERT_TRUE(DecodeBmp(bytes, back));
    EXPECT_EQ(back.pixels, image.pixels);
    bytes.pop_back();
    EXPECT_FALSE(DecodeBmp(bytes, back));
    EXPECT_TRUE(back.Empty());
}

} // namespace
