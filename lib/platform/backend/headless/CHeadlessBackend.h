#pragma once

// The in-memory screen: a 1024 x 768 frame buffer, a clock that only moves when told to (or
// when a message loop waits for its next timer, which jumps the clock there), input injected by
// tests, and what was last presented kept for them to read.

#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform::headless {

class CHeadlessBackend : public backend::CBackend {
public:
    CHeadlessBackend();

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
    void SetStockCursor(backend::StockCursor cursor) override;
    void SetImageCursor(const backend::CursorImage& image) override;
    void ShowCursor(bool show) override;
    void ConfineCursor(const RECT* rect) override;
    void CaptureMouse(bool capture) override;
    void WarpMouse(int x, int y) override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;

    void Advance(DWORD ms);
    void Inject(const backend::Event& event);
    POINT Mouse() const { return m_mouse; }
    void SetIdleHandler(IdleHandler handler, void* context);

    const std::vector<uint32_t>& Presented() const { return m_presented; }
    int PresentCount() const { return m_presentCount; }
    int MessageBoxCount() const { return m_boxCount; }
    const std::string& LastBoxText() const { return m_boxText; }
    const std::string& LastBoxCaption() const { return m_boxCaption; }

private:
    std::vector<uint32_t> m_screen;
    std::vector<uint32_t> m_presented;
    std::atomic<DWORD> m_now { 0 };
    std::mutex m_lock;
    std::condition_variable m_wakeSignal;
    bool m_woken = false;
    std::deque<backend::Event> m_events;
    POINT m_mouse { kScreenWidth / 2, kScreenHeight / 2 };
    IdleHandler m_idle = nullptr;
    void* m_idleContext = nullptr;
    int m_presentCount = 0;
    int m_boxCount = 0;
    std::string m_boxText;
    std::string m_boxCaption;
    std::string m_clipboard; // kept in memory so that tests need no desktop
};

} // namespace platform::headless
