// The commands the map host carries out. The dialog commands (Layers, Colours) join this table
// with their dialogs; until then they reach no handler and do nothing.

#include "app/AppAccess.h"
#include "app/CSuitcaseLink.h"
#include "app/IniFile.h"
#include "dialogs/CAboutDialog.h"
#include "dialogs/CCreditsDialog.h"
#include "dialogs/CSettingsDialog.h"
#include "gazetteer/CGazetteerDialog.h"
#include "gazetteer/CSearchDialog.h"
#include "map/CMapLayer.h"
#include "map/WindowExists.h"

#include <cstdlib>

using map::Exists;

namespace {

bool Checked(const CPictureMenu& menu, UINT id)
{
    const int state = menu.GetItemState(id, 0);
    return state != -1 && (state & CPictureMenu::kChecked);
}

constexpr int kGlobeRows = 4;
constexpr int kGlobeColumns = 6;
constexpr int kGlobeFrames = 18;
constexpr int kPrintingColumns = 6;

// The options dialogs open with their bottom-right corner at the menu bar's Options item while
// the bar is out and at rest, and centred otherwise.
void PlaceAtOptions(CMapLayer& host, CPictureDialog& dialog)
{
    CRect bar, item;
    if (host.IsMenuBarShown() && !host.IsSliding() && host.GetMenuBarRect(&bar)
        && host.MenuBar().GetItemRect(CMapLayer::kOptions, 0, &item)) {
        dialog.SetPlacement(bar.left + item.left, bar.top,
            CPictureDialog::kPlaceRight | CPictureDialog::kPlaceBottom);
        return;
    }
    dialog.SetPlacement(CW_USEDEFAULT, CW_USEDEFAULT, 0);
}

// The results are not used: each dialog has done its work when it ends.
template <class Dialog> void RunDialog(CMapLayer& host, bool placeAtOptions)
{
    Dialog dialog(&host);
    if (placeAtOptions)
        PlaceAtOptions(host, dialog);
    static_cast<void>(dialog.DoModal());
}

} // namespace

BOOL CMapLayer::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // The options drop-down's own commands leave it to the dialog they open.
    if (id != kLayers && id != kColours && id != kSettings && id != kCloseMediaFloater)
        HideDropDowns();
    switch (id) {
    case kMenu:
        OnMenu();
        return TRUE;
    case kShow:
        OnShow();
        return TRUE;
    case kHelp:
        OnHelp();
        return TRUE;
    case kMultimedia:
        OnMultimedia();
        return TRUE;
    case kLocator:
    case kLongLat:
    case kLegend:
    case kScale:
        OnToolFloater(id);
        return TRUE;
    case kGlobe:
        OnGlobe();
        return TRUE;
    case kLocation:
        OnLocation();
        return TRUE;
    case kZoomIn:
        OnZoomIn();
        return TRUE;
    case kZoomOut:
        OnZoomOut();
        return TRUE;
    case kGuidedTour:
        OnGuidedTour();
        return TRUE;
    case kPrint:
        OnPrint();
        return TRUE;
    case kCloseMediaFloater:
        if (Exists(m_mapView))
            m_mapView.CloseMediaFloater();
        return TRUE;
    case kSettings:
        RunDialog<CSettingsDialog>(*this, true);
        return TRUE;
    case kAbout:
        RunDialog<CAboutDialog>(*this, false);
        return TRUE;
    case kCredits:
        RunDialog<CCreditsDialog>(*this, false);
        return TRUE;
    case kGazetteer:
        OnGazetteer();
        return TRUE;
    case kSuitcase:
        OnSuitcase();
        return TRUE;
    default:
        break;
    }
    if (id >= kPanFirst && id <= kPanLast) {
        OnPan(id);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

// A second Menu while the bar slides completes the slide instead of turning it round.
void CMapLayer::OnMenu()
{
    if (!Exists(m_menuBar) || !Exists(m_compass))
        return;
    if (m_slideTimer) {
        KillTimer(kSlideTimer);
        m_slideTimer = 0;
        PlaceMenuBar(MenuBarTargetWidth());
        return;
    }
    m_menuBarShown = !m_menuBarShown;
    m_slideTimer = SetTimer(kSlideTimer, kSlideMilliseconds, nullptr);
}

// The show box and the help box share the place above the compass: one at a time.
void CMapLayer::Toggle(CPictureMenu& shown, CPictureMenu& other)
{
    if (Exists(other) && other.IsWindowVisible())
        other.ShowWindow(SW_HIDE);
    if (Exists(shown))
        shown.ShowWindow(shown.IsWindowVisible() ? SW_HIDE : SW_SHOW);
}

void CMapLayer::OnShow()
{
    Toggle(m_showBox, m_helpBox);
}

void CMapLayer::OnHelp()
{
    Toggle(m_helpBox, m_showBox);
}

void CMapLayer::OnMultimedia()
{
    if (!Exists(m_showBox) || !Exists(m_mapView))
        return;
    const bool show = !Checked(m_showBox, kMultimedia);
    m_showBox.CheckItem(kMultimedia, show ? CPictureMenu::kChecked : 0);
    m_mapView.SetMarkersVisible(show);
    m_mapView.RefreshMap(FALSE);
}

void CMapLayer::OnToolFloater(UINT command)
{
    if (!Exists(m_showBox) || !Exists(m_mapView))
        return;
    const bool show = !Checked(m_showBox, command);
    m_showBox.CheckItem(command, show ? CPictureMenu::kChecked : 0);
    CWinGAtlasBox& v = m_mapView;
    switch (command) {
    case kLocator:
        show ? v.ShowLocatorFloater() : v.HideLocatorFloater();
        break;
    case kLongLat:
        show ? v.ShowPositionFloater() : v.HidePositionFloater();
        break;
    case kLegend:
        show ? v.ShowLegendFloater() : v.HideLegendFloater();
        break;
    default:
        show ? v.ShowScaleFloater() : v.HideScaleFloater();
        break;
    }
}

void CMapLayer::OnGlobe()
{
    if (!Exists(m_compass))
        return;
    if (Checked(m_compass, kGlobe)) {
        m_compass.CheckItem(kGlobe, 0);
        m_compass.SetSpin(FALSE);
        return;
    }
    m_compass.CheckItem(kGlobe, CPictureMenu::kChecked);
    m_compass.SetGlobe(
        app::GetGraphicPath() + "globe18.bmp", kGlobeRows, kGlobeColumns, kGlobeFrames);
    m_compass.DrawFrame(kGlobeFrames);
    m_compass.SetSpin(TRUE);
}

void CMapLayer::OnLocation()
{
    if (!Exists(m_compass) || !Exists(m_mapView))
        return;
    m_mapView.GoToLevel(
        m_compass.GetGlobeLongitude(), m_compass.GetGlobeLatitude(), app::GetPlaceZoomLevel(-1));
}

void CMapLayer::OnZoomIn()
{
    if (!Exists(m_mapView))
        return;
    const int level = m_mapView.GetZoomLevel();
    double lon = 0, lat = 0;
    if (level > 0 && m_mapView.PointToLonLat(m_width / 2, m_height / 2, &lon, &lat))
        m_mapView.SetPosition(lon, lat, m_mapView.GetZoomLevelExtent(level - 1));
}

// Out to the whole world the map is centred on (0, 0).
void CMapLayer::OnZoomOut()
{
    if (!Exists(m_mapView))
        return;
    const int count = m_mapView.GetZoomLevelCount(), level = m_mapView.GetZoomLevel() + 1;
    if (level >= count)
        return;
    double lon = 0, lat = 0;
    if (level != count - 1 && !m_mapView.PointToLonLat(m_width / 2, m_height / 2, &lon, &lat))
        return;
    m_mapView.SetPosition(lon, lat, m_mapView.GetZoomLevelExtent(level));
}

void CMapLayer::OnPan(UINT command)
{
    if (!Exists(m_mapView))
        return;
    int step = CWinGAtlasBox::kHalfView;
    if (::GetKeyState(VK_SHIFT) < 0)
        step = CWinGAtlasBox::kWholeView;
    else if (::GetKeyState(VK_CONTROL) < 0)
        step = CWinGAtlasBox::kQuarterView;
    m_mapView.Pan(int(command - kPanFirst), step);
}

// The tour is a program of its own; whether it started is not this window's concern.
void CMapLayer::OnGuidedTour()
{
    ::WinExec(app::GetHelpEnginePath() + app::GetHelpEngineName(), SW_SHOWNORMAL);
}

// While the page goes to the printer the Print button shows the printing animation.
void CMapLayer::OnPrint()
{
    if (!Exists(m_mapView))
        return;
    CDib printing;
    const bool animated = printing.Load(app::GetGraphicPath() + "printing.bmp")
        && printing.IsValid() && Exists(m_menuBar);
    if (animated) {
        m_menuBar.EnableItem(kPrint, CPictureMenu::kDisabled);
        m_menuBar.SetItemAnimation(kPrint, 0, printing, 1, kPrintingColumns);
    }
    m_mapView.PrintView();
    m_mapView.RefreshMap(FALSE);
    if (animated) {
        m_menuBar.SetItemAnimation(kPrint, 0, CDib(), 0, 0);
        m_menuBar.EnableItem(kPrint, 0);
    }
}

// The gazetteer and the search alternate until one of them goes to a place or is closed.
void CMapLayer::OnSuitcase()
{
    if (CSuitcaseLink* suitcase = app::GetSuitcaseLink())
        suitcase->OpenSuitcase(*this, Exists(m_menuBar) ? &m_menuBar : nullptr);
}

void CMapLayer::OnGazetteer()
{
    GazetteerState& s = m_gazetteerState;
    for (;;) {
        CGazetteerDialog gazetteer(this);
        gazetteer.SetDatabase(&m_database);
        gazetteer.SetState(s.scope, s.featureIndex, s.regionIndex, s.placeRow);
        const INT_PTR ended = gazetteer.DoModal();
        gazetteer.GetState(s.scope, s.featureIndex, s.regionIndex, s.placeRow);
        if (ended == CGazetteerDialog::kGoToPlace || ended == IDOK) {
            OpenChosenRow(gazetteer.GetSelectedRow());
            return;
        }
        if (ended != CGazetteerDialog::kSwitchToSearch)
            return;
        CSearchDialog search(this);
        search.SetDatabase(&m_database);
        const INT_PTR searched = search.DoModal();
        if (searched == CSearchDialog::kGoToPlace || searched == IDOK) {
            OpenChosenRow(search.GetSelectedRow());
            return;
        }
        if (searched != CSearchDialog::kBackToGazetteer)
            return;
        s.placeRow = search.GetSelectedRow();
    }
}

// A row the gazetteer or the search chose: a place moves the map, multimedia opens its floater.
void CMapLayer::OpenChosenRow(int row)
{
    if (Exists(m_mapView))
        m_mapView.OpenRecord(row);
}
