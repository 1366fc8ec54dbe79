/*
 * Exercises the tie between a CWnd object and its window: creation, dispatch through message maps,
 * subclassing, class registration, coordinates and destruction. CProbe logs the messages that its
 * table routes to it, and the tests send messages and then compare the log, the return values and
 * m_hWnd. The derived classes change one thing each, such as a table entry, the creation hook or
 * what happens in PostNcDestroy. Handle lookups go through maps shared by all tests, so the
 * fixture drops temporary wrappers after each one. A handle needed after destruction is copied
 * first, because the object forgets it.
 */
#include "framework/CWnd.h"

#include "framework/Afx.h"
#include "framework/CDC.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The number is handed out at run time, so the table refers to this variable instead of a
// constant.
UINT g_registeredMessage = ::RegisterWindowMessage("FrameworkTestMessage");

// Records what reached it; the base of the classes below.
class CProbe : public CWnd {
public:
    std::vector<std::string> log;
    CPoint lastPoint;
    // OnCreate's return value: 0 lets creation go on, -1 makes it fail.
    int createAnswer = 0;

protected:
    BOOL OnNcCreate(LPCREATESTRUCT cs)
    {
        // The window name may be null, and a std::string must not be built from a null pointer.
        log.push_back(std::string("nccreate ") + (cs->lpszName ? cs->lpszName : ""));
        // The base's answer is passed on because FALSE from this message ends the creation.
        return CWnd::OnNcCreate(cs);
    }
    int OnCreate(LPCREATESTRUCT)
    {
        log.push_back("create");
        return createAnswer;
    }
    void OnSize(UINT nType, int cx, int cy)
    {
        log.push_back("probe size " + std::to_string(nType) + " " + std::to_string(cx) + "x"
            + std::to_string(cy));
    }
    void OnLButtonDown(UINT nFlags, CPoint point)
    {
        log.push_back("lbutton " + std::to_string(nFlags));
        lastPoint = point;
    }
    // The sum shows that both parameters arrived and that the handler's result gets back to the
    // sender.
    LRESULT OnUser(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    LRESULT OnRegistered(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }
    LRESULT OnSetText(WPARAM, LPARAM lParam)
    {
        log.push_back(std::string("settext ") + reinterpret_cast<LPCSTR>(lParam));
        // Hands the current message on with its parameters so that the title is stored; without it
        // GetWindowText would still return the old text.
        return Default();
    }
    // The pointers stay unused: the test sends these messages with zero handles, so there is no
    // real device context or control behind them.
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor)
    {
        log.push_back("ctlcolor " + std::to_string(nCtlColor));
        return reinterpret_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    void OnDestroy() { log.push_back("destroy"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbe, CWnd)
ON_WM_NCCREATE()
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_USER + 1, OnUser)
ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
END_MESSAGE_MAP()

// Its own WM_SIZE handler takes over; the rest of the base's table still applies.
class CDerivedProbe : public CProbe {
protected:
    // Not virtual. It is chosen because the table of CDerivedProbe is searched before that of
    // CProbe.
    void OnSize(UINT, int cx, int) { log.push_back("derived size " + std::to_string(cx)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedProbe, CProbe)
ON_WM_SIZE()
END_MESSAGE_MAP()

class CWndTest : public ::testing::Test {
protected:
    // A wrapper left behind could be found by a later test whose window gets the same handle
    // value.
    void TearDown() override { framework::DeleteTemporaryWrappers(); }
};

TEST_F(CWndTest, CreationReachesTheObjectFromTheFirstMessage)
{
    CProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_POPUP, 10, 20, 100, 50, nullptr, nullptr));
    ASSERT_NE(probe.m_hWnd, nullptr);
    // A minimum, as further messages such as WM_SIZE may have been logged by now.
    ASSERT_GE(probe.log.size(), 2u);
    EXPECT_EQ(probe.log[0], "nccreate probe");
    EXPECT_EQ(probe.log[1], "create");
    EXPECT_EQ(CWnd::FromHandlePermanent(probe.m_hWnd), &probe);
    EXPECT_EQ(CWnd::FromHandle(probe.m_hWnd), &probe);

    // A second window for the same object is refused rather than orphaning the first.
    EXPECT_FALSE(probe.CreateEx(0, nullptr, "again", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
}

TEST_F(CWndTest, RefusedCreationLeavesNoWindowBehind)
{
    CProbe probe;
    probe.createAnswer = -1;
    EXPECT_FALSE(probe.CreateEx(0, nullptr, "refused", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(probe.m_hWnd, nullptr);
    // The window already existed when WM_CREATE was refused, so it is torn down through the normal
    // messages and OnDestroy still runs.
    EXPECT_EQ(probe.log.back(), "destroy");
}

// Counts how its object ends; refuses in PreCreateWindow when asked to.
class CEndCounting : public CProbe {
public:
    bool refuse = false;
    int ends = 0;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // With refuse set, the base is not asked and creation stops before there is a window.
        return !refuse && CProbe::PreCreateWindow(cs);
    }
    // Only counts. The probes live on the stack, so this must not delete the object.
    void PostNcDestroy() override { ++ends; }
};

TEST_F(CWndTest, EveryFailedCreationEndsTheObjectOnce)
{
    // A frame deletes itself in PostNcDestroy, so its owner must be able to rely on that for
    // every way creation fails, and never delete it a second time.
    struct Case {
        bool refuse;
        LPCSTR className;
        int createAnswer;
        const char* why;
    };
    // In the first two cases no window ever exists whose destruction could lead to PostNcDestroy,
    // so CreateEx has to see to the call itself. In the third the window is destroyed, and the
    // call must not be made a second time.
    for (const Case& c : { Case { true, nullptr, 0, "PreCreateWindow refuses" },
             Case { false, "NoSuchClass", 0, "the class is unknown" },
             Case { false, nullptr, -1, "WM_CREATE refuses" } }) {
        CEndCounting probe;
        probe.refuse = c.refuse;
        probe.createAnswer = c.createAnswer;
        EXPECT_FALSE(probe.CreateEx(0, c.className, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
            << c.why;
        EXPECT_EQ(probe.m_hWnd, nullptr) << c.why;
        EXPECT_EQ(probe.ends, 1) << c.why;
    }
}

TEST_F(CWndTest, TableEntriesUnpackTheirMessages)
{
    CDerivedProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
    // Drops what creation logged, so that the comparison below covers just the messages sent here.
    probe.log.clear();

    probe.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200));
    // -5 is packed as 0xFFFB in the low word; the handler must receive it as a negative x, as
    // happens when the mouse is left of the client area.
    probe.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(static_cast<WORD>(-5), 17));
    EXPECT_EQ(probe.SendMessage(WM_USER + 1, 40, 2), 42);
    EXPECT_EQ(probe.SendMessage(g_registeredMessage, 21, 0), 42);
    // One ON_WM_CTLCOLOR entry serves the whole family of colour messages; the handler learns the
    // kind of control from nCtlColor.
    const LRESULT brush = probe.SendMessage(WM_CTLCOLORSTATIC, 0, 0);
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)));
    probe.SendMessage(WM_CTLCOLORLISTBOX, 0, 0);

    // The user and registered messages do not log, which leaves four entries. No "probe size" line
    // appears, since the derived entry replaces the base's.
    const std::vector<std::string> expected = {
        "derived size 300",
        "lbutton " + std::to_string(MK_LBUTTON | MK_SHIFT),
        "ctlcolor " + std::to_string(CTLCOLOR_STATIC),
        "ctlcolor " + std::to_string(CTLCOLOR_LISTBOX),
    };
    EXPECT_EQ(probe.log, expected);
    EXPECT_EQ(probe.lastPoint, CPoint(-5, 17));
}

TEST_F(CWndTest, UnhandledMessagesAndDefaultReachTheDefaultProcessing)
{
    CProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "old", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    probe.SetWindowText("new title");
    CString text;
    probe.GetWindowText(text);
    EXPECT_STREQ(text, "new title"); // the handler's Default() stored it
    EXPECT_EQ(probe.log.back(), "settext new title");
    // No entry for WM_GETTEXTLENGTH: the default window procedure answers.
    EXPECT_EQ(probe.SendMessage(WM_GETTEXTLENGTH), 9);
}

// Deletes itself once its window is gone.
class CSelfDeleting : public CWnd {
public:
    // The flag belongs to the caller and must outlive the object, because the destructor writes to
    // it.
    explicit CSelfDeleting(bool* deleted)
        : m_deleted(deleted)
    {
    }
    ~CSelfDeleting() override { *m_deleted = true; }
    // The last call made on the object for its window; no member may be touched after it.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_deleted;
};

TEST_F(CWndTest, DestroyingTheWindowEndsTheObjectsHoldOnIt)
{
    bool deleted = false;
    auto* self = new CSelfDeleting(&deleted);
    ASSERT_TRUE(self->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Copied now because the object is deleted inside DestroyWindow, and reading m_hWnd afterwards
    // would use freed memory.
    const HWND hWnd = self->m_hWnd;
    self->DestroyWindow();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    // A member child's object forgets its window when the parent takes it down.
    CProbe parent;
    CProbe child;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &parent, 7));
    EXPECT_EQ(parent.GetDlgItem(7), &child);
    EXPECT_EQ(child.GetParent(), &parent);
    parent.DestroyWindow();
    // Only the window is gone; the child object is still on the stack and must not keep a stale
    // handle.
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(child.log.back(), "destroy");
}

// A window class of its own, as the platform's controls have: it answers WM_USER + 7 itself.
int g_foreignCalls = 0;
LRESULT ForeignProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++g_foreignCalls;
    if (message == WM_USER + 7)
        return 77;
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

HWND MakeForeignWindow()
{
    // The static initializer runs once per process; registering the same class name a second time
    // would fail.
    static const bool registered = [] {
        WNDCLASS wc {};
        wc.lpfnWndProc = ForeignProc;
        wc.lpszClassName = "FrameworkTestForeign";
        return ::RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    // Made straight through the platform call, so no CWnd object is attached to it at first.
    return ::CreateWindowEx(
        0, "FrameworkTestForeign", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(CWndTest, SubclassingPutsTheTableInFrontOfTheOriginalProcedure)
{
    const HWND hWnd = MakeForeignWindow();
    ASSERT_NE(hWnd, nullptr);

    // A foreign window without an object gets a temporary wrapper that does not own it.
    CWnd* temporary = CWnd::FromHandle(hWnd);
    ASSERT_NE(temporary, nullptr);
    // Asking again returns the same wrapper, as long as the temporary ones have not been deleted.
    EXPECT_EQ(CWnd::FromHandle(hWnd), temporary);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    framework::DeleteTemporaryWrappers();
    EXPECT_TRUE(::IsWindow(hWnd));

    {
        CProbe probe;
        ASSERT_TRUE(probe.SubclassWindow(hWnd));
        // The second probe is a temporary that dies at the end of this statement. Having been
        // refused, it has no window to take along.
        EXPECT_FALSE(CProbe().SubclassWindow(hWnd)); // one object per window
        EXPECT_EQ(probe.SendMessage(WM_USER + 1, 1, 2), 3); // the table first
        // Creation and the earlier steps have already sent messages through ForeignProc, so the
        // count starts afresh for the one message below.
        g_foreignCalls = 0;
        EXPECT_EQ(probe.SendMessage(WM_USER + 7), 77); // then the original procedure
        EXPECT_EQ(g_foreignCalls, 1);
        // Restores the window's own procedure and lets go of the handle. Without this the end of
        // the block would destroy the window along with the probe.
        EXPECT_EQ(probe.UnsubclassWindow(), hWnd);
    }
    // Unsubclassed and detached: the object's end left the window alone.
    ASSERT_TRUE(::IsWindow(hWnd));
    // The same message gave 3 while subclassed. ForeignProc now passes it to the default
    // processing, which returns 0.
    EXPECT_EQ(::SendMessage(hWnd, WM_USER + 1, 1, 2), 0);
    ::DestroyWindow(hWnd);
}

// Registers its own class the way the program's windows may, in PreCreateWindow.
class CClassedProbe : public CProbe {
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // Set before the base is called, so that the base and the creation after it see this class
        // and not a null name.
        cs.lpszClass
            = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_CROSS));
        return CProbe::PreCreateWindow(cs);
    }
};

TEST_F(CWndTest, WindowClassesGoThroughTheFrameworksProcedure)
{
    // Double clicks reach windows of the default class: the map window relies on them.
    CProbe plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Tests just this bit, as the default class may have other styles; the class registered below
    // is compared exactly.
    EXPECT_TRUE(::GetClassLong(plain.m_hWnd, GCL_STYLE) & CS_DBLCLKS);

    CClassedProbe classed;
    ASSERT_TRUE(classed.CreateEx(0, nullptr, "classed", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(classed.log.front(), "nccreate classed");
    EXPECT_EQ(::GetClassLong(classed.m_hWnd, GCL_STYLE), CS_HREDRAW | CS_VREDRAW);
    const LPCSTR name
        = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_CROSS));
    char actual[96] = {};
    ::GetClassName(classed.m_hWnd, actual, sizeof actual);
    EXPECT_STREQ(actual, name); // the same arguments name the same class
    // Different arguments must give a different name, or windows would share a class with the
    // wrong style or cursor.
    EXPECT_STRNE(name, AfxRegisterWndClass(CS_HREDRAW));
}

TEST_F(CWndTest, AnObjectOutlivesItsWindowAndMakesAnother)
{
    // Floaters come and go while their objects stay.
    CProbe probe;
    // Repeated because CreateEx refuses an object that still holds a window; a handle left over
    // from one round would fail the next.
    for (int round = 0; round < 3; ++round) {
        probe.log.clear();
        ASSERT_TRUE(probe.CreateEx(0, nullptr, "again", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
            << round;
        EXPECT_EQ(probe.log.front(), "nccreate again");
        const HWND hWnd = probe.m_hWnd;
        EXPECT_TRUE(probe.DestroyWindow());
        EXPECT_EQ(probe.m_hWnd, nullptr);
        EXPECT_FALSE(::IsWindow(hWnd));
    }
    // With m_hWnd already null the call reports FALSE and does no harm, so a caller need not check
    // first.
    EXPECT_FALSE(probe.DestroyWindow()); // nothing left to destroy
}

TEST_F(CWndTest, CoordinatesAndStyles)
{
    CProbe parent, child;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 40, 30, 200, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, CRect(10, 20, 60, 50), &parent, 3));

    CRect rect(0, 0, 5, 5);
    // The popup's client area starts at (40, 30) and the child at (10, 20) inside it, so the
    // origin moves to (50, 50); the size of 5 by 5 is kept.
    child.ClientToScreen(rect);
    EXPECT_EQ(rect, CRect(50, 50, 55, 55));
    parent.ScreenToClient(rect);
    EXPECT_EQ(rect, CRect(10, 20, 15, 25));
    CPoint point(1, 2);
    // Maps from the child to its parent without the popup's screen position: (1, 2) plus (10, 20)
    // is (11, 22).
    child.MapWindowPoints(&parent, &point, 1);
    EXPECT_EQ(point, CPoint(11, 22));
    child.GetWindowRect(rect);
    EXPECT_EQ(rect, CRect(50, 50, 100, 80));
    child.GetClientRect(rect);
    EXPECT_EQ(rect, CRect(0, 0, 50, 30));

    // The return value tells whether the style changed, not whether the call worked; WS_CHILD was
    // already set at creation.
    EXPECT_FALSE(child.ModifyStyle(0, WS_CHILD)); // nothing to change
    EXPECT_TRUE(child.ModifyStyle(0, WS_CLIPSIBLINGS));
    EXPECT_EQ(child.GetStyle() & (WS_CHILD | WS_CLIPSIBLINGS), WS_CHILD | WS_CLIPSIBLINGS);
    EXPECT_TRUE(child.ModifyStyleEx(0, WS_EX_TRANSPARENT));
    EXPECT_EQ(child.GetExStyle() & WS_EX_TRANSPARENT, WS_EX_TRANSPARENT);
}

TEST_F(CWndTest, AnObjectGoingAwayTakesItsWindowWithIt)
{
    // Declared outside the block so that the handle value is still there to test once the probe is
    // gone.
    HWND hWnd = nullptr;
    {
        CProbe probe;
        ASSERT_TRUE(probe.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        hWnd = probe.m_hWnd;
    }
    // The destructor destroyed the window, although DestroyWindow was never called here.
    EXPECT_FALSE(::IsWindow(hWnd));
    // The handle map must lose its entry as well, or a lookup would return a pointer to the dead
    // object.
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

} // namespace
