// The program's entry point: the system defines its one application object; this starts it.

#include "framework/Afx.h"
#include "framework/CWinApp.h"
#include "framework/CWnd.h"
#include "platform/WinBase.h"

int main()
{
    CWinApp* app = AfxGetApp();
    if (!app || !AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL))
        return 1;
    if (!app->InitInstance()) {
        // A start that failed half-way may have made its main window already.
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        app->ExitInstance();
        return 1;
    }
    return app->Run();
}
