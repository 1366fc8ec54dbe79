/*
 * Shows a small child window over the map and runs its own message loop until it closes. Create
 * must succeed before Run: it registers the class, makes the fonts and opens the window, and the
 * window procedure stores the handle in m_hWnd. That handle is the state everything hangs on,
 * since the loop ends once WM_DESTROY or Close clears it. A timer rereads the map's centre into
 * m_view, and mouse and keys change the chosen capital or the window's place. Changes of centre or
 * capital only invalidate the window, and Paint works out the distance afresh from m_view and
 * m_capital.
 */
#include "CDistanceWindow.h"

#include "Capitals.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr COLORREF kFace = RGB(28, 42, 74);
constexpr COLORREF kTitle = RGB(17, 26, 48);
constexpr COLORREF kRim = RGB(176, 141, 66);
constexpr COLORREF kGold = RGB(236, 204, 120);
constexpr COLORREF kText = RGB(222, 226, 236);
constexpr double kKmPerMile = 1.609344;
// The map's centre is read again this often while nothing else happens.
constexpr int kPollMilliseconds = 40;
// The same id starts the timer in Run and stops it in WM_DESTROY.
constexpr UINT_PTR kPollTimer = 1;

void Fill(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}

// The rectangle is taken by value because DrawText wants a pointer it may write through.
// DT_VCENTER works only together with DT_SINGLELINE. The earlier font is selected back so that
// ours is not left in the device context.
void Text(HDC dc, HFONT font, COLORREF colour, RECT r, const char* text, UINT format)
{
    HGDIOBJ previous = ::SelectObject(dc, font);
    ::SetTextColor(dc, colour);
    ::DrawText(dc, text, -1, &r, format | DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(dc, previous);
}

// "12.3° N  45.6° E", the degree sign in the program's code page.
void Coordinates(char* out, size_t size, const atlasmodule::View& view)
{
    // The sign becomes a letter: -33.87 and 151.21 print as 33.87 S and 151.21 E, and zero counts
    // as N and E. The space after \xB0 also ends the hex escape, which would otherwise swallow a
    // following hex digit.
    std::snprintf(out, size, "%.2f\xB0 %c   %.2f\xB0 %c", std::fabs(view.latitude),
        view.latitude < 0 ? 'S' : 'N', std::fabs(view.longitude), view.longitude < 0 ? 'W' : 'E');
}

bool Inside(const RECT& r, POINT p)
{
    // PtInRect leaves out the right and bottom edges, so the previous arrow answers for x from 6
    // to 29 and y from 50 to 73.
    return ::PtInRect(&r, p);
}

} // namespace

CDistanceWindow::CDistanceWindow(CAtlasLink& atlas)
    : m_atlas(atlas)
{
}

CDistanceWindow::~CDistanceWindow()
{
    // The window has to go first: a class cannot be unregistered while a window of it exists, and
    // Paint uses the fonts. The fonts are still null when Create gave up early.
    Close();
    if (m_font)
        ::DeleteObject(m_font);
    if (m_bold)
        ::DeleteObject(m_bold);
    // The procedure goes with the library.
    ::UnregisterClass(kClassName, nullptr);
}

RECT CDistanceWindow::PreviousArrow()
{
    return { 6, 50, 30, 74 };
}

RECT CDistanceWindow::NextArrow()
{
    // Paint draws and Press tests these same rectangles, so moving one here moves both. With a
    // width of 232 this one spans x 202 to 226.
    return { kWidth - 30, 50, kWidth - 6, 74 };
}

RECT CDistanceWindow::CloseBox()
{
    return { kWidth - kTitleHeight, 0, kWidth, kTitleHeight };
}

bool CDistanceWindow::Create()
{
    // The map host fills the main window; the window joins the map's panels there.
    HWND host = ::GetWindow(m_atlas.MainWindow(), GW_CHILD);
    if (!host)
        return false;
    // No background brush is set, as Paint covers the whole client area itself.
    WNDCLASS wc {};
    wc.lpfnWndProc = Procedure;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    if (!::RegisterClass(&wc))
        return false;
    m_font = ::CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    m_bold = ::CreateFont(-16, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    // Read before the window appears, so the first paint has a position and the first Refresh has
    // something to compare with.
    m_atlas.GetView(m_view);
    // `this` travels in the creation data to Procedure, which sets m_hWnd during WM_NCCREATE. The
    // return value therefore serves only as a test, and the failure path clears whatever was
    // stored.
    if (!::CreateWindowEx(0, kClassName, "Distances", WS_CHILD | WS_CLIPSIBLINGS, 16, 16, kWidth,
            kHeight, host, nullptr, nullptr, this)) {
        m_hWnd = nullptr;
        return false;
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    m_atlas.AddShadow(m_hWnd);
    ::SetFocus(m_hWnd);
    return true;
}

void CDistanceWindow::Run()
{
    ::SetTimer(m_hWnd, kPollTimer, kPollMilliseconds, nullptr);
    // m_hWnd is tested again after each dispatch, because a handler may have closed the window.
    while (m_hWnd && m_atlas.WaitAndDispatch()) { }
}

bool CDistanceWindow::Refresh()
{
    atlasmodule::View now;
    if (!m_atlas.GetView(now))
        return false;
    // Only a changed centre asks for a repaint. The comparison is exact, so an idle map causes
    // none, and a failed read keeps the last known view.
    const bool moved = now.longitude != m_view.longitude || now.latitude != m_view.latitude;
    m_view = now;
    return moved;
}

void CDistanceWindow::Close()
{
    // WM_DESTROY lets the window go: a main window destroyed under it takes it along.
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

LRESULT CALLBACK CDistanceWindow::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // This message carries the object's pointer. Messages that arrive before it find no object and
    // take the default path below, as do those after WM_DESTROY has cleared the pointer.
    if (msg == WM_NCCREATE) {
        auto* creating = static_cast<CDistanceWindow*>(
            reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams);
        ::SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creating));
        creating->m_hWnd = hwnd;
    }
    auto* self = reinterpret_cast<CDistanceWindow*>(::GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self || self->m_hWnd != hwnd)
        return ::DefWindowProc(hwnd, msg, wParam, lParam);
    return self->Handle(msg, wParam, lParam);
}

LRESULT CDistanceWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Decoded for every message but meaningful only for the mouse ones. The macros keep the sign,
    // which matters while dragging, when the pointer may be left of or above the window.
    const POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background is erased, which avoids a flash before Paint fills everything.
        return 1;
    case WM_LBUTTONDOWN:
        Press(point);
        return 0;
    case WM_MOUSEMOVE:
        Drag(point);
        return 0;
    case WM_LBUTTONUP:
        Release();
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            Close();
        else if (wParam == VK_LEFT || wParam == VK_RIGHT)
            Step(wParam == VK_LEFT ? -1 : 1);
        return 0;
    case WM_TIMER:
        if (Refresh())
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    // The timer and the shadow are released while m_hWnd is still valid. Clearing it comes last
    // and is what lets Run finish.
    case WM_DESTROY:
        ::KillTimer(m_hWnd, kPollTimer);
        m_atlas.RemoveShadow(m_hWnd);
        ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, 0);
        m_hWnd = nullptr;
        return 0;
    default:
        return ::DefWindowProc(m_hWnd, msg, wParam, lParam);
    }
}

void CDistanceWindow::Paint()
{
    PAINTSTRUCT ps {};
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    const RECT whole { 0, 0, kWidth, kHeight };
    Fill(dc, whole, kRim);
    // Drawn over the rim colour two pixels in on each side, which leaves the rim as a border.
    Fill(dc, { 2, 2, kWidth - 2, kHeight - 2 }, kFace);
    Fill(dc, { 2, 2, kWidth - 2, kTitleHeight }, kTitle);
    ::SetBkMode(dc, TRANSPARENT);
    Text(dc, m_font, kGold, { 8, 2, kWidth - kTitleHeight, kTitleHeight }, "Distances", DT_LEFT);
    Text(dc, m_font, kGold, CloseBox(), "x", DT_CENTER);
    char line[96];
    Coordinates(line, sizeof line, m_view);
    char centre[128];
    std::snprintf(centre, sizeof centre, "Map centre  %s", line);
    Text(dc, m_font, kText, { 8, 24, kWidth - 8, 44 }, centre, DT_LEFT);
    // Step keeps m_capital inside the list, so it is used as an index unchecked.
    const distances::Capital& to = distances::Capitals()[size_t(m_capital)];
    Text(dc, m_font, kGold, PreviousArrow(), "<", DT_CENTER);
    Text(dc, m_font, kGold, NextArrow(), ">", DT_CENTER);
    Text(dc, m_font, kText, { 30, 50, kWidth - 30, 74 }, to.name, DT_CENTER);
    const double km = greatcircle::DistanceKm({ m_view.longitude, m_view.latitude }, to.where);
    // `line` can be reused because the coordinates were already copied into `centre`. For 1609.344
    // km it reads 1609 km and 1000 miles.
    std::snprintf(line, sizeof line, "%.0f km   %.0f miles", km, km / kKmPerMile);
    Text(dc, m_bold, kGold, { 8, 78, kWidth - 8, kHeight - 6 }, line, DT_CENTER);
    ::EndPaint(m_hWnd, &ps);
}

void CDistanceWindow::Press(POINT point)
{
    // Tested before the title strip, which contains this corner; otherwise a click on it would
    // start a drag.
    if (Inside(CloseBox(), point)) {
        Close();
    } else if (Inside(PreviousArrow(), point) || Inside(NextArrow(), point)) {
        Step(Inside(PreviousArrow(), point) ? -1 : 1);
    } else if (point.y < kTitleHeight) {
        m_dragging = true;
        m_pressed = point;
        ::SetCapture(m_hWnd);
    }
}

void CDistanceWindow::Drag(POINT point)
{
    if (!m_dragging)
        return;
    RECT r {};
    ::GetWindowRect(m_hWnd, &r);
    // Moves the window by the pointer's distance from where it was pressed: left edge 100, pressed
    // at 50, now at 57 gives 107. The pointer is then back over m_pressed, so that point stays
    // fixed during the drag. The result is in screen coordinates and must become the parent's, as
    // SetWindowPos expects for a child.
    POINT corner { r.left + point.x - m_pressed.x, r.top + point.y - m_pressed.y };
    ::ScreenToClient(::GetParent(m_hWnd), &corner);
    // The shadow stays where the window was until it is told the window has moved.
    m_atlas.HideShadow(m_hWnd);
    ::SetWindowPos(m_hWnd, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_atlas.ShowShadow(m_hWnd);
}

void CDistanceWindow::Release()
{
    // A button released without a drag, such as after an arrow click, has no capture to give back.
    if (!m_dragging)
        return;
    m_dragging = false;
    ::ReleaseCapture();
}

void CDistanceWindow::Step(int by)
{
    const int count = int(distances::Capitals().size());
    // Adding count keeps the left operand of % from going negative: with 10 capitals, stepping
    // back from 0 gives (0 - 1 + 10) % 10 = 9, and forward from 9 gives 0. The list must not be
    // empty.
    m_capital = (m_capital + by + count) % count;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}
