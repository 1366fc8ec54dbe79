// The built skin against the geometry the controls rely on: every strip divides into the state
// images its style bits announce and every item lies inside one cell; every face holds the
// controls placed on it; states are visibly different; transparent indices are where the
// program looks for them.

#include "palette/ProgramPalette.h"
#include "skin/CSkinBuilder.h"
#include "skin/SkinStyle.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using namespace atlasbuild;
using palette::IndexedImage;
using skin::SkinRect;

// The skin sources, the land fixture and the feature list are all found below this folder, so the
// tests do not depend on the working directory.
const std::string kSource = ATLAS_SOURCE_DIR;

// Builds the whole skin once and shares the pictures among the tests, which only read them. The
// build result is stored instead of asserted here: BuildsFromTheSources reports it, and a picture
// that is absent reaches the other tests as a null from Picture.
class SkinGeometry : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        skin::SkinInputs in { kSource + "/res/skin", kSource + "/tests/skin/fixtures/land.json",
            kSource + "/tools/atlas-build/content/features.tsv" };
        std::vector<skin::BuiltPicture> built;
        std::string error;
        s_ok = skin::CSkinBuilder(in).Build(built, error);
        s_error = error;
        // Pictures are copied out under the file name from their description, because the built
        // list ends with this function. Two pictures with one name would leave only the later one.
        for (auto& p : built)
            s_pictures[p.desc.file] = p.image;
    }

    static void TearDownTestSuite()
    {
        // The map is static and would otherwise hold the images until the process exits. Pointers
        // handed out by Picture end here.
        s_pictures.clear();
        skin::ReleaseDrawingCaches();
    }

    // Returns a pointer into the shared map, which stays valid until the suite is torn down
    // because no test changes the map. An unknown name gives null, so callers assert before they
    // use it.
    static const IndexedImage* Picture(const std::string& file)
    {
        auto it = s_pictures.find(file);
        return it == s_pictures.end() ? nullptr : &it->second;
    }

    static bool s_ok;
    static std::string s_error;
    static std::map<std::string, IndexedImage> s_pictures;
};

bool SkinGeometry::s_ok = false;
std::string SkinGeometry::s_error;
std::map<std::string, IndexedImage> SkinGeometry::s_pictures;

// Style bits of the picture menu: 2 stacked, 4 pressed, 8 checked, 16 disabled.
struct StripCase {
    std::string file;
    // Only bits 2, 4, 8 and 16 matter to the helpers below; the table's values carry further bits,
    // such as 0x20 and 0x80, which they ignore.
    unsigned style;
    // Rectangles are relative to the top left of a cell, not of the strip, and their right and
    // bottom edges are exclusive.
    std::vector<SkinRect> items;
};

// Counts the normal image plus one for each optional state bit. 0xB6 has bits 4 and 16 but not 8,
// which gives 3; 0xBE has all three, which gives 4. Bit 2 sets only the direction, so it adds
// nothing.
int StateCount(unsigned style)
{
    return 1 + !!(style & 4) + !!(style & 8) + !!(style & 16);
}

// Gives the area of image k in the strip, where 0 is the normal one and k stays below StateCount.
// For a 34 x 48 strip with style 0xB6, n is 3 and image 2 is { 0, 32, 34, 48 }. The integer
// division drops a remainder without notice, which is why the strip test checks separately that
// the size divides evenly.
SkinRect Cell(const IndexedImage& img, unsigned style, int k)
{
    const int n = StateCount(style);
    if (style & 2)
        return { 0, k * (img.height / n), img.width, (k + 1) * (img.height / n) };
    return { k * (img.width / n), 0, (k + 1) * (img.width / n), img.height };
}

// Compares one item's pixels in two cells of the same strip, stopping at the first difference.
// Only the top left corners of the cells are used, as offsets for the item, so the item must fit
// inside a cell. An empty item counts as the same.
bool SameArea(const IndexedImage& img, const SkinRect& a, const SkinRect& b, const SkinRect& item)
{
    for (int y = item.top; y < item.bottom; ++y)
        for (int x = item.left; x < item.right; ++x)
            if (img.At(a.left + x, a.top + y) != img.At(b.left + x, b.top + y))
                return false;
    return true;
}

// Lists strips with the style their control uses and the items laid out in one cell. A strip added
// here is checked for even division, for items that fit, and for states that look different on
// each item.
std::vector<StripCase> Strips()
{
    const std::vector<SkinRect> page { { 0, 0, 34, 16 } };
    std::vector<StripCase> s = {
        { "graphics/compass.bmp", 0x2C,
            { { 4, 89, 18, 103 }, { 19, 103, 33, 117 }, { 90, 91, 117, 118 }, { 40, 40, 79, 78 },
                { 5, 4, 24, 20 }, { 95, 4, 114, 20 }, { 52, 12, 68, 41 }, { 69, 29, 91, 51 },
                { 77, 54, 106, 69 }, { 68, 67, 89, 90 }, { 52, 76, 68, 105 }, { 27, 67, 52, 91 },
                { 13, 51, 42, 66 }, { 30, 30, 52, 51 } } },
        { "graphics/showbox.bmp", 0x2C,
            { { 0, 0, 119, 19 }, { 0, 19, 119, 38 }, { 0, 38, 119, 57 }, { 0, 57, 119, 76 },
                { 0, 76, 119, 95 } } },
        { "graphics/helpbox.bmp", 0x24,
            { { 0, 0, 119, 19 }, { 0, 19, 119, 38 }, { 0, 38, 119, 57 }, { 0, 57, 119, 76 } } },
        { "graphics/menubar.bmp", 0x126,
            { { 0, 0, 83, 41 }, { 84, 0, 176, 41 }, { 176, 0, 253, 41 }, { 253, 0, 309, 41 },
                { 309, 0, 367, 41 } } },
        { "graphics/optnmenu.bmp", 0x24,
            { { 0, 0, 99, 63 }, { 0, 63, 99, 124 }, { 0, 124, 99, 187 } } },
        { "graphics/buttons/movelr.bmp", 0xA6, { { 0, 0, 21, 18 }, { 21, 0, 42, 18 } } },
        { "graphics/buttons/list.bmp", 0xB6, { { 0, 0, 34, 20 } } },
        { "graphics/buttons/slide.bmp", 0xBE, { { 0, 0, 42, 20 } } },
        { "graphics/buttons/mmvideo.bmp", 0xA6,
            { { 0, 0, 19, 20 }, { 21, 0, 40, 20 }, { 42, 0, 61, 20 } } },
        { "graphics/buttons/langplay.bmp", 0xA6,
            { { 0, 0, 23, 24 }, { 26, 0, 50, 24 }, { 54, 0, 76, 24 } } },
        { "graphics/buttons/listen.bmp", 0xA4, { { 0, 0, 27, 27 } } },
        { "graphics/buttons/plisten.bmp", 0xA4, { { 0, 0, 27, 27 } } },
        { "graphics/buttons/mmwwf.bmp", 0xA4, { { 0, 0, 128, 22 }, { 0, 22, 128, 44 } } },
        { "graphics/buttons/layers.bmp", 0xA4,
            { { 1, 1, 99, 16 }, { 104, 1, 150, 16 }, { 1, 20, 99, 35 }, { 104, 20, 150, 35 } } },
        { "graphics/buttons/colours.bmp", 0xA4,
            { { 1, 1, 99, 16 }, { 104, 1, 150, 16 }, { 1, 20, 99, 35 }, { 104, 20, 150, 35 } } },
        { "graphics/buttons/setfile.bmp", 0xA4, { { 0, 0, 100, 19 }, { 0, 19, 100, 38 } } },
        { "graphics/buttons/setunits.bmp", 0xA6,
            { { 0, 0, 29, 29 }, { 73, 0, 102, 29 }, { 145, 0, 174, 29 } } },
        { "graphics/buttons/setquick.bmp", 0xA6, { { 0, 0, 24, 24 } } },
        { "graphics/buttons/exitbox.bmp", 0xA6, { { 0, 0, 66, 23 }, { 79, 0, 145, 23 } } },
        // Dialog strips whose style the dialogs choose; the skin's README names it.
        { "graphics/buttons/gazette.bmp", 0xA4, { { 1, 1, 84, 21 }, { 94, 1, 196, 21 } } },
        { "graphics/buttons/gotogaz.bmp", 0xA4, { { 1, 1, 84, 21 }, { 94, 1, 196, 21 } } },
        { "graphics/buttons/search.bmp", 0xA4, { { 0, 0, 53, 21 } } },
        { "graphics/pinmenu.bmp", 0xA4,
            { { 0, 1, 119, 20 }, { 0, 20, 119, 39 }, { 0, 39, 119, 58 }, { 0, 58, 119, 77 },
                { 0, 77, 119, 96 }, { 0, 96, 119, 115 }, { 0, 115, 119, 134 } } },
    };
    // The eight page buttons differ only in name: 0xB6 makes them stacked strips of three images,
    // and their single item fills the 34 x 16 cell.
    for (const char* f :
        { "pgup", "pgdn", "pgupau", "pgdnau", "pgupwwf", "pgdnwwf", "pgupab", "pgdnab" })
        s.push_back({ std::string("graphics/buttons/") + f + ".bmp", 0xB6, page });
    return s;
}

TEST_F(SkinGeometry, BuildsFromTheSources)
{
    // When several tests of this suite fail together, this message tells whether the build itself
    // was the cause.
    ASSERT_TRUE(s_ok) << s_error;
}

TEST_F(SkinGeometry, StripsDivideIntoTheirStatesAndHoldTheirItems)
{
    for (const StripCase& c : Strips()) {
        SCOPED_TRACE(c.file);
        const IndexedImage* img = Picture(c.file);
        ASSERT_NE(img, nullptr);
        const int n = StateCount(c.style);
        // The stacked bit decides which side is divided: a stacked strip shares out its height,
        // the others their width.
        EXPECT_EQ((c.style & 2 ? img->height : img->width) % n, 0) << "cells do not divide evenly";
        // The cells of a strip are equal in size, so the limits taken from the normal image hold
        // for the other states too.
        const SkinRect cell = Cell(*img, c.style, 0);
        for (const SkinRect& r : c.items) {
            EXPECT_LE(r.right, cell.Width());
            EXPECT_LE(r.bottom, cell.Height());
            // Every optional image must look different from the normal one on every item.
            for (int k = 1; k < n; ++k)
                EXPECT_FALSE(SameArea(*img, Cell(*img, c.style, 0), Cell(*img, c.style, k), r))
                    << "state " << k << " of item at " << r.left << "," << r.top << " looks normal";
        }
    }
}

// The strip test accepts a cell larger than its items; here the size has to match exactly. The pin
// menu shows the difference: its last item ends at row 134, while its cell must be 136 high.
TEST_F(SkinGeometry, SizedStripsMatchTheirWindows)
{
    // Strips whose window takes the cell's size: the cell is exactly what the host lays out.
    const struct {
        const char* file;
        unsigned style;
        int w, h;
    } cases[] = {
        { "graphics/buttons/pgup.bmp", 0xB6, 34, 16 },
        { "graphics/buttons/list.bmp", 0xB6, 34, 20 },
        { "graphics/buttons/slide.bmp", 0xBE, 42, 20 },
        { "graphics/buttons/movelr.bmp", 0xA6, 42, 18 },
        { "graphics/buttons/listen.bmp", 0xA4, 27, 27 },
        { "graphics/menubar.bmp", 0x126, 367, 41 },
        { "graphics/showbox.bmp", 0x2C, 119, 95 },
        { "graphics/helpbox.bmp", 0x24, 119, 76 },
        { "graphics/optnmenu.bmp", 0x24, 99, 187 },
        { "graphics/pinmenu.bmp", 0xA4, 119, 136 },
    };
    for (const auto& c : cases) {
        const IndexedImage* img = Picture(c.file);
        ASSERT_NE(img, nullptr) << c.file;
        // The table holds the size of one cell, not of the file. The page button's 34 x 16 with
        // three stacked images means a picture 48 rows high.
        const SkinRect cell = Cell(*img, c.style, 0);
        EXPECT_EQ(cell.Width(), c.w) << c.file;
        EXPECT_EQ(cell.Height(), c.h) << c.file;
    }
    // The show and help boxes stand on the compass with their left edges on its left edge.
    const IndexedImage* compass = Picture("graphics/compass.bmp");
    ASSERT_NE(compass, nullptr);
    // 119 is also the cell width required of showbox.bmp and helpbox.bmp above, so the three
    // change together. With style 0x2C the compass holds three images side by side, which makes
    // the strip 3 * 119 = 357 columns wide.
    EXPECT_EQ(Cell(*compass, 0x2C, 0).Width(), 119);
}

// A face is a single picture without states, so its control rectangles are measured from the
// corner of the picture itself.
struct FaceCase {
    const char* file;
    std::vector<SkinRect> controls;
};

// Only the right and bottom edges are compared, since the lefts and tops in the table are all zero
// or more. These are expectations, not assertions, so one run lists each control that a shrunken
// face no longer holds; a face that was not built ends the test.
TEST_F(SkinGeometry, FacesHoldTheControlsPlacedOnThem)
{
    const FaceCase faces[] = {
        { "graphics/mmtext.bmp",
            { { 53, 40, 389, 128 }, { 16, 1, 196, 17 }, { 0, 20, 424, 36 }, { 210, 1, 242, 17 },
                { 268, 1, 300, 17 }, { 347, 1, 389, 19 }, { 390, 41, 424, 57 },
                { 390, 107, 424, 123 }, { 264, 20, 424, 92 }, { 390, 0, 424, 20 } } },
        { "graphics/mmpict.bmp",
            { { 16, 32, 366, 254 }, { 16, 265, 366, 298 }, { 0, 20, 382, 398 },
                { 0, 398, 382, 430 }, { 138, 1, 162, 17 }, { 182, 1, 206, 17 }, { 16, 1, 126, 17 },
                { 60, 300, 350, 420 }, { 263, 1, 305, 19 }, { 349, 306, 383, 322 },
                { 349, 407, 383, 423 }, { 222, 20, 382, 92 }, { 306, 0, 340, 20 },
                { 340, 0, 382, 20 } } },
        { "graphics/mmvideo.bmp",
            { { 10, 1, 55, 17 }, { 78, 1, 116, 17 }, { 173, 1, 215, 19 }, { 90, 20, 250, 92 },
                { 216, 0, 250, 20 }, { 6, 26, 244, 203 }, { 95, 216, 241, 235 },
                { 25, 216, 86, 236 } } },
        { "graphics/mmlang.bmp",
            { { 32, 86, 188, 155 }, { 188, 86, 222, 102 }, { 188, 137, 222, 153 },
                { 29, 203, 222, 257 }, { 87, 158, 164, 182 }, { 26, 51, 225, 131 },
                { 26, 281, 225, 361 }, { 110, 307, 137, 334 } } },
        { "graphics/mmprof.bmp",
            { { 20, 160, 340, 368 }, { 270, 16, 370, 80 }, { 341, 158, 375, 174 },
                { 341, 357, 375, 373 }, { 20, 20, 220, 140 }, { 240, 12, 267, 39 } } },
        { "graphics/mmwwf.bmp",
            { { 138, 1, 162, 17 }, { 182, 1, 206, 17 }, { 16, 265, 366, 297 },
                { 60, 300, 350, 420 }, { 263, 1, 305, 19 }, { 347, 306, 381, 322 },
                { 347, 407, 381, 423 }, { 222, 20, 382, 92 }, { 306, 0, 340, 20 },
                { 340, 0, 382, 20 }, { 16, 62, 368, 254 }, { 0, 0, 128, 44 } } },
        { "graphics/legend.bmp", { { 20, 27, 204, 245 } } },
        { "graphics/longlat.bmp", { { 58, 2, 130, 18 }, { 133, 2, 205, 18 } } },
        { "graphics/locator.bmp", { { 4, 16, 252, 116 } } },
        { "graphics/scale.bmp", { { 112, 0, 213, 17 }, { 112, 16, 213, 33 } } },
        { "graphics/gazette.bmp",
            { { 106, 140, 264, 160 }, { 35, 53, 265, 73 }, { 39, 106, 264, 126 },
                { 38, 170, 263, 289 }, { 44, 301, 241, 323 }, { 25, 25, 275, 51 } } },
        { "graphics/search.bmp",
            { { 39, 45, 204, 65 }, { 36, 109, 261, 289 }, { 210, 45, 263, 66 },
                { 45, 302, 242, 324 }, { 38, 76, 108, 96 }, { 134, 76, 204, 96 } } },
        { "graphics/layers.bmp",
            { { 27, 38, 226, 225 }, { 50, 285, 201, 321 }, { 97, 229, 226, 249 },
                { 72, 260, 86, 274 } } },
        { "graphics/colours.bmp",
            { { 27, 38, 226, 183 }, { 27, 192, 224, 201 }, { 26, 209, 224, 218 },
                { 50, 285, 201, 321 }, { 96, 229, 225, 249 }, { 72, 260, 86, 274 } } },
        { "graphics/settings.bmp",
            { { 75, 275, 175, 313 }, { 39, 164, 214, 193 }, { 55, 236, 79, 260 },
                { 44, 83, 206, 97 } } },
        { "graphics/about.bmp",
            { { 20, 75, 270, 305 }, { 268, 79, 302, 95 }, { 268, 297, 302, 313 },
                { 240, 4, 304, 20 } } },
        { "graphics/credits.bmp",
            { { 22, 54, 352, 374 }, { 365, 49, 399, 65 }, { 365, 367, 399, 383 } } },
        { "graphics/exitbox.bmp", { { 66, 71, 211, 94 } } },
    };
    for (const FaceCase& f : faces) {
        SCOPED_TRACE(f.file);
        const IndexedImage* img = Picture(f.file);
        ASSERT_NE(img, nullptr);
        // The close corner is the 30 x 30 square at the bottom left.
        EXPECT_GE(img->height, 30);
        EXPECT_GE(img->width, 30);
        // Edges are exclusive, so a control may end exactly at the picture's size: one with right
        // 424 fits a face 424 columns wide.
        for (const SkinRect& r : f.controls) {
            EXPECT_LE(r.right, img->width) << "control at " << r.left << "," << r.top;
            EXPECT_LE(r.bottom, img->height) << "control at " << r.left << "," << r.top;
        }
    }
}

// Looks at one pixel in each face, so the mark must cover that point in one of the two brass
// shades. The list holds bare names, which the loop turns into paths.
TEST_F(SkinGeometry, EveryCloseCornerIsMarked)
{
    // A click in the bottom-left corner closes every floater and dialog, so each face shows it.
    const char* faces[] = { "mmtext", "mmpict", "mmvideo", "mmlang", "mmprof", "mmwwf", "legend",
        "longlat", "locator", "scale", "gazette", "search", "layers", "colours", "settings",
        "about", "credits", "exitbox", "suitcase" };
    for (const char* f : faces) {
        const IndexedImage* img = Picture(std::string("graphics/") + f + ".bmp");
        ASSERT_NE(img, nullptr) << f;
        // Rows count from the top, so height - 3 is the third row from the bottom, and column 2 is
        // the third from the left. That is a little inside the corner, clear of the outermost two
        // rows and columns.
        const int corner = img->At(2, img->height - 3);
        EXPECT_TRUE(corner == palette::kUiBrass || corner == palette::kUiBrassDeep)
            << f << ": index " << corner;
    }
}

TEST_F(SkinGeometry, FloaterPiecesHaveTheSizesTheirCodeCutsThemTo)
{
    const IndexedImage* scale = Picture("graphics/scale.bmp");
    const IndexedImage* pins = Picture("graphics/gazpins.bmp");
    const IndexedImage* printing = Picture("graphics/printing.bmp");
    const IndexedImage* bullet = Picture("graphics/buttons/bullet.bmp");
    // The four pointers are asserted together because the lines below use them without another
    // check.
    ASSERT_TRUE(scale && pins && printing && bullet);
    // 112 columns left, boxes 101 wide at the narrowest, 31 columns right.
    EXPECT_EQ(scale->width, 112 + 101 + 31);
    EXPECT_EQ(pins->width, 7 * 16);
    EXPECT_EQ(pins->height, 16);
    EXPECT_EQ(printing->width, 6 * 56); // 1 x 6 frames the size of the Print item
    // 56 x 41 is the fourth menu bar item, { 253, 0, 309, 41 }. If that item changes width, the
    // frames have to follow.
    EXPECT_EQ(printing->height, 41);
    EXPECT_EQ(bullet->width, 16);
    EXPECT_EQ(bullet->height, 32);
    for (const char* f : { "graphics/buttons/vsblue.bmp", "graphics/buttons/vswhite.bmp" }) {
        const IndexedImage* img = Picture(f);
        ASSERT_NE(img, nullptr) << f;
        // These two pictures have a lower limit only, so they may be drawn larger.
        EXPECT_GE(img->width, 51) << f;
        EXPECT_GE(img->height, 34) << f;
    }
    const IndexedImage* mmslide = Picture("graphics/buttons/mmslide.bmp");
    const IndexedImage* setslide = Picture("graphics/buttons/setslide.bmp");
    ASSERT_TRUE(mmslide && setslide);
    // The limit is the height of the mmvideo control { 95, 216, 241, 235 }, which is 19 rows. The
    // next line does the same with the settings control { 44, 83, 206, 97 }, which is 14 rows. If
    // either rectangle moves in the face table, change the numbers here as well.
    EXPECT_LE(mmslide->height, 235 - 216);
    EXPECT_LE(setslide->height, 97 - 83);
}

// Counts the features from the same file the builder was given, so adding a feature needs no
// change here. Empty lines and lines that start with # are not counted; 10 remaining lines would
// require a strip 160 columns wide.
TEST_F(SkinGeometry, SymbolStripHasOneColumnPerFeature)
{
    std::ifstream in(kSource + "/tools/atlas-build/content/features.tsv");
    std::string line;
    int features = 0;
    while (std::getline(in, line))
        features += !line.empty() && line[0] != '#';
    const IndexedImage* syms = Picture("graphics/gazsyms.bmp");
    ASSERT_NE(syms, nullptr);
    EXPECT_EQ(syms->width, 16 * features);
    EXPECT_EQ(syms->height, 32);
}

TEST_F(SkinGeometry, TransparentIndicesAreWhereTheProgramLooks)
{
    // Globe frames: 40 x 40 cells in 4 rows of 6, index 1 round the disc, the disc itself never 1.
    const IndexedImage* globe = Picture("graphics/globe18.bmp");
    ASSERT_NE(globe, nullptr);
    // The sheet has 6 columns and 4 rows. The frame size is derived from the picture, then
    // required to be square and no more than 79 - 40 + 1 = 40 columns wide.
    const int fw = globe->width / 6, fh = globe->height / 4;
    EXPECT_EQ(fw, fh);
    EXPECT_LE(fw, 79 - 40 + 1); // over the compass's menu button
    for (int n = 0; n < 24; ++n) {
        // Frames run left to right, then down. With 40-pixel cells, frame 13 is in column 1 of row
        // 2 and starts at (40, 80).
        const int x = n % 6 * fw, y = n / 6 * fh;
        EXPECT_EQ(globe->At(x, y), 1) << "frame " << n;
        EXPECT_EQ(globe->At(x + fw - 1, y + fh - 1), 1) << "frame " << n;
        // All 24 cells must have index 1 at the two corners tested, but only the first three rows,
        // frames 0 to 17, must also have something else at their centre.
        if (n < 18) {
            EXPECT_NE(globe->At(x + fw / 2, y + fh / 2), 1) << "frame " << n;
        }
    }
    // Place symbols: index 0 round each symbol, something drawn in its middle.
    const IndexedImage* pins = Picture("graphics/gazpins.bmp");
    ASSERT_NE(pins, nullptr);
    // Each symbol has a 16 x 16 cell, sampled at its top left pixel and at (8, 8) within it.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pins->At(i * 16, 0), 0) << "pin " << i;
        EXPECT_NE(pins->At(i * 16 + 8, 8), 0) << "pin " << i;
    }
    // The suitcase lets the map show through at its corners, not where items are laid out.
    const IndexedImage* suitcase = Picture("graphics/suitcase.bmp");
    ASSERT_NE(suitcase, nullptr);
    EXPECT_EQ(suitcase->At(0, 0), 0);
    EXPECT_EQ(suitcase->At(suitcase->width - 1, 0), 0);
    // One point stands for the item area here. Index 0 at this place would leave a hole where the
    // map shows through.
    EXPECT_NE(suitcase->At(32, 64), 0);
}

TEST_F(SkinGeometry, LocatorMapLightensEverywhere)
{
    // The locator lightens the viewed part through a table that moves ramp entries two shades
    // up; a pixel outside the ramps, or in a ramp's top two shades, would not change.
    const IndexedImage* loc = Picture("graphics/locator.bmp");
    ASSERT_NE(loc, nullptr);
    // The loops cover exactly the locator's control { 4, 16, 252, 116 } from the face table; the
    // frame around it may use other colours.
    for (int y = 16; y < 116; ++y)
        for (int x = 4; x < 252; ++x) {
            const int i = loc->At(x, y);
            // The remainder is the shade within a ramp of 13, and 0 to 10 pass: shade 10 can still
            // move up to 12, while 11 and 12 have no room for two steps. The lower bound is needed
            // as well, because an index below the ramps gives a negative remainder, which would
            // pass the last test. As an assertion it stops at the first bad pixel, not after as
            // many as 24800 messages.
            ASSERT_TRUE(i >= palette::kRampFirst && i < palette::kInterfaceFirst
                && (i - palette::kRampFirst) % 13 < 11)
                << "pixel " << x << "," << y << " is index " << i;
        }
}

// The file gives the three left edges first and then the three right edges, so button b spans e[b]
// to e[b + 3]. Reading stops the test if fewer than six numbers can be read.
TEST_F(SkinGeometry, ScopeHotSpotsFitTheScopeStrip)
{
    std::ifstream in(kSource + "/res/skin/gazetter-hotspots.tsv");
    int e[6];
    for (int& v : e)
        ASSERT_TRUE(in >> v);
    const IndexedImage* img = Picture("graphics/buttons/gazetter.bmp");
    ASSERT_NE(img, nullptr);
    constexpr unsigned kStyle = 0xAC; // side by side, pressed, checked
    const SkinRect cell = Cell(*img, kStyle, 0);
    // The buttons end at row 21, so this has to hold before SameArea reads their pixels; a shorter
    // cell ends the test here.
    ASSERT_GE(cell.Height(), 21);
    for (int b = 0; b < 3; ++b) {
        const SkinRect r { e[b], 5, e[b + 3], 21 };
        EXPECT_LT(r.left, r.right) << "button " << b;
        EXPECT_LE(r.right, cell.Width()) << "button " << b;
        if (b > 0) {
            // Compares the previous button's right edge with this one's left: for button 1 that is
            // e[3] against e[1]. Equal values pass, because right edges are exclusive and the
            // buttons then only touch.
            EXPECT_LE(e[3 + b - 1], r.left) << "buttons " << b - 1 << " and " << b << " overlap";
        }
        // Style 0xAC gives three images, normal, pressed and checked, so 2 is the checked one. The
        // pressed image is not compared here.
        EXPECT_FALSE(SameArea(*img, cell, Cell(*img, kStyle, 2), r))
            << "button " << b << " shows no check";
    }
}

} // namespace
