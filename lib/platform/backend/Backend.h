#pragma once

// What the window manager needs of a screen: a 32-bit frame buffer the windows paint into, a
// clock, input events, a way to be woken from another thread, and the few desktop services a
// top-level window, a message box and the cursor need. Two implementations: the SDL one (a real
// display) and the headless one (tests). Chosen once with ATLAS_BACKEND ("sdl" by default).

#include "platform/Win32Types.h"
#include "platform/gdi/GdiTarget.h"

#include <memory>
#include <string>

namespace platform::backend {

constexpr DWORD kInfinite = 0xFFFFFFFF;

enum class EventKind {
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,
    CloseRequest, // the desktop asks a top-level window to close
    Expose, // a top-level window's picture must be presented again
    Moved, // the user moved a top-level window: its client area is now at (x, y)
    Quit, // the desktop session ends
};

// Coordinates are the program's screen coordinates (never scaled).
struct Event {
    EventKind kind = EventKind::MouseMove;
    int x = 0;
    int y = 0;
    int button = 0; // 0 left, 1 right, 2 middle
    int key = 0; // virtual-key code
    int delta = 0; // wheel: positive away from the user
    char text = 0; // one Windows-1252 character
    HWND window = nullptr;
};

// The system's cursor shapes.
enum class StockCursor {
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeAll,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    No,
    Hand,
    AppStarting
};

// What the desktop needs to know of a top-level window.
struct TopLevelState {
    RECT client {}; // screen coordinates
    bool visible = false;
    bool framed = false; // has a caption: the desktop draws its frame; otherwise none at all
    bool owned = false; // belongs to another window: kept out of the desktop's window list
    const char* title = "";
};

// A cursor picture: 32-bit 0xAARRGGBB pixels, `width` per row.
struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    const uint32_t* pixels = nullptr;
};

class CBackend {
public:
    virtual ~CBackend() = default;

    virtual gdi::Surface32 Screen() = 0;
    virtual DWORD Now() = 0;
    virtual void Sleep(DWORD ms) = 0;

    virtual bool PollEvent(Event& event) = 0;
    // Returns when an event may be waiting, Wake was called, or `timeoutMs` passed.
    virtual void WaitEvent(DWORD timeoutMs) = 0;
    // Safe from any thread.
    virtual void Wake() = 0;

    // Shows the screen's pixels inside `rect` (screen coordinates) on the display. `frame` is
    // what to show: the screen itself, or a composed copy with the debug overlay.
    virtual void Present(const gdi::Surface32& frame, const RECT& rect) = 0;

    // A top-level window was made, moved, sized, shown, hidden or renamed.
    virtual void TopLevelChanged(HWND hwnd, const TopLevelState& state) = 0;
    virtual void TopLevelDestroyed(HWND hwnd) = 0;

    // Blocks until the user answers; answers an ID* value.
    virtual int ShowMessageBox(const char* text, const char* caption, UINT type) = 0;

    virtual void SetStockCursor(StockCursor cursor) = 0;
    virtual void SetImageCursor(const CursorImage& image) = 0;
    virtual void ShowCursor(bool show) = 0;
    // Keeps the pointer inside `rect` (screen coordinates, right and bottom exclusive), or frees
    // it; may fail silently where the desktop cannot do it.
    virtual void ConfineCursor(const RECT* rect) = 0;
    virtual void CaptureMouse(bool capture) = 0;
    virtual void WarpMouse(int x, int y) = 0;

    // The desktop's clipboard as Windows-1252 text; characters it cannot hold are left out.
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
};

// The backend chosen for this process, created on first use.
CBackend& Active();
// The button a message box of `type` answers when the user just confirms it (its default).
int DefaultMessageBoxButton(UINT type);
// The buttons of a message box type, in order, as ID* values; answers the count (at most 3).
int MessageBoxButtons(UINT type, int ids[3]);

} // namespace platform::backend
