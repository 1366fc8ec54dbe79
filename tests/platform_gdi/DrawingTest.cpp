// The documented pixel rules of the drawing calls, on a 32-bit surface: each case draws on a
// white 8 x 6 grid and states every pixel of the result.

#include "Golden.h"
#include "PixelGrid.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using gditest::PixelGrid;

// One row of the table: a scene and the picture it must give. The draw function gets a context
// over a fresh white grid, and expected holds six strings of eight characters, top row first.
struct Case {
    const char* name;
    std::function<void(HDC)> draw;
    std::vector<std::string> expected;
};

// The handle is kept nowhere but in the context's selection, so a case may leave it there for the
// Pixels test to delete. A case that selects another brush afterwards has to delete this one
// itself.
void SelectRed(HDC dc)
{
    SelectObject(dc, CreateSolidBrush(RGB(255, 0, 0)));
}

// The pictures stay one row per line.
// clang-format off
const Case kCases[] = {
    {"rectangle outline excludes right and bottom",
     [](HDC dc) { SelectObject(dc, GetStockObject(NULL_BRUSH)); Rectangle(dc, 1, 1, 6, 5); },
     {"........",
      ".#####..",
      ".#...#..",
      ".#...#..",
      ".#####..",
      "........"}},
    {"rectangle interior with the brush",
     [](HDC dc) { SelectRed(dc); Rectangle(dc, 1, 1, 6, 5); },
     {"........",
      ".#####..",
      ".#rrr#..",
      ".#rrr#..",
      ".#####..",
      "........"}},
    {"rectangle without a pen is one pixel smaller",
     [](HDC dc) { SelectRed(dc); SelectObject(dc, GetStockObject(NULL_PEN)); Rectangle(dc, 1, 1, 6, 5); },
     {"........",
      ".rrrr...",
      ".rrrr...",
      ".rrrr...",
      "........",
      "........"}},
    {"fill rect stops before right and bottom",
     [](HDC dc) {
         // Right and bottom are exclusive: columns 2 to 4 and rows 1 to 2 are filled, 5 - 2 = 3
         // wide and 3 - 1 = 2 high.
         RECT r{2, 1, 5, 3};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
     },
     {"........",
      "..###...",
      "..###...",
      "........",
      "........",
      "........"}},
    {"frame rect",
     [](HDC dc) {
         // The frame is one pixel thick and lies inside the rectangle, so only (1,1) and (2,1) are
         // left unpainted.
         RECT r{0, 0, 4, 3};
         FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
     },
     {"####....",
      "#..#....",
      "####....",
      "........",
      "........",
      "........"}},
    {"line leaves out its last pixel, joined lines meet",
     [](HDC dc) { MoveToEx(dc, 1, 1, nullptr); LineTo(dc, 6, 1); LineTo(dc, 6, 4); },
     {"........",
      ".######.",
      "......#.",
      "......#.",
      "........",
      "........"}},
    {"diagonal line",
     [](HDC dc) { MoveToEx(dc, 0, 0, nullptr); LineTo(dc, 4, 4); },
     {"#.......",
      ".#......",
      "..#.....",
      "...#....",
      "........",
      "........"}},
    {"xor polyline paints each joint once",
     [](HDC dc) {
         // XOR makes double painting visible: white over white gives black, and a second pass
         // would turn the pixel white again. The joint at (5,1) must therefore be painted by one
         // segment only, and the end point (5,4) by none.
         SetROP2(dc, R2_XORPEN);
         SelectObject(dc, GetStockObject(WHITE_PEN));
         const POINT path[3] = {{1, 1}, {5, 1}, {5, 4}};
         Polyline(dc, path, 3);
     },
     {"........",
      ".#####..",
      ".....#..",
      ".....#..",
      "........",
      "........"}},
    {"R2_NOT inverts what is under the line",
     [](HDC dc) {
         // Columns 0 to 2 are blackened first so that the line crosses both colours. In row 2 it
         // turns pixels 1 and 2 white and pixels 3 to 5 black, and leaves out its end at 6.
         RECT r{0, 0, 3, 6};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         SetROP2(dc, R2_NOT);
         MoveToEx(dc, 1, 2, nullptr);
         LineTo(dc, 6, 2);
     },
     {"###.....",
      "###.....",
      "#..###..",
      "###.....",
      "###.....",
      "###....."}},
    {"polygon outline runs through every corner",
     [](HDC dc) {
         SelectRed(dc);
         // The corners are points the pen passes through, so column 6 and row 5 carry outline.
         // Rectangle with the same numbers ends at column 5 and row 4.
         const POINT square[4] = {{1, 1}, {6, 1}, {6, 5}, {1, 5}};
         Polygon(dc, square, 4);
     },
     {"........",
      ".######.",
      ".#rrrr#.",
      ".#rrrr#.",
      ".#rrrr#.",
      ".######."}},
    {"polygon without a pen covers pixels above and left of its edges",
     [](HDC dc) {
         SelectRed(dc);
         SelectObject(dc, GetStockObject(NULL_PEN));
         // Same corners as in the case with a pen, but the bare fill covers only columns 1 to 5
         // and rows 1 to 4.
         const POINT square[4] = {{1, 1}, {6, 1}, {6, 5}, {1, 5}};
         Polygon(dc, square, 4);
     },
     {"........",
      ".rrrrr..",
      ".rrrrr..",
      ".rrrrr..",
      ".rrrrr..",
      "........"}},
    {"ellipse stays inside its box",
     [](HDC dc) { SelectRed(dc); Ellipse(dc, 0, 0, 8, 6); },
     {"..####..",
      ".#rrrr#.",
      "#rrrrrr#",
      "#rrrrrr#",
      ".#rrrr#.",
      "..####.."}},
    {"clip rectangle, then excluded part",
     [](HDC dc) {
         // The clip becomes columns 1 to 6 and rows 1 to 4, then loses columns 3 to 4 of rows 2 to
         // 3. The fill covers the whole grid, so the picture is the clip itself.
         IntersectClipRect(dc, 1, 1, 7, 5);
         ExcludeClipRect(dc, 3, 2, 5, 4);
         RECT all{0, 0, 8, 6};
         FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
     },
     {"........",
      ".######.",
      ".##..##.",
      ".##..##.",
      ".######.",
      "........"}},
    {"restore brings back the clip and the origin",
     [](HDC dc) {
         // Clip and origin are both changed after the save, and each would spoil the 2 x 2 square
         // in its own way: a leftover clip would cut it to one pixel, a leftover origin would move
         // it to (3,3).
         const int saved = SaveDC(dc);
         IntersectClipRect(dc, 0, 0, 1, 1);
         SetViewportOrgEx(dc, 3, 3, nullptr);
         RestoreDC(dc, saved);
         RECT r{0, 0, 2, 2};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
     },
     {"##......",
      "##......",
      "........",
      "........",
      "........",
      "........"}},
    {"viewport and window origins move drawing",
     [](HDC dc) {
         // A device position is the logical one minus the window origin plus the viewport origin:
         // 1 - 1 + 4 = 4 and 1 - 1 + 2 = 2 for the blue pixel. The offset makes the viewport
         // origin (5,3), where the same logical point lands as green.
         SetViewportOrgEx(dc, 4, 2, nullptr);
         SetWindowOrgEx(dc, 1, 1, nullptr);
         SetPixel(dc, 1, 1, RGB(0, 0, 255));
         OffsetViewportOrgEx(dc, 1, 1, nullptr);
         SetPixel(dc, 1, 1, RGB(0, 255, 0));
     },
     {"........",
      "........",
      "....b...",
      ".....g..",
      "........",
      "........"}},
    {"hatch brush: opaque background fills the gaps, transparent leaves them",
     [](HDC dc) {
         HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0));
         SetBkColor(dc, RGB(255, 0, 0));
         RECT left{0, 0, 8, 2};
         FillRect(dc, &left, hatch);
         // The first fill relied on the opaque mode a context starts with. From here the gaps
         // between the hatch lines keep the white of the surface.
         SetBkMode(dc, TRANSPARENT);
         RECT right{0, 2, 8, 4};
         FillRect(dc, &right, hatch);
         // The hatch was passed to FillRect and never selected, so the Pixels test would not find
         // it and the case deletes it itself.
         DeleteObject(hatch);
     },
     {"rrrr#rrr",
      "rrrr#rrr",
      "....#...",
      "....#...",
      "........",
      "........"}},
    {"shapes reaching far off the target draw only what shows",
     [](HDC dc) {
         SelectRed(dc);
         // The base is 4000000000 wide, more than a signed 32-bit difference can hold. Near the
         // base the triangle is far wider than the grid, so rows 0 to 4 fill completely, while row
         // 5, the bottom edge, stays out.
         const POINT triangle[3] = {{-2000000000, 5}, {2000000000, 5}, {0, -2000000000}};
         SelectObject(dc, GetStockObject(NULL_PEN));
         Polygon(dc, triangle, 3);
         SelectObject(dc, GetStockObject(BLACK_PEN));
         // The red brush has to go before the ellipse, whose inside covers the whole grid and
         // would paint row 5 too. It is deleted here because the null brush takes its place in the
         // selection.
         DeleteObject(SelectObject(dc, GetStockObject(NULL_BRUSH)));
         Ellipse(dc, -1000000000, -1000000000, 1000000000, 1000000000); // its outline is far away
         MoveToEx(dc, -1000000000, 2, nullptr);
         LineTo(dc, 1000000000, 2);
     },
     {"rrrrrrrr",
      "rrrrrrrr",
      "########",
      "rrrrrrrr",
      "rrrrrrrr",
      "........"}},
    {"patblt DSTINVERT and PATINVERT",
     [](HDC dc) {
         // The first call blackens columns 0 to 2 of rows 0 to 1. XOR with white then flips
         // columns 1 to 3 of rows 1 to 2, so the overlap at (1,1) and (2,1) returns to white and
         // the rest turns black.
         PatBlt(dc, 0, 0, 3, 2, DSTINVERT);
         SelectObject(dc, GetStockObject(WHITE_BRUSH));
         PatBlt(dc, 1, 1, 3, 2, PATINVERT);
     },
     {"###.....",
      "#..#....",
      ".###....",
      "........",
      "........",
      "........"}},
};
// clang-format on

class Drawing : public testing::TestWithParam<Case> { };

TEST_P(Drawing, Pixels)
{
    PixelGrid grid(8, 6);
    GetParam().draw(grid.Dc());
    // Whole pictures are compared, so a stray pixel fails the case as well as a lacking one. The
    // name goes into the message because the generated test names carry only an index.
    EXPECT_EQ(grid.Rows(gditest::BasicLegend()), GetParam().expected) << GetParam().name;
    // A case may leave a brush or pen of its own selected: take it back and delete it (stock
    // objects survive DeleteObject).
    DeleteObject(SelectObject(grid.Dc(), GetStockObject(WHITE_BRUSH)));
    DeleteObject(SelectObject(grid.Dc(), GetStockObject(BLACK_PEN)));
}

INSTANTIATE_TEST_SUITE_P(Rules, Drawing, testing::ValuesIn(kCases));

TEST(DrawingState, ClipBoxIsLogicalAndFollowsTheSurfaceClip)
{
    std::vector<uint32_t> pixels(100 * 80, 0);
    // The region is in surface coordinates, while drawing is relative to the origin (10,10) given
    // to the context.
    HRGN visible = CreateRectRgn(10, 10, 50, 40);
    HRGN hole = CreateRectRgn(20, 20, 30, 30);
    CombineRgn(visible, visible, hole, RGN_DIFF);
    HDC dc = platform::gdi::CreateSurfaceDC({ pixels.data(), 100, 80, 100 }, { 10, 10 }, visible);
    DeleteObject(visible); // the context keeps its own copy

    RECT box {};
    // The hole makes the region complex, yet the box spans it: 10 to 50 across and 10 to 40 down,
    // less the origin, give 0 to 40 and 0 to 30.
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 40);
    EXPECT_EQ(box.bottom, 30);
    // The box is reported in logical units, so a window origin of -5 shifts it from 0..40 to
    // -5..35 although the clip has not moved.
    SetWindowOrgEx(dc, -5, -5, nullptr);
    GetClipBox(dc, &box);
    EXPECT_EQ(box.left, -5);
    EXPECT_EQ(box.right, 35);

    // Drawing lands at the origin and never inside the hole or outside the region.
    SetWindowOrgEx(dc, 0, 0, nullptr);
    // Larger than the region on every side, so that only the clip decides which pixels change.
    RECT all { -10, -10, 100, 100 };
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Index is row * 100 + column. The samples are the region's first pixel, the one above it, one
    // in the hole, the region's last pixel at (49,39) and the one below that.
    EXPECT_EQ(pixels[10 * 100 + 10], 0xFFFFFFu);
    EXPECT_EQ(pixels[9 * 100 + 10], 0u);
    EXPECT_EQ(pixels[25 * 100 + 25], 0u);
    EXPECT_EQ(pixels[39 * 100 + 49], 0xFFFFFFu);
    EXPECT_EQ(pixels[40 * 100 + 49], 0u);

    // A moved context draws at its new place.
    HRGN all2 = CreateRectRgn(0, 0, 100, 80);
    platform::gdi::ResetSurfaceDC(dc, { 60, 50 }, all2);
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    // The surface stores red in the high byte, whereas a COLORREF has it in the low byte.
    EXPECT_EQ(pixels[50 * 100 + 60], 0x010203u);
    DeleteObject(all2);
    DeleteObject(hole);
    DeleteDC(dc);
}

TEST(DrawingState, SelectedObjectsAreNotDeletedAndStockObjectsSurvive)
{
    PixelGrid grid(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ old = SelectObject(grid.Dc(), brush);
    EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
    // The refused call must leave the handle fully usable, which the next SelectObject shows by
    // returning it.
    EXPECT_FALSE(DeleteObject(brush)) << "a selected brush must stay alive";
    EXPECT_EQ(SelectObject(grid.Dc(), old), brush);
    EXPECT_TRUE(DeleteObject(brush));
    // Deleting a stock object reports success but does nothing: the pen can still be read
    // afterwards.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    LOGPEN pen {};
    EXPECT_EQ(GetObject(GetStockObject(BLACK_PEN), sizeof pen, &pen), int(sizeof pen));
    EXPECT_EQ(pen.lopnStyle, UINT(PS_SOLID));
    // A deleted handle is refused everywhere instead of reaching freed memory.
    EXPECT_EQ(SelectObject(grid.Dc(), brush), nullptr);
    EXPECT_EQ(GetObjectType(brush), 0u);

    // SaveDC keeps the brush selected in the saved state alive too.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(grid.Dc(), red);
    const int level = SaveDC(grid.Dc());
    SelectObject(grid.Dc(), GetStockObject(BLACK_BRUSH));
    // Black is the current brush now, so only the saved state still refers to the red one.
    // Restoring must find it alive.
    EXPECT_FALSE(DeleteObject(red));
    EXPECT_TRUE(RestoreDC(grid.Dc(), level));
    EXPECT_EQ(GetCurrentObject(grid.Dc(), OBJ_BRUSH), red);
    EXPECT_FALSE(RestoreDC(grid.Dc(), level)) << "a level can be restored once";
    SelectObject(grid.Dc(), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(red));
}

TEST(DrawingState, MapLikeSceneOnAnEightBitPicture)
{
    // A small palette: sea, land, border, river and marker colours after a grey ramp.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD c[256];
    } info { { sizeof(BITMAPINFOHEADER), 64, 40, 1, 8, BI_RGB, 0, 0, 0, 256, 0 } };
    // LOGPALETTE already contains one entry, so this leaves room for one more than the 256 used.
    std::vector<uint8_t> store(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(store.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    const PALETTEENTRY named[5] = { { 114, 178, 229, 0 }, { 200, 220, 150, 0 }, { 90, 60, 40, 0 },
        { 40, 90, 200, 0 }, { 220, 30, 30, 0 } };
    for (int i = 0; i < 256; ++i) {
        // Entries 250 to 254 take the named colours and the others a grey equal to their index, so
        // 0 is black and 255 white. The palette and the bitmap's colour table are filled alike,
        // which makes an index mean the same colour in both.
        const PALETTEENTRY e
            = i >= 250 && i < 255 ? named[i - 250] : PALETTEENTRY { BYTE(i), BYTE(i), BYTE(i), 0 };
        log->palPalEntry[i] = e;
        info.c[i] = RGBQUAD { e.peBlue, e.peGreen, e.peRed, 0 };
    }
    HPALETTE palette = CreatePalette(log);
    HDC dc = CreateCompatibleDC(nullptr);
    uint8_t* bits = nullptr;
    // The pixel memory belongs to the bitmap, so bits may be read only until the bitmap is
    // deleted.
    HBITMAP bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
        reinterpret_cast<void**>(&bits), nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HPALETTE oldPalette = SelectPalette(dc, palette, FALSE);

    HBRUSH sea = CreateSolidBrush(PALETTERGB(114, 178, 229));
    RECT all { 0, 0, 64, 40 };
    FillRect(dc, &all, sea);
    HBRUSH land = CreateSolidBrush(PALETTERGB(200, 220, 150));
    HPEN border = CreatePen(PS_SOLID, 1, PALETTERGB(90, 60, 40));
    HGDIOBJ oldBrush = SelectObject(dc, land);
    HGDIOBJ oldPen = SelectObject(dc, border);
    const POINT coast[6] = { { 4, 6 }, { 40, 3 }, { 58, 14 }, { 50, 34 }, { 20, 37 }, { 8, 24 } };
    Polygon(dc, coast, 6);
    HPEN river = CreatePen(PS_SOLID, 2, PALETTERGB(40, 90, 200));
    // The returned border pen can be ignored because oldPen already holds the pen to put back at
    // the end.
    SelectObject(dc, river);
    const POINT course[4] = { { 12, 12 }, { 24, 18 }, { 30, 28 }, { 44, 31 } };
    Polyline(dc, course, 4);
    HPEN dashed = CreatePen(PS_DOT, 1, PALETTEINDEX(0));
    SelectObject(dc, dashed);
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 36, 5, nullptr);
    LineTo(dc, 36, 36);
    HBRUSH marker = CreateSolidBrush(PALETTERGB(220, 30, 30));
    SelectObject(dc, marker);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Ellipse(dc, 44, 16, 51, 23);
    HFONT font = CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, PALETTEINDEX(0));
    TextOut(dc, 14, 24, "Lake", 4);

    // Every pixel is an entry of the palette; the picture is compared as colours.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            // A positive height in the header means bottom-up rows, so picture row y is stored at
            // 39 - y. A row of 64 bytes is a multiple of four and needs no padding.
            const RGBQUAD& q = info.c[bits[(39 - y) * 64 + x]];
            pixels.push_back((q.rgbRed << 16) | (q.rgbGreen << 8) | q.rgbBlue);
        }
    EXPECT_TRUE(gditest::MatchesGolden("scene-8", pixels, 64, 40));
    EXPECT_EQ(bits[(39 - 1) * 64 + 1], 250) << "palette-relative sea is entry 250";
    EXPECT_EQ(bits[(39 - 20) * 64 + 20], 251) << "land";

    // The original objects go back first, since a selected object refuses deletion and the checks
    // below expect success for each one.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    for (HGDIOBJ o : { HGDIOBJ(font), HGDIOBJ(marker), HGDIOBJ(dashed), HGDIOBJ(river),
             HGDIOBJ(border), HGDIOBJ(land), HGDIOBJ(sea) })
        EXPECT_TRUE(DeleteObject(o));
    SelectPalette(dc, oldPalette, FALSE);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteObject(palette);
}

} // namespace
