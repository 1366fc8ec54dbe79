/*
 * Holds the single application object and drives its life from start-up data to exit code. The
 * constructor records the object in g_pApp, AfxWinInit then fills in its names and paths, and Run
 * pumps messages until WM_QUIT. Each message is offered to PreTranslateMessage before normal
 * dispatch. The public m_psz pointers refer to text inside the private CString members, so
 * changing one of those strings requires setting its pointer again.
 */
#include "framework/CWinApp.h"

#include "framework/Afx.h"
#include "framework/CHandleMap.h"
#include "framework/CWnd.h"
#include "platform/WinBase.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

CWinApp* g_pApp = nullptr;

// The file name of a path without its folder and extension.
CString BaseName(const CString& path)
{
    // ReverseFind gives -1 without a separator, so Mid then starts at 0 and keeps the whole path.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    CString name = path.Mid(slash + 1);
    const int dot = name.ReverseFind('.');
    // A dot at position 0 starts the name and is no extension: "tool.exe" becomes "tool", but
    // ".tool" stays.
    return dot > 0 ? name.Left(dot) : name;
}

CString WithExtension(const CString& path, LPCSTR extension)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const int dot = path.ReverseFind('.');
    // The dot must lie behind the first character of the file name, so one in a folder is not cut:
    // "/a.b/tool" has slash 4 and dot 2 and gets the extension appended.
    return (dot > slash + 1 ? path.Left(dot) : path) + extension;
}

} // namespace

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_appName(lpszAppName)
{
    // Without a name the pointer stays null, which tells AfxWinInit to use the program's file
    // name.
    if (lpszAppName)
        m_pszAppName = m_appName;
    // There is one application; a second object would silently take over every accessor.
    if (!g_pApp)
        g_pApp = this;
}

CWinApp::~CWinApp()
{
    // Only the registered object clears the pointer; destroying another one leaves it alone.
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* CWinApp::Current()
{
    return g_pApp;
}

BOOL AfxWinInit(HINSTANCE hInstance, int nCmdShow)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return FALSE;
    app->m_hInstance = hInstance;
    app->m_nCmdShow = nCmdShow;
    char path[MAX_PATH] = {};
    ::GetModuleFileName(nullptr, path, sizeof path);
    // The order matters: the program name is the fallback for the application name, which in turn
    // forms the profile name.
    app->m_exeName = BaseName(path);
    app->m_pszExeName = app->m_exeName;
    if (!app->m_pszAppName) {
        app->m_appName = app->m_exeName;
        app->m_pszAppName = app->m_appName;
    }
    app->m_helpPath = WithExtension(path, ".HLP");
    app->m_pszHelpFilePath = app->m_helpPath;
    app->m_profileName = CString(app->m_pszAppName) + ".INI";
    app->m_pszProfileName = app->m_profileName;
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    MSG msg {};
    for (;;) {
        // The peek leaves the message in the queue for GetMessage. Idle calls count up from 0
        // until one returns FALSE or a message arrives; after that GetMessage can block without
        // using processor time.
        for (LONG idle = 0; !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);)
            if (!OnIdle(idle++))
                break;
        if (!::GetMessage(&msg, nullptr, 0, 0))
            break;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // GetMessage returned 0 for WM_QUIT, whose wParam carries the exit code.
    m_nExitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Temporary wrappers go on the first idle call after a message, so a pointer to one must not
    // be kept for later messages.
    if (lCount == 0)
        framework::DeleteTemporaryWrappers();
    return FALSE;
}

int CWinApp::ExitInstance()
{
    return m_nExitCode;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // Tooltips see the message first, because a window below may consume it and end the method.
    CWnd::FilterToolTipMessage(pMsg);
    const HWND hMain = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // The main window was asked just above, so leaving here keeps the fallback below from
        // asking it twice.
        if (hWnd == hMain)
            return FALSE;
    }
    // A message for a window outside the main window (a floater, a modeless dialog) still gets
    // the main window's keyboard shortcuts.
    return m_pMainWnd && hMain && m_pMainWnd->PreTranslateMessage(pMsg);
}

BOOL CWinApp::SaveAllModified()
{
    return TRUE;
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT)
{
    const HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    return ::MessageBox(owner, lpszPrompt, AfxGetAppName(), nType);
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    const HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    ::WinHelp(owner, m_pszHelpFilePath, nCmd, dwData);
}

void CWinApp::OnHelpIndex()
{
    WinHelp(0, HELP_INDEX);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursor(MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const
{
    return framework::LoadFromResourceModules(
        [&](HINSTANCE module) { return ::LoadCursor(module, lpszResourceName); });
}

HCURSOR CWinApp::LoadStandardCursor(LPCSTR lpszCursorName) const
{
    // A null module selects the system's own cursors.
    return ::LoadCursor(nullptr, lpszCursorName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIcon(MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const
{
    return framework::LoadFromResourceModules(
        [&](HINSTANCE module) { return ::LoadIcon(module, lpszResourceName); });
}

HICON CWinApp::LoadStandardIcon(LPCSTR lpszIconName) const
{
    return ::LoadIcon(nullptr, lpszIconName);
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    // Profile values are bounded by the platform's line length, so grow until the value fits.
    CString value;
    for (DWORD size = 256;; size *= 2) {
        const DWORD got
            = ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "",
                value.GetBuffer(static_cast<int>(size)), size, m_pszProfileName);
        value.ReleaseBuffer(static_cast<int>(got));
        // A cut value fills the buffer with size - 1 characters, so only a shorter one is known to
        // be complete: a 300-character value gives 255 at size 256, then 300 at 512. At 65536 the
        // result is returned even if cut.
        if (got + 1 < size || size >= 65536)
            return value;
    }
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, text);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}
