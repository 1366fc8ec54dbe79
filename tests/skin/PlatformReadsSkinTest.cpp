// Every picture the skin writes must load through the program's own bitmap reader with the
// same size and the same palette indices, row for row.

#include "palette/BmpFile.h"
#include "platform/gdi/CPackedDib.h"
#include "skin/CSkinBuilder.h"
#include "skin/SkinStyle.h"

#include <gtest/gtest.h>

namespace {

using namespace atlasbuild;

TEST(PlatformReadsSkin, EveryPictureDecodesToTheSamePixels)
{
    const std::string src = ATLAS_SOURCE_DIR;
    skin::SkinInputs in { src + "/res/skin", src + "/tests/skin/fixtures/land.json",
        src + "/tools/atlas-build/content/features.tsv" };
    std::vector<skin::BuiltPicture> built;
    std::string error;
    // A failed build ends the test here, with the builder's own message, before any picture is
    // compared.
    ASSERT_TRUE(skin::CSkinBuilder(in).Build(built, error)) << error;
    for (const skin::BuiltPicture& p : built) {
        SCOPED_TRACE(p.desc.file);
        const std::vector<uint8_t> bytes = palette::EncodeBmp(p.image);
        auto bitmap = platform::gdi::CPackedDib::Decode(bytes.data(), bytes.size());
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->Width(), p.image.width);
        ASSERT_EQ(bitmap->Height(), p.image.height);
        ASSERT_EQ(bitmap->BitCount(), 8);
        const auto& buffer = bitmap->Buffer();
        // Differing pixels are counted and checked once for each picture, so a shifted row or a
        // flipped image gives one failure with a number instead of one for each pixel.
        int mismatches = 0;
        for (int y = 0; y < p.image.height; ++y)
            for (int x = 0; x < p.image.width; ++x)
                mismatches += buffer.Row(y)[x] != p.image.At(x, y);
        EXPECT_EQ(mismatches, 0);
        // The colour table is sampled at two entries. Navy is { 35, 44, 82 }, so its blue differs
        // from its red and a swap of those two channels would show.
        const auto& pal = palette::ProgramPalette();
        EXPECT_EQ(bitmap->Colours()[96].rgbRed, pal[96].r);
        EXPECT_EQ(bitmap->Colours()[palette::kUiNavy].rgbBlue, pal[palette::kUiNavy].b);
    }
    skin::ReleaseDrawingCaches();
}

} // namespace
