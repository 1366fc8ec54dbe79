#pragma once

// A real display through SDL: one SDL window per shown top-level window, showing that window's
// client area from the program's screen buffer through a streaming texture. On a large display
// the picture is scaled up by a whole factor (ATLAS_SCALE, else the largest factor that keeps a
// 640 x 480 window within nine tenths of the display); the program's coordinates stay unscaled,
// so its screen is the display divided by the factor.

#include "platform/backend/Backend.h"
#include "platform/backend/CSessionRecorder.h"

#include <SDL.h>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::sdl {

class CSdlBackend : public backend::CBackend {
public:
    ~CSdlBackend() override;
    // False when no display can be opened; `problem` then names what is missing.
    [[nodiscard]] bool Open(std::string& problem);

    gdi::Surface32 Screen() override;
    DWORD Now() override;
    void Sleep(DWORD ms) override;
    bool PollEvent(backend::Event& event) override;
    void WaitEvent(DWORD timeoutMs) override;
    void Wake() override;
    void Present(const gdi::Surface32& frame, const RECT& rect) override;
    void TopLevelChanged(HWND hwnd, const backend::TopLevelState& state) override;
    void TopLevelDestroyed(HWND hwnd) override;
    int ShowMessageBox(const char* text, const char* caption, UINT type) override;
    void InterruptMessageBox() override;
    void SetStockCursor(backend::StockCursor cursor) override;
    void SetImageCursor(const backend::CursorImage& image) override;
    void ShowCursor(bool show) override;
    void ConfineCursor(const RECT* rect) override;
    void CaptureMouse(bool capture) override;
    void WarpMouse(int x, int y) override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;

    int Scale() const { return m_scale; }

private:
    // Set by ATLAS_RECORD_SESSION: the user's input goes to a session file as it arrives.
    std::unique_ptr<backend::CSessionRecorder> m_recorder
        = backend::CSessionRecorder::FromEnvironment();

    struct TopLevel {
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        RECT client {};
        bool visible = false;
    };

    void Translate(const SDL_Event& e);
    void TranslateWindowEvent(const SDL_Event& e);
    void TranslateMouse(const SDL_Event& e);
    TopLevel* ByWindowId(Uint32 id, HWND* hwnd);
    [[nodiscard]] bool MakeWindow(TopLevel& t, const backend::TopLevelState& state);
    void Show(TopLevel& t, const gdi::Surface32& frame);
    void ApplyConfinement(TopLevel& t);

    std::vector<uint32_t> m_screen;
    int m_width = 0;
    int m_height = 0;
    int m_scale = 1;
    Uint32 m_wakeEvent = 0;
    std::map<HWND, TopLevel> m_windows;
    std::deque<backend::Event> m_events;
    std::map<int, SDL_Cursor*> m_cursors;
    SDL_Cursor* m_imageCursor = nullptr;
    // The processes the thread showing a message box had before the box; the box is the one
    // process that thread starts while it waits.
    std::mutex m_boxLock;
    pid_t m_boxThread = 0;
    std::vector<pid_t> m_childrenBefore;
    bool m_boxesEnded = false;
    bool m_confined = false;
    RECT m_confine {};
};

} // namespace platform::sdl
