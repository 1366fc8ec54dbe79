#pragma once

// The framework's global accessors: the one application object, its main window, and the
// modules that code and resources come from.

#include "platform/WinUser.h"

class CWinApp;
class CWnd;

// The application object, or nullptr before it is constructed and after it is destroyed.
CWinApp* AfxGetApp();
// The application's main window (m_pMainWnd), or nullptr.
CWnd* AfxGetMainWnd();
// The application's name: m_pszAppName, or "" without an application.
LPCSTR AfxGetAppName();
// The program's own module.
HINSTANCE AfxGetInstanceHandle();
// Where strings, dialog templates, bitmaps and cursors are looked up; the program's own module
// until a resource library is set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

// Fills in the application's instance, names and show state; the framework's main() calls it
// before InitInstance (a test that drives an application object calls it itself).
BOOL AfxWinInit(HINSTANCE hInstance, int nCmdShow);

// A message box owned by the main window, captioned with the application's name.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The same with string resource nIDPrompt as the text.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));

namespace framework {

// Loads a resource with load(module), first from the resource module and then, when that has
// no such resource, from the program's own module.
template <class Load> [[nodiscard]] auto LoadFromResourceModules(Load load)
{
    const HINSTANCE resource = AfxGetResourceHandle();
    auto result = load(resource);
    if (!result && resource != AfxGetInstanceHandle())
        result = load(AfxGetInstanceHandle());
    return result;
}

} // namespace framework
