/*
 * Messages that reach a window of the two recording classes go into one shared log, then to the
 * handler stored for that window, and on to DefWindowProc if the handler returns no value. The
 * log, the handler map and the pending handler outlive a test, so Cleanup has to run between tests
 * for the next one to start empty.
 */
#include "WindowTestSupport.h"

#include <algorithm>

namespace wintest {

namespace {

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Log().push_back({ hwnd, msg, wParam, lParam });
    auto it = Handlers().find(hwnd);
    // This message comes while CreateWindowEx is still running, so the pending handler takes part
    // in creation from here on. The slot is then emptied, or the next window made would get the
    // handler too.
    if (it == Handlers().end() && NextHandler() && msg == WM_NCCREATE) {
        Handlers()[hwnd] = NextHandler();
        NextHandler() = nullptr;
        it = Handlers().find(hwnd);
    }
    if (it != Handlers().end())
        if (std::optional<LRESULT> r = it->second(hwnd, msg, wParam, lParam))
            return *r;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

std::vector<Logged>& Log()
{
    static std::vector<Logged> log;
    return log;
}

std::map<HWND, Handler>& Handlers()
{
    static std::map<HWND, Handler> handlers;
    return handlers;
}

Handler& NextHandler()
{
    static Handler next;
    return next;
}

const char* RecordingClass(bool doubleClicks)
{
    static bool registered = false;
    if (!registered) {
        for (bool dbl : { false, true }) {
            WNDCLASS wc {};
            wc.style = dbl ? CS_DBLCLKS : 0;
            wc.lpfnWndProc = RecordingProc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
            wc.lpszClassName = dbl ? "RecDbl" : "Rec";
            RegisterClass(&wc);
        }
        registered = true;
    }
    return doubleClicks ? "RecDbl" : "Rec";
}

HWND MakeTop(int x, int y, int w, int h, DWORD style, DWORD ex)
{
    return CreateWindowEx(
        ex, RecordingClass(), "top", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeChild(HWND parent, int x, int y, int w, int h, DWORD style, DWORD ex, int id, bool dbl)
{
    return CreateWindowEx(ex, RecordingClass(dbl), "child", style, x, y, w, h, parent,
        reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

std::vector<Logged> Only(std::initializer_list<UINT> kinds)
{
    std::vector<Logged> out;
    for (const Logged& l : Log())
        if (std::find(kinds.begin(), kinds.end(), l.msg) != kinds.end())
            out.push_back(l);
    return out;
}

void ResetLog()
{
    Log().clear();
}

void Cleanup()
{
    ReleaseCapture();
    ClipCursor(nullptr);
    // Starts from the top again each round: destroying a window also destroys those it owns, and a
    // next handle kept from before could be one of them.
    for (HWND top = GetTopWindow(nullptr); top; top = GetTopWindow(nullptr))
        DestroyWindow(top);
    platform::headless::PumpMessages();
    MSG m {};
    // A WM_QUIT left behind would end the next test's message loop at once.
    PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    // Cleared after the windows are gone, so that handlers still see WM_DESTROY and a later window
    // given the same handle value finds no old handler.
    Handlers().clear();
    NextHandler() = nullptr;
    ResetLog();
}

Handler PaintSolid(COLORREF colour)
{
    return [colour](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps {};
        // BeginPaint validates the update region; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r {};
        GetClientRect(hwnd, &r);
        HBRUSH b = CreateSolidBrush(colour);
        FillRect(dc, &r, b);
        DeleteObject(b);
        EndPaint(hwnd, &ps);
        return 0;
    };
}

} // namespace wintest
