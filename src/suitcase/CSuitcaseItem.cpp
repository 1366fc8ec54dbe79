/*
 * Loads an add-on library on demand, calls its exported function with the main window and a
 * command number, and frees it again. LoadModule and UnloadModule share a use count, so the first
 * user loads the library and the last one frees it. RequestMenuItem does its work only while the
 * library is loaded.
 */
#include "suitcase/CSuitcaseItem.h"

#include "framework/Afx.h"
#include "framework/CWnd.h"
#include "resource.h"

#include <cstring>

namespace {

// The module's one export: the main window and the number of the chosen command.
using RequestMenuItemProc = int (*)(HWND mainWindow, int entry);

} // namespace

CSuitcaseItem::CSuitcaseItem(const Settings& settings)
    : m_packed(settings.packed ? 1 : 0)
    , m_module(settings.module)
    , m_caseButton(settings.caseButton)
    , m_menuButton(settings.menuButton)
    , m_menuPopup(settings.menuPopup)
    , m_menuCount(settings.menuCount)
{
}

CSuitcaseItem::~CSuitcaseItem()
{
    if (m_library)
        ::FreeLibrary(m_library);
}

CString CSuitcaseItem::LoaderPath(const CString& module)
{
    // A name containing either kind of slash is passed on unchanged, while "maps.dll" becomes
    // ".\maps.dll".
    if (module.IsEmpty() || module.FindOneOf("/\\") >= 0)
        return module;
    return CString(".\\") + module;
}

BOOL CSuitcaseItem::LoadModule()
{
    // The count rises even when loading fails, so the next call skips both the load and the
    // message.
    if (m_useCount++ == 0) {
        m_library = ::LoadLibrary(LoaderPath(m_module));
        if (!m_library)
            ReportLoadFailure();
    }
    return m_library != nullptr;
}

BOOL CSuitcaseItem::UnloadModule()
{
    // A call with the count already at 0 changes nothing, so the count cannot go negative.
    if (m_useCount > 0 && --m_useCount == 0 && m_library) {
        ::FreeLibrary(m_library);
        m_library = nullptr;
    }
    return TRUE;
}

int CSuitcaseItem::RequestMenuItem(int entry)
{
    if (!m_library)
        return 0;
    // The platform's lookup falls back to the undecorated name, which is what an ELF library
    // can export.
    FARPROC found = ::GetProcAddress(m_library, kEntryName);
    if (!found)
        return 0;
    RequestMenuItemProc request = nullptr;
    static_assert(sizeof request == sizeof found);
    // The two function pointer types differ, so the bytes are copied, after the assertion has
    // checked that the sizes match.
    std::memcpy(&request, &found, sizeof request);
    CWnd* main = AfxGetMainWnd();
    return request(main ? main->m_hWnd : nullptr, entry);
}

void CSuitcaseItem::ReportLoadFailure() const
{
    CString format;
    if (!format.LoadString(IDS_SUITCASE_LOAD_FAILED))
        return;
    CString text;
    text.Format("%s\n'%s'", LPCSTR(format), LPCSTR(m_module));
    CWnd* main = AfxGetMainWnd();
    ::MessageBox(main ? main->m_hWnd : nullptr, text, AfxGetAppName(), MB_OK);
}
