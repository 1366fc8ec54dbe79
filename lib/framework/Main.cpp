// The program's entry point: the system defines its one application object; this starts it.

#include "framework/Afx.h"
#include "framework/CWinApp.h"
#include "framework/CWnd.h"
#include "platform/WinBase.h"
#include "platform/backend/Backend.h"
#include "platform/message/CSessionEnd.h"

#include <cstdio>
#include <string>

int main()
{
    CWinApp* app = AfxGetApp();
    if (!app || !AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL))
        return 1;
    // A windowed program with nowhere to show its windows would wait for input forever.
    std::string problem;
    if (!platform::backend::DisplayOpened(problem)) {
        std::fprintf(stderr, "%s: %s\n", app->m_pszExeName, problem.c_str());
        return 1;
    }
    if (!app->InitInstance()) {
        // A start that failed half-way may have made its main window already.
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        app->ExitInstance();
        return 1;
    }
    // From here on there is something to save, and a loop to end the session through. Without
    // the handlers a signal still ends the program, only without saving.
    if (!platform::message::CSessionEnd::Get().CatchSignals())
        std::perror("the session's signals cannot be caught");
    return app->Run();
}
