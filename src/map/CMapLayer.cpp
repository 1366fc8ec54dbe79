/*
 * Builds and arranges the map screen: the map view fills the window and picture panels lie over
 * it. OnCreate opens the place data and registers the symbol font before it makes the view that
 * uses them, then adds the panels. Layout starts from the compass in the lower right corner; the
 * menu bar and the two boxes take their places from it, and a timer slides the menu bar out and
 * in. Position and drawing calls are passed to the map view only while its window exists.
 */
#include "map/CMapLayer.h"

#include "app/AppAccess.h"
#include "app/CSuitcaseLink.h"
#include "map/WindowExists.h"

using map::Exists;

namespace {

// The low bits 0x2 and 0x4 are CAtlasBox's double-click zoom and drag-to-pan, which it reads when
// its window is created.
constexpr DWORD kMapViewStyle
    = 0x56000006; // child, visible, clip siblings and children, zoom, drag
// Palette-relative, with blue E5, green B2 and red 72, since a COLORREF keeps red in its lowest
// byte.
constexpr COLORREF kSeaColour = 0x02E5B272;
constexpr DWORD kPlainViewMode = 1;
constexpr int kPinSymbolCount = 7;
constexpr char kSymbolFace[] = "MAPFONT Symbol 1";
constexpr char kFontResource[] = "MAPFONT.FOT";
constexpr char kFontFile[] = "MAPFONT.TTF";
constexpr UINT kGlobeTransparentIndex = 1;

constexpr DWORD kCompassStyle = 0x5400002C;
// Lacks the visible bit 0x10000000 that the compass and menu bar styles carry, so this box starts
// hidden, as do the help box and the options menu.
constexpr DWORD kShowBoxStyle = 0x4400002C;
constexpr DWORD kHelpBoxStyle = 0x44000024;
constexpr DWORD kMenuBarStyle = 0x54000126;
constexpr DWORD kOptionsStyle = 0x44000024;

// Items 32800 to 32807 run clockwise round the kMenu square: 32800 above it, 32802 to the right,
// 32804 below and 32806 to the left.
const CPictureMenu::ItemDef kCompassItems[] = {
    { CMapLayer::kZoomIn, { 4, 89, 18, 103 } },
    { CMapLayer::kZoomOut, { 19, 103, 33, 117 } },
    { CMapLayer::kGlobe, { 90, 91, 117, 118 } },
    { CMapLayer::kMenu, { 40, 40, 79, 78 } },
    { CMapLayer::kShow, { 5, 4, 24, 20 } },
    { CMapLayer::kHelp, { 95, 4, 114, 20 } },
    { 32800, { 52, 12, 68, 41 } },
    { 32801, { 69, 29, 91, 51 } },
    { 32802, { 77, 54, 106, 69 } },
    { 32803, { 68, 67, 89, 90 } },
    { 32804, { 52, 76, 68, 105 } },
    { 32805, { 27, 67, 52, 91 } },
    { 32806, { 13, 51, 42, 66 } },
    { 32807, { 30, 30, 52, 51 } },
};
// The rows are 19 pixels high and each begins where the last one ends, so a row added in the
// middle shifts all those after it.
const CPictureMenu::ItemDef kShowBoxItems[] = {
    { CMapLayer::kMultimedia, { 0, 0, 119, 19 } },
    { CMapLayer::kLocator, { 0, 19, 119, 38 } },
    { CMapLayer::kLongLat, { 0, 38, 119, 57 } },
    { CMapLayer::kLegend, { 0, 57, 119, 76 } },
    { CMapLayer::kScale, { 0, 76, 119, 95 } },
};
const CPictureMenu::ItemDef kHelpBoxItems[] = {
    { CMapLayer::kGuidedTour, { 0, 0, 119, 19 } },
    { CMapLayer::kUserGuide, { 0, 19, 119, 38 } },
    { CMapLayer::kCredits, { 0, 38, 119, 57 } },
    { CMapLayer::kAbout, { 0, 57, 119, 76 } },
};
const CPictureMenu::ItemDef kMenuBarItems[] = {
    { CMapLayer::kSuitcase, { 0, 0, 83, 41 } },
    { CMapLayer::kInsert, { 84, 0, 84, 41 } },
    { CMapLayer::kGazetteer, { 84, 0, 176, 41 } },
    { CMapLayer::kOptions, { 176, 0, 253, 41 } },
    { CMapLayer::kPrint, { 253, 0, 309, 41 } },
    { CMapLayer::kExit, { 309, 0, 367, 41 } },
};
const CPictureMenu::ItemDef kOptionsItems[] = {
    { CMapLayer::kLayers, { 0, 0, 99, 63 } },
    { CMapLayer::kColours, { 0, 63, 99, 124 } },
    { CMapLayer::kSettings, { 0, 124, 99, 187 } },
};

template <size_t N> void SetItems(CPictureMenu& menu, const CPictureMenu::ItemDef (&items)[N])
{
    // The count comes from the array type, so it cannot drift from the table.
    menu.SetItems(items, int(N));
}

// Just a starting size: PlacePanels keeps whatever width and height the compass and the boxes have
// by then.
const CRect kTinyRect(0, 0, 1, 1);

} // namespace

BEGIN_MESSAGE_MAP(CMapLayer, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(CMapLayer::kQuickStartMessage, OnQuickStart)
END_MESSAGE_MAP()

CMapLayer::~CMapLayer()
{
    // Done while the members are still alive, as the window's destruction runs OnDestroy, which
    // uses them.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

int CMapLayer::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The map view is later given pointers to the database and the country list, so both are
    // loaded first.
    m_database.Open(app::GetGazettePath() + app::GetGazetteName());
    m_countryList.Load(app::GetGazettePath() + "country.lst");
    AddSymbolFont();
    CreateMapView();
    CreatePanels();
    // Posted rather than sent, so it is handled only after creation has finished and the map view
    // and panels are in place.
    if (app::QuickStart())
        PostMessage(kQuickStartMessage);
    return 0;
}

// The map's symbols come from the program's own font, which only this process sees.
void CMapLayer::AddSymbolFont()
{
    // The second file is tried only if the first adds nothing, so at most one of them is
    // registered. OnDestroy needs the flag to know whether there is anything to remove.
    m_fontAdded = ::AddFontResource(kFontResource) > 0 || ::AddFontResource(kFontFile) > 0;
}

void CMapLayer::CreateMapView()
{
    // Need not be the final size, as OnSize fits the view to the client area.
    const CRect whole(0, 0, m_width, m_height);
    // The layer carries on without a map view; the forwarding methods below test Exists for that
    // reason.
    if (!m_mapView.Create(kMapViewStyle, whole, this, 0))
        return;
    m_mapView.SetPalette(app::GetAppPalette());
    m_mapView.SetBackground(kSeaColour);
    // Has to come before the symbol font and the view mode: in CAtlasBox both do nothing until the
    // view has a map.
    m_mapView.OpenMap(app::GetMapDataPath() + app::GetMapDataName());
    m_mapView.SetPinSymbols(app::GetGraphicPath() + "gazpins.bmp", kPinSymbolCount);
    m_mapView.SetSymbolFont(kSymbolFace);
    m_mapView.SetCountryList(&m_countryList);
    m_mapView.SetDatabase(&m_database);
    m_mapView.SetViewMode(kPlainViewMode);
    m_mapView.BringWindowToTop();
    // Keys and the wheel go to the map until something else takes the focus.
    m_mapView.SetFocus();
}

void CMapLayer::CreatePanels()
{
    // Creation order does not settle the stacking. The loop at the end raises the panels one by
    // one, so the compass, raised last, lies on top.
    CreateCompass();
    CreateMenuBar();
    const CString graphics = app::GetGraphicPath();
    if (m_showBox.Create(kShowBoxStyle, kTinyRect, this, 0)) {
        m_showBox.SetBitmap(graphics + "showbox.bmp");
        SetItems(m_showBox, kShowBoxItems);
        // The multimedia entry starts out switched on.
        m_showBox.CheckItem(kMultimedia, CPictureMenu::kChecked);
    }
    if (m_helpBox.Create(kHelpBoxStyle, kTinyRect, this, 0)) {
        m_helpBox.SetBitmap(graphics + "helpbox.bmp");
        SetItems(m_helpBox, kHelpBoxItems);
    }
    // New children start below their older siblings; the panels lie over the map.
    for (CWnd* panel :
        std::initializer_list<CWnd*> { &m_helpBox, &m_showBox, &m_menuBar, &m_compass })
        if (Exists(*panel))
            panel->BringWindowToTop();
}

void CMapLayer::CreateCompass()
{
    if (!m_compass.Create(kCompassStyle, kTinyRect, this, 0))
        return;
    m_compass.SetBitmap(app::GetGraphicPath() + "compass.bmp");
    SetItems(m_compass, kCompassItems);
    m_compass.SetGlobeCommand(kLocation);
    m_compass.SetTransparentIndex(kGlobeTransparentIndex);
    m_compass.EnableToolTips(TRUE);
}

// Add-on module buttons join the menu bar at its zero-width Insert item.
void CMapLayer::CreateMenuBar()
{
    if (!m_menuBar.Create(kMenuBarStyle, kTinyRect, this, 0))
        return;
    m_menuBar.SetBitmap(app::GetGraphicPath() + "menubar.bmp");
    SetItems(m_menuBar, kMenuBarItems);
    m_menuBar.EnableToolTips(TRUE);
    // Comes after SetItems, because the Insert item must be there for the buttons to join. Without
    // a link the bar keeps its own items.
    if (CSuitcaseLink* suitcase = app::GetSuitcaseLink())
        suitcase->AddMenuButtons(m_menuBar);
    CreateOptionsDropDown();
}

void CMapLayer::CreateOptionsDropDown()
{
    if (!m_optionsMenu.Create(kOptionsStyle, kTinyRect, this, 0))
        return;
    m_optionsMenu.SetBitmap(app::GetGraphicPath() + "optnmenu.bmp");
    SetItems(m_optionsMenu, kOptionsItems);
    m_optionsMenu.EnableToolTips(TRUE);
    // If the menu bar does not take the drop-down, nothing would ever open it, so its window is
    // removed again.
    if (!m_menuBar.SetItemWindow(kOptions, 0, &m_optionsMenu))
        m_optionsMenu.DestroyWindow();
}

LRESULT CMapLayer::OnQuickStart(WPARAM, LPARAM)
{
    double lon = 0, lat = 0, extent = 0;
    // Without a saved position neither the move nor the gazetteer command happens.
    if (!app::GetSavedPosition(lon, lat, extent))
        return 0;
    // The result is ignored on purpose of the flow below: a position that counts as unchanged must
    // still lead to the gazetteer.
    m_mapView.SetPosition(lon, lat, extent);
    SendMessage(WM_COMMAND, kGazetteer, 0);
    return 0;
}

void CMapLayer::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Minimising is passed over, so the last real size is kept and the panels are not laid out in
    // an empty window.
    if (type != SIZE_RESTORED && type != SIZE_MAXIMIZED)
        return;
    m_width = cx;
    m_height = cy;
    if (Exists(m_mapView))
        m_mapView.MoveWindow(0, 0, cx, cy, TRUE);
    if (Exists(m_compass))
        PlacePanels();
}

void CMapLayer::PlacePanels()
{
    CRect compass;
    m_compass.GetWindowRect(&compass);
    const int cw = compass.Width(), ch = compass.Height();
    // If the margin were 10, a compass 122 wide in a window 800 wide would start at 800 - 10 - 122
    // = 668.
    const int left = m_width - kCompassMargin - cw, top = m_height - kCompassMargin - ch;
    // Moved first, since PlaceMenuBar reads the compass's new place from its window.
    m_compass.MoveWindow(left, top, cw, ch, TRUE);
    if (Exists(m_menuBar))
        PlaceMenuBar(MenuBarTargetWidth());
    // Both boxes share one spot, left-aligned with the compass and with their lower edge on its
    // top.
    for (CPictureMenu* box : { &m_showBox, &m_helpBox }) {
        if (!Exists(*box))
            continue;
        CRect r;
        box->GetWindowRect(&r);
        box->MoveWindow(left, top - r.Height(), r.Width(), r.Height(), TRUE);
    }
}

int CMapLayer::MenuBarTargetWidth() const
{
    CRect face;
    // The width the bar is heading for, not the present one: the full picture when shown, 0 when
    // hidden. A resize during a slide therefore takes the bar straight to its end, and the next
    // timer step finds nothing left to do.
    if (!m_menuBarShown || !m_menuBar.GetFaceRect(&face))
        return 0;
    return face.Width();
}

// The menu bar's right edge stays on the compass and it sits centred beside it.
void CMapLayer::PlaceMenuBar(int width)
{
    CRect compass, face;
    m_compass.GetWindowRect(&compass);
    // Window rectangles are in screen coordinates, while MoveWindow on a child expects those of
    // this window.
    ScreenToClient(&compass);
    m_menuBar.GetFaceRect(&face);
    const int top = compass.top + (compass.Height() - face.Height()) / 2;
    // Left edge and width change together, which holds the right edge still: with the compass at
    // 668, a width of 100 starts at 568 and a width of 200 at 468.
    m_menuBar.MoveWindow(compass.left - width, top, width, face.Height(), TRUE);
}

// One step of the slide; true when the menu bar has reached its end width.
bool CMapLayer::SlideStep()
{
    // Reporting the end here lets OnTimer stop the timer when there is nothing left to slide.
    if (!Exists(m_menuBar) || !Exists(m_compass))
        return true;
    CRect now;
    m_menuBar.GetWindowRect(&now);
    const int target = MenuBarTargetWidth();
    int width = now.Width();
    // The last step is cut to fit: with a target of 367 and a step of 40, a width of 350 becomes
    // 367, not 390. Shrinking stops at the target in the same way.
    width = width < target ? std::min(width + kSlideStep, target)
                           : std::max(width - kSlideStep, target);
    PlaceMenuBar(width);
    return width == target;
}

void CMapLayer::OnTimer(UINT_PTR id)
{
    // A timer message already in the queue can still arrive after KillTimer; a zero m_slideTimer
    // sends it to the base class instead of starting another step.
    if (id != kSlideTimer || !m_slideTimer) {
        CWnd::OnTimer(id);
        return;
    }
    if (SlideStep()) {
        KillTimer(kSlideTimer);
        m_slideTimer = 0;
    }
}

BOOL CMapLayer::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // Windows offers WM_SETCURSOR to the parent first, so moves and presses over the child windows
    // are noticed here too, before the child receives the button message itself.
    if (hitTest == HTCLIENT && message == WM_MOUSEMOVE)
        m_mapView.UpdatePositionFloater();
    else if (hitTest == HTCLIENT && message == WM_LBUTTONDOWN) {
        HideDropDowns();
        ClosePinMenuUnlessPressed();
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

// A press anywhere but on the pin menu takes it away.
void CMapLayer::ClosePinMenuUnlessPressed()
{
    CPictureMenu& pin = m_mapView.PinMenu();
    if (!Exists(m_mapView) || !Exists(pin))
        return;
    // Cursor and window rectangle are both in screen coordinates, so they can be compared
    // directly.
    POINT cursor {};
    ::GetCursorPos(&cursor);
    CRect rect;
    pin.GetWindowRect(&rect);
    if (!rect.PtInRect(cursor))
        m_mapView.ClosePinMenu();
}

void CMapLayer::OnDestroy()
{
    CWnd::OnDestroy();
    if (m_slideTimer) {
        KillTimer(kSlideTimer);
        m_slideTimer = 0;
    }
    // Tries the names in the order AddSymbolFont used and stops at the first that is removed; the
    // flag stays set if neither is.
    if (m_fontAdded && (::RemoveFontResource(kFontResource) || ::RemoveFontResource(kFontFile)))
        m_fontAdded = false;
}

void CMapLayer::HideDropDowns()
{
    if (Exists(m_menuBar))
        m_menuBar.HideDropDowns();
}

BOOL CMapLayer::PanelRect(const CWnd& panel, LPRECT rect) const
{
    // On failure the caller's rectangle is left unchanged.
    if (!m_hWnd || !Exists(panel) || !rect)
        return FALSE;
    panel.GetClientRect(rect);
    // The panel's client area goes through screen coordinates to reach those of this window.
    panel.ClientToScreen(rect);
    ScreenToClient(rect);
    return TRUE;
}

BOOL CMapLayer::GetCompassRect(LPRECT rect) const
{
    return PanelRect(m_compass, rect);
}

BOOL CMapLayer::GetMenuBarRect(LPRECT rect) const
{
    return PanelRect(m_menuBar, rect);
}

void CMapLayer::SetBusySign(bool on)
{
    // The busy sign is the checked state of the compass's help item.
    if (Exists(m_compass))
        m_compass.CheckItem(kHelp, on ? CPictureMenu::kChecked : 0);
}

BOOL CMapLayer::GetPosition(double* lon, double* lat, double* extent) const
{
    // Exists is tested first, so a view without a window is never asked; FALSE covers that case as
    // well as a refusal by the view.
    return Exists(m_mapView) && m_mapView.GetPosition(lon, lat, extent);
}

BOOL CMapLayer::SetPosition(double lon, double lat, double extent)
{
    // FALSE also comes back when the view is already close enough to the requested position.
    return Exists(m_mapView) && m_mapView.SetPosition(lon, lat, extent);
}

BOOL CMapLayer::GoToLevel(double lon, double lat, int level)
{
    return Exists(m_mapView) && m_mapView.GoToLevel(lon, lat, level);
}

void CMapLayer::ShowPlaceMedia(DWORD code)
{
    if (Exists(m_mapView))
        m_mapView.ShowPlaceMedia(code);
}

BOOL CMapLayer::IsDrawing() const
{
    return Exists(m_mapView) && m_mapView.IsDrawing();
}

BOOL CMapLayer::StopDrawing()
{
    return Exists(m_mapView) && m_mapView.StopDrawing();
}
