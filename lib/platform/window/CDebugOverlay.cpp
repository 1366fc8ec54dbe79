#include "platform/window/CDebugOverlay.h"

#include "platform/gdi/WinGdi.h"
#include "platform/window/CWindowManager.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::window {

namespace {

constexpr uint32_t kFrameColour = 0xFF00FF;
constexpr uint32_t kClientColour = 0x00FFFF;
constexpr uint32_t kPaintedColour = 0xFF0000;
constexpr uint32_t kInvalidColour = 0xFFFF00;

std::vector<uint32_t> g_frame;
std::vector<RECT> g_painted;

void Outline(gdi::Surface32& s, const RECT& r, uint32_t colour)
{
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < s.width && y < s.height)
            s.pixels[y * s.stride + x] = colour;
    };
    for (int x = r.left; x < r.right; ++x)
        put(x, r.top), put(x, r.bottom - 1);
    for (int y = r.top; y < r.bottom; ++y)
        put(r.left, y), put(r.right - 1, y);
}

void OutlineWindows(gdi::Surface32& s, CWindow* w)
{
    for (CWindow* c : w->m_children) {
        if (!(c->m_style & WS_VISIBLE))
            continue;
        Outline(s, CWindowManager::ScreenClientRect(c), kClientColour);
        Outline(s, CWindowManager::ScreenWindowRect(c), kFrameColour);
        if (c->m_update) {
            POINT o = CWindowManager::ClientOrigin(c);
            for (RECT r : gdi::RegionRects(c->m_update)) {
                OffsetRect(&r, o.x, o.y);
                Outline(s, r, kInvalidColour);
            }
        }
        OutlineWindows(s, c);
    }
}

} // namespace

bool CDebugOverlay::Enabled()
{
    static const bool on = [] {
        const char* v = std::getenv("ATLAS_DEBUG_WINDOWS");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return on;
}

void CDebugOverlay::NotePainted(HRGN screenRgn)
{
    if (!Enabled())
        return;
    for (const RECT& r : gdi::RegionRects(screenRgn))
        g_painted.push_back(r);
}

gdi::Surface32 CDebugOverlay::Compose(const gdi::Surface32& screen)
{
    g_frame.resize(static_cast<size_t>(screen.stride) * screen.height);
    std::memcpy(g_frame.data(), screen.pixels, g_frame.size() * sizeof(uint32_t));
    gdi::Surface32 out { g_frame.data(), screen.width, screen.height, screen.stride };
    for (const RECT& r : g_painted)
        Outline(out, r, kPaintedColour);
    g_painted.clear();
    OutlineWindows(out, CWindowManager::Get().Desktop());
    return out;
}

} // namespace platform::window
