#pragma once

// The application object: starts the program, owns everything read from the settings file,
// the program palette and the two text fonts, and ends the program.

#include "app/SettingDefaults.h"
#include "controls/CDib.h"
#include "framework/CFont.h"
#include "framework/CWinApp.h"
#include "suitcase/CSuitcase.h"

class CMainFrame;
class CSuitcaseLink;

class CAtlasApp : public CWinApp {
    DECLARE_DYNAMIC(CAtlasApp)

public:
    CAtlasApp();
    ~CAtlasApp() override;

    // The one application object, or nullptr.
    static CAtlasApp* Get();

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The close sequence's save step: the settings go to the user's file.
    BOOL SaveAllModified() override;
    // Opens the User Guide; when it cannot be shown, a message says why and where it is.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    void ReadSettings();
    // Saves the written keys in one replacement of the user's file; false when they were not
    // saved (the reason is then on stderr).
    [[nodiscard]] bool WriteSettings();
    BOOL CreateAppPalette();
    BOOL CreateScreenFont();
    BOOL CreatePrinterFont();
    BOOL CheckRequiredFiles();
    // Shows the reinstall message when `path` does not exist.
    static BOOL FileMustExist(LPCSTR path);
    BOOL GetSavedPosition(double& longitude, double& latitude, double& extent) const;

    CString GetHelpEnginePath() const { return m_helpEnginePath; }
    CString GetHelpEngineName() const { return m_helpEngineName; }
    CString GetMapDataPath() const { return m_mapDataPath; }
    CString GetMapDataName() const { return m_mapDataName; }
    CString GetGazettePath() const { return m_gazettePath; }
    CString GetGazetteName() const { return m_gazetteName; }
    CString GetGraphicPath() const { return m_graphicPath; }
    CString GetPicturePath() const { return m_picturePath; }
    CString GetVideoPath() const { return m_videoPath; }
    CString GetAudioPath() const { return m_audioPath; }

    int Miles() const { return m_miles; }
    int Kilometres() const { return m_kilometres; }
    int QuickStart() const { return m_quickStart; }
    int Volume() const { return m_volume; }
    int MaxSuitcaseItems() const { return m_maxSuitcaseItems; }
    void Miles(int value) { m_miles = value; }
    void Kilometres(int value) { m_kilometres = value; }
    void QuickStart(int value) { m_quickStart = value; }
    void Volume(int value) { m_volume = value; }
    static constexpr int DefaultMiles() { return app::kDefaultMiles; }
    static constexpr int DefaultKilometres() { return app::kDefaultKilometres; }
    static constexpr int DefaultQuickStart() { return app::kDefaultQuickStart; }
    static constexpr int DefaultVolume() { return app::kDefaultVolume; }
    static constexpr int DefaultMaxSuitcaseItems() { return app::kDefaultMaxSuitcaseItems; }

    // Null if the palette could not be made. The caller must not delete it.
    HPALETTE GetAppPalette() const { return m_hPalette; }
    HFONT GetScreenFont() const;
    HFONT GetPrinterFont() const;
    CWnd* GetMapView() const { return m_pMapView; }
    void SetMapView(CWnd* view) { m_pMapView = view; }
    CDib GetMapBuffer() const { return m_mapBuffer; }
    void SetMapBuffer(const CDib& buffer) { m_mapBuffer = buffer; }
    CMainFrame* GetMainFrame() const;
    CSuitcaseLink* GetSuitcaseLink() const { return m_pSuitcase; }
    // Pass null before the link is destroyed, because ReadSettings, WriteSettings and the main
    // frame call through this pointer.
    void SetSuitcaseLink(CSuitcaseLink* link) { m_pSuitcase = link; }

protected:
    void OnAppExit();
    DECLARE_MESSAGE_MAP()

private:
    void UseDataSetGuide();

    HMODULE m_hResourceLibrary = nullptr;
    CString m_guideFolder, m_guidePath;
    CString m_helpEnginePath, m_helpEngineName;
    CString m_mapDataPath, m_mapDataName;
    CString m_gazettePath, m_gazetteName;
    CString m_graphicPath;
    CString m_picturePath, m_videoPath, m_audioPath, m_textPath;
    CWnd* m_pMapView = nullptr;
    CDib m_mapBuffer;
    HPALETTE m_hPalette = nullptr;
    CFont m_screenFont;
    CFont m_printerFont;
    int m_miles = 1;
    int m_kilometres = 1;
    int m_quickStart = 0;
    int m_volume = 50;
    int m_maxSuitcaseItems = 1;
    double m_longitude = 0.0;
    double m_latitude = 0.0;
    double m_extent = 0.0;
    // The add-on module registry, read and written with the settings.
    CSuitcase m_suitcase;
    CSuitcaseLink* m_pSuitcase = &m_suitcase;
};
