// Picture descriptions: what a strip's states and a picture's place mean, and what is refused.

#include "skin/SkinDescription.h"

#include <gtest/gtest.h>

namespace {

using atlasbuild::skin::ParseSkinDescription;
using atlasbuild::skin::SkinDescription;

// Each case describes a 34 x 16 image, which makes the strip one normal image plus one for each
// state named. The word stacked multiplies the height; side, or no direction at all, multiplies
// the width. So "stacked pressed checked disabled" gives four images and 4 * 16 = 64 rows at width
// 34.
TEST(SkinDescription, StatesGiveTheStripSize)
{
    const struct {
        const char* states;
        int width, height;
    } cases[] = {
        { "", 34, 16 },
        { "states stacked pressed disabled", 34, 48 },
        { "states side pressed checked", 102, 16 },
        { "states stacked pressed checked disabled", 34, 64 },
        { "states pressed", 68, 16 },
    };
    for (const auto& c : cases) {
        SkinDescription d;
        std::string error;
        // With an empty states string this leaves a blank second line, which the parser has to
        // accept.
        const std::string text
            = std::string("picture graphics/buttons/x.bmp 34 16\n") + c.states + "\n";
        ASSERT_TRUE(ParseSkinDescription(text, d, error)) << error;
        EXPECT_EQ(d.StripWidth(), c.width) << c.states;
        EXPECT_EQ(d.StripHeight(), c.height) << c.states;
    }
}

TEST(SkinDescription, RefusesWhatCannotBeDrawnOrEscapesTheDataSet)
{
    const char* cases[] = {
        "states pressed\npicture a.bmp 4 4\n", // picture must come first
        "picture ../../outside.bmp 4 4\n", // leaves the data set
        "picture /abs/olute.bmp 4 4\n",
        "picture a.bmp 0 4\n",
        "picture a.bmp 4 4\nstates sideways\n",
        "picture a.bmp 4 4\nwell 10 10 5 20\n", // right before left
        "picture a.bmp 4 4\ntext 0 0 4 4 middle 9 gold \"x\"\n",
        "picture a.bmp 4 4\ntext 0 0 4 4 left 9 gold unquoted\n",
        "picture a.bmp 4 4\nbutton 0 0 4 4 raised - \"open\n",
        "picture a.bmp 4 4\nface marble\n",
        "picture a.bmp 4 4\ntransparent 300\n",
        "picture a.bmp 4 4\nsparkle\n",
        "",
    };
    // The description is new for each case, so a file name found afterwards can only come from the
    // refused text. Several cases open with a valid picture line, yet the name must still be empty
    // after a later line fails.
    for (const char* c : cases) {
        SkinDescription d;
        std::string error;
        EXPECT_FALSE(ParseSkinDescription(c, d, error)) << c;
        EXPECT_FALSE(error.empty()) << c;
        EXPECT_TRUE(d.file.empty()) << c;
    }
}

} // namespace
