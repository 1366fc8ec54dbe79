/*
 * Starts the program, keeps its settings and shared drawing resources, and releases them at the
 * end. InitInstance works in a fixed order, as later steps use what earlier ones set: the data
 * folder comes before the guide path and settings, and the settings before the check of required
 * files. SaveAllModified writes the settings back, taking the map position from the main window by
 * way of app::GetCurrentPosition. ExitInstance gives back the fonts, palette, map buffer and
 * resource library.
 */
#include "app/CAtlasApp.h"

#include "app/AppAccess.h"
#include "app/CIniWriteBatch.h"
#include "app/CMainFrame.h"
#include "app/CSuitcaseLink.h"
#include "app/DataFolder.h"
#include "app/IniFile.h"
#include "framework/Afx.h"
#include "resource.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CAtlasApp, CWinApp)

BEGIN_MESSAGE_MAP(CAtlasApp, CWinApp)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

// Creates the 10-point Arial the screen and the printer use, sized for `dc`'s resolution.
BOOL CreateTextFont(CFont& font, HDC dc)
{
    // A point is 1/72 inch, so 96 dots per inch give 10 × 96 / 72, rounded to 13, and 600 give 83.
    // The minus sign asks for that character height rather than the height of the whole cell.
    const int height = -::MulDiv(10, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    return font.CreateFont(height, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
}

} // namespace

CAtlasApp::CAtlasApp()
    : CWinApp("ORB")
{
}

CAtlasApp::~CAtlasApp() = default;

CAtlasApp* CAtlasApp::Get()
{
    // Null when no application object exists or it is of another class; the accessors in AppAccess
    // count on this.
    return dynamic_cast<CAtlasApp*>(AfxGetApp());
}

CMainFrame* CAtlasApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

BOOL CAtlasApp::InitInstance()
{
    // Every path of the data set is relative to its folder; an installed program is started
    // anywhere and finds it among the desktop's data folders.
    app::EnterDataFolder();
    // Takes the current directory as the data folder, so it has to follow EnterDataFolder.
    UseDataSetGuide();
    m_hResourceLibrary = ::LoadLibrary(".\\ATLASRES.DLL");
    // Without the library the resource handle stays as it was and start-up goes on.
    if (m_hResourceLibrary)
        AfxSetResourceHandle(m_hResourceLibrary);
    ReadSettings();
    CreateAppPalette();
    CreateScreenFont();
    CreatePrinterFont();
    // The paths checked here come from ReadSettings, and a failure stops the program before any
    // window is made.
    if (!CheckRequiredFiles())
        return FALSE;
    // A frame whose creation failed has already deleted itself.
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    // GetMainFrame reads this pointer, so the map and shadow functions in AppAccess begin to work
    // from here.
    m_pMainWnd = frame;
    // Centres the 640 by 480 window: on a 1024 by 768 screen it lands at (192, 144).
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - 640) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - 480) / 2;
    frame->MoveWindow(x, y, 640, 480, TRUE);
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
}

int CAtlasApp::ExitInstance()
{
    // The GDI objects go now: the application object itself outlives the platform.
    m_screenFont.DeleteObject();
    m_printerFont.DeleteObject();
    m_mapBuffer.Release();
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
    m_hPalette = nullptr;
    if (m_hResourceLibrary) {
        // Lookups go back to the program's own resources before the library is freed, so none can
        // reach an unloaded module.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        ::FreeLibrary(m_hResourceLibrary);
        m_hResourceLibrary = nullptr;
    }
    return CWinApp::ExitInstance();
}

BOOL CAtlasApp::SaveAllModified()
{
    // A failed save has said why on stderr; the close goes on.
    static_cast<void>(WriteSettings());
    return CWinApp::SaveAllModified();
}

void CAtlasApp::ReadSettings()
{
    using app::GetIniString;
    m_helpEnginePath = GetIniString("PathNames", "HelpEnginePath");
    m_helpEngineName = GetIniString("PathNames", "HelpEngineName");
    m_gazettePath = GetIniString("PathNames", "GazettePath");
    m_gazetteName = GetIniString("PathNames", "GazetteName");
    m_mapDataPath = GetIniString("PathNames", "MapDataPath");
    m_mapDataName = GetIniString("PathNames", "MapDataName");
    m_graphicPath = GetIniString("PathNames", "GraphicPath");
    m_picturePath = GetIniString("PathNames", "PicturePath");
    m_videoPath = GetIniString("PathNames", "VideoPath");
    m_audioPath = GetIniString("PathNames", "AudioPath");
    m_textPath = GetIniString("PathNames", "TextPath");
    // A missing number takes its built-in default.
    m_miles = app::GetIniInt("Settings", "Miles", DefaultMiles());
    m_kilometres = app::GetIniInt("Settings", "Kilometres", DefaultKilometres());
    m_quickStart = app::GetIniInt("Settings", "QuickStart", DefaultQuickStart());
    m_volume = app::GetIniInt("Settings", "Volume", DefaultVolume());
    m_maxSuitcaseItems = app::GetIniInt("Settings", "MaxSuitcaseItems", DefaultMaxSuitcaseItems());
    m_longitude = app::GetIniDouble("Position", "Longitude", 0.0);
    m_latitude = app::GetIniDouble("Position", "Latitude", 0.0);
    // An extent of 0 marks that no position has been saved; GetSavedPosition tests for it.
    m_extent = app::GetIniDouble("Position", "Extent", 0.0);
    if (m_pSuitcase)
        m_pSuitcase->ReadSection();
}

bool CAtlasApp::WriteSettings()
{
    CIniWriteBatch batch;
    // The chain stops at the first write that fails. The position is still tried afterwards, as
    // its result is kept apart.
    const bool settings = app::WriteIniInt("Settings", "Miles", m_miles)
        && app::WriteIniInt("Settings", "Kilometres", m_kilometres)
        && app::WriteIniInt("Settings", "QuickStart", m_quickStart)
        && app::WriteIniInt("Settings", "Volume", m_volume);
    double longitude = 0.0, latitude = 0.0, extent = 0.0;
    // With the main window gone, the members keep the position read at start-up or stored by an
    // earlier save, and that is written instead.
    if (app::GetCurrentPosition(longitude, latitude, extent)) {
        m_longitude = longitude;
        m_latitude = latitude;
        m_extent = extent;
    }
    const bool position = app::WriteIniDouble("Position", "Longitude", m_longitude)
        && app::WriteIniDouble("Position", "Latitude", m_latitude)
        && app::WriteIniDouble("Position", "Extent", m_extent);
    if (m_pSuitcase)
        m_pSuitcase->WriteSection();
    // Commit is reached only if both groups of writes succeeded, and it comes after the suitcase
    // has written its section.
    return settings && position && batch.Commit();
}

BOOL CAtlasApp::CreateAppPalette()
{
    // The palette comes from the program itself, never from a resource library.
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
    m_hPalette = nullptr;
    HMODULE self = AfxGetInstanceHandle();
    HRSRC resource = ::FindResource(self, MAKEINTRESOURCE(IDB_PALETTE), RT_BITMAP);
    HGLOBAL data = resource ? ::LoadResource(self, resource) : nullptr;
    const auto* bytes = data ? static_cast<const BYTE*>(::LockResource(data)) : nullptr;
    // A bitmap resource has no file header: it opens with the 40-byte info header, followed by 256
    // colours of 4 bytes, so at least 1064 bytes are needed before the loop below may read them.
    if (!bytes || ::SizeofResource(self, resource) < 40 + 256 * 4)
        return FALSE;
    BITMAPINFOHEADER header {};
    std::memcpy(&header, bytes, sizeof header);
    if (header.biSize != 40 || header.biBitCount != 8)
        return FALSE;
    // LOGPALETTE already holds one entry, so 255 more make room for 256: 8 + 255 × 4 = 1028 bytes.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
        const BYTE* quad = bytes + 40 + 4 * i;
        // The bitmap stores blue, green, red, while a palette entry wants red, green, blue: the
        // bytes 10, 20, 30 become { 30, 20, 10, 0 }.
        log->palPalEntry[i] = { quad[2], quad[1], quad[0], 0 };
    }
    m_hPalette = ::CreatePalette(log);
    return m_hPalette != nullptr;
}

BOOL CAtlasApp::CreateScreenFont()
{
    // Dropping the old font first lets this be called again without leaking it.
    m_screenFont.DeleteObject();
    HDC dc = ::GetDC(nullptr);
    const BOOL made = dc && CreateTextFont(m_screenFont, dc);
    if (dc)
        ::ReleaseDC(nullptr, dc);
    return made;
}

BOOL CAtlasApp::CreatePrinterFont()
{
    m_printerFont.DeleteObject();
    HDC dc = app::CreateDefaultPrinterDC();
    // With no default printer the font stays empty and GetPrinterFont answers the system font;
    // InitInstance does not treat this as an error.
    if (!dc)
        return FALSE;
    // The context serves only to read the printer's resolution, so it can be deleted while the
    // font lives on.
    const BOOL made = CreateTextFont(m_printerFont, dc);
    ::DeleteDC(dc);
    return made;
}

HFONT CAtlasApp::GetScreenFont() const
{
    return m_screenFont.m_hObject ? HFONT(m_screenFont)
                                  : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

HFONT CAtlasApp::GetPrinterFont() const
{
    return m_printerFont.m_hObject ? HFONT(m_printerFont)
                                   : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

// Tells the user which file is absent, so callers need not report it again.
BOOL CAtlasApp::FileMustExist(LPCSTR path)
{
    OFSTRUCT ofs {};
    // OF_EXIST opens the file and closes it at once, so no handle is left to close.
    if (::OpenFile(path, &ofs, OF_EXIST) != HFILE_ERROR)
        return TRUE;
    CString missing, reinstall;
    missing.LoadString(IDS_FILE_MISSING);
    reinstall.LoadString(IDS_REINSTALL);
    CString text = missing + "\n\"" + path + "\".\n" + reinstall;
    AfxMessageBox(text, MB_ICONSTOP | MB_OK);
    return FALSE;
}

// The help file has always been "ATLAS.HLP"; here it is the data set's HTML page of that name
// (the platform opens "atlas.html" for it). It is named from the data folder, not from the
// program's own path: an installed program lives apart from its data and under another name.
void CAtlasApp::UseDataSetGuide()
{
    char folder[MAX_PATH] = {};
    if (::GetCurrentDirectory(sizeof folder, folder) == 0)
        return;
    m_guideFolder = CString(folder) + "/";
    m_guidePath = m_guideFolder + "ATLAS.HLP";
    m_pszHelpFilePath = m_guidePath;
}

void CAtlasApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // The leading :: matters below: it calls the platform's function, where a plain WinHelp would
    // call this method again. A failed HELP_QUIT stays silent, as nobody is waiting to read the
    // guide.
    const HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    if (::WinHelp(owner, m_pszHelpFilePath, nCmd, dwData) || nCmd == HELP_QUIT)
        return;
    CString text;
    // The error code is read before any string is loaded, since another platform call may replace
    // it.
    if (::GetLastError() == ERROR_NO_ASSOCIATION) {
        text.LoadString(IDS_GUIDE_NO_OPENER);
        text += "\n" + m_guideFolder + "atlas.html";
    } else {
        text.LoadString(IDS_GUIDE_MISSING);
    }
    AfxMessageBox(text, MB_ICONINFORMATION | MB_OK);
}

// Stops at the first missing file, so the user gets one message. Folder and name are joined as
// they are: the folder settings must end in a separator, or "maps" and "world.dat" would become
// "mapsworld.dat".
BOOL CAtlasApp::CheckRequiredFiles()
{
    return FileMustExist(m_graphicPath + "title.bmp")
        && FileMustExist(m_gazettePath + m_gazetteName)
        && FileMustExist(m_mapDataPath + m_mapDataName);
}

BOOL CAtlasApp::GetSavedPosition(double& longitude, double& latitude, double& extent) const
{
    // Longitude 0 and latitude 0 are a real place, so the extent alone tells whether a position
    // was saved. The arguments stay untouched on FALSE.
    if (m_extent == 0.0)
        return FALSE;
    longitude = m_longitude;
    latitude = m_latitude;
    extent = m_extent;
    return TRUE;
}

void CAtlasApp::OnAppExit()
{
    // Posting lets this command handler return before the window starts to close.
    if (m_pMainWnd)
        m_pMainWnd->PostMessage(WM_CLOSE);
}
