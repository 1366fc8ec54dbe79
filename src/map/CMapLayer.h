#pragma once

// The map host: the window filling the main frame's client area. It holds the map view
// stretched over all of it and the picture-button panels laid over the map (the compass in the
// bottom-right corner, the show box and help box above it, the sliding menu bar to its left
// with its options drop-down), owns the content database and the country list, keeps the
// program's symbol font added while it exists, and carries out the commands the frame passes on.

#include "controls/CDropMenu.h"
#include "controls/CPictureMenu.h"
#include "database/CAtlasDataBase.h"
#include "floaters/CGlobeMenu.h"
#include "gazetteer/CCodeList.h"
#include "gazetteer/GazetteerState.h"
#include "map/CWinGAtlasBox.h"

class CMapLayer : public CWnd {
public:
    // Commands this window carries out.
    static constexpr UINT kLayers = 32772;
    static constexpr UINT kColours = 32773;
    static constexpr UINT kSettings = 32774;
    static constexpr UINT kGazetteer = 32775;
    static constexpr UINT kExit = 32776;
    static constexpr UINT kSuitcase = 32777;
    static constexpr UINT kOptions = 32780;
    static constexpr UINT kPrint = 32781;
    static constexpr UINT kMenu = 32782;
    static constexpr UINT kMultimedia = 32783;
    static constexpr UINT kLocator = 32784;
    static constexpr UINT kLongLat = 32785;
    static constexpr UINT kLegend = 32786;
    static constexpr UINT kScale = 32787;
    static constexpr UINT kShow = 32788;
    static constexpr UINT kGlobe = 32794;
    static constexpr UINT kLocation = 32795;
    static constexpr UINT kZoomIn = 32796;
    static constexpr UINT kZoomOut = 32797;
    static constexpr UINT kPanFirst = 32800;
    static constexpr UINT kPanLast = 32807;
    static constexpr UINT kHelp = 32808;
    static constexpr UINT kInsert = 32810;
    static constexpr UINT kGuidedTour = 32811;
    static constexpr UINT kUserGuide = 32812;
    static constexpr UINT kCredits = 32813;
    static constexpr UINT kAbout = 32814;
    static constexpr UINT kCloseMediaFloater = 1012;
    // Posted to itself at creation when the settings ask for a quick start.
    static constexpr UINT kQuickStartMessage = WM_USER + 1;
    static constexpr UINT kSlideTimer = 1;
    static constexpr UINT kSlideMilliseconds = 33;
    static constexpr int kSlideStep = 10;
    // The compass keeps this far from the right and bottom edges.
    static constexpr int kCompassMargin = 8;

    CMapLayer() = default;
    ~CMapLayer() override;

    CWinGAtlasBox& MapView() { return m_mapView; }
    CGlobeMenu& Compass() { return m_compass; }
    CPictureMenu& ShowBox() { return m_showBox; }
    CPictureMenu& HelpBox() { return m_helpBox; }
    CDropMenu& MenuBar() { return m_menuBar; }
    CAtlasDataBase& Database() { return m_database; }
    CCodeList& CountryList() { return m_countryList; }
    BOOL IsMenuBarShown() const { return m_menuBarShown; }
    BOOL IsSliding() const { return m_slideTimer != 0; }
    BOOL FontAdded() const { return m_fontAdded; }

    BOOL GetPosition(double* lon, double* lat, double* extent) const;
    BOOL SetPosition(double lon, double lat, double extent);
    BOOL GoToLevel(double lon, double lat, int level);
    void ShowPlaceMedia(DWORD code);
    BOOL IsDrawing() const;
    BOOL StopDrawing();
    // The compass's Help button shown pressed while the map is being drawn.
    void SetBusySign(bool on);
    BOOL GetCompassRect(LPRECT rect) const;
    BOOL GetMenuBarRect(LPRECT rect) const;
    void HideDropDowns();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnQuickStart(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void AddSymbolFont();
    void CreateMapView();
    void CreatePanels();
    void CreateCompass();
    void CreateMenuBar();
    void CreateOptionsDropDown();
    void PlacePanels();
    int MenuBarTargetWidth() const;
    void PlaceMenuBar(int width);
    bool SlideStep();
    BOOL PanelRect(const CWnd& panel, LPRECT rect) const;
    void ClosePinMenuUnlessPressed();

    // Commands.
    void OnMenu();
    void OnShow();
    void OnHelp();
    void OnMultimedia();
    void OnToolFloater(UINT command);
    void OnGlobe();
    void OnLocation();
    void OnZoomIn();
    void OnZoomOut();
    void OnPan(UINT command);
    void OnGuidedTour();
    void OnPrint();
    void OnGazetteer();
    void OnSuitcase();
    // Until the map view opens records itself: the place branch of opening a row.
    void OpenChosenRow(int row);
    static void Toggle(CPictureMenu& shown, CPictureMenu& other);

    CWinGAtlasBox m_mapView;
    CCodeList m_countryList;
    CAtlasDataBase m_database;
    // The gazetteer's choices, kept for the whole run.
    GazetteerState m_gazetteerState;
    int m_width = 0;
    int m_height = 0;
    bool m_menuBarShown = false;
    UINT_PTR m_slideTimer = 0;
    bool m_fontAdded = false;
    CPictureMenu m_showBox;
    CPictureMenu m_helpBox;
    CGlobeMenu m_compass;
    // Declared before the menu bar, which points at it, so it outlives the bar.
    CPictureMenu m_optionsMenu;
    CDropMenu m_menuBar;
};
