/*
 * Drives the atlas's map through the tour with one timer. GoTo shows a stop's texts, asks the
 * atlas where the map is and lays a flight from there; each tick in OnTimer sends one view of it,
 * and Arrived stops the timer and opens the material. m_current, m_flight and m_step hold the
 * state between ticks. When a call to the atlas fails, Ended destroys the window.
 */
#include "tour/CTourWindow.h"

#include "framework/Afx.h"
#include "tour/CFlightPath.h"

#include <cstdio>

namespace {

constexpr UINT_PTR kFlightTimer = 1;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kMargin = 10;
constexpr int kButtonWidth = 70, kButtonHeight = 26;

} // namespace

BEGIN_MESSAGE_MAP(CTourWindow, CFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_BN_CLICKED(IDOK, OnNext)
ON_BN_CLICKED(IDCANCEL, OnStop)
END_MESSAGE_MAP()

CTourWindow::CTourWindow(tour::CTourStops stops, tour::CAtlasLink atlas)
    : m_stops(std::move(stops))
    , m_atlas(atlas)
{
}

// Needs at least one stop: GoTo(0) reads it with At, which throws on an empty list.
BOOL CTourWindow::Start()
{
    // Below the atlas, which sits in the middle of the screen, when the screen has room.
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    RECT outer { 0, 0, kClientWidth, kClientHeight };
    ::AdjustWindowRect(&outer, kStyle, FALSE);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    // 480 is the atlas's height. On a screen 768 high this gives (768 + 480) / 2 + 10 = 634.
    int top = (screenHeight + 480) / 2 + kMargin;
    if (top + height > screenHeight)
        top = kMargin;
    const int left = (screenWidth - width) / 2;
    // OnCreate runs inside Create, so the texts and buttons exist before GoTo fills them.
    if (!Create(nullptr, "Guided Tour", kStyle, CRect(left, top, left + width, top + height)))
        return FALSE;
    ShowWindow(SW_SHOW);
    UpdateWindow();
    GoTo(0);
    return TRUE;
}

int CTourWindow::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    const int buttonsTop = kClientHeight - kMargin - kButtonHeight;
    const int stopLeft = kClientWidth - kMargin - kButtonWidth;
    const int nextLeft = stopLeft - kMargin - kButtonWidth;
    // The chain stops at the first control that cannot be made, and the -1 then makes the window's
    // creation fail.
    const bool made = m_caption.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT,
                          CRect(kMargin, kMargin, kClientWidth - kMargin, buttonsTop - 4), this)
        && m_counter.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT,
            CRect(kMargin, buttonsTop + 6, nextLeft - kMargin, kClientHeight - kMargin), this)
        && m_next.Create("Next", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
            CRect(nextLeft, buttonsTop, nextLeft + kButtonWidth, buttonsTop + kButtonHeight), this,
            IDOK)
        && m_stop.Create("Stop", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
            CRect(stopLeft, buttonsTop, stopLeft + kButtonWidth, buttonsTop + kButtonHeight), this,
            IDCANCEL);
    return made ? 0 : -1;
}

// A panel like a dialog's, the colour its texts and buttons are drawn on.
BOOL CTourWindow::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = AfxRegisterWndClass(
        0, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CTourWindow::PreTranslateMessage(MSG* pMsg)
{
    // Taken before dispatch, because a button with the focus would otherwise get the key instead
    // of this window.
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_RIGHT) {
            OnNext();
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE) {
            OnStop();
            return TRUE;
        }
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CTourWindow::GoTo(size_t index)
{
    m_current = index;
    const tour::TourStop& stop = m_stops.At(index);
    m_caption.SetWindowText(stop.caption.c_str());
    char counter[48];
    std::snprintf(counter, sizeof counter, "Stop %zu of %zu", index + 1, m_stops.Count());
    m_counter.SetWindowText(counter);
    m_next.EnableWindow(index + 1 < m_stops.Count());
    // From wherever the user has left the map.
    tour::MapView here = stop.view;
    if (!m_atlas.GetView(here))
        return Ended();
    // Replaces a flight still under way. Setting the timer under the same id restarts it and does
    // not add a second one.
    m_flight = tour::CFlightPath::Between(here, stop.view, kFlightSteps);
    m_step = 0;
    SetTimer(kFlightTimer, kFlightStepMs, nullptr);
}

void CTourWindow::OnTimer(UINT_PTR id)
{
    // A tick already queued when the timer is killed can still arrive; without the Flying test it
    // would read past the end of m_flight.
    if (id != kFlightTimer || !Flying())
        return;
    if (!m_atlas.SetView(m_flight[m_step++]))
        return Ended();
    if (!Flying())
        Arrived();
}

void CTourWindow::Arrived()
{
    KillTimer(kFlightTimer);
    const uint32_t media = m_stops.At(m_current).media;
    if (media && !m_atlas.ShowMedia(media))
        Ended();
}

void CTourWindow::OnNext()
{
    // The keyboard calls this even while the Next button is disabled, so the last stop is guarded
    // here too.
    if (m_current + 1 < m_stops.Count())
        GoTo(m_current + 1);
}

void CTourWindow::OnStop()
{
    DestroyWindow();
}

void CTourWindow::Ended()
{
    std::fprintf(stderr, "the guided tour ends: the atlas no longer answers\n");
    DestroyWindow();
}
