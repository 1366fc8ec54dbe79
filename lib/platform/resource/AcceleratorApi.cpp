/*
 * The accelerator calls of the API, laid over CAcceleratorTable: handles are looked up in its
 * registry before use, and loading goes from resource bytes through Parse to Create.
 */
#include "platform/WinUser.h"
#include "platform/resource/CAcceleratorTable.h"
#include "platform/resource/WinResource.h"

using platform::resource::CAcceleratorTable;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name)
{
    // A missing resource needs no check here: the null passes through to a null pointer and size
    // 0, Parse then gives no entries, and Create answers null.
    HRSRC found = FindResource(instance, name, RT_ACCELERATOR);
    const auto* data
        = static_cast<const unsigned char*>(LockResource(LoadResource(instance, found)));
    return CAcceleratorTable::Create(
        CAcceleratorTable::Parse(data, SizeofResource(instance, found)));
}

HACCEL CreateAcceleratorTable(LPACCEL entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    return CAcceleratorTable::Create(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    return CAcceleratorTable::Destroy(table);
}

int CopyAcceleratorTable(HACCEL handle, LPACCEL entries, int count)
{
    const CAcceleratorTable* table = CAcceleratorTable::FromHandle(handle);
    if (!table)
        return 0;
    const auto& all = table->Entries();
    // A null array asks for the number of entries.
    if (!entries)
        return static_cast<int>(all.size());
    int n = 0;
    for (; n < count && n < static_cast<int>(all.size()); ++n)
        entries[n] = all[n];
    return n;
}

int TranslateAccelerator(HWND hwnd, HACCEL handle, MSG* msg)
{
    const CAcceleratorTable* table = CAcceleratorTable::FromHandle(handle);
    if (!table || !msg || !IsWindow(hwnd))
        return 0;
    // GetKeyState is negative while the key is down.
    const int cmd = table->Match(msg->message, msg->wParam, GetKeyState(VK_SHIFT) < 0,
        GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0);
    // Only a negative answer is a miss; command 0 is valid.
    if (cmd < 0)
        return 0;
    // Sent, not posted, so the command has been handled before this returns.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(cmd), 1), 0);
    return 1;
}
