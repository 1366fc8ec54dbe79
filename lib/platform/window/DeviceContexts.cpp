// Window device contexts: surface DCs over the screen's frame buffer whose origin is the
// window's client (or window) origin and whose clip is its visible region. DCs that stay held
// across messages (CS_OWNDC, or a GetDC not yet released) are moved along when windows move.

#include "platform/WinBase.h"
#include "platform/backend/Backend.h"
#include "platform/gdi/WinGdi.h"
#include "platform/window/CDebugOverlay.h"
#include "platform/window/CWindowManager.h"
#include "platform/window/Painting.h"

#include <algorithm>
#include <vector>

namespace platform::window {

namespace {

// A DC that has been handed out and not yet given back, with the flags needed to work out its
// origin and clip again.
struct HeldDC {
    HDC dc;
    HWND hwnd;
    DWORD flags;
    bool paint; // from BeginPaint: its clip is the paint region and stays as it was
};

// Holds at most one entry for each DC; MakeDC adds or overwrites it, and Release, EndPaint and
// ForgetWindow remove it.
std::vector<HeldDC> g_held;

DWORD DefaultFlags(const CWindow* w)
{
    DWORD flags = 0;
    if (!w->m_parent)
        return flags; // the screen's DC draws over every window, as it always has
    if (w->m_style & WS_CLIPCHILDREN)
        flags |= DCX_CLIPCHILDREN;
    if (w->m_style & WS_CLIPSIBLINGS)
        flags |= DCX_CLIPSIBLINGS;
    return flags;
}

POINT Origin(CWindow* w, DWORD flags)
{
    if (flags & DCX_WINDOW) {
        RECT r = CWindowManager::ScreenWindowRect(w);
        return { r.left, r.top };
    }
    return CWindowManager::ClientOrigin(w);
}

// The visible region, combined with `extra` (window-relative, as GetDCEx takes it) as asked.
HRGN ClipFor(CWindow* w, DWORD flags, HRGN extra)
{
    HRGN clip = VisibleRegion(w, (flags & DCX_WINDOW) != 0, (flags & DCX_CLIPCHILDREN) != 0,
        (flags & DCX_CLIPSIBLINGS) != 0);
    if (extra && (flags & (DCX_EXCLUDERGN | DCX_INTERSECTRGN))) {
        POINT o = Origin(w, flags);
        HRGN moved = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(moved, extra, nullptr, RGN_COPY);
        OffsetRgn(moved, o.x, o.y);
        CombineRgn(clip, clip, moved, (flags & DCX_EXCLUDERGN) ? RGN_DIFF : RGN_AND);
        DeleteObject(moved);
    }
    return clip;
}

HDC MakeDC(CWindow* w, DWORD flags, HRGN clip, bool paint)
{
    gdi::Surface32 screen = backend::Active().Screen();
    POINT origin = Origin(w, flags);
    HDC dc = nullptr;
    if (w->m_ownDC && !(flags & DCX_WINDOW)) {
        dc = w->m_ownDC;
        gdi::ResetSurfaceDC(dc, origin, clip);
    } else {
        dc = gdi::CreateSurfaceDC(screen, origin, clip);
    }
    auto it
        = std::find_if(g_held.begin(), g_held.end(), [dc](const HeldDC& h) { return h.dc == dc; });
    if (it == g_held.end())
        g_held.push_back({ dc, w->m_hwnd, flags, paint });
    else
        *it = { dc, w->m_hwnd, flags, paint };
    return dc;
}

// The DC's drawing may have changed every pixel of its clip.
void MarkClipDirty(HRGN clip)
{
    RECT box {};
    if (GetRgnBox(clip, &box) != NULLREGION)
        MarkDirty(box);
}

int Release(HWND hwnd, HDC dc)
{
    auto it = std::find_if(g_held.begin(), g_held.end(),
        [&](const HeldDC& h) { return h.dc == dc && (!hwnd || h.hwnd == hwnd); });
    if (it == g_held.end())
        return 0;
    CWindow* w = CWindowManager::Get().Find(it->hwnd);
    if (w) {
        HRGN clip = ClipFor(w, it->flags, nullptr);
        MarkClipDirty(clip);
        DeleteObject(clip);
    }
    bool own = w && w->m_ownDC == dc && !(it->flags & DCX_WINDOW);
    g_held.erase(it);
    if (!own)
        DeleteDC(dc);
    return 1;
}

} // namespace

// Gives each held DC the origin and clip that its window has now. It has to run after the window
// positions change, because it reads them from the tree; DCs from BeginPaint are passed over.
void RefreshHeldDCs()
{
    for (HeldDC& h : g_held) {
        CWindow* w = CWindowManager::Get().Find(h.hwnd);
        if (!w || h.paint)
            continue;
        HRGN clip = ClipFor(w, h.flags, nullptr);
        gdi::ResetSurfaceDC(h.dc, Origin(w, h.flags), clip);
        DeleteObject(clip);
    }
}

// Releases the DCs and the update region that belong to a window. The list is walked backwards, so
// that erasing an entry does not shift those still to be visited.
void ForgetWindow(CWindow* w)
{
    for (size_t i = g_held.size(); i-- > 0;)
        if (g_held[i].hwnd == w->m_hwnd) {
            // The own DC is left for the deletion below; deleting it here too would free it twice.
            if (g_held[i].dc != w->m_ownDC)
                DeleteDC(g_held[i].dc);
            g_held.erase(g_held.begin() + static_cast<std::ptrdiff_t>(i));
        }
    if (w->m_ownDC)
        DeleteDC(w->m_ownDC);
    w->m_ownDC = nullptr;
    if (w->m_update)
        DeleteObject(w->m_update);
    w->m_update = nullptr;
}

HWND DCOwner(HDC dc)
{
    for (const HeldDC& h : g_held)
        if (h.dc == dc)
            return h.hwnd;
    return nullptr;
}

} // namespace platform::window

using platform::window::CWindow;
using platform::window::CWindowManager;

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    CWindowManager& wm = CWindowManager::Get();
    CWindow* w = hwnd ? wm.Find(hwnd) : wm.Desktop();
    if (!w)
        return nullptr;
    if (w->m_class && (w->m_class->m_wc.style & CS_OWNDC) && !w->m_ownDC) {
        platform::gdi::Surface32 screen = platform::backend::Active().Screen();
        w->m_ownDC = platform::gdi::CreateSurfaceDC(screen, { 0, 0 }, nullptr);
    }
    HRGN visible = platform::window::ClipFor(w, flags, clip);
    HDC dc = platform::window::MakeDC(w, flags, visible, false);
    DeleteObject(visible);
    return dc;
}

HDC GetDC(HWND hwnd)
{
    CWindow* w = hwnd ? CWindowManager::Get().Find(hwnd) : CWindowManager::Get().Desktop();
    return w ? GetDCEx(hwnd, nullptr, platform::window::DefaultFlags(w)) : nullptr;
}

HDC GetWindowDC(HWND hwnd)
{
    CWindow* w = hwnd ? CWindowManager::Get().Find(hwnd) : CWindowManager::Get().Desktop();
    return w ? GetDCEx(hwnd, nullptr, platform::window::DefaultFlags(w) | DCX_WINDOW) : nullptr;
}

int ReleaseDC(HWND hwnd, HDC dc)
{
    return platform::window::Release(hwnd, dc);
}

HWND WindowFromDC(HDC dc)
{
    return platform::window::DCOwner(dc);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w || !ps)
        return nullptr;
    *ps = PAINTSTRUCT {};
    if (w->m_ncPaint) {
        w->m_ncPaint = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = CWindowManager::Get().Find(hwnd)))
            return nullptr;
    }
    HRGN update = w->m_update;
    bool erase = w->m_erase;
    w->m_update = nullptr;
    w->m_erase = false;
    w->m_internalPaint = false;
    HRGN clip = platform::window::VisibleRegion(
        w, false, (w->m_style & WS_CLIPCHILDREN) != 0, (w->m_style & WS_CLIPSIBLINGS) != 0);
    if (update) {
        GetRgnBox(update, &ps->rcPaint);
        POINT o = CWindowManager::ClientOrigin(w);
        OffsetRgn(update, o.x, o.y);
        CombineRgn(clip, clip, update, RGN_AND);
        DeleteObject(update);
    } else {
        SetRectRgn(clip, 0, 0, 0, 0);
    }
    if (w->m_class && (w->m_class->m_wc.style & CS_OWNDC) && !w->m_ownDC)
        w->m_ownDC = platform::gdi::CreateSurfaceDC(
            platform::backend::Active().Screen(), { 0, 0 }, nullptr);
    ps->hdc = platform::window::MakeDC(w, 0, clip, true);
    platform::window::MarkClipDirty(clip);
    platform::window::CDebugOverlay::NotePainted(clip);
    DeleteObject(clip);
    ps->fErase = erase;
    if (erase)
        ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) == 0;
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps || !ps->hdc)
        return FALSE;
    auto& held = platform::window::g_held;
    auto it
        = std::find_if(held.begin(), held.end(), [&](const auto& h) { return h.dc == ps->hdc; });
    if (it == held.end())
        return FALSE;
    CWindow* w = CWindowManager::Get().Find(hwnd);
    bool own = w && w->m_ownDC == ps->hdc;
    held.erase(it);
    if (!own)
        DeleteDC(ps->hdc);
    return TRUE;
}
