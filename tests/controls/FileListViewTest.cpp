/*
 * Drives a file list view with window messages and checks which row is selected and which is at
 * the top. The fixture fills a temporary folder, opens it as a listing and shows that in a child
 * window of fixed size. The steps in a test build on one another, as each starts from the
 * selection and scroll position that the previous one left.
 */
#include "controls/CFileListView.h"
#include "framework/CHandleMap.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class FileListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's final name over the six X's, so it needs a string it can
        // change.
        std::string pattern = (fs::temp_directory_path() / "file-list-view-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        // The files f00.aql to f98.aql come after "..", so the rows run from 0 to 99 and f00.aql
        // is row 1.
        for (int i = 0; i < 99; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%02d.aql", i);
            std::ofstream(m_root / name);
        }
        ASSERT_TRUE(m_listing.Open(m_root.string())); // ".." and 99 files
        ASSERT_TRUE(m_parent.CreateEx(
            0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(WS_CHILD | WS_VISIBLE, RECT { 0, 0, 200, 160 }, &m_parent, 7));
        m_view.SetListing(&m_listing);
    }
    void TearDown() override
    {
        m_view.DestroyWindow();
        m_parent.DestroyWindow();
        framework::DeleteTemporaryWrappers();
        fs::remove_all(m_root);
    }
    fs::path m_root;
    CFolderListing m_listing;
    CWnd m_parent;
    CFileListView m_view;
};

TEST_F(FileListViewTest, KeysMoveTheSelectionAndKeepItInSight)
{
    const int rows = m_view.VisibleRows();
    ASSERT_EQ(rows, 160 / m_view.GetRowHeight());
    ASSERT_GT(rows, 2);
    // With 10 rows in sight, page down selects 9 and the next key down selects 10, scrolling by
    // one. End selects 99 with 90 at the top, and page up then selects 90, already in sight, so
    // the top stays.
    struct Step {
        UINT message;
        WPARAM key;
        int selected, top;
    } steps[] = {
        { WM_KEYDOWN, VK_UP, 0, 0 }, // already at the first row
        { WM_KEYDOWN, VK_NEXT, rows - 1, 0 }, // a page is one row less than in sight
        { WM_KEYDOWN, VK_DOWN, rows, 1 },
        { WM_KEYDOWN, VK_END, 99, 100 - rows },
        { WM_KEYDOWN, VK_DOWN, 99, 100 - rows },
        { WM_KEYDOWN, VK_PRIOR, 99 - (rows - 1), 100 - rows },
        { WM_KEYDOWN, VK_HOME, 0, 0 },
        { WM_CHAR, 'F', 1, 0 }, // the next entry starting with f, whatever the case
        { WM_CHAR, 'f', 2, 0 },
        { WM_CHAR, '.', 0, 0 }, // ".." is the only one: round to it
        { WM_CHAR, 'z', 0, 0 },
    };
    for (const Step& s : steps) {
        m_view.SendMessage(s.message, s.key, 0);
        EXPECT_EQ(m_view.GetCurSel(), s.selected) << s.message << " " << s.key;
        EXPECT_EQ(m_view.GetTopIndex(), s.top) << s.message << " " << s.key;
    }
}

TEST_F(FileListViewTest, TheWheelAndTheGaugeScrollWithoutMovingTheSelection)
{
    const int rows = m_view.VisibleRows();
    struct Step {
        UINT message;
        // The wheel's turn is a signed number in the high word. One notch of -120 scrolls three
        // rows down, and a notch up at the top changes nothing.
        WPARAM wParam;
        int x, y, top;
    } steps[] = {
        { WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 50, 50, 3 },
        { WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 50, 50, 0 },
        { WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 50, 50, 0 },
        { WM_LBUTTONDOWN, MK_LBUTTON, 197, 150, rows }, // below the thumb: a page down
        { WM_LBUTTONDOWN, MK_LBUTTON, 197, 0, 0 }, // above it: a page up
    };
    for (const Step& s : steps) {
        // Wheel messages carry screen positions and clicks carry client ones. Parent and view both
        // sit at (0, 0), so the same numbers serve for both.
        m_view.SendMessage(s.message, s.wParam, MAKELPARAM(s.x, s.y));
        EXPECT_EQ(m_view.GetTopIndex(), s.top) << s.message << " at " << s.y;
        EXPECT_EQ(m_view.GetCurSel(), 0);
    }
    // A click on a row selects it and tells the parent.
    m_view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, m_view.GetRowHeight() * 2 + 1));
    // The last step left row 0 at the top, so a point one pixel into the third visible row is row
    // 2.
    EXPECT_EQ(m_view.GetCurSel(), 2);
}

} // namespace
