/*
 * Forwards free functions to the application object or to its main window, looking the target up
 * anew on each call. Reads of the application go mostly through Ask, which supplies a fallback
 * when there is no application, and writes go through Change, which then drops them. Map and
 * shadow calls go through Frame, which also wants the main window to exist. No pointer is kept
 * here between calls, so callers may run before start-up or after shutdown of the window.
 */
#include "app/AppAccess.h"

#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"

#include <cstring>

namespace app {

namespace {

// Hands the application to `ask` as const, so a name shared by a getter and a setter, such as
// Miles, resolves to the getter. The fallback is worked out before the call even when it goes
// unused; left out, it is an empty string, a null pointer or an empty object.
template <class T, class F> T Ask(F ask, T fallback = T())
{
    const CAtlasApp* a = CAtlasApp::Get();
    return a ? ask(*a) : fallback;
}

// Passes the application as non-const, which the setters need.
template <class F> void Change(F change)
{
    if (CAtlasApp* a = CAtlasApp::Get())
        change(*a);
}

// The frame object can exist without a window, before creation or after destruction; m_hWnd is
// null then and the frame counts as absent.
CMainFrame* Frame()
{
    const CAtlasApp* a = CAtlasApp::Get();
    CMainFrame* frame = a ? a->GetMainFrame() : nullptr;
    return frame && frame->m_hWnd ? frame : nullptr;
}

} // namespace

CString GetHelpEnginePath()
{
    return Ask<CString>([](auto& a) { return a.GetHelpEnginePath(); });
}
CString GetHelpEngineName()
{
    return Ask<CString>([](auto& a) { return a.GetHelpEngineName(); });
}
CString GetMapDataPath()
{
    return Ask<CString>([](auto& a) { return a.GetMapDataPath(); });
}
CString GetMapDataName()
{
    return Ask<CString>([](auto& a) { return a.GetMapDataName(); });
}
CString GetGazettePath()
{
    return Ask<CString>([](auto& a) { return a.GetGazettePath(); });
}
CString GetGazetteName()
{
    return Ask<CString>([](auto& a) { return a.GetGazetteName(); });
}
CString GetGraphicPath()
{
    return Ask<CString>([](auto& a) { return a.GetGraphicPath(); });
}
CString GetPicturePath()
{
    return Ask<CString>([](auto& a) { return a.GetPicturePath(); });
}
CString GetVideoPath()
{
    return Ask<CString>([](auto& a) { return a.GetVideoPath(); });
}
CString GetAudioPath()
{
    return Ask<CString>([](auto& a) { return a.GetAudioPath(); });
}

// The numeric settings fall back to the same defaults that ReadSettings uses for a missing entry,
// so a caller sees one default either way.
int Miles()
{
    return Ask<int>([](auto& a) { return a.Miles(); }, CAtlasApp::DefaultMiles());
}
int Kilometres()
{
    return Ask<int>([](auto& a) { return a.Kilometres(); }, CAtlasApp::DefaultKilometres());
}
int QuickStart()
{
    return Ask<int>([](auto& a) { return a.QuickStart(); }, CAtlasApp::DefaultQuickStart());
}
int Volume()
{
    return Ask<int>([](auto& a) { return a.Volume(); }, CAtlasApp::DefaultVolume());
}
int MaxSuitcaseItems()
{
    return Ask<int>(
        [](auto& a) { return a.MaxSuitcaseItems(); }, CAtlasApp::DefaultMaxSuitcaseItems());
}
void SetMiles(int value)
{
    Change([=](auto& a) { a.Miles(value); });
}
void SetKilometres(int value)
{
    Change([=](auto& a) { a.Kilometres(value); });
}
void SetQuickStart(int value)
{
    Change([=](auto& a) { a.QuickStart(value); });
}
void SetVolume(int value)
{
    Change([=](auto& a) { a.Volume(value); });
}

// The position read from the settings or last written to them, not the one on screen, which
// GetCurrentPosition gives. On FALSE the three arguments are left as they were.
BOOL GetSavedPosition(double& longitude, double& latitude, double& extent)
{
    const CAtlasApp* a = CAtlasApp::Get();
    return a && a->GetSavedPosition(longitude, latitude, extent);
}

HPALETTE GetAppPalette()
{
    return Ask<HPALETTE>([](auto& a) { return a.GetAppPalette(); });
}
// A stock font stands in, so drawing code has a font to select even without an application. The
// caller must not delete the font, since the application keeps using its own.
HFONT GetScreenFont()
{
    return Ask<HFONT>([](auto& a) { return a.GetScreenFont(); },
        static_cast<HFONT>(::GetStockObject(SYSTEM_FONT)));
}
HFONT GetPrinterFont()
{
    return Ask<HFONT>([](auto& a) { return a.GetPrinterFont(); },
        static_cast<HFONT>(::GetStockObject(SYSTEM_FONT)));
}
CWnd* GetMapView()
{
    return Ask<CWnd*>([](auto& a) { return a.GetMapView(); });
}
void SetMapView(CWnd* view)
{
    Change([=](auto& a) { a.SetMapView(view); });
}
CSuitcaseLink* GetSuitcaseLink()
{
    return Ask<CSuitcaseLink*>([](auto& a) { return a.GetSuitcaseLink(); });
}
CDib GetMapBuffer()
{
    return Ask<CDib>([](auto& a) { return a.GetMapBuffer(); });
}
void SetMapBuffer(const CDib& buffer)
{
    // Capturing by reference avoids another copy of the buffer and is enough, as Change runs the
    // lambda before it returns.
    Change([&](auto& a) { a.SetMapBuffer(buffer); });
}

HDC CreateDefaultPrinterDC()
{
    char entry[80] = {};
    // The entry has the form device,driver,port: "Laser,winspool,LPT1:" gives the device "Laser",
    // the driver "winspool" and the port "LPT1:". When the entry is missing, the default of bare
    // commas yields no tokens and the answer is null.
    if (::GetProfileString("windows", "device", ",,,", entry, sizeof entry) == 0)
        return nullptr;
    char* rest = nullptr;
    // Split at commas alone, because a printer's name may contain spaces; the driver and port are
    // split at spaces too, which drops blanks after the commas.
    const char* device = strtok_r(entry, ",", &rest);
    const char* driver = strtok_r(nullptr, ", ", &rest);
    const char* port = strtok_r(nullptr, ", ", &rest);
    if (!device || !driver || !port)
        return nullptr;
    // The caller owns the context and ends it with DeleteDC, as CreatePrinterFont does.
    return ::CreateDC(driver, device, port, nullptr);
}

// Asks the main window for the live view. WriteSettings relies on FALSE when the window is gone,
// and then keeps the position it already has.
BOOL GetCurrentPosition(double& longitude, double& latitude, double& extent)
{
    CMainFrame* frame = Frame();
    return frame && frame->GetPosition(longitude, latitude, extent);
}

void ShowPlaceOnMap(double longitude, double latitude, int zoomLevel)
{
    if (CMainFrame* frame = Frame())
        frame->GoTo(longitude, latitude, zoomLevel);
}

// A shadow call made while there is no main window is dropped, not queued. InitInstance sets the
// main window after LoadFrame has returned, so a call during frame creation can come too early.
void AddShadow(CWnd* window)
{
    if (CMainFrame* frame = Frame())
        frame->AddShadow(window);
}

void RemoveShadow(CWnd* window)
{
    if (CMainFrame* frame = Frame())
        frame->RemoveShadow(window);
}

void HideShadow(CWnd* window, BOOL invalidate)
{
    if (CMainFrame* frame = Frame())
        frame->HideShadow(window, invalidate);
}

void ShowShadow(CWnd* window, BOOL invalidate)
{
    if (CMainFrame* frame = Frame())
        frame->ShowShadow(window, invalidate);
}

void HideAllShadows(BOOL invalidate)
{
    if (CMainFrame* frame = Frame())
        frame->HideAllShadows(invalidate);
}

void ShowAllShadows(BOOL invalidate)
{
    if (CMainFrame* frame = Frame())
        frame->ShowAllShadows(invalidate);
}

void DiscardShadows()
{
    if (CMainFrame* frame = Frame())
        frame->DiscardShadows();
}

} // namespace app
