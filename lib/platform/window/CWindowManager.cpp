/*
 * Owns the windows and window classes and answers questions about the tree: lookup by handle,
 * place on the screen, visibility, ancestry. Window objects live in a map keyed by handle, while
 * parents hold plain pointers to their children, so a window is unlinked before its object goes. A
 * new window is allocated under a parent first and takes its place in the z-order only when it is
 * linked at an index. The desktop is a member kept outside the map and forms the root of the tree.
 */
#include "platform/window/CWindowManager.h"

#include "platform/backend/Backend.h"
#include "platform/gdi/WinGdi.h"
#include "platform/message/CCrossThreadSends.h"
#include "platform/message/CMessageQueue.h"
#include "platform/system/SystemText.h"
#include "platform/window/Painting.h"

#include <algorithm>

namespace platform::window {

CWindowManager& CWindowManager::Get()
{
    static CWindowManager manager;
    return manager;
}

CWindowManager::CWindowManager()
{
    // The screen size is read once, on the first call of Get(), so a backend must be active by
    // then.
    gdi::Surface32 screen = backend::Active().Screen();
    m_desktop.m_hwnd = reinterpret_cast<HWND>(m_nextHandle);
    m_nextHandle += 4;
    m_desktop.m_style = WS_VISIBLE | WS_CLIPCHILDREN;
    m_desktop.m_window = { 0, 0, screen.width, screen.height };
    m_desktop.m_client = m_desktop.m_window;
    m_desktop.m_proc = DefWindowProc;
    m_cursorPos = { screen.width / 2, screen.height / 2 };
    // The desktop paints its background first, so the screen never shows undefined pixels.
    m_desktop.m_update = CreateRectRgn(0, 0, screen.width, screen.height);
    m_desktop.m_erase = true;
    MarkPaintPending();
}

CWindow* CWindowManager::Find(HWND hwnd)
{
    if (hwnd == m_desktop.m_hwnd)
        return &m_desktop;
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second.get();
}

// Sets only the parent pointer. The parent's m_children stays as it was until LinkAt, so until
// then a walk down the tree does not meet the window.
CWindow* CWindowManager::Allocate(CWindow* parent)
{
    message::CCrossThreadSends::Get().NoteUiThread();
    auto w = std::make_unique<CWindow>();
    w->m_hwnd = reinterpret_cast<HWND>(m_nextHandle);
    // Handles only count upwards (the desktop has 0x10000, the first window 0x10004), so a stale
    // handle does not come to mean a newer window.
    m_nextHandle += 4;
    w->m_parent = parent;
    CWindow* raw = w.get();
    m_windows.emplace(raw->m_hwnd, std::move(w));
    message::CMessageQueue::Get().AddWindow(raw->m_hwnd);
    return raw;
}

HWND CWindowManager::FindTopLevel(LPCSTR className, LPCSTR windowName)
{
    for (CWindow* t : m_desktop.m_children) {
        if (className
            && (!t->m_class || !platform::system::EqualNoCase(t->m_class->m_name, className)))
            continue;
        if (windowName && t->m_text != windowName)
            continue;
        return t->m_hwnd;
    }
    return nullptr;
}

// m_parent stays set, so LinkAt can put the window back at another z-order position.
void CWindowManager::Unlink(CWindow* w)
{
    if (!w->m_parent)
        return;
    auto& list = w->m_parent->m_children;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

void CWindowManager::LinkAt(CWindow* w, size_t index)
{
    auto& list = w->m_parent->m_children;
    // Index 0 is the top; an index past the end is cut to the list's size and means the bottom.
    // The window must not be in the list already, or it would appear twice.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), w);
}

void CWindowManager::Free(CWindow* w)
{
    Unlink(w);
    // Owned windows outlive their owner here, so their pointers to it are cleared before the
    // object is deleted. Children are not handled: their m_parent would dangle, so they have to be
    // freed first.
    for (auto& [hwnd, other] : m_windows)
        if (other->m_owner == w)
            other->m_owner = nullptr;
    message::CMessageQueue::Get().RemoveWindow(w->m_hwnd);
    m_windows.erase(w->m_hwnd);
}

const CWindowClass* CWindowManager::RegisterClass(const WNDCLASS& wc)
{
    if (!wc.lpszClassName || !*wc.lpszClassName || FindClass(wc.lpszClassName))
        return nullptr;
    auto c = std::make_unique<CWindowClass>();
    c->m_name = wc.lpszClassName;
    c->m_wc = wc;
    c->m_wc.lpszClassName = nullptr; // the name lives in m_name
    // The atom follows from the slot: the third class gets 0xC002. This relies on slots never
    // being removed.
    c->m_atom = static_cast<ATOM>(0xC000 + m_classes.size());
    m_classes.push_back(std::move(c));
    return m_classes.back().get();
}

bool CWindowManager::UnregisterClass(LPCSTR name)
{
    const CWindowClass* c = FindClass(name);
    if (!c)
        return false;
    for (auto& [hwnd, w] : m_windows)
        if (w->m_class == c)
            return false; // still in use
    auto it = std::find_if(
        m_classes.begin(), m_classes.end(), [c](const auto& p) { return p.get() == c; });
    // Keep the slot so atoms stay unique; the name is released.
    (*it)->m_name.clear();
    return true;
}

const CWindowClass* CWindowManager::FindClass(LPCSTR nameOrAtom) const
{
    if (!nameOrAtom)
        return nullptr;
    for (const auto& c : m_classes) {
        if (c->m_name.empty())
            continue;
        if (IS_INTRESOURCE(nameOrAtom) ? c->m_atom == reinterpret_cast<uintptr_t>(nameOrAtom)
                                       : system::EqualNoCase(c->m_name, nameOrAtom))
            return c.get();
    }
    return nullptr;
}

POINT CWindowManager::ClientOrigin(const CWindow* w)
{
    POINT p { 0, 0 };
    // Client rectangles are relative to the parent's client area, so the offsets add up: a child
    // at (10, 5) in a top-level client area at (100, 120) starts at (110, 125).
    for (const CWindow* c = w; c && c->m_parent; c = c->m_parent) {
        p.x += c->m_client.left;
        p.y += c->m_client.top;
    }
    return p;
}

RECT CWindowManager::ScreenWindowRect(const CWindow* w)
{
    if (!w->m_parent)
        return w->m_window;
    POINT o = ClientOrigin(w->m_parent);
    RECT r = w->m_window;
    return { r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y };
}

RECT CWindowManager::ScreenClientRect(const CWindow* w)
{
    POINT o = ClientOrigin(w);
    return { o.x, o.y, o.x + w->ClientWidth(), o.y + w->ClientHeight() };
}

bool CWindowManager::IsVisible(const CWindow* w)
{
    for (const CWindow* c = w; c; c = c->m_parent)
        if (!(c->m_style & WS_VISIBLE))
            return false;
    return true;
}

// Gives null for the desktop itself as well as for null.
CWindow* CWindowManager::TopLevel(CWindow* w)
{
    while (w && w->m_parent && w->m_parent != &m_desktop)
        w = w->m_parent;
    return w == &m_desktop ? nullptr : w;
}

bool CWindowManager::IsDescendant(const CWindow* ancestor, const CWindow* w) const
{
    // A window counts as its own descendant; a null `w` is nobody's.
    for (const CWindow* c = w; c; c = c->m_parent)
        if (c == ancestor)
            return true;
    return false;
}

} // namespace platform::window
