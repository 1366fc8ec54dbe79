#include "GuideShots.h"

#include "CGuideCamera.h"
#include "app/CMainFrame.h"
#include "gazetteer/CSearchDialog.h"
#include "map/CMapLayer.h"

namespace guideshots {

namespace {

// Frames of the compass globe's spin shown before its picture is taken.
constexpr int kGlobeSteps = 5;
constexpr unsigned kGlobeStepMilliseconds = 100;
// The spacing of the points tried for a marker, in pixels.
constexpr int kMarkerScanStep = 3;

bool Title(CGuideCamera& camera, const char* file)
{
    return camera.Host().MapView().IsTitleShown() && camera.Shoot(file);
}

// The title goes the way a user sends it away: with a double click on the picture.
bool Map(CGuideCamera& camera, const char* file)
{
    CWinGAtlasBox& map = camera.Host().MapView();
    if (map.IsTitleShown()) {
        camera.Click(map.m_hWnd, 40, 400);
        camera.Click(map.m_hWnd, 40, 400);
    }
    camera.Settle();
    return !map.IsTitleShown() && camera.Shoot(file);
}

bool MenuBar(CGuideCamera& camera, const char* file)
{
    camera.Command(CMapLayer::kMenu);
    while (camera.Host().IsSliding())
        camera.Tick(CMapLayer::kSlideMilliseconds);
    return camera.Host().IsMenuBarShown() && camera.Shoot(file);
}

bool OptionsMenu(CGuideCamera& camera, const char* file)
{
    CDropMenu& bar = camera.Host().MenuBar();
    CRect item;
    if (!bar.GetItemRect(CMapLayer::kOptions, 0, &item))
        return false;
    camera.Click(bar.m_hWnd, item.CenterPoint().x, item.CenterPoint().y);
    const bool shot = camera.Shoot(file);
    camera.Click(bar.m_hWnd, item.CenterPoint().x, item.CenterPoint().y);
    return shot;
}

// A strip or floater switched on by its command, photographed and switched off again.
template <unsigned... Commands> bool Switched(CGuideCamera& camera, const char* file)
{
    (camera.Command(Commands), ...);
    const bool shot = camera.Shoot(file);
    (camera.Command(Commands), ...);
    return shot;
}

// Marker codes end in the kind bits of the material they lead to (place × 100 + bits).
bool HasSeveralKinds(DWORD code)
{
    const DWORD kinds = code % 100;
    return kinds & (kinds - 1);
}

// A real click on the first marker, from the top left, that leads to more than one kind of
// material: the pin menu offers them.
bool PinMenu(CGuideCamera& camera, const char* file)
{
    CWinGAtlasBox& map = camera.Host().MapView();
    CRect client;
    map.GetClientRect(&client);
    for (int y = kMarkerScanStep; y < client.bottom; y += kMarkerScanStep)
        for (int x = kMarkerScanStep; x < client.right; x += kMarkerScanStep) {
            double lon = 0, lat = 0;
            DWORD code = 0;
            if (!map.PointToLonLat(x, y, &lon, &lat) || !map.HitTest(lon, lat, &code)
                || !HasSeveralKinds(code))
                continue;
            camera.Click(map.m_hWnd, x, y);
            const bool shot = ::IsWindowVisible(map.PinMenu().m_hWnd) && camera.Shoot(file);
            map.ClosePinMenu();
            camera.Settle();
            return shot;
        }
    return false;
}

// The long/lat floater reads out the point under the mouse: the mouse rests on the map.
bool Position(CGuideCamera& camera, const char* file)
{
    CWinGAtlasBox& map = camera.Host().MapView();
    CRect client;
    map.GetClientRect(&client);
    camera.Command(CMapLayer::kLongLat);
    camera.Hover(map.m_hWnd, client.CenterPoint().x, client.CenterPoint().y);
    const bool shot = camera.Shoot(file);
    camera.Command(CMapLayer::kLongLat);
    return shot;
}

bool Globe(CGuideCamera& camera, const char* file)
{
    camera.Command(CMapLayer::kGlobe);
    for (int step = 0; step < kGlobeSteps; ++step)
        camera.Tick(kGlobeStepMilliseconds);
    const bool shot = camera.Shoot(file);
    camera.Command(CMapLayer::kGlobe);
    return shot;
}

template <unsigned Command> bool Dialog(CGuideCamera& camera, const char* file)
{
    return camera.ShootModal(file, [&] { camera.Command(Command); });
}

bool Search(CGuideCamera& camera, const char* file)
{
    return camera.ShootModal(file, [&] {
        CSearchDialog search(&camera.Host());
        search.SetDatabase(&camera.Host().Database());
        static_cast<void>(search.DoModal());
    });
}

// The exit question, answered No: the program runs on.
bool Exit(CGuideCamera& camera, const char* file)
{
    CWnd* frame = camera.Host().GetParent();
    return camera.ShootModal(file, [&] { frame->SendMessage(WM_CLOSE, 0, 0); });
}

template <const char* View> bool Record(CGuideCamera& camera, const char* file)
{
    return camera.ShootRecord(file, View, 0);
}

// The views whose first record each floater shows.
constexpr char kTextView[] = "FRTX";
constexpr char kPictureView[] = "FRIM";
constexpr char kProfileView[] = "FRCP";
constexpr char kVideoView[] = "W0VI";
constexpr char kPronunciationView[] = "W0AU";
constexpr char kNatureView[] = "W0WW";

} // namespace

const GuideShot kGuideShots[] = {
    { "title.png", Title },
    { "map.png", Map },
    { "showbox.png", Switched<CMapLayer::kShow> },
    { "helpbox.png", Switched<CMapLayer::kHelp> },
    { "legend.png", Switched<CMapLayer::kLegend> },
    { "scale.png", Switched<CMapLayer::kScale> },
    { "position.png", Position },
    { "locator.png", Switched<CMapLayer::kLocator> },
    { "pinmenu.png", PinMenu },
    { "globe.png", Globe },
    { "text.png", Record<kTextView> },
    { "picture.png", Record<kPictureView> },
    { "profile.png", Record<kProfileView> },
    { "video.png", Record<kVideoView> },
    { "pronunciation.png", Record<kPronunciationView> },
    { "nature.png", Record<kNatureView> },
    { "gazetteer.png", Dialog<CMapLayer::kGazetteer> },
    { "search.png", Search },
    { "credits.png", Dialog<CMapLayer::kCredits> },
    { "about.png", Dialog<CMapLayer::kAbout> },
    { "exit.png", Exit },
    // From here on the menu bar is out: the options dialogs open at its Options item.
    { "menubar.png", MenuBar },
    { "options.png", OptionsMenu },
    { "layers.png", Dialog<CMapLayer::kLayers> },
    { "colours.png", Dialog<CMapLayer::kColours> },
    { "settings.png", Dialog<CMapLayer::kSettings> },
    { "suitcase.png", Dialog<CMapLayer::kSuitcase> },
};

const size_t kGuideShotCount = sizeof kGuideShots / sizeof kGuideShots[0];

} // namespace guideshots
