// What the tool floaters cost per user action, headless, from the call to the finished
// pixels: a legend line scroll and a key press in a list of 40 entries, a long/lat update
// under the moving mouse, a locator view change with its lightened rectangle, one tick of the
// spinning globe.

#include "../../tests/app/ShellFixture.h"
#include "../../tests/vmap/TestMaps.h"
#include "app/AppAccess.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "floaters/CFloatLegend.h"
#include "floaters/CFloatLocator.h"
#include "floaters/CFloatPosition.h"
#include "floaters/CGlobeMenu.h"
#include "framework/Afx.h"
#include "map/CAtlasBox.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Five benchmarks drive one shared application and scene. The first one to run builds the scene
// through Scene(), outside its timed loop, and main frees it after the last. Each iteration
// performs one action, by a message, a direct call or a step of the headless clock, then pumps so
// that the work it caused falls inside the measured time. Scroll position and selection live in
// the scene, so they carry over between repetitions.
CAtlasApp g_app;

// A map whose view draws 40 listed classes (land, lakes, rivers and 37 more), so the legend
// has 40 rows.
vmap::MapModel FortyEntries()
{
    vmap::MapModel m = vmaptest::TwoIslands();
    for (vmap::MapLevel& level : m.levels)
        level.points.clear();
    // Held by value, because the push_back below can reallocate the vector and would leave a
    // reference dangling.
    const vmap::MapClass land = m.classes[vmaptest::kLand];
    for (int i = 0; i < 37; ++i) {
        vmap::MapClass c = land;
        c.name = "Entry " + std::to_string(i);
        c.legendStyle = uint8_t(i % 2);
        m.classes.push_back(c);
        // Every level gets a feature of the new class, whose index is that of the class just
        // appended. The boxes form a row along the bottom: i = 0 spans -4 to -3.9 and i = 36 spans
        // -0.4 to -0.3.
        for (vmap::MapLevel& level : m.levels)
            level.features.push_back({ uint32_t(m.classes.size() - 1), 0,
                { vmaptest::Box(-4 + i * 0.1f, -4, -3.9f + i * 0.1f, -3.9f) } });
    }
    return m;
}

// The application over a small data set with pictures of the real geometry, a stand-in map
// view and the four pieces shown.
struct CScene {
    // Declared first and so destroyed last, after the windows and the map that use its files.
    shelltest::CScratchFolder folder { "bench-floaters" };
    CWnd view;
    CDib buffer;
    CAtlasBox map;
    CFloatLegend legend;
    CFloatPosition position;
    CFloatLocator locator;
    CGlobeMenu compass;

    // Returns false when the map cannot be written, the application does not start, or the legend
    // ends up without its 40 rows. The files must be written before the calls that name them.
    bool Start()
    {
        shelltest::WriteDataSet(folder);
        // Gives palette indices from 10 to 199; x + y = 200, for example, gives 10 + 10 = 20.
        auto pattern = [](int x, int y) { return uint8_t(10 + (x + y) % 190); };
        folder.Write("graphics/legend.bmp", shelltest::MakeBmp(224, 272, pattern));
        folder.Write("graphics/buttons/vswhite.bmp", shelltest::MakeBmp(51, 34, pattern));
        folder.Write("graphics/gazsyms.bmp", shelltest::MakeBmp(352, 32, pattern));
        folder.Write("graphics/longlat.bmp", shelltest::MakeBmp(212, 32, pattern));
        folder.Write("graphics/locator.bmp", shelltest::MakeBmp(256, 146, pattern));
        folder.Write("graphics/compass.bmp", shelltest::MakeBmp(357, 119, pattern));
        folder.Write("graphics/globe18.bmp", shelltest::MakeBmp(240, 160, pattern));
        if (!vmap::CMapWriter::WriteFile(FortyEntries(), (folder.Path() / "forty.map").string()))
            return false;
        AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
        if (!g_app.InitInstance())
            return false;
        CMainFrame* frame = g_app.GetMainFrame();
        view.Create(
            nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 634, 455), &frame->MapHost(), 0);
        view.BringWindowToTop();
        buffer.Create(8, 634, 455);
        // Must come before the Show calls, which take their parent window from app::GetMapView().
        app::SetMapView(&view);
        app::SetMapBuffer(buffer);
        map.SetPalette(app::GetAppPalette());
        map.Create(0x56000000, CRect(0, 0, 634, 455), &view, 0);
        map.OpenMap((folder.Path() / "forty.map").string().c_str());
        map.SetPosition(0, 0, 3000);
        // Pumps until the map is drawn, but gives up after 100 rounds so that a drawing that never
        // ends cannot hang the start.
        for (int i = 0; i < 100 && map.IsDrawing(); ++i)
            shelltest::Pump();
        const CString graphics = app::GetGraphicPath();
        Show(legend, CRect(16, 16, 1, 1), 32786, graphics + "legend.bmp");
        legend.SetMapWindow(&map);
        Show(position, CRect(260, 16, 1, 1), 32785, graphics + "longlat.bmp");
        Show(locator, CRect(260, 60, 1, 1), 32784, graphics + "locator.bmp");
        compass.Create(WS_CHILD | WS_VISIBLE | CPictureMenu::kSizeToCell
                | CPictureMenu::kPressedImage | CPictureMenu::kCheckedImage,
            CRect(260, 220, 261, 221), &view, 7);
        compass.SetBitmap(graphics + "compass.bmp");
        compass.SetGlobe(graphics + "globe18.bmp", 4, 6, 18);
        compass.SetSpin(TRUE);
        shelltest::Pump();
        return legend.List().GetCount() == 40;
    }
    static void Show(CFloater& floater, const CRect& at, UINT id, const CString& face)
    {
        floater.Create(0x54000007, at, app::GetMapView(), id);
        floater.SetBitmap(face);
        floater.BringWindowToTop();
    }
    // Unregisters the view and buffer before destroying anything, then takes down the child
    // windows before their parent view, the frame after that, and ends the application last.
    ~CScene()
    {
        app::SetMapView(nullptr);
        app::SetMapBuffer(CDib());
        CWnd* frame = g_app.m_pMainWnd;
        g_app.m_pMainWnd = nullptr;
        compass.DestroyWindow();
        legend.DestroyWindow();
        position.DestroyWindow();
        locator.DestroyWindow();
        map.DestroyWindow();
        view.DestroyWindow();
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        g_app.ExitInstance();
    }
};

std::unique_ptr<CScene> g_scene;

CScene* Scene(benchmark::State& state)
{
    if (!g_scene) {
        g_scene = std::make_unique<CScene>();
        if (!g_scene->Start())
            state.SkipWithError("the scene did not start");
    }
    return g_scene.get();
}

void LegendLineScroll(benchmark::State& state)
{
    CScene* s = Scene(state);
    CODListBox& list = s->legend.List();
    int code = SB_LINEDOWN;
    for (auto _ : state) {
        // Down to the last page and back up, one row at a time.
        if (list.GetTopIndex() == list.VerticalBar().GetMax())
            code = SB_LINEUP;
        else if (list.GetTopIndex() == 0)
            code = SB_LINEDOWN;
        list.SendMessage(WM_VSCROLL, code, LPARAM(list.m_hWnd));
        shelltest::Pump();
    }
}
BENCHMARK(LegendLineScroll)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void LegendKeyDown(benchmark::State& state)
{
    CScene* s = Scene(state);
    CODListBox& list = s->legend.List();
    for (auto _ : state) {
        // With 40 entries, row 39 sends Home and any other row sends Down, so the selection cycles
        // through the list.
        list.SendMessage(WM_KEYDOWN, list.GetCurSel() == list.GetCount() - 1 ? VK_HOME : VK_DOWN);
        shelltest::Pump();
    }
}
BENCHMARK(LegendKeyDown)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void PositionUpdate(benchmark::State& state)
{
    CScene* s = Scene(state);
    double longitude = -180;
    for (auto _ : state) {
        // Longitude and latitude both change on every pass, so no update repeats the previous
        // position. The wrap to -180 gives latitude -90.
        longitude = longitude > 180 ? -180 : longitude + 0.37;
        s->position.SetPosition(longitude, longitude / 2);
        shelltest::Pump();
    }
}
BENCHMARK(PositionUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void LocatorViewChange(benchmark::State& state)
{
    CScene* s = Scene(state);
    double west = -180;
    for (auto _ : state) {
        // West climbs in steps of 3 to 102 and then returns to -180. The east edge therefore stops
        // at 142, and the rectangle never crosses the 180th meridian.
        west = west > 100 ? -180 : west + 3;
        s->locator.SetView(west, 60, west + 40, 20);
        shelltest::Pump();
    }
}
BENCHMARK(LocatorViewChange)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void GlobeSpinTick(benchmark::State& state)
{
    // Called only to make sure the scene exists; Start has already set the globe spinning.
    Scene(state);
    for (auto _ : state) {
        // Moves the clock by hand, so the tick falls due without real waiting being counted in the
        // result.
        platform::headless::AdvanceClock(100);
        shelltest::Pump();
    }
}
BENCHMARK(GlobeSpinTick)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Tears the scene down while g_app still exists, rather than during static destruction. It
    // does nothing if a filter kept every benchmark from running.
    g_scene.reset();
    benchmark::Shutdown();
    return 0;
}
