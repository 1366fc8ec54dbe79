// The guided tour: its stops file read strictly, its flights between views, and its window
// driving an atlas (here a window of this process answering the module message as the atlas
// does) from stop to stop with Next, opening each stop's material, until Stop.

#include "app/ModuleProtocol.h"
#include "platform/Windows.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "tour/CFlightPath.h"
#include "tour/CTourStops.h"
#include "tour/CTourWindow.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using tour::CFlightPath;
using tour::CTourStops;
using tour::MapView;

TEST(TourStopsTest, OnlySoundLinesBecomeStops)
{
    // Each line goes through a parser of its own, so the count tells about that line alone. The
    // limits themselves count as valid: -180, -90 and an extent of 40000 are kept, while 181, 91
    // and 50000 are not. 4294967296 is 2^32, one more than 32 bits can hold.
    const struct {
        const char* line;
        bool kept;
    } cases[] = {
        { "2.29461\t48.85816\t400\t47604\tParis, on the Seine.", true },
        { "-180\t-90\t40000\t0\tThe far corner", true },
        { "# longitude\tlatitude\textent km\tmarker code\tcaption", false },
        { "2.3\t48.9\t400\t47604\t", false }, // no caption
        { "2.3\t48.9\t400\t47604", false },
        { "181\t48.9\t400\t0\tOff the map", false },
        { "2.3\t91\t400\t0\tPast the pole", false },
        { "2.3\t48.9\t0\t0\tNo width", false },
        { "2.3\t48.9\t50000\t0\tWider than the world", false },
        { "nan\t48.9\t400\t0\tNot a number", false },
        { "2.3\t48.9\tinf\t0\tEndless", false },
        { "2.3x\t48.9\t400\t0\tTrailing letters", false },
        { "2.3\t48.9\t400\t-8\tA negative code", false },
        { "2.3\t48.9\t400\t4294967296\tA code past 32 bits", false },
    };
    for (const auto& c : cases) {
        CTourStops stops;
        stops.Parse(c.line);
        EXPECT_EQ(stops.Count(), c.kept ? 1u : 0u) << c.line;
    }
    CTourStops stops;
    // An empty line between two stops is skipped, and a field after the caption is dropped, so
    // "Second\textra" gives "Second".
    stops.Parse("1\t2\t400\t108\tFirst\r\n\r\n3\t4\t1000\t0\tSecond\textra");
    ASSERT_EQ(stops.Count(), 2u);
    EXPECT_EQ(stops.At(0).caption, "First") << "the CR of a CR LF line end is no part of it";
    EXPECT_EQ(stops.At(0).media, 108u);
    EXPECT_EQ(stops.At(1).caption, "Second");
    EXPECT_DOUBLE_EQ(stops.At(1).view.extent, 1000);
}

TEST(TourStopsTest, LimitsKeepAHostileFileSmall)
{
    std::string many;
    for (int i = 0; i < 500; ++i)
        many += "1\t2\t400\t0\tA stop\n";
    CTourStops stops;
    stops.Parse(many);
    EXPECT_EQ(stops.Count(), CTourStops::kMostStops);
    // Parsing again replaces the earlier list: the full object ends at 0 because its old stops go
    // and the one new line, a character too long, is refused.
    stops.Parse("1\t2\t400\t0\t" + std::string(CTourStops::kLongestCaption + 1, 'x'));
    EXPECT_EQ(stops.Count(), 0u);
    EXPECT_FALSE(stops.Load("no-such-folder\\tour.txt"));
}

TEST(FlightPathTest, EndsOnTheStopGoingTheShortWayAndWidensOnLongHops)
{
    // From 178 to -172 is 10 degrees eastward over the date line but 350 the other way. A path
    // taking the long way would give longitudes such as 3, which the check in the loop refuses.
    const MapView fiji { 178, -18, 1000 }, samoa { -172, -14, 1000 };
    const std::vector<MapView> hop = CFlightPath::Between(fiji, samoa, 8);
    ASSERT_EQ(hop.size(), 8u);
    EXPECT_DOUBLE_EQ(hop.back().longitude, samoa.longitude);
    EXPECT_DOUBLE_EQ(hop.back().extent, samoa.extent);
    for (const MapView& v : hop)
        EXPECT_TRUE(v.longitude >= 178 || v.longitude <= -172) << "across the date line, not round";
    const MapView paris { 2.3, 48.9, 400 }, sydney { 151.2, -33.9, 1000 };
    const std::vector<MapView> long_ = CFlightPath::Between(paris, sydney, 8);
    // Eight views end on the stop, so index 3 is the fourth of eight. It must be wider than 5 *
    // 1000 = 5000, yet no wider than the 40000 a stop may have.
    EXPECT_GT(long_[3].extent, 5 * sydney.extent) << "half-way the view holds both ends";
    EXPECT_LE(long_[3].extent, 40000);
    // Zero steps still give one view, so back() has something to return.
    EXPECT_EQ(CFlightPath::Between(paris, sydney, 0).size(), 1u);
}

namespace {

// What the atlas's main frame does with the module message, recorded.
struct FakeAtlas {
    MapView view { 0, 0, 40000 };
    std::vector<WPARAM> codes;
    std::vector<LPARAM> media;
};
// A window procedure gets no fixture pointer, so the current test's record is reached through this
// global. While it is null, messages get the default handling.
FakeAtlas* g_atlas = nullptr;

LRESULT CALLBACK AtlasProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The message number is looked up by name, as RegisterWindowMessage gives the same number for
    // the same string throughout a Windows session.
    if (msg != ::RegisterWindowMessage(app::kModuleMessageName) || !g_atlas)
        return ::DefWindowProc(hwnd, msg, wParam, lParam);
    g_atlas->codes.push_back(wParam);
    // lParam points to three doubles, longitude, latitude and extent, when a view is read or set.
    // For kShowPlaceMedia it is the marker code itself, so values must not be followed there.
    auto* values = reinterpret_cast<double*>(lParam);
    if (wParam == app::kGetView)
        values[0] = g_atlas->view.longitude, values[1] = g_atlas->view.latitude,
        values[2] = g_atlas->view.extent;
    else if (wParam == app::kSetView)
        g_atlas->view = { values[0], values[1], values[2] };
    else if (wParam == app::kShowPlaceMedia)
        g_atlas->media.push_back(lParam);
    return 0;
}

class TourWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the frame exists, and the frame is created before Connect, which needs an
        // atlas window to link to.
        g_atlas = &m_atlas;
        WNDCLASS wc {};
        wc.lpfnWndProc = AtlasProc;
        wc.lpszClassName = "FakeAtlas";
        ::RegisterClass(&wc);
        m_frame = ::CreateWindowEx(0, "FakeAtlas", tour::CAtlasLink::kAtlasTitle, WS_OVERLAPPED, 0,
            0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        // One stop with a marker code and one with 0, so both the opening of material and its
        // absence are covered.
        m_stops.Parse("2.29\t48.86\t400\t47604\tParis\n12.45\t41.9\t400\t0\tRome\n");
        ASSERT_TRUE(m_link.Connect());
    }
    // m_frame is null when a test has destroyed the frame itself; DestroyWindow then just fails.
    // g_atlas is cleared because m_atlas dies with the fixture.
    void TearDown() override
    {
        ::DestroyWindow(m_frame);
        g_atlas = nullptr;
    }

    // Runs the flight's timers to its end; the window object goes with its window.
    static void Fly(CTourWindow* window, HWND hwnd)
    {
        // IsWindow has to come before Flying(): once the window is closed the pointer dangles. The
        // limit of 100 rounds keeps a flight that never ends from hanging the test.
        for (int i = 0; i < 100 && ::IsWindow(hwnd) && window->Flying(); ++i) {
            // Time moves by one timer period per round, then the pump delivers the timer that has
            // come due.
            platform::headless::AdvanceClock(CTourWindow::kFlightStepMs);
            platform::headless::PumpMessages();
        }
    }
    static void Click(HWND button)
    {
        RECT r {};
        ::GetWindowRect(button, &r);
        platform::headless::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        platform::headless::PumpMessages();
    }

    FakeAtlas m_atlas;
    HWND m_frame = nullptr;
    CTourStops m_stops;
    tour::CAtlasLink m_link;
};

} // namespace

TEST_F(TourWindowTest, NextFliesToEachStopAndStopEndsTheTour)
{
    auto* window = new CTourWindow(m_stops, m_link);
    ASSERT_TRUE(window->Start());
    // The handle is copied now because the object can't be asked for it after the window closes.
    const HWND hwnd = window->m_hWnd;
    Fly(window, hwnd);
    EXPECT_DOUBLE_EQ(m_atlas.view.longitude, 2.29);
    EXPECT_DOUBLE_EQ(m_atlas.view.extent, 400);
    // From where the map was, in steps, then the place's material.
    ASSERT_GE(m_atlas.codes.size(), size_t(CTourWindow::kFlightSteps + 2));
    // One request for the view, kFlightSteps settings of it and one request for material make the
    // kFlightSteps + 2 messages required above.
    EXPECT_EQ(m_atlas.codes.front(), app::kGetView);
    EXPECT_EQ(m_atlas.codes.back(), app::kShowPlaceMedia);
    EXPECT_EQ(m_atlas.media, std::vector<LPARAM> { 47604 });
    char caption[64] = {};
    ::GetWindowText(::GetWindow(hwnd, GW_CHILD), caption, sizeof caption);
    EXPECT_STREQ(caption, "Paris");

    const HWND next = ::GetDlgItem(hwnd, IDOK);
    Click(next);
    Fly(window, hwnd);
    EXPECT_EQ(window->CurrentStop(), 1u);
    EXPECT_DOUBLE_EQ(m_atlas.view.longitude, 12.45);
    // The single entry is still the one from Paris.
    EXPECT_EQ(m_atlas.media.size(), 1u) << "a stop without material opens nothing";
    EXPECT_FALSE(::IsWindowEnabled(next)) << "the last stop has no next";

    Click(::GetDlgItem(hwnd, IDCANCEL));
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(TourWindowTest, TheTourEndsWhenTheAtlasIsGone)
{
    auto* window = new CTourWindow(m_stops, m_link);
    ASSERT_TRUE(window->Start());
    const HWND hwnd = window->m_hWnd;
    ::DestroyWindow(m_frame);
    // Keeps TearDown from destroying the same handle a second time.
    m_frame = nullptr;
    // The frame went before any flight timer ran, so the window has to find out during the flight
    // and close itself, which ends the loop.
    Fly(window, hwnd);
    EXPECT_FALSE(::IsWindow(hwnd));
}
