/*
 * Makes a top-level window and ties its life to the application object. LoadFrame passes no class
 * name, so PreCreateWindow registers a class carrying the frame's icon. Accelerator keys become
 * commands in PreTranslateMessage, and OnCmdMsg offers commands to the window before the
 * application. Only the application's main window consults it before closing.
 */
#include "framework/CFrameWnd.h"

#include "framework/Afx.h"
#include "framework/CWinApp.h"
#include "platform/resource/WinResource.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CLOSE()
ON_WM_QUERYENDSESSION()
ON_WM_ENDSESSION()
ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, DWORD dwExStyle)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, 0);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd)
{
    // Set before Create, because PreCreateWindow reads it to find the icon.
    m_nIDResource = nIDResource;
    CString title;
    if (title.LoadString(nIDResource)) {
        // "Editor\nFile" gives "Editor"; text without a line break is kept whole.
        const int end = title.Find('\n');
        if (end >= 0)
            title = title.Left(end);
    }
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd))
        return FALSE;
    const LPCSTR name = MAKEINTRESOURCE(nIDResource);
    // A missing table does not fail the load: the handle stays null and PreTranslateMessage leaves
    // the keys alone.
    m_hAccelTable = framework::LoadFromResourceModules(
        [&](HINSTANCE module) { return ::LoadAccelerators(module, name); });
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        CWinApp* app = AfxGetApp();
        const HICON icon = app && m_nIDResource ? app->LoadIcon(m_nIDResource) : nullptr;
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
            ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_WINDOW), icon);
    }
    return CWnd::PreCreateWindow(cs);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // A disabled frame (a modal dialog is up) runs no commands from the keyboard.
    const bool key = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    return key && m_hAccelTable && m_hWnd && ::IsWindowEnabled(m_hWnd)
        && ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
}

void CFrameWnd::PostNcDestroy()
{
    // Nothing may use the object after this point.
    delete this;
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    // A refusal leaves the window open; other frames close without asking.
    if (app && app->m_pMainWnd == this && !app->SaveAllModified())
        return;
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* app = AfxGetApp();
    return !app || app->m_pMainWnd != this || app->SaveAllModified();
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    CWinApp* app = AfxGetApp();
    // bEnding is FALSE when the session's end was called off, and the window then stays.
    if (bEnding && app && app->m_pMainWnd == this)
        DestroyWindow();
}

void CFrameWnd::OnContextHelp()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_CONTENTS);
}
