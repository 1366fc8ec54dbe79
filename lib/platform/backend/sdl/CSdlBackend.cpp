/*
 * Shows the program's one in-memory screen through SDL, with a desktop window for each top-level
 * window that has been shown. Open must succeed first: it finds the display, picks the scale and
 * sizes the screen. Program coordinates are unscaled; they are multiplied by m_scale on the way to
 * SDL and divided by it on the way back. SDL events pass through Translate into m_events, from
 * which PollEvent hands them out one at a time. Present and TopLevelChanged both draw through
 * Show, which copies a window's part of the screen into its texture.
 */
#include "platform/backend/sdl/CSdlBackend.h"

#include "platform/WinUser.h"
#include "platform/backend/sdl/SdlBackendFactory.h"
#include "platform/backend/sdl/SdlKeys.h"
#include "platform/gdi/Cp1252.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace platform::sdl {

namespace {

// The basis for choosing the scale, and also the smallest screen Open makes.
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 480;

// Takes ATLAS_SCALE when it is 1 to 8; other values, and text that atoi reads as 0, fall through
// to the calculation. That finds the largest whole factor at which the design size fits in nine
// tenths of the display. On 1920 x 1080, factor 2 needs 1280 x 960 and fits within 1728 x 972;
// factor 3 needs 1920 x 1440 and does not.
int ChooseScale(int displayW, int displayH)
{
    if (const char* s = std::getenv("ATLAS_SCALE")) {
        int v = std::atoi(s);
        if (v >= 1 && v <= 8)
            return v;
    }
    int scale = 1;
    while (kDesignWidth * (scale + 1) * 10 <= displayW * 9
        && kDesignHeight * (scale + 1) * 10 <= displayH * 9)
        ++scale;
    return scale;
}

std::string Utf8(const char* text)
{
    return gdi::Cp1252ToUtf8(text ? text : "", text ? std::char_traits<char>::length(text) : 0);
}

// The processes thread `tid` of this process started and that still run.
std::vector<pid_t> ChildrenOf(pid_t tid)
{
    std::vector<pid_t> children;
    const std::string path = "/proc/self/task/" + std::to_string(tid) + "/children";
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
        long pid = 0;
        // The ids are separated by spaces, and reading stops at the first thing that is not a
        // number. When the list cannot be opened the result is simply empty.
        while (std::fscanf(f, "%ld", &pid) == 1)
            children.push_back(static_cast<pid_t>(pid));
        std::fclose(f);
    }
    return children;
}

bool IsEmpty(const char* variable)
{
    const char* value = std::getenv(variable);
    return !value || !*value;
}

// Opens SDL's video on a real display. SDL falls back to drawing nowhere when it finds none;
// that counts as no display unless whoever started the program asked for it by name.
bool FindDisplay(std::string& problem)
{
    const bool named = !IsEmpty("SDL_VIDEODRIVER");
    if (!named && IsEmpty("DISPLAY") && IsEmpty("WAYLAND_DISPLAY")) {
        problem = "no display to show the windows on: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // Only X is there to try: the Wayland attempt would only add its own complaint.
    if (!named && IsEmpty("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string name = driver ? driver : "";
        if (named || (name != "offscreen" && name != "dummy"))
            return true;
        // Undoes the successful start before reporting failure. The error is set by hand because
        // the message below is built from SDL_GetError, and SDL itself saw nothing go wrong.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_SetError("no display server answered");
    }
    const char* display
        = IsEmpty("DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : std::getenv("DISPLAY");
    problem = std::string("cannot open the display ") + (display ? display : "") + ": "
        + SDL_GetError();
    return false;
}

} // namespace

CSdlBackend::~CSdlBackend()
{
    // Texture, then renderer, then window: each is made from the next, so it has to go before it.
    // All of them, and the cursors, go before the video subsystem is shut down.
    for (auto& [hwnd, t] : m_windows) {
        if (t.texture)
            SDL_DestroyTexture(t.texture);
        if (t.renderer)
            SDL_DestroyRenderer(t.renderer);
        if (t.window)
            SDL_DestroyWindow(t.window);
    }
    for (auto& [id, c] : m_cursors)
        SDL_FreeCursor(c);
    if (m_imageCursor)
        SDL_FreeCursor(m_imageCursor);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CSdlBackend::Open(std::string& problem)
{
    // The session's signals belong to the platform's own handling; SDL would turn them into a
    // quit event that asks the user.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Closing the last window is that window's close request, which may ask a question; a quit
    // event on top of it would go to the question's window and answer it at once.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (!FindDisplay(problem))
        return false;
    SDL_DisplayMode mode {};
    // If the desktop's size is unknown, 1024 x 768 is assumed, which gives scale 1 unless
    // ATLAS_SCALE says otherwise.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        mode.w = 1024, mode.h = 768;
    m_scale = ChooseScale(mode.w, mode.h);
    // The screen is the display in program pixels: 1920 x 1080 at scale 2 gives 960 x 540. With
    // ATLAS_SCALE=4 the width would be 480, so it is raised to 640.
    m_width = std::max(kDesignWidth, mode.w / m_scale);
    m_height = std::max(kDesignHeight, mode.h / m_scale);
    m_screen.assign(static_cast<size_t>(m_width) * m_height, 0);
    // Reserves an event type of our own, which Wake pushes.
    m_wakeEvent = SDL_RegisterEvents(1);
    SDL_StartTextInput();
    return true;
}

gdi::Surface32 CSdlBackend::Screen()
{
    return { m_screen.data(), m_width, m_height, m_width };
}

DWORD CSdlBackend::Now()
{
    return SDL_GetTicks();
}

void CSdlBackend::Sleep(DWORD ms)
{
    SDL_Delay(ms);
}

bool CSdlBackend::PollEvent(backend::Event& event)
{
    SDL_Event e;
    // One SDL event may give no event or several, so SDL is read until something is queued. What
    // is left over is handed out by later calls before SDL is asked again.
    while (m_events.empty() && SDL_PollEvent(&e))
        Translate(e);
    if (m_events.empty())
        return false;
    event = m_events.front();
    m_events.pop_front();
    // Recorded on delivery, so the file holds events in the order and at the times the program
    // received them.
    if (m_recorder)
        m_recorder->Record(event, Now());
    return true;
}

void CSdlBackend::WaitEvent(DWORD timeoutMs)
{
    // Events already translated are no longer in SDL's queue, so SDL would sleep although there is
    // work to do.
    if (!m_events.empty())
        return;
    // With a null event, SDL leaves what arrived in its queue for PollEvent to fetch.
    if (timeoutMs == backend::kInfinite)
        SDL_WaitEvent(nullptr);
    else
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<DWORD>(timeoutMs, 0x7FFFFFFF)));
}

void CSdlBackend::Wake()
{
    // SDL_PushEvent may be called from any thread. Translate drops this event, so its whole effect
    // is to end a wait.
    SDL_Event e {};
    e.type = m_wakeEvent;
    SDL_PushEvent(&e);
}

CSdlBackend::TopLevel* CSdlBackend::ByWindowId(Uint32 id, HWND* hwnd)
{
    SDL_Window* w = SDL_GetWindowFromID(id);
    for (auto& [h, t] : m_windows)
        if (t.window == w) {
            *hwnd = h;
            return &t;
        }
    return nullptr;
}

void CSdlBackend::TranslateMouse(const SDL_Event& e)
{
    HWND hwnd = nullptr;
    Uint32 id = e.type == SDL_MOUSEMOTION ? e.motion.windowID : e.button.windowID;
    TopLevel* t = ByWindowId(id, &hwnd);
    if (!t)
        return;
    // SDL counts from the window's corner in display pixels. At scale 2, x = 51 in a window whose
    // client area starts at 100 becomes 100 + 25 = 125.
    int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
    int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
    backend::Event ev;
    ev.kind = e.type == SDL_MOUSEMOTION ? backend::EventKind::MouseMove
        : e.type == SDL_MOUSEBUTTONDOWN ? backend::EventKind::ButtonDown
                                        : backend::EventKind::ButtonUp;
    // Program coordinates: unscaled, on the program's screen.
    ev.x = t->client.left + x / m_scale;
    ev.y = t->client.top + y / m_scale;
    if (e.type != SDL_MOUSEMOTION) {
        Uint8 b = e.button.button;
        ev.button = b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : 0;
    }
    ev.window = hwnd;
    m_events.push_back(ev);
}

void CSdlBackend::TranslateWindowEvent(const SDL_Event& e)
{
    backend::Event ev;
    TopLevel* t = ByWindowId(e.window.windowID, &ev.window);
    if (!t)
        return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        ev.kind = backend::EventKind::CloseRequest;
        break;
    case SDL_WINDOWEVENT_MOVED:
        ev.kind = backend::EventKind::Moved;
        // For a move, SDL gives the new position in display pixels: (300, 200) at scale 2 is (150,
        // 100).
        ev.x = e.window.data1 / m_scale;
        ev.y = e.window.data2 / m_scale;
        // Already there on the desktop: the program's move must not push it back.
        OffsetRect(&t->client, ev.x - t->client.left, ev.y - t->client.top);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    // A new size is handled as an expose: the picture is presented again, but the program's own
    // idea of the size does not change.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        ev.kind = backend::EventKind::Expose;
        break;
    default:
        return;
    }
    m_events.push_back(ev);
}

void CSdlBackend::Translate(const SDL_Event& e)
{
    backend::Event ev;
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateMouse(e);
        return;
    case SDL_MOUSEWHEEL:
        ev.kind = backend::EventKind::Wheel;
        ev.delta = e.wheel.y;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        ev.kind = e.type == SDL_KEYDOWN ? backend::EventKind::KeyDown : backend::EventKind::KeyUp;
        ev.key = VirtualKey(e.key.keysym.sym);
        // Zero means the key has no virtual-key code here, so the program is not told of it.
        if (!ev.key)
            return;
        break;
    case SDL_TEXTINPUT:
        // One text event can hold several characters, while ours holds one, so each is queued
        // separately.
        for (char c : Utf8ToCp1252(e.text.text)) {
            ev.kind = backend::EventKind::Text;
            ev.text = c;
            m_events.push_back(ev);
        }
        return;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e);
        return;
    case SDL_QUIT:
        ev.kind = backend::EventKind::Quit;
        break;
    default:
        return; // our own wake-up and everything the program has no use for
    }
    m_events.push_back(ev);
}

bool CSdlBackend::MakeWindow(TopLevel& t, const backend::TopLevelState& state)
{
    const RECT& client = state.client;
    // An empty client area still gets one pixel each way, because SDL makes no texture of size
    // zero. TopLevelChanged applies the same minimum.
    int w = std::max<int>(1, client.right - client.left);
    int h = std::max<int>(1, client.bottom - client.top);
    // Windows without a caption draw every pixel of themselves: the desktop adds no frame.
    Uint32 flags = SDL_WINDOW_HIDDEN | (state.framed ? 0 : SDL_WINDOW_BORDERLESS)
        | (state.owned ? SDL_WINDOW_SKIP_TASKBAR : 0);
    // Made hidden; TopLevelChanged shows it once its texture, place and title are set.
    t.window = SDL_CreateWindow(Utf8(state.title).c_str(), client.left * m_scale,
        client.top * m_scale, w * m_scale, h * m_scale, flags);
    if (!t.window)
        return false;
    // Takes the first renderer SDL can start, and tries the software one by name if that fails.
    t.renderer = SDL_CreateRenderer(t.window, -1, 0);
    if (!t.renderer)
        t.renderer = SDL_CreateRenderer(t.window, -1, SDL_RENDERER_SOFTWARE);
    return t.renderer != nullptr;
}

void CSdlBackend::TopLevelChanged(HWND hwnd, const backend::TopLevelState& state)
{
    if (m_recorder)
        m_recorder->TopLevelChanged(hwnd, state);
    const RECT& client = state.client;
    bool visible = state.visible;
    TopLevel& t = m_windows[hwnd];
    // The desktop window is made the first time it is to be visible; until then the entry stays
    // empty. Once made, it is hidden and shown again, not remade.
    if (!t.window && (!visible || !MakeWindow(t, state)))
        return;
    int w = std::max<int>(1, client.right - client.left);
    int h = std::max<int>(1, client.bottom - client.top);
    bool resized
        = !t.texture || w != t.client.right - t.client.left || h != t.client.bottom - t.client.top;
    if (resized) {
        // A texture cannot change size, so a new one replaces it. Its pixels are undefined until
        // Show fills them.
        if (t.texture)
            SDL_DestroyTexture(t.texture);
        t.texture = SDL_CreateTexture(
            t.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        // Whole-factor pixels stay sharp whatever SDL_RENDER_SCALE_QUALITY the desktop sets.
        if (t.texture)
            SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
        SDL_SetWindowSize(t.window, w * m_scale, h * m_scale);
    }
    if (client.left != t.client.left || client.top != t.client.top)
        SDL_SetWindowPosition(t.window, client.left * m_scale, client.top * m_scale);
    SDL_SetWindowTitle(t.window, Utf8(state.title).c_str());
    // Stored only now: the size and position tests above compare with the old rectangle, while the
    // confinement and drawing below need the new one.
    t.client = client;
    if (visible != t.visible) {
        visible ? SDL_ShowWindow(t.window) : SDL_HideWindow(t.window);
        t.visible = visible;
    }
    // The confinement is given to SDL relative to the window, so it has to be worked out again
    // after a move or a resize.
    ApplyConfinement(t);
    if (visible)
        Show(t, Screen());
}

void CSdlBackend::TopLevelDestroyed(HWND hwnd)
{
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end())
        return;
    // The same order as in the destructor: texture, renderer, window.
    if (it->second.texture)
        SDL_DestroyTexture(it->second.texture);
    if (it->second.renderer)
        SDL_DestroyRenderer(it->second.renderer);
    if (it->second.window)
        SDL_DestroyWindow(it->second.window);
    m_windows.erase(it);
}

void CSdlBackend::Show(TopLevel& t, const gdi::Surface32& frame)
{
    RECT c = t.client;
    RECT all { 0, 0, frame.width, frame.height };
    RECT visible {};
    if (!t.texture || !IntersectRect(&visible, &c, &all))
        return;
    // The part of the client area on the screen, counted from the window's own corner. A client
    // area from x = -10 to 90 shows screen columns 0 to 89, which go into the texture from column
    // 10, 90 wide.
    SDL_Rect part { visible.left - c.left, visible.top - c.top, visible.right - visible.left,
        visible.bottom - visible.top };
    const uint32_t* src = frame.pixels + visible.top * frame.stride + visible.left;
    // The pitch is in bytes, four to a pixel, and is that of the whole frame, since the source
    // rows lie inside it.
    SDL_UpdateTexture(t.texture, &part, src, frame.stride * 4);
    SDL_RenderClear(t.renderer);
    // At the scale the mouse is read with, from the top left corner: a desktop that sizes the
    // window otherwise gets a margin, never stretched pixels or clicks off what they hit.
    const SDL_Rect shown { 0, 0, (c.right - c.left) * m_scale, (c.bottom - c.top) * m_scale };
    SDL_RenderCopy(t.renderer, t.texture, nullptr, &shown);
    SDL_RenderPresent(t.renderer);
}

void CSdlBackend::Present(const gdi::Surface32& frame, const RECT& rect)
{
    for (auto& [hwnd, t] : m_windows) {
        RECT touched {};
        // The rect only decides which windows are touched; each of those is redrawn whole, because
        // Show clears the renderer before drawing.
        if (t.visible && IntersectRect(&touched, &rect, &t.client))
            Show(t, frame);
    }
}

int CSdlBackend::ShowMessageBox(const char* text, const char* caption, UINT type)
{
    int ids[3] = {};
    int count = backend::MessageBoxButtons(type, ids);
    // Indexed by the ID* values, from IDOK = 1 to IDNO = 7, so the order must not change.
    static const char* const kLabels[]
        = { "", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No" };
    int def = backend::DefaultMessageBoxButton(type);
    SDL_MessageBoxButtonData buttons[3] = {};
    for (int i = 0; i < count; ++i) {
        buttons[i].buttonid = ids[i];
        buttons[i].text = kLabels[ids[i]];
        if (ids[i] == def)
            buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // Escape answers Cancel where there is one, or the only button. A Yes/No box has neither,
        // so Escape is given no button there.
        if (ids[i] == IDCANCEL || (count == 1))
            buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    UINT icon = type & MB_ICONMASK;
    Uint32 flags = icon == MB_ICONHAND ? SDL_MESSAGEBOX_ERROR
        : icon == MB_ICONEXCLAMATION   ? SDL_MESSAGEBOX_WARNING
                                       : SDL_MESSAGEBOX_INFORMATION;
    // Kept in named strings because the SDL structure holds only pointers, which must stay valid
    // until the box has closed.
    std::string t = Utf8(text);
    std::string c = Utf8(caption);
    SDL_MessageBoxData data { flags, nullptr, c.c_str(), t.c_str(), count, buttons, nullptr };
    int answer = 0;
    {
        std::lock_guard<std::mutex> guard(m_boxLock);
        if (m_boxesEnded)
            return def; // the session has ended: nobody is left to answer
        // The thread and the children it already has are noted before SDL is called, so that
        // InterruptMessageBox can tell the box's process from older ones.
        m_boxThread = static_cast<pid_t>(::gettid());
        m_childrenBefore = ChildrenOf(m_boxThread);
    }
    // Called without the lock: it blocks until the box is answered, and InterruptMessageBox needs
    // the lock meanwhile.
    const int shown = SDL_ShowMessageBox(&data, &answer);
    {
        std::lock_guard<std::mutex> guard(m_boxLock);
        m_boxThread = 0;
    }
    // A failed call, or a box closed without a button, counts as the default button. A box ended
    // by InterruptMessageBox comes back this way too.
    return shown != 0 || answer <= 0 ? def : answer;
}

void CSdlBackend::InterruptMessageBox()
{
    // On X, SDL shows the box from a process of its own and waits for it: ending that process
    // ends the wait. The process is a copy of this one, whose handlers would catch a polite
    // request, so it is killed. A box about to be shown may not have its process yet: it is
    // looked for until the box has gone.
    constexpr int kTries = 200;
    for (int i = 0; i < kTries; ++i) {
        {
            std::lock_guard<std::mutex> guard(m_boxLock);
            // Never cleared: from here on ShowMessageBox answers the default without showing
            // anything.
            m_boxesEnded = true;
            if (!m_boxThread)
                return;
            bool killed = false;
            for (pid_t child : ChildrenOf(m_boxThread))
                if (std::find(m_childrenBefore.begin(), m_childrenBefore.end(), child)
                    == m_childrenBefore.end())
                    killed = ::kill(child, SIGKILL) == 0 || killed;
            if (killed)
                return;
        }
        // Waits with the lock released, so that the thread showing the box can clear m_boxThread.
        // 200 tries of 10 ms make about two seconds in all.
        SDL_Delay(10);
    }
}

void CSdlBackend::SetStockCursor(backend::StockCursor cursor)
{
    // In the order of StockCursor, whose value is the index, so both must change together. SDL has
    // no up arrow, so UpArrow gets the plain arrow.
    static const SDL_SystemCursor kMap[] = {
        SDL_SYSTEM_CURSOR_ARROW,
        SDL_SYSTEM_CURSOR_IBEAM,
        SDL_SYSTEM_CURSOR_WAIT,
        SDL_SYSTEM_CURSOR_CROSSHAIR,
        SDL_SYSTEM_CURSOR_ARROW,
        SDL_SYSTEM_CURSOR_SIZEALL,
        SDL_SYSTEM_CURSOR_SIZENWSE,
        SDL_SYSTEM_CURSOR_SIZENESW,
        SDL_SYSTEM_CURSOR_SIZEWE,
        SDL_SYSTEM_CURSOR_SIZENS,
        SDL_SYSTEM_CURSOR_NO,
        SDL_SYSTEM_CURSOR_HAND,
        SDL_SYSTEM_CURSOR_WAITARROW,
    };
    int index = static_cast<int>(cursor);
    // Each shape is created on first use and kept until the destructor. If creation fails the
    // current cursor stays, and the next call tries again.
    SDL_Cursor*& c = m_cursors[index];
    if (!c)
        c = SDL_CreateSystemCursor(kMap[index]);
    if (c)
        SDL_SetCursor(c);
}

void CSdlBackend::SetImageCursor(const backend::CursorImage& image)
{
    // The cursor grows with the picture, so it keeps its size against the scaled-up windows.
    std::vector<uint32_t> scaled(
        static_cast<size_t>(image.width) * image.height * m_scale * m_scale);
    int w = image.width * m_scale;
    // Each source pixel becomes a square of m_scale by m_scale: at scale 2, target (5, 3) reads
    // source (2, 1).
    for (int y = 0; y < image.height * m_scale; ++y)
        for (int x = 0; x < w; ++x)
            scaled[static_cast<size_t>(y) * w + x]
                = image.pixels[(y / m_scale) * image.width + x / m_scale];
    // The surface borrows the pixels of scaled and does not copy them, so the vector must outlive
    // it. The cursor made from it has its own copy, so both can go afterwards.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        scaled.data(), w, image.height * m_scale, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return;
    SDL_Cursor* c = SDL_CreateColorCursor(s, image.hotX * m_scale, image.hotY * m_scale);
    SDL_FreeSurface(s);
    if (!c)
        return;
    // The new cursor is set before the old one is freed, because SDL falls back to its default
    // cursor when the one in use is freed.
    SDL_SetCursor(c);
    if (m_imageCursor)
        SDL_FreeCursor(m_imageCursor);
    m_imageCursor = c;
}

void CSdlBackend::ShowCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void CSdlBackend::ApplyConfinement(TopLevel& t)
{
    RECT inside {};
    // Without an overlap this window does not hold the pointer at all.
    if (!m_confined || !IntersectRect(&inside, &m_confine, &t.client)) {
        SDL_SetWindowMouseRect(t.window, nullptr);
        return;
    }
    // Relative to the window and scaled. Confined to (100, 100)-(200, 200) in a client area
    // starting at (50, 80), at scale 2, this is x 100, y 40, 200 wide and 200 high, if the area
    // lies wholly inside.
    SDL_Rect r { (inside.left - t.client.left) * m_scale, (inside.top - t.client.top) * m_scale,
        (inside.right - inside.left) * m_scale, (inside.bottom - inside.top) * m_scale };
    SDL_SetWindowMouseRect(t.window, &r);
}

void CSdlBackend::ConfineCursor(const RECT* rect)
{
    m_confined = rect != nullptr;
    // Copied, because TopLevelChanged applies it again long after the caller's rectangle may be
    // gone.
    if (rect)
        m_confine = *rect;
    for (auto& [hwnd, t] : m_windows)
        if (t.window)
            ApplyConfinement(t);
}

void CSdlBackend::CaptureMouse(bool capture)
{
    // Refused where there is no real pointer; the program's own capture does not depend on it.
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

void CSdlBackend::WarpMouse(int x, int y)
{
    for (auto& [hwnd, t] : m_windows) {
        POINT p { x, y };
        // The pointer can only be placed through a visible window that contains the point; where
        // there is none, nothing happens.
        if (t.visible && PtInRect(&t.client, p)) {
            SDL_WarpMouseInWindow(
                t.window, (x - t.client.left) * m_scale, (y - t.client.top) * m_scale);
            return;
        }
    }
}

std::string CSdlBackend::ClipboardText()
{
    char* utf8 = SDL_GetClipboardText(); // an empty string, never null, when there is none
    std::string text = Utf8ToCp1252(utf8);
    // SDL hands over the text it returns, so it is freed here once converted.
    SDL_free(utf8);
    return text;
}

void CSdlBackend::SetClipboardText(const std::string& text)
{
    const std::string utf8 = gdi::Cp1252ToUtf8(text.data(), text.size());
    // The caller gets no result; a failure is only reported on stderr.
    if (SDL_SetClipboardText(utf8.c_str()) != 0)
        std::fprintf(stderr, "clipboard: %s\n", SDL_GetError());
}

} // namespace platform::sdl

namespace platform::backend {

// When Open fails, the half-made backend is destroyed and the reason stays in problem. The null
// result makes Chosen take the headless backend instead.
std::unique_ptr<CBackend> CreateSdlBackend(std::string& problem)
{
    auto b = std::make_unique<sdl::CSdlBackend>();
    if (!b->Open(problem))
        return nullptr;
    return b;
}

} // namespace platform::backend
