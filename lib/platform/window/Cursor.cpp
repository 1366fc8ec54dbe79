// The cursor: its position, its confinement, its shape, and the keyboard and button state that
// GetKeyState reports.

#include "platform/WinBase.h"
#include "platform/backend/Backend.h"
#include "platform/resource/WinResource.h"
#include "platform/window/CInputRouter.h"
#include "platform/window/CWindowManager.h"
#include "platform/window/CursorFile.h"
#include "platform/window/PictureHandles.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::window {

// A cursor handle points at one of these.
struct CCursor {
    bool stock = true;
    backend::StockCursor shape = backend::StockCursor::Arrow;
    // Its pixel pointer refers to `pixels` below, so that vector must not change once the image is
    // set.
    backend::CursorImage image {};
    std::vector<uint32_t> pixels;
};

// Decodes a cursor or icon resource into a new handle, or gives null if the data does not parse.
// Repeated calls with the same data make separate handles; sharing is the work of ResourceCursor.
HCURSOR CreatePictureHandle(const uint8_t* data, size_t size, bool cursor)
{
    CursorPicture picture;
    if (!(cursor ? ParseCursorFile(data, size, picture) : ParseIconFile(data, size, picture)))
        return nullptr;
    // Owned here for the program's lifetime: handles are shared and never freed.
    static std::vector<std::unique_ptr<CCursor>> all;
    auto c = std::make_unique<CCursor>();
    c->stock = false;
    c->pixels = std::move(picture.argb);
    // The pointer is taken after the pixels have moved into their final object. Growing `all`
    // moves only the unique_ptrs, so both this pointer and the handle stay valid.
    c->image = { picture.width, picture.height, picture.hotX, picture.hotY, c->pixels.data() };
    all.push_back(std::move(c));
    return reinterpret_cast<HCURSOR>(all.back().get());
}

// Null for a null handle and for stock cursors, which have a shape but no pixels.
const backend::CursorImage* PictureOf(HCURSOR handle)
{
    auto* c = reinterpret_cast<const CCursor*>(handle);
    return c && !c->stock ? &c->image : nullptr;
}

namespace {

struct StockEntry {
    WORD id;
    backend::StockCursor shape;
};

// Maps the numeric ids of the system cursors to backend shapes. The position in this table is also
// the index StockCursor takes, so the two stay in step by themselves when a row is added.
constexpr std::array<StockEntry, 14> kStock { {
    { 32512, backend::StockCursor::Arrow },
    { 32513, backend::StockCursor::IBeam },
    { 32514, backend::StockCursor::Wait },
    { 32515, backend::StockCursor::Cross },
    { 32516, backend::StockCursor::UpArrow },
    { 32640, backend::StockCursor::SizeAll },
    { 32641, backend::StockCursor::Arrow },
    { 32642, backend::StockCursor::SizeNWSE },
    { 32643, backend::StockCursor::SizeNESW },
    { 32644, backend::StockCursor::SizeWE },
    { 32645, backend::StockCursor::SizeNS },
    { 32646, backend::StockCursor::SizeAll },
    { 32648, backend::StockCursor::No },
    { 32649, backend::StockCursor::Hand },
} };

// The array has one slot more than kStock: the last holds the AppStarting shape, which LoadCursor
// reaches through its own id check. The objects are static, so the same index gives the same
// handle and SetCursor can compare handles.
CCursor* StockCursor(size_t index)
{
    static std::array<CCursor, kStock.size() + 1> cursors = [] {
        std::array<CCursor, kStock.size() + 1> c {};
        for (size_t i = 0; i < kStock.size(); ++i)
            c[i].shape = kStock[i].shape;
        c[kStock.size()].shape = backend::StockCursor::AppStarting;
        return c;
    }();
    return &cursors[index];
}

// The program's own cursors come from its resources, once per module and name: loading the same
// cursor again gives the same handle, as resource cursors are shared.
CCursor* ResourceCursor(HINSTANCE instance, LPCSTR name, bool icon)
{
    static std::map<std::pair<HINSTANCE, std::string>, CCursor*> loaded;
    // Numeric names become text, so both kinds share one map: id 101 loaded as a cursor has the
    // key "#101/cursor". The suffix keeps an icon and a cursor of the same name apart.
    std::string key
        = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
    key += icon ? "/icon" : "/cursor";
    auto found = loaded.find({ instance, key });
    if (found != loaded.end())
        return found->second;
    HRSRC res = FindResource(instance, name, icon ? RT_ICON : RT_CURSOR);
    HGLOBAL data = res ? LoadResource(instance, res) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes)
        return nullptr;
    auto* c = reinterpret_cast<CCursor*>(CreatePictureHandle(
        static_cast<const uint8_t*>(bytes), SizeofResource(instance, res), !icon));
    // Failures are not remembered, so a later call looks the resource up again.
    if (c)
        loaded[{ instance, key }] = c;
    return c;
}

} // namespace

// Keeps `p` inside the confinement rectangle (right and bottom exclusive).
POINT Confine(POINT p)
{
    const CWindowManager& wm = CWindowManager::Get();
    if (!wm.m_clipOn)
        return p;
    // With left 10 and right 20, x ends up between 10 and 19. The inner max covers an empty
    // rectangle, where right - 1 would fall below left and std::clamp would have undefined
    // behaviour.
    p.x = std::clamp<LONG>(p.x, wm.m_clip.left, std::max(wm.m_clip.left, wm.m_clip.right - 1));
    p.y = std::clamp<LONG>(p.y, wm.m_clip.top, std::max(wm.m_clip.top, wm.m_clip.bottom - 1));
    return p;
}

} // namespace platform::window

using platform::window::CCursor;
using platform::window::CWindowManager;

// Null lifts the confinement. Otherwise the rectangle is cut to the screen and kept in m_clip,
// which Confine reads, and the backend is told the same rectangle.
BOOL ClipCursor(LPCRECT rect)
{
    CWindowManager& wm = CWindowManager::Get();
    platform::backend::CBackend& b = platform::backend::Active();
    if (!rect) {
        wm.m_clipOn = false;
        b.ConfineCursor(nullptr);
        return TRUE;
    }
    platform::gdi::Surface32 screen = b.Screen();
    RECT all { 0, 0, screen.width, screen.height };
    RECT r {};
    // A rectangle that misses the screen shrinks to one pixel at its own top left corner, so the
    // stored clip is not empty.
    if (!IntersectRect(&r, rect, &all))
        r = { rect->left, rect->top, rect->left + 1, rect->top + 1 };
    wm.m_clip = r;
    wm.m_clipOn = true;
    b.ConfineCursor(&r);
    // The new clip must be stored before this call, since Confine works from the manager's state.
    // The cursor is moved only if it lies outside, so a clip that already holds it causes no extra
    // mouse message.
    POINT inside = platform::window::Confine(wm.m_cursorPos);
    if (inside.x != wm.m_cursorPos.x || inside.y != wm.m_cursorPos.y)
        SetCursorPos(inside.x, inside.y);
    return TRUE;
}

BOOL GetClipCursor(LPRECT rect)
{
    if (!rect)
        return FALSE;
    const CWindowManager& wm = CWindowManager::Get();
    platform::gdi::Surface32 screen = platform::backend::Active().Screen();
    *rect = wm.m_clipOn ? wm.m_clip : RECT { 0, 0, screen.width, screen.height };
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    *point = CWindowManager::Get().m_cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // The confined point goes both to the backend and into the injected event, so the two agree
    // even when the caller asks for a point outside the clip. m_cursorPos is not written here.
    POINT p = platform::window::Confine({ x, y });
    platform::backend::Active().WarpMouse(p.x, p.y);
    // The move reaches the windows as input, like any movement of the mouse.
    platform::window::CInputRouter::Get().Inject(
        { platform::backend::EventKind::MouseMove, p.x, p.y });
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    CWindowManager& wm = CWindowManager::Get();
    HCURSOR old = wm.m_cursor;
    // Setting the same cursor again costs no backend call, which matters because WM_SETCURSOR
    // handling may repeat it for one mouse move after another.
    if (cursor == old)
        return old;
    wm.m_cursor = cursor;
    auto* c = reinterpret_cast<CCursor*>(cursor);
    platform::backend::CBackend& b = platform::backend::Active();
    // A null cursor hides the pointer whatever the show count is. For the others the picture is
    // set first and then shown only if the count allows it.
    if (!c)
        b.ShowCursor(false);
    else if (c->stock)
        b.SetStockCursor(c->shape), b.ShowCursor(wm.m_cursorShowCount >= 0);
    else
        b.SetImageCursor(c->image), b.ShowCursor(wm.m_cursorShowCount >= 0);
    return old;
}

HCURSOR GetCursor()
{
    return CWindowManager::Get().m_cursor;
}

int ShowCursor(BOOL show)
{
    CWindowManager& wm = CWindowManager::Get();
    // Calls are counted, not just switched: two calls with FALSE take the count from 0 to -2, and
    // two with TRUE are needed before the pointer shows again. A count of 0 is still visible, but
    // only while a cursor is set.
    wm.m_cursorShowCount += show ? 1 : -1;
    platform::backend::Active().ShowCursor(wm.m_cursorShowCount >= 0 && wm.m_cursor);
    return wm.m_cursorShowCount;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    // A module handle or a text name means a resource of the program; only a number without a
    // module is looked up among the system cursors.
    if (instance || !IS_INTRESOURCE(name))
        return reinterpret_cast<HCURSOR>(platform::window::ResourceCursor(instance, name, false));
    auto id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    for (size_t i = 0; i < platform::window::kStock.size(); ++i)
        if (platform::window::kStock[i].id == id)
            return reinterpret_cast<HCURSOR>(platform::window::StockCursor(i));
    // This id has no row in kStock; its cursor is the extra slot behind the table's entries.
    if (id == 32650)
        return reinterpret_cast<HCURSOR>(
            platform::window::StockCursor(platform::window::kStock.size()));
    return nullptr;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    if (instance || !IS_INTRESOURCE(name))
        return reinterpret_cast<HICON>(platform::window::ResourceCursor(instance, name, true));
    // The stock icons have no picture here; they stand for themselves.
    auto id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    // The result is the arrow's shared cursor handle, for which PictureOf gives null. Callers can
    // test it for success but cannot draw it from pixels. Numbers outside the range fail.
    return id >= 32512 && id <= 32516 ? LoadCursor(nullptr, IDC_ARROW) : nullptr;
}

BOOL DestroyCursor(HCURSOR cursor)
{
    // Every cursor here is shared (stock or loaded from resources) and lives as long as the
    // program, as shared cursors do.
    return cursor != nullptr;
}

BOOL DestroyIcon(HICON icon)
{
    return DestroyCursor(icon);
}

SHORT GetKeyState(int virtualKey)
{
    BYTE s = CWindowManager::Get().m_keys[virtualKey & 0xFF];
    // The stored byte has the "down" bit at 0x80 and the toggle bit at 1. A held and toggled key,
    // 0x81, becomes 0x8001, which is negative as a SHORT, so callers may test for a value below
    // zero.
    return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

SHORT GetAsyncKeyState(int virtualKey)
{
    // Reads the same m_keys table as GetKeyState and drops the toggle bit, so it changes only when
    // that table does.
    return static_cast<SHORT>(GetKeyState(virtualKey) & 0x8000);
}

UINT GetDoubleClickTime()
{
    return CWindowManager::Get().m_doubleClickTime;
}

BOOL SetDoubleClickTime(UINT ms)
{
    // Zero restores the default of 500 milliseconds.
    CWindowManager::Get().m_doubleClickTime = ms ? ms : 500;
    return TRUE;
}
