/*
 * Loads the tour stops, connects to the running atlas and hands both to a window that becomes the
 * main window. If either step fails, startup ends with a message on stderr.
 */
#include "tour/CTourApp.h"

#include "platform/WinBase.h"
#include "tour/CTourWindow.h"

#include <cstdio>

namespace {

// Where the data set keeps its texts, as its settings file says.
CString StopsFile()
{
    char folder[MAX_PATH] = {};
    ::GetPrivateProfileString(
        "PathNames", "TextPath", "gazette\\", folder, sizeof folder, ".\\orb.ini");
    // The file name is appended as it is, so the folder must end with a separator, as the default
    // does.
    return CString(folder) + "tour.txt";
}

} // namespace

BOOL CTourApp::InitInstance()
{
    const CString path = StopsFile();
    tour::CTourStops stops;
    if (!stops.Load(path)) {
        std::fprintf(stderr, "%s: no tour stops in %s\n", m_pszExeName, LPCSTR(path));
        return FALSE;
    }
    tour::CAtlasLink atlas;
    if (!atlas.Connect()) {
        std::fprintf(stderr, "%s: the atlas is not running\n", m_pszExeName);
        return FALSE;
    }
    auto* window = new CTourWindow(std::move(stops), atlas);
    m_pMainWnd = window;
    return window->Start();
}
