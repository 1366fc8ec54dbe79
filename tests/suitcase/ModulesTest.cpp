// The two add-on modules the data set carries, run by the program as a user runs them: Journeys
// flies the map along a route and asks for the arrival's material; Distances opens its window
// over the map, follows the map and closes with Esc. The module message the frame receives is
// noted on the way.

#include "../../modules/journeys/JourneyRoutes.h"
#include "AtlasModule.h"
#include "CSuitcaseFixture.h"

#include <cmath>

namespace {

using namespace suitcasetest;
namespace headless = platform::headless;

// Stands in front of the main window's procedure and notes the module messages that reach it.
struct CModuleMessages {
    struct Message {
        WPARAM code;
        atlasmodule::View view;
        LPARAM argument;
    };
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == CMainFrame::ModuleMessage()) {
            Message m { wParam, {}, lParam };
            if (wParam == atlasmodule::kSetView) {
                const auto* v = reinterpret_cast<const double*>(lParam);
                m.view = { v[0], v[1], v[2] };
            }
            seen.push_back(m);
        }
        return ::CallWindowProc(previous, hwnd, msg, wParam, lParam);
    }
    static void Watch(HWND frame)
    {
        seen.clear();
        previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    static std::vector<Message> Codes(WPARAM code)
    {
        std::vector<Message> found;
        for (const Message& m : seen)
            if (m.code == code)
                found.push_back(m);
        return found;
    }
    static inline std::vector<Message> seen;
    static inline WNDPROC previous = nullptr;
};

std::string Modules()
{
    return "[Suitcase]\nSuitcaseItems=2\nSuitcaseItem1=Journeys\nSuitcaseItem2=Distances\n"
           "[Journeys]\nModule=" JOURNEYS_MODULE "\nMenuCount=4\nPlace4=3214308\n"
           "[Distances]\nModule=" DISTANCES_MODULE "\nMenuCount=1\n";
}

class ModulesTest : public CSuitcaseFixture {
protected:
    // The module's window among the map host's children, or null.
    static HWND DistanceWindow(CMapLayer* host)
    {
        for (HWND h = ::GetWindow(host->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            char name[64] = {};
            ::GetClassName(h, name, sizeof name);
            if (std::string(name) == "KestrelDistanceWindow")
                return h;
        }
        return nullptr;
    }
};

TEST_F(ModulesTest, AJourneyFliesItsRouteInStepsAndAsksForTheArrivalsMaterial)
{
    Settings(Modules());
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CModuleMessages::Watch(g_app.GetMainFrame()->m_hWnd);
    Command(10003);
    const journeys::Journey& journey = journeys::Journeys()[3];
    const auto views = CModuleMessages::Codes(atlasmodule::kSetView);
    ASSERT_GE(views.size(), 3u);
    EXPECT_NEAR(views.front().view.longitude, journey.route.front().longitude, 1e-9);
    EXPECT_NEAR(views.front().view.latitude, journey.route.front().latitude, 1e-9);
    // Each step an eighth of the view at most, and the arrival closer in.
    for (size_t i = 1; i + 1 < views.size(); ++i)
        EXPECT_LE(
            greatcircle::DistanceKm({ views[i - 1].view.longitude, views[i - 1].view.latitude },
                { views[i].view.longitude, views[i].view.latitude }),
            journey.extentKm / 8 + 1e-6);
    EXPECT_NEAR(views.back().view.longitude, journey.route.back().longitude, 1e-9);
    EXPECT_LT(views.back().view.extent, journey.extentKm);
    // The great circle from London to Tokyo passes north of 60 degrees.
    double north = -90;
    for (const auto& v : views)
        north = std::max(north, v.view.latitude);
    EXPECT_GT(north, 60);
    const auto media = CModuleMessages::Codes(atlasmodule::kShowPlaceMedia);
    ASSERT_EQ(media.size(), 1u);
    EXPECT_EQ(media[0].argument, 3214308);
    double lon = 0, lat = 0, extent = 0;
    ASSERT_TRUE(host->GetPosition(&lon, &lat, &extent));
    EXPECT_NEAR(lon, journey.route.back().longitude, 0.5);
    EXPECT_FALSE(Registry().GetItem(0)->IsLoaded());
}

TEST_F(ModulesTest, AJourneyWithoutItsPlaceInTheSettingsOpensNothing)
{
    Settings(Modules());
    ASSERT_NE(Start(), nullptr);
    CModuleMessages::Watch(g_app.GetMainFrame()->m_hWnd);
    Command(10001);
    EXPECT_FALSE(CModuleMessages::Codes(atlasmodule::kSetView).empty());
    EXPECT_TRUE(CModuleMessages::Codes(atlasmodule::kShowPlaceMedia).empty());
}

TEST_F(ModulesTest, TheDistanceWindowFloatsWithAShadowFollowsTheMapAndClosesWithEscape)
{
    Settings(Modules());
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    CModuleMessages::Watch(g_app.GetMainFrame()->m_hWnd);
    HWND window = nullptr;
    bool onTop = false;
    size_t readsBefore = 0;
    shelltest::CUserScript script({
        [&] {
            window = DistanceWindow(host);
            onTop = window && ::GetWindow(host->m_hWnd, GW_CHILD) == window;
            // A second command while it is open leaves it as it is.
            g_app.GetMainFrame()->SendMessage(WM_COMMAND, 10010, 0);
            host->SetPosition(30, 10, 5000);
            readsBefore = CModuleMessages::Codes(atlasmodule::kGetView).size();
        },
        [] { headless::AdvanceClock(100); },
        [&] { ::PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0); },
    });
    Command(10010);
    ASSERT_EQ(script.Done(), 3u);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(onTop);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_GT(CModuleMessages::Codes(atlasmodule::kGetView).size(), readsBefore);
    const auto added = CModuleMessages::Codes(atlasmodule::kAddShadow);
    const auto removed = CModuleMessages::Codes(atlasmodule::kRemoveShadow);
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(HWND(added[0].argument), window);
    EXPECT_EQ(HWND(removed[0].argument), window);
    EXPECT_FALSE(Registry().GetItem(1)->IsLoaded());
}

TEST_F(ModulesTest, ClosingTheProgramWhileTheDistanceWindowIsOpenEndsTheModuleFirst)
{
    Settings(Modules());
    CMapLayer* host = Start();
    ASSERT_NE(host, nullptr);
    HWND window = nullptr;
    shelltest::CUserScript script({
        [&] {
            window = DistanceWindow(host);
            g_app.GetMainFrame()->PostMessage(WM_CLOSE);
        },
    });
    CModuleMessages::Watch(g_app.GetMainFrame()->m_hWnd);
    g_app.GetMainFrame()->SendMessage(WM_COMMAND, 10010, 0);
    ASSERT_EQ(script.Done(), 1u);
    EXPECT_NE(window, nullptr);
    EXPECT_FALSE(::IsWindow(window));
    // The close request waits for the atlas's own loop.
    MSG msg {};
    EXPECT_TRUE(::PeekMessage(&msg, g_app.GetMainFrame()->m_hWnd, WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
    EXPECT_FALSE(Registry().GetItem(1)->IsLoaded());
}

TEST(GreatCircleTest, KnownArcs)
{
    struct Case {
        greatcircle::Point a, b;
        double km = 0;
    };
    const double quarter = greatcircle::kEarthRadiusKm * 3.14159265358979323846 / 2;
    const Case cases[] = {
        { { 0, 0 }, { 0, 90 }, quarter },
        { { 0, 0 }, { 180, 0 }, 2 * quarter },
        { { 179.5, 0 }, { -179.5, 0 }, quarter / 90 },
        { { 10, 20 }, { 10, 20 }, 0 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(greatcircle::DistanceKm(c.a, c.b), c.km, 1e-6);
    // Halfway across the date line stays on it.
    const greatcircle::Point mid = greatcircle::Along({ 179.5, 0 }, { -179.5, 0 }, 0.5);
    EXPECT_NEAR(std::fabs(mid.longitude), 180, 1e-9);
}

} // namespace
