#include "framework/Afx.h"
#include "framework/CButton.h"
#include "framework/CComboBox.h"
#include "framework/CEdit.h"
#include "framework/CStatic.h"
#include "framework/CWinApp.h"
#include "platform/WinBase.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

CWinApp g_app("Controls");

// A label that paints itself, as the program's picture labels do.
class CPaintedLabel : public CStatic {
public:
    int paints = 0;

protected:
    void OnPaint()
    {
        ++paints;
        CStatic::OnPaint();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedLabel, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

class CHost : public CWnd {
public:
    std::vector<UINT> clicked;
    std::vector<std::string> names; // the name box's text at each change
    std::vector<int> kinds; // the kind box's selection at each change
    std::vector<std::string> tips;

    // Two 20 x 20 tools at (10, 10) and (30, 10), both named by command 32796, as markers of
    // one kind are; the child windows are tools too.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        for (const CRect tool : { CRect(10, 10, 30, 30), CRect(30, 10, 50, 30) }) {
            if (tool.PtInRect(point)) {
                pTI->rect = tool;
                pTI->uId = 32796;
                return 32796;
            }
        }
        return CWnd::OnToolHitTest(point, pTI);
    }

protected:
    void OnFirst() { clicked.push_back(1); }
    void OnSecond() { clicked.push_back(2); }
    void OnNameChange()
    {
        CString text;
        GetDlgItem(3)->GetWindowText(text);
        names.emplace_back(text);
    }
    void OnKindChange() { kinds.push_back(GetDlgItem<CComboBox>(4)->GetCurSel()); }
    BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT*)
    {
        auto* ttt = reinterpret_cast<TOOLTIPTEXT*>(pNMHDR);
        tips.push_back(std::to_string(pNMHDR->idFrom));
        std::string text(79, 'x');
        ttt->lpszText = ttt->szText;
        std::snprintf(ttt->szText, sizeof ttt->szText, "%s", text.c_str());
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHost, CWnd)
ON_BN_CLICKED(1, OnFirst)
ON_BN_CLICKED(2, OnSecond)
ON_EN_CHANGE(3, OnNameChange)
ON_CBN_SELCHANGE(4, OnKindChange)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnNeedText)
END_MESSAGE_MAP()

// The application's loop for one pass over the queue: tooltips see the mouse first.
void Pump()
{
    MSG msg {};
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!g_app.PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
        ASSERT_TRUE(host.CreateEx(
            0, nullptr, "host", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
        Pump();
    }
    CHost host;
};

TEST_F(ControlsTest, StaticsKeepTheirClassBehindTheTable)
{
    struct Case {
        DWORD align;
    } cases[] = { { SS_LEFT }, { SS_CENTER }, { SS_RIGHT } };
    for (const Case& c : cases) {
        CPaintedLabel label;
        ASSERT_TRUE(label.Create(
            "Longitude", WS_CHILD | WS_VISIBLE | c.align, CRect(0, 0, 120, 16), &host));
        char cls[32] = {};
        ::GetClassName(label.m_hWnd, cls, sizeof cls);
        EXPECT_STREQ(cls, "STATIC");
        EXPECT_EQ(label.GetStyle() & SS_TYPEMASK, c.align);
        EXPECT_EQ(label.GetDlgCtrlID(), 0xffff);
        // The static control's own answer, from behind the subclassing.
        EXPECT_EQ(label.SendMessage(WM_GETDLGCODE), DLGC_STATIC);
        label.Invalidate();
        label.UpdateWindow();
        EXPECT_EQ(label.paints, 1);
        CString text;
        label.GetWindowText(text);
        EXPECT_STREQ(text, "Longitude");
    }
}

TEST_F(ControlsTest, ButtonClicksReachTheParentsTable)
{
    CButton first, second;
    ASSERT_TRUE(
        first.Create("One", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &host, 1));
    ASSERT_TRUE(second.Create(
        "Two", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(60, 0, 120, 20), &host, 2));
    second.SendMessage(BM_CLICK);
    first.SendMessage(BM_CLICK);
    EXPECT_EQ(host.clicked, (std::vector<UINT> { 2, 1 }));
    EXPECT_EQ(second.GetCheck(), BST_CHECKED); // an automatic box checks itself when clicked
    second.SetCheck(BST_UNCHECKED);
    EXPECT_EQ(second.GetCheck(), BST_UNCHECKED);
}

TEST_F(ControlsTest, EditAndComboChangesReachTheParentsTable)
{
    CEdit name;
    CComboBox kind;
    ASSERT_TRUE(name.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 150, 20), &host, 3));
    // Made at run time as a dialog makes its own: the height is the dropped list's too.
    ASSERT_TRUE(kind.CreateEx(WS_EX_NOPARENTNOTIFY, "COMBOBOX", "",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
        CRect(0, 30, 150, 110), &host, 4));
    CRect field;
    kind.GetWindowRect(field);
    EXPECT_LT(field.Height(), 80);
    for (const char* k : { "All Features", "Cities", "Lakes" })
        kind.AddString(k);
    EXPECT_EQ(kind.GetCount(), 3);
    EXPECT_EQ(kind.FindStringExact(-1, "lakes"), 2);
    CString text;
    kind.GetLBText(1, text);
    EXPECT_STREQ(text, "Cities");
    kind.GetLBText(7, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(kind.SetCurSel(0), 0);
    EXPECT_TRUE(host.kinds.empty()); // the program's own choice is no user's change

    name.SetFocus();
    platform::headless::TypeText("ab");
    Pump();
    name.SetSel(0, -1);
    name.ReplaceSel("z");
    EXPECT_EQ(host.names, (std::vector<std::string> { "a", "ab", "z" }));
    int start = -1, end = -1;
    name.GetSel(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 1));
    name.LimitText(2);
    EXPECT_EQ(name.GetLimitText(), 2u);

    kind.SetFocus();
    platform::headless::PressKey(VK_DOWN);
    platform::headless::ReleaseKey(VK_DOWN);
    Pump();
    kind.ShowDropDown();
    EXPECT_TRUE(kind.GetDroppedState());
    kind.ShowDropDown(FALSE);
    EXPECT_FALSE(kind.GetDroppedState());
    EXPECT_EQ(host.kinds, std::vector<int> { 1 });
}

TEST_F(ControlsTest, ToolTipsAskTheHitToolForItsText)
{
    ASSERT_TRUE(host.EnableToolTips());
    const HWND tip = ::FindWindow(TOOLTIPS_CLASS, nullptr);
    ASSERT_NE(tip, nullptr);

    // Over the rectangle tool: after the delay the tip asks for the text of command 32796.
    platform::headless::MoveMouse(100 + 15, 100 + 15);
    Pump();
    EXPECT_EQ(::SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    platform::headless::AdvanceClock(1000);
    Pump();
    EXPECT_EQ(host.tips, std::vector<std::string> { "32796" });
    EXPECT_TRUE(::IsWindowVisible(tip));

    // The neighbouring tool of the same name is a tool of its own: the tip comes again for it.
    platform::headless::MoveMouse(100 + 35, 100 + 15);
    Pump();
    EXPECT_EQ(::SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    platform::headless::AdvanceClock(1000);
    Pump();
    EXPECT_EQ(host.tips, (std::vector<std::string> { "32796", "32796" }));
    EXPECT_TRUE(::IsWindowVisible(tip));

    // Off every tool: the tool goes and the tip with it.
    platform::headless::MoveMouse(100 + 200, 100 + 150);
    Pump();
    EXPECT_EQ(::SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
    EXPECT_FALSE(::IsWindowVisible(tip));

    // A child control is a tool named by its identifier, the window itself the tool's id.
    CButton button;
    ASSERT_TRUE(button.Create("B", WS_CHILD | WS_VISIBLE, CRect(100, 100, 140, 120), &host, 2));
    platform::headless::MoveMouse(100 + 110, 100 + 110);
    Pump();
    platform::headless::AdvanceClock(1000);
    Pump();
    ASSERT_EQ(host.tips.size(), 3u);
    EXPECT_EQ(host.tips[2], std::to_string(reinterpret_cast<UINT_PTR>(button.m_hWnd)));

    host.EnableToolTips(FALSE);
    EXPECT_FALSE(::IsWindow(tip));
}

} // namespace
