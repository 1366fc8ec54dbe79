/*
 * Checks the picture dialog's placement, dragging and closing, the repainting behind a transparent
 * label, and the drawing of scroll bar pieces. The dialog tests go through RunAndClose, which runs
 * the caller's steps inside the modal loop, then measures the dialog and closes it with a press on
 * its face. The owner's client area starts at screen position (100, 100), so expected rectangles
 * are in owner coordinates while pixel reads add 100 to both axes.
 */
#include "../app/ShellFixture.h"
#include "app/CAtlasApp.h"
#include "controls/CPictureDialog.h"
#include "controls/CPictureLabel.h"
#include "controls/ScrollPieces.h"
#include "framework/Afx.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace {

CAtlasApp g_app;

// A picture dialog on the exit dialog's template with a 100 × 50 face.
class CTestDialog : public CPictureDialog {
public:
    explicit CTestDialog(CWnd* owner)
        : CPictureDialog(IDD_EXIT, owner)
    {
        // Loaded on construction, so face.bmp must already exist; SetUp writes it before a test
        // builds a dialog.
        m_face.Load("face.bmp");
    }
};

class PictureDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL); }
    static void TearDownTestSuite() { g_app.ExitInstance(); }
    void SetUp() override
    {
        folder.Write("face.bmp", shelltest::MakeBmp(100, 50, [](int, int) { return 9; }));
        // A popup without a border, so its client area is the full 500 × 400 on which the expected
        // positions are based.
        ASSERT_TRUE(owner.CreateEx(
            0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400, nullptr, nullptr));
    }
    // Where the dialog stood in the owner's client area, and how it ended.
    CRect RunAndClose(
        CTestDialog& dialog, std::vector<std::function<void()>> before, INT_PTR& result)
    {
        CRect seen;
        // Added last, so it sees the dialog where the caller's steps left it. The rectangle is
        // taken before the press because the window no longer exists once DoModal returns. While
        // the dialog is modal it is the active window, which is how the step finds it.
        before.push_back([&] {
            HWND hwnd = ::GetActiveWindow();
            ::GetWindowRect(hwnd, &seen);
            ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 48));
        });
        shelltest::CUserScript script(std::move(before));
        result = dialog.DoModal();
        owner.ScreenToClient(&seen);
        return seen;
    }

    shelltest::CScratchFolder folder { "dialogs" };
    CWnd owner;
};

// With flags 12 a given point is the lower right corner: 300 - 100 = 200 and 200 - 50 = 150. With
// flags 3 or 0 it is the upper left. Without a point, flags 0 centre the dialog, (500 - 100) / 2 =
// 200 and (400 - 50) / 2 = 175, while 3 and 12 put it 16 pixels from the upper left or lower right
// corner of the owner.
TEST_F(PictureDialogTest, PlacementRule)
{
    struct Case {
        int x {}, y {}, flags {};
        CRect expected;
    } cases[] = {
        { 300, 200, 12, CRect(200, 150, 300, 200) },
        { CW_USEDEFAULT, CW_USEDEFAULT, 0, CRect(200, 175, 300, 225) },
        { CW_USEDEFAULT, CW_USEDEFAULT, 3, CRect(16, 16, 116, 66) },
        { CW_USEDEFAULT, CW_USEDEFAULT, 12, CRect(384, 334, 484, 384) },
        { 40, 60, 3, CRect(40, 60, 140, 110) },
        { 40, 60, 0, CRect(40, 60, 140, 110) },
    };
    for (const Case& c : cases) {
        CTestDialog dialog(&owner);
        dialog.SetPlacement(c.x, c.y, c.flags);
        INT_PTR result = 0;
        EXPECT_EQ(RunAndClose(dialog, {}, result), c.expected) << c.flags;
        EXPECT_EQ(result, IDCANCEL);
    }
}

TEST_F(PictureDialogTest, TheTopStripDragsTheDialogOnlyWithinItsOwner)
{
    CTestDialog dialog(&owner);
    using namespace platform::headless;
    INT_PTR result = 0;
    const CRect at = RunAndClose(dialog,
        { [] {
             POINT p { 50, 5 };
             ::ClientToScreen(::GetActiveWindow(), &p);
             // The press lands 5 pixels below the top edge, inside the strip. The move to (2000,
             // 2000) then overshoots the owner on both axes, so the dialog must stop at 500 - 100
             // = 400 and 400 - 50 = 350.
             MoveMouse(p.x, p.y);
             PressButton(0);
         },
            [] { MoveMouse(2000, 2000); }, [] { ReleaseButton(0); },
            [] {
                // Below the strip a press does not drag.
                POINT p { 50, 30 };
                ::ClientToScreen(::GetActiveWindow(), &p);
                // Had this second press dragged as well, the dialog would end at (300, 250)
                // instead of (400, 350).
                MoveMouse(p.x, p.y);
                PressButton(0);
                MoveMouse(p.x - 100, p.y - 100);
                ReleaseButton(0);
            } },
        result);
    EXPECT_EQ(at, CRect(400, 350, 500, 400));
}

TEST_F(PictureDialogTest, ATransparentLabelRepaintsThePictureBehindIt)
{
    CPictureLabel label;
    label.SetTransparent(TRUE);
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(20, 30, 120, 46), &owner));
    EXPECT_TRUE(label.GetExStyle() & WS_EX_TRANSPARENT);
    // Lets the first paint finish, so that the owner's update region is empty and whatever appears
    // in it later comes from SetText.
    shelltest::Pump();
    CRect update;
    EXPECT_FALSE(owner.GetUpdateRect(&update));
    label.SetText("v1.0");
    ASSERT_TRUE(owner.GetUpdateRect(&update));
    // The owner, not just the label, must be asked to repaint, and only in the label's own
    // rectangle. Setting the same text again must invalidate nothing.
    EXPECT_EQ(update, CRect(20, 30, 120, 46));
    shelltest::Pump();
    label.SetText("v1.0");
    EXPECT_FALSE(owner.GetUpdateRect(&update));
    EXPECT_STREQ(label.GetText(), "v1.0");
}

TEST_F(PictureDialogTest, ScrollBarPiecesComeFromTheirCells)
{
    // Cell (column c, row r) of the 17 × 17 grid is the grey 100 + c + 3r.
    const auto bytes = shelltest::MakeBmp(
        51, 34, [](int x, int y) { return uint8_t(100 + x / 17 + 3 * (y / 17)); });
    CDib cells;
    ASSERT_TRUE(cells.LoadFromMemory(bytes.data(), bytes.size()));
    // Pieces 0 and 1 take columns 0 and 1, with the pressed look one row down: piece 1 pressed is
    // 100 + 1 + 3 = 104, or 0x68. Pieces 4 and 5 both expect column 2 of row 1, 105 or 0x69.
    // Pieces 2 and 3 expect colours that are not in the grid, with an edge lighter than the
    // middle.
    struct Case {
        UINT piece;
        bool pressed;
        uint32_t left, middle;
    } cases[] = {
        { 0, false, 0x646464, 0x646464 },
        { 0, true, 0x676767, 0x676767 },
        { 1, false, 0x656565, 0x656565 },
        { 1, true, 0x686868, 0x686868 },
        { 4, false, 0x696969, 0x696969 },
        { 5, true, 0x696969, 0x696969 },
        { 2, false, 0xF7F7F7, 0x7B84AD },
        { 3, true, 0xF7F7F7, 0x5A6B73 },
    };
    for (const Case& c : cases) {
        DRAWITEMSTRUCT request {};
        request.CtlType = controls::kScrollPieceKind;
        request.itemID = c.piece;
        request.itemAction = ODA_DRAWENTIRE;
        request.itemState = c.pressed ? ODS_SELECTED : 0;
        // Twice as tall as a cell. The probes at y = 20 lie below the first 17 rows, so a piece
        // that filled only one cell's height would fail.
        request.rcItem = { 0, 0, 17, 34 };
        CDC* dc = owner.GetDC();
        request.hDC = dc->m_hDC;
        controls::DrawScrollPiece(request, cells);
        owner.ReleaseDC(dc);
        shelltest::Pump();
        EXPECT_EQ(platform::headless::Pixel(100 + 2, 100 + 20), c.left) << c.piece << c.pressed;
        EXPECT_EQ(platform::headless::Pixel(100 + 8, 100 + 20), c.middle) << c.piece << c.pressed;
    }
}

} // namespace
