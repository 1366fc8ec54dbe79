/*
 * Answers the framework's global questions from the current CWinApp and the platform's resource
 * handle, storing nothing itself. The application pointer is fetched anew each time and may be
 * null, which is why the accessors have fallbacks.
 */
#include "framework/Afx.h"

#include "framework/CString.h"
#include "framework/CWinApp.h"
#include "platform/WinBase.h"
#include "platform/resource/WinResource.h"

CWinApp* AfxGetApp()
{
    return CWinApp::Current();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

LPCSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : "";
}

HINSTANCE AfxGetInstanceHandle()
{
    return ::GetModuleHandle(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    // Null here means that no separate resource module is set; AfxSetResourceHandle stores the
    // program's own module as null to match.
    const HMODULE resource = platform::resource::GetResourceHandle();
    return resource ? resource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    // The platform's own lookups (dialog templates among them) follow the same choice.
    platform::resource::SetResourceHandle(
        hInstResource == AfxGetInstanceHandle() ? nullptr : hInstResource);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBox(nullptr, lpszText, "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    // The default nIDHelp, UINT(-1), makes the prompt's own ID serve as the help ID.
    return AfxMessageBox(text, nType, nIDHelp == UINT(-1) ? nIDPrompt : nIDHelp);
}
