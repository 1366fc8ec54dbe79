/*
 * Simulates a display in memory. Inject and Wake feed the queue and the wake flag under one lock,
 * PollEvent drains the queue, and WaitEvent decides how a waiting loop goes on. Present copies
 * into a second buffer, so what was painted and what was presented can be told apart.
 */
#include "platform/backend/headless/CHeadlessBackend.h"

#include <algorithm>

namespace platform::headless {

CHeadlessBackend::CHeadlessBackend()
    : m_screen(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0)
    , m_presented(m_screen.size(), 0)
{
}

gdi::Surface32 CHeadlessBackend::Screen()
{
    return { m_screen.data(), kScreenWidth, kScreenHeight, kScreenWidth };
}

DWORD CHeadlessBackend::Now()
{
    return m_now.load();
}

void CHeadlessBackend::Sleep(DWORD ms)
{
    Advance(ms);
}

void CHeadlessBackend::Advance(DWORD ms)
{
    m_now.fetch_add(ms);
}

bool CHeadlessBackend::PollEvent(backend::Event& event)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_events.empty())
        return false;
    event = m_events.front();
    m_events.pop_front();
    return true;
}

// Tries in order: a pending wake or event returns at once, a finite timeout moves the clock, an
// idle handler is called, and failing all that the thread really blocks.
void CHeadlessBackend::WaitEvent(DWORD timeoutMs)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_woken || !m_events.empty()) {
            m_woken = false;
            return;
        }
    }
    // A loop waiting for its next timer: time passes at once, deterministically.
    if (timeoutMs != backend::kInfinite) {
        Advance(timeoutMs);
        return;
    }
    // The lock is already released here: a handler that calls Inject or Wake takes it again, and
    // the mutex is not recursive.
    if (m_idle) {
        m_idle(m_idleContext);
        return;
    }
    std::unique_lock<std::mutex> lock(m_lock);
    m_wakeSignal.wait(lock, [this] { return m_woken || !m_events.empty(); });
    m_woken = false;
}

void CHeadlessBackend::Wake()
{
    {
        // Set under the lock, so a waiter cannot check the flag, miss the change and then sleep
        // through the signal.
        std::lock_guard<std::mutex> guard(m_lock);
        m_woken = true;
    }
    m_wakeSignal.notify_all();
}

void CHeadlessBackend::Inject(const backend::Event& event)
{
    // Only these kinds move the pointer; key and text events arrive with (0, 0) and would
    // otherwise throw it into the corner.
    if (event.kind == backend::EventKind::MouseMove || event.kind == backend::EventKind::ButtonDown
        || event.kind == backend::EventKind::ButtonUp)
        m_mouse = { event.x, event.y };
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_events.push_back(event);
    }
    m_wakeSignal.notify_all();
}

void CHeadlessBackend::SetIdleHandler(IdleHandler handler, void* context)
{
    m_idle = handler;
    m_idleContext = context;
}

void CHeadlessBackend::Present(const gdi::Surface32& frame, const RECT& rect)
{
    // Clipped to the screen: a rect from -10 to 50 copies columns 0 to 49. The count below goes up
    // even when nothing is left to copy.
    int left = std::max<int>(0, rect.left);
    int right = std::min<int>(kScreenWidth, rect.right);
    for (int y = std::max<int>(0, rect.top); y < std::min<int>(kScreenHeight, rect.bottom); ++y)
        if (right > left)
            std::copy(frame.pixels + y * frame.stride + left,
                frame.pixels + y * frame.stride + right,
                m_presented.begin() + y * kScreenWidth + left);
    ++m_presentCount;
}

void CHeadlessBackend::TopLevelChanged(HWND, const backend::TopLevelState&)
{
    // One screen holds every window; nothing else to arrange.
}

void CHeadlessBackend::TopLevelDestroyed(HWND)
{
}

int CHeadlessBackend::ShowMessageBox(const char* text, const char* caption, UINT type)
{
    ++m_boxCount;
    m_boxText = text;
    m_boxCaption = caption;
    return backend::DefaultMessageBoxButton(type);
}

void CHeadlessBackend::SetStockCursor(backend::StockCursor)
{
}

void CHeadlessBackend::SetImageCursor(const backend::CursorImage&)
{
}

void CHeadlessBackend::ShowCursor(bool)
{
}

void CHeadlessBackend::ConfineCursor(const RECT*)
{
    // The window manager confines injected positions itself.
}

void CHeadlessBackend::CaptureMouse(bool)
{
}

void CHeadlessBackend::WarpMouse(int x, int y)
{
    m_mouse = { x, y };
}

std::string CHeadlessBackend::ClipboardText()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_clipboard;
}

void CHeadlessBackend::SetClipboardText(const std::string& text)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_clipboard = text;
}

} // namespace platform::headless
