/*
 * Runs template-based dialogs on the headless screen and checks how they start, end and route
 * messages. A modal test hands RunModal a list of steps, and the idle handler installed there
 * performs them from inside the modal loop, so input arrives while DoModal is still on the stack.
 * CAskDialog keeps a record of what reached it, which the test reads once the loop has returned.
 * The modeless test does without the script and sends its messages directly. The script lives in
 * the fixture, so the idle handler has to be removed before the fixture goes.
 */
#include "framework/Afx.h"
#include "framework/CButton.h"
#include "framework/CDialog.h"
#include "framework/CStatic.h"
#include "framework/CWinApp.h"
#include "platform/WinBase.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr UINT kAsk = 200;
constexpr int kRemember = 101;
constexpr int kOther = 102;

CWinApp g_app("Dialogs");

// A static of a dialog's template, taken over by an object of the program.
class CQuestionLabel : public CStatic {
public:
    int pings = 0;

protected:
    // The result 5 travels back to the sender through SendMessage, which lets a test tell this
    // handler from the static control's own procedure.
    LRESULT OnPing(WPARAM, LPARAM)
    {
        ++pings;
        return 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CQuestionLabel, CStatic)
ON_MESSAGE(WM_USER + 3, OnPing)
END_MESSAGE_MAP()

class CAskDialog : public CDialog {
public:
    explicit CAskDialog(CWnd* pParent = nullptr, UINT nTemplate = kAsk)
        : CDialog(nTemplate, pParent)
    {
    }

    // Entries are in call order; the tests look mainly at the first and the last one.
    std::vector<std::string> log;
    // Written only by OnSetFont, so it stays null for a template that names no font.
    HFONT font = nullptr;
    CQuestionLabel question;

    // Read once in OnInitDialog, so it has to be set before the dialog is run.
    bool wantsTips = false;
    std::vector<UINT_PTR> tipRequests;

    BOOL OnInitDialog() override
    {
        log.push_back("init");
        if (wantsTips)
            EnableToolTips();
        CWnd* remember = GetDlgItem(kRemember);
        if (remember && remember->IsKindOf(RUNTIME_CLASS(CWnd)))
            log.push_back("controls made");
        // The template's controls exist by now, so the member can take over control 100. On
        // success this is the last entry OnInitDialog writes, which the "button" case relies on.
        if (question.SubclassDlgItem(100, this))
            log.push_back("question subclassed");
        return CDialog::OnInitDialog();
    }
    void OnSetFont(CFont* pFont) override { font = pFont ? static_cast<HFONT>(*pFont) : nullptr; }
    void OnOK() override
    {
        log.push_back("ok");
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        log.push_back("cancel");
        CDialog::OnCancel();
    }

protected:
    // Ends the dialog without passing through OnOK or OnCancel: DoModal returns 7 and nothing is
    // added to the log.
    void OnOther() { EndDialog(7); }
    // Records only which tool asked; no text is filled in, as the test counts requests and does
    // not look at the tip.
    BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT*)
    {
        tipRequests.push_back(pNMHDR->idFrom);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAskDialog, CDialog)
ON_BN_CLICKED(kOther, OnOther)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnNeedText)
END_MESSAGE_MAP()

// What the user does while a modal loop waits: one step per wait. Once the steps are used up
// the dialog is cancelled, so a test that goes wrong ends instead of waiting for ever.
struct CUserScript {
    std::vector<std::function<void()>> steps;
    size_t next = 0;
    // Points at the dialog's m_hWnd instead of holding a copy: the window does not exist yet when
    // the script is set up, and the handle is null again once it is gone.
    HWND* dialog = nullptr;

    static void Run(void* context)
    {
        auto* self = static_cast<CUserScript*>(context);
        if (self->next < self->steps.size()) {
            // The index moves on before the step is called. A step may itself open a modal dialog
            // whose loop calls Run again; that inner call must find the next step, not repeat this
            // one.
            self->steps[self->next++]();
        } else if (self->dialog && *self->dialog) {
            ::PostMessage(*self->dialog, WM_COMMAND, IDCANCEL, 0);
        }
    }
};

void Key(int vk)
{
    platform::headless::PressKey(vk);
    platform::headless::ReleaseKey(vk);
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
        ASSERT_TRUE(owner.CreateEx(
            0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    // The handler holds the address of the fixture's script, which dies with the fixture, so it
    // must not stay installed after the test.
    void TearDown() override { platform::headless::SetIdleHandler(nullptr, nullptr); }

    // Installs the steps and blocks in DoModal until the dialog ends, returning its result. The
    // script keeps the address of the dialog's handle, so the dialog must outlive the loop. A
    // later call replaces the steps, the index and that address, which lets one test run several
    // dialogs in turn.
    INT_PTR RunModal(CAskDialog& dialog, std::vector<std::function<void()>> steps)
    {
        script.steps = std::move(steps);
        script.next = 0;
        script.dialog = &dialog.m_hWnd;
        platform::headless::SetIdleHandler(&CUserScript::Run, &script);
        return dialog.DoModal();
    }

    CWnd owner;
    CUserScript script;
};

TEST_F(DialogTest, EnterEscapeAndButtonsEndTheModalLoop)
{
    struct Case {
        const char* name;
        std::function<void(CAskDialog&)> step;
        INT_PTR expected;
        // Last log entry expected. The button ends the dialog through OnOther, which logs nothing,
        // so what OnInitDialog wrote last is still at the end.
        const char* lastLog;
    } cases[] = {
        { "Enter", [](CAskDialog&) { Key(VK_RETURN); }, IDOK, "ok" },
        { "Esc", [](CAskDialog&) { Key(VK_ESCAPE); }, IDCANCEL, "cancel" },
        { "close", [](CAskDialog& d) { d.PostMessage(WM_CLOSE); }, IDCANCEL, "cancel" },
        { "button", [](CAskDialog& d) { d.GetDlgItem(kOther)->SendMessage(BM_CLICK); }, 7,
            "question subclassed" },
    };
    for (Case& c : cases) {
        CAskDialog dialog(&owner);
        // Has to be sampled by a step while the loop runs, because the owner is enabled again by
        // the time DoModal returns.
        bool ownerDisabled = false;
        const INT_PTR result = RunModal(dialog,
            {
                [&] { ownerDisabled = !owner.IsWindowEnabled(); },
                [&] { c.step(dialog); },
            });
        EXPECT_EQ(result, c.expected) << c.name;
        ASSERT_FALSE(dialog.log.empty()) << c.name;
        EXPECT_EQ(dialog.log.front(), "init") << c.name;
        EXPECT_EQ(dialog.log.back(), c.lastLog) << c.name;
        EXPECT_NE(dialog.font, nullptr) << c.name;
        EXPECT_TRUE(ownerDisabled) << c.name;
        EXPECT_TRUE(owner.IsWindowEnabled()) << c.name;
        EXPECT_EQ(dialog.m_hWnd, nullptr) << c.name;
    }
}

// A template in the resource library, without a FONT line: WM_INITDIALOG is then the first
// message the dialog's object sees. Templates the library lacks still come from the program.
TEST_F(DialogTest, TemplatesComeFromTheResourceLibraryFirst)
{
    const HMODULE library = ::LoadLibrary(FRAMEWORK_TEST_LIBRARY);
    ASSERT_NE(library, nullptr);
    AfxSetResourceHandle(library);
    struct Case {
        // Template 300 comes from the library and has no font; kAsk is found in the program and
        // has one.
        UINT id;
        bool font;
    } cases[] = { { 300, false }, { kAsk, true } };
    for (const Case& c : cases) {
        CAskDialog dialog(&owner, c.id);
        EXPECT_EQ(RunModal(dialog, { [] { Key(VK_RETURN); } }), IDOK) << c.id;
        ASSERT_FALSE(dialog.log.empty()) << c.id;
        EXPECT_EQ(dialog.log.front(), "init") << c.id;
        EXPECT_EQ(dialog.log.back(), "ok") << c.id;
        EXPECT_EQ(dialog.font != nullptr, c.font) << c.id;
    }
    // The resource handle is shared by the whole process, so it goes back to the program before
    // the library is unloaded; otherwise later lookups would use a module that is gone.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    ::FreeLibrary(library);
}

// Its "Other" button runs a second dialog over it, as a settings dialog opens a file dialog.
class CNestingDialog : public CAskDialog {
public:
    using CAskDialog::CAskDialog;
    INT_PTR innerResult = 0;
    bool disabledWhileInner = false;

protected:
    // The inner loop runs inside this click handler, so the outer dialog cannot end until the
    // inner one has returned its result.
    void OnNested()
    {
        CAskDialog inner(this);
        innerResult = inner.DoModal();
        EndDialog(9);
    }
    DECLARE_MESSAGE_MAP()
};

// The derived table is searched before the base table, so the button runs OnNested and the result
// is 9, not the 7 of OnOther.
BEGIN_MESSAGE_MAP(CNestingDialog, CAskDialog)
ON_BN_CLICKED(kOther, OnNested)
END_MESSAGE_MAP()

TEST_F(DialogTest, ADialogCanRunAnotherOverItself)
{
    CNestingDialog outer(&owner);
    // The first step does not return until the inner dialog has closed. The second and third steps
    // are therefore performed by the waits of the inner loop, while the first is still on the
    // stack.
    const INT_PTR result = RunModal(outer,
        {
            [&] { outer.GetDlgItem(kOther)->SendMessage(BM_CLICK); },
            [&] { outer.disabledWhileInner = !outer.IsWindowEnabled(); },
            [] { Key(VK_RETURN); }, // to the inner dialog, which has the focus
        });
    EXPECT_EQ(result, 9);
    EXPECT_EQ(outer.innerResult, IDOK);
    EXPECT_TRUE(outer.disabledWhileInner);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(outer.m_hWnd, nullptr);
}

// The controls of a modal dialog have tooltips too: its loop goes through the framework.
TEST_F(DialogTest, ModalDialogsShowTooltips)
{
    CAskDialog dialog(&owner);
    dialog.wantsTips = true;
    CRect other;
    const INT_PTR result = RunModal(dialog,
        {
            [&] {
                // Two pixels in from the corner lies inside the button. The clock moves in a
                // separate step so that the loop can handle the mouse message first; the tip's
                // delay has to start before time passes.
                dialog.GetDlgItem(kOther)->GetWindowRect(other);
                platform::headless::MoveMouse(other.left + 2, other.top + 2);
            },
            [] { platform::headless::AdvanceClock(1000); },
            [] { Key(VK_ESCAPE); },
        });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(dialog.tipRequests.size(), 1u);
    EXPECT_NE(dialog.tipRequests[0], 0u); // the button's window, the tool of the default hit test
}

TEST_F(DialogTest, AMissingTemplateMakesNoDialog)
{
    // DoModal is called without a script because it has to fail before any loop starts. The empty
    // log shows that OnInitDialog never ran.
    CAskDialog dialog(&owner, 999);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(dialog.log.empty());
    EXPECT_FALSE(dialog.Create(999, &owner));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DialogTest, ModelessDialogsWorkThroughTheSameTable)
{
    CAskDialog dialog;
    ASSERT_TRUE(dialog.Create(kAsk, &owner));
    EXPECT_EQ(CWnd::FromHandlePermanent(dialog.m_hWnd), &dialog);
    // Create returns only after OnInitDialog has run, so the log can be read at once without
    // pumping messages.
    EXPECT_EQ(dialog.log.front(), "init");

    // The subclassed static: the object's table first, the static control's class behind it.
    EXPECT_EQ(dialog.GetDlgItem(100), &dialog.question);
    EXPECT_EQ(dialog.question.SendMessage(WM_USER + 3), 5);
    EXPECT_EQ(dialog.question.pings, 1);
    EXPECT_EQ(dialog.question.SendMessage(WM_GETDLGCODE), DLGC_STATIC);
    EXPECT_EQ(dialog.question.GetStyle() & SS_TYPEMASK, SS_RIGHT);
    EXPECT_FALSE(CQuestionLabel().SubclassDlgItem(999, &dialog));

    auto* remember = dialog.GetDlgItem<CButton>(kRemember);
    ASSERT_NE(remember, nullptr);
    dialog.CheckDlgButton(kRemember, BST_CHECKED);
    EXPECT_EQ(remember->GetCheck(), BST_CHECKED);
    remember->SetCheck(BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kRemember), BST_UNCHECKED);

    // The old text shows that a lookup which fails empties the string instead of leaving it alone.
    CString text("stale");
    EXPECT_EQ(dialog.GetDlgItemText(100, text), 8);
    EXPECT_STREQ(text, "Question");
    EXPECT_EQ(dialog.GetDlgItemText(999, text), 0);
    EXPECT_TRUE(text.IsEmpty());
    // The number passes through UINT: with 32 bits -42 becomes 4294967254, and the cast back to
    // int gives -42 again.
    dialog.SetDlgItemInt(100, static_cast<UINT>(-42));
    BOOL translated = FALSE;
    EXPECT_EQ(static_cast<int>(dialog.GetDlgItemInt(100, &translated)), -42);
    EXPECT_TRUE(translated);
    EXPECT_EQ(remember->GetButtonStyle(), static_cast<UINT>(BS_AUTOCHECKBOX));

    // Esc through the application's loop reaches the dialog's keyboard interface.
    dialog.GetDlgItem(IDOK)->SetFocus();
    // The message is handed straight to the application, not queued. A true result means the
    // dialog has used it up and it must not be dispatched as well.
    MSG msg { dialog.GetDlgItem(IDOK)->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, { 0, 0 } };
    EXPECT_TRUE(g_app.PreTranslateMessage(&msg));
    EXPECT_EQ(dialog.log.back(), "cancel");
    // No modal loop ends this dialog, so the test destroys the window itself.
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

} // namespace
