/*
 * Drives the whole program from code and saves what its main window shows as PNG files. Start has
 * to succeed before the other operations, since they reach the program through its main frame.
 * Actions end in Settle, so the screen is up to date when Shoot copies it.
 */
#include "CGuideCamera.h"

#include "../../tests/app/ShellTestSupport.h"
#include "PngFile.h"
#include "app/CMainFrame.h"
#include "framework/Afx.h"
#include "map/CMapLayer.h"
#include "multimedia/CMMFloater.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cstdio>

namespace guideshots {

namespace headless = platform::headless;

namespace {

// Drawing is driven by the message loop; a map that is still drawing after this many rounds
// has stopped making progress.
constexpr int kMostDrawingRounds = 100000;

} // namespace

CGuideCamera::CGuideCamera(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
}

CGuideCamera::~CGuideCamera()
{
    // The program is not closed the user's way: nothing of this run is saved.
    CWnd* frame = m_app.m_pMainWnd;
    // Cleared before the window is destroyed, so the application does not keep a pointer to a dead
    // frame; the local copy is used instead.
    m_app.m_pMainWnd = nullptr;
    if (frame && frame->m_hWnd)
        frame->DestroyWindow();
    shelltest::Pump();
    m_app.ExitInstance();
}

bool CGuideCamera::Start()
{
    if (!AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL) || !m_app.InitInstance()
        || !m_app.GetMainFrame())
        return false;
    shelltest::Pump();
    return true;
}

CMapLayer& CGuideCamera::Host()
{
    return m_app.GetMainFrame()->MapHost();
}

// Pumps at least once, then until the map is idle or the round limit is reached; reaching the
// limit is not reported.
void CGuideCamera::Settle()
{
    shelltest::Pump();
    for (int round = 0; round < kMostDrawingRounds && Host().IsDrawing(); ++round)
        shelltest::Pump();
}

void CGuideCamera::Tick(unsigned ms)
{
    headless::AdvanceClock(ms);
    Settle();
}

void CGuideCamera::Command(unsigned id)
{
    Host().SendMessage(WM_COMMAND, id, 0);
    Settle();
}

bool CGuideCamera::Shoot(const std::string& file)
{
    CRect frame;
    m_app.GetMainFrame()->GetWindowRect(&frame);
    // Cuts off what lies beyond the screen, because the rectangle is used to index the pixel
    // buffer. The stride counts pixels: with a stride of 640, top 2 and left 3 start at pixel
    // 1283.
    frame.IntersectRect(frame, CRect(0, 0, headless::kScreenWidth, headless::kScreenHeight));
    const uint32_t* origin = headless::Pixels() + frame.top * headless::Stride() + frame.left;
    if (frame.IsRectEmpty()
        || !WritePng(m_folder / file, origin, frame.Width(), frame.Height(), headless::Stride())) {
        std::fprintf(stderr, "guide: cannot write %s\n", (m_folder / file).c_str());
        return false;
    }
    // Only pictures really written are recorded.
    m_taken.insert(file);
    return true;
}

bool CGuideCamera::ShootModal(const std::string& file, const std::function<void()>& open)
{
    bool shot = false;
    // Set up before `open` is called, because a modal dialog does not return until it is closed.
    // If the steps never run, `shot` stays false.
    shelltest::CUserScript script({
        [&] {
            Settle();
            shot = Shoot(file);
        },
        [] { ::PostMessage(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); },
    });
    open();
    Settle();
    return shot;
}

bool CGuideCamera::ShootRecord(const std::string& file, const char* view, int row)
{
    CWinGAtlasBox& map = Host().MapView();
    double lon = 0, lat = 0, extent = 0;
    // The position is saved before the record is opened, as it is needed to go back afterwards.
    if (!Host().GetPosition(&lon, &lat, &extent) || !Host().Database().SetView(view))
        return false;
    map.OpenRecord(row);
    Settle();
    // Without a floater no picture is written.
    const bool shot = map.MediaFloater() && Shoot(file);
    map.CloseMediaFloater();
    // Opening a record may move the map to its place; the next picture starts where this did.
    Host().SetPosition(lon, lat, extent);
    Settle();
    return shot;
}

void CGuideCamera::Click(HWND window, int x, int y)
{
    shelltest::ClickClient(window, x, y);
    Settle();
}

void CGuideCamera::Hover(HWND window, int x, int y)
{
    // The injected mouse takes screen coordinates.
    POINT point { x, y };
    ::ClientToScreen(window, &point);
    headless::MoveMouse(point.x, point.y);
    Settle();
}

} // namespace guideshots
