#pragma once

// The application: the program defines exactly one object of a class derived from CWinApp at
// namespace scope; the framework's main() (library framework_main) starts it with InitInstance
// and runs its message loop until WM_QUIT, then ExitInstance.

#include "framework/CCmdTarget.h"
#include "framework/CString.h"
#include "platform/WinUser.h"

class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    // Without a name the application is named after the program file.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The application object, or nullptr.
    static CWinApp* Current();

    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    // The program's path with the extension replaced by ".HLP".
    LPCSTR m_pszHelpFilePath = nullptr;
    // The private profile GetProfileString and friends use: the application's name + ".INI".
    LPCSTR m_pszProfileName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance();
    // The message loop; answers ExitInstance's result once WM_QUIT arrives.
    virtual int Run();
    // Called while the queue is empty, with the count of calls since the last message; TRUE
    // asks for another call. The framework's own idle work is freeing temporary wrappers.
    virtual BOOL OnIdle(LONG lCount);
    // Answers the program's exit code: the WM_QUIT code by default.
    virtual int ExitInstance();
    // Offers a message to the windows it is for, innermost first, up to the main window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Asked before the main window closes; FALSE keeps it open.
    virtual BOOL SaveAllModified();
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    // Cursors and icons: resource ones from the resource module, stock ones by IDC_/IDI_ name.
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadCursor(LPCSTR lpszResourceName) const;
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCSTR lpszResourceName) const;
    HICON LoadStandardIcon(LPCSTR lpszIconName) const;

    // The application's private profile (m_pszProfileName).
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);

    // A command handler a message table may name: opens the help file at its contents.
    void OnHelpIndex();

private:
    friend BOOL AfxWinInit(HINSTANCE hInstance, int nCmdShow);

    CString m_appName;
    CString m_exeName;
    CString m_helpPath;
    CString m_profileName;
    int m_nExitCode = 0;
};
