// What a window holds and how the tree is walked: window longs, text, properties, classes and
// the relations between windows.

#include "platform/WinBase.h"
#include "platform/system/SystemText.h"
#include "platform/window/CWindowManager.h"
#include "platform/window/Geometry.h"
#include "platform/window/Painting.h"

#include <cstring>

using platform::window::CWindow;
using platform::window::CWindowManager;

namespace {

// Reads and writes what a CWindow and its class record hold. Handles are resolved to a CWindow
// first, in many calls through a lookup that also records ERROR_INVALID_WINDOW_HANDLE. For window
// longs a negative index names a fixed field, while zero and up is a byte offset into the window's
// extra bytes, checked for range before the copy. Window text is not touched directly but asked
// for by message, so the window procedure decides it. Class values live in one record shared by
// the windows of that class.
CWindow* Find(HWND hwnd)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

bool ExtraInRange(const CWindow* w, int index, size_t size)
{
    // The whole value must fit, not just its first byte. With 8 extra bytes a four-byte value at
    // offset 4 ends at 8 and fits, while an eight-byte one ends at 12 and does not. The sign is
    // tested first because a negative index would become a huge size_t.
    return index >= 0 && static_cast<size_t>(index) + size <= w->m_extra.size();
}

// A style change that alters the frame or visibility takes effect as SetWindowPos would.
void StyleChanged(CWindow* w, DWORD old)
{
    constexpr DWORD kFrame
        = WS_CAPTION | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_DLGFRAME;
    // The exclusive or leaves just the bits that changed. The window rectangle stays, and the
    // client area is worked out again inside it.
    if ((old ^ w->m_style) & kFrame)
        w->m_client = platform::window::CalcClientRect(w, w->m_window);
    // A window that appears repaints itself; one that disappears leaves its place to be repainted
    // through its parent.
    if ((old ^ w->m_style) & WS_VISIBLE) {
        if (w->m_style & WS_VISIBLE)
            platform::window::InvalidateWhole(w);
        else
            platform::window::Expose(w->m_parent, CWindowManager::ScreenWindowRect(w));
    }
}

} // namespace

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    CWindow* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->m_proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->m_instance);
    case GWLP_HWNDPARENT:
        // A child answers with its parent, any other window with its owner, or null when it has
        // none.
        return reinterpret_cast<LONG_PTR>(
            w->IsChild() ? w->m_parent->m_hwnd : (w->m_owner ? w->m_owner->m_hwnd : nullptr));
    case GWLP_ID:
        return w->m_id;
    case GWL_STYLE:
        // Going through the signed LONG extends the sign, so WS_POPUP (0x80000000) comes back as a
        // negative number whose low 32 bits are still the style.
        return static_cast<LONG_PTR>(static_cast<LONG>(w->m_style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->m_exStyle));
    case GWLP_USERDATA:
        return w->m_userData;
    default:
        break;
    }
    // Whatever is not a named field is tried as an offset, so an unknown negative index is turned
    // down here as well.
    if (!ExtraInRange(w, index, sizeof(LONG_PTR))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LONG_PTR v;
    // Copied bytewise because an offset into the extra bytes need not be aligned for the type.
    std::memcpy(&v, w->m_extra.data() + index, sizeof v);
    return v;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    CWindow* w = Find(hwnd);
    if (!w)
        return 0;
    // Read before anything is overwritten, since the old value is the result. Zero can therefore
    // mean a failure or simply an old value of zero.
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        w->m_proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        w->m_instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_ID:
        w->m_id = value;
        return old;
    case GWLP_USERDATA:
        w->m_userData = value;
        return old;
    case GWLP_HWNDPARENT:
        // For a child the value is ignored. For other windows a handle that is not found leaves
        // the window without an owner.
        if (!w->IsChild())
            w->m_owner = CWindowManager::Get().Find(reinterpret_cast<HWND>(value));
        return old;
    case GWL_STYLE: {
        DWORD before = w->m_style;
        w->m_style = static_cast<DWORD>(value);
        // The new style must already be stored, because the comparison is between `before` and the
        // window's present style.
        StyleChanged(w, before);
        return old;
    }
    case GWL_EXSTYLE:
        w->m_exStyle = static_cast<DWORD>(value);
        return old;
    default:
        break;
    }
    if (!ExtraInRange(w, index, sizeof(LONG_PTR))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::memcpy(w->m_extra.data() + index, &value, sizeof value);
    return old;
}

LONG GetWindowLong(HWND hwnd, int index)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    // Offsets are handled here rather than by the pointer-sized call, so a LONG in the last bytes
    // of the extra area can be read even where a LONG_PTR would run past the end.
    if (w && index >= 0) {
        if (!ExtraInRange(w, index, sizeof(LONG)))
            return 0;
        LONG v;
        std::memcpy(&v, w->m_extra.data() + index, sizeof v);
        return v;
    }
    // Named fields come this way, and so do bad handles, for which the called function sets the
    // error.
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    // As in GetWindowLong, only sizeof(LONG) bytes are exchanged, which leaves a neighbouring
    // value in the extra bytes alone.
    if (w && index >= 0) {
        if (!ExtraInRange(w, index, sizeof(LONG)))
            return 0;
        LONG old;
        std::memcpy(&old, w->m_extra.data() + index, sizeof old);
        std::memcpy(w->m_extra.data() + index, &value, sizeof value);
        return old;
    }
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

WORD GetWindowWord(HWND hwnd, int index)
{
    CWindow* w = Find(hwnd);
    // Words exist only in the extra bytes: a negative index fails the range check and gives 0.
    if (!w || !ExtraInRange(w, index, sizeof(WORD)))
        return 0;
    WORD v;
    std::memcpy(&v, w->m_extra.data() + index, sizeof v);
    return v;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value)
{
    CWindow* w = Find(hwnd);
    if (!w || !ExtraInRange(w, index, sizeof(WORD)))
        return 0;
    WORD old = GetWindowWord(hwnd, index);
    std::memcpy(w->m_extra.data() + index, &value, sizeof value);
    return old;
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data)
{
    CWindow* w = Find(hwnd);
    if (!w || !name)
        return FALSE;
    // Setting a name that is already there replaces its handle; the earlier one is not returned or
    // released.
    w->m_props[name] = data;
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->m_props.find(name);
    return it == w->m_props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name)
{
    CWindow* w = CWindowManager::Get().Find(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->m_props.find(name);
    if (it == w->m_props.end())
        return nullptr;
    // Taken out before the erase, which invalidates the iterator. The handle itself is not
    // released, so that stays with the caller.
    HANDLE h = it->second;
    w->m_props.erase(it);
    return h;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    // The lookup only checks the handle and records the error; the window procedure's answer to
    // WM_SETTEXT is the result.
    return Find(hwnd)
        ? static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)))
        : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size)
{
    if (!Find(hwnd) || !buffer || size <= 0)
        return 0;
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    return Find(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc)
        return 0;
    const platform::window::CWindowClass* c = CWindowManager::Get().RegisterClass(*wc);
    if (!c) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return c->m_atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    return CWindowManager::Get().UnregisterClass(className);
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc)
{
    const platform::window::CWindowClass* c = CWindowManager::Get().FindClass(className);
    if (!c || !wc)
        return FALSE;
    *wc = c->m_wc;
    // The name points into the class record's own string, so the caller may use it only as long as
    // that record lives.
    wc->lpszClassName = c->m_name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size)
{
    CWindow* w = Find(hwnd);
    if (!w || !w->m_class || size <= 0)
        return 0;
    return static_cast<int>(
        platform::system::CopyTruncated(w->m_class->m_name, buffer, static_cast<size_t>(size)));
}

LONG_PTR GetClassLongPtr(HWND hwnd, int index)
{
    CWindow* w = Find(hwnd);
    if (!w || !w->m_class)
        return 0;
    const WNDCLASS& wc = w->m_class->m_wc;
    switch (index) {
    case GCL_STYLE:
        return static_cast<LONG_PTR>(wc.style);
    case GCLP_HCURSOR:
        return reinterpret_cast<LONG_PTR>(wc.hCursor);
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<LONG_PTR>(wc.hbrBackground);
    default:
        return 0;
    }
}

DWORD GetClassLong(HWND hwnd, int index)
{
    return static_cast<DWORD>(GetClassLongPtr(hwnd, index));
}

LONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    CWindow* w = Find(hwnd);
    if (!w || !w->m_class)
        return 0;
    LONG_PTR old = GetClassLongPtr(hwnd, index);
    // Windows hold their class as const, yet this call is meant to alter it. The write lands in
    // the shared record, so other windows of the class see the new value too.
    auto& wc = const_cast<platform::window::CWindowClass*>(w->m_class)->m_wc;
    switch (index) {
    case GCL_STYLE:
        wc.style = static_cast<UINT>(value);
        break;
    case GCLP_HCURSOR:
        wc.hCursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HBRBACKGROUND:
        wc.hbrBackground = reinterpret_cast<HBRUSH>(value);
        break;
    default:
        return 0;
    }
    return old;
}
