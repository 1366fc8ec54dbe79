#pragma once

// Resources of the Win32-like API: the program's own, compiled from its resource script and
// linked in, and those of a resource library loaded with LoadLibrary. Types and names are
// numbers (MAKEINTRESOURCE) or case-insensitive strings; "#123" names the number 123.

#include "platform/Win32Types.h"

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)

constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// A null module, or GetModuleHandle(nullptr), is the program itself; any other module is a
// library loaded with LoadLibrary whose resources are searched, and only they.
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The data stays where it is for as long as its module is loaded: read it, never write it.
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);

// Copies string `id` into `buffer`, truncated to size - 1 bytes and always terminated; answers
// the number of bytes copied, 0 when there is no such string (the buffer is then emptied).
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);

// Accelerator tables: ACCEL entries as the resource holds them. TranslateAccelerator turns a
// key message matching an entry (with the entry's Shift, Ctrl and Alt state) into a
// WM_COMMAND (high word 1) sent to `hwnd`, and answers TRUE when it did.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;
struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
using LPACCEL = ACCEL*;
struct MSG;
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTable(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count);
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);

namespace platform::resource {

// The module searched first by FindResourceHandle: a resource library the program made its
// resource source, or null for the program alone.
void SetResourceHandle(HMODULE module);
HMODULE GetResourceHandle();
// The module that holds resource `name` of `type`: the resource handle when it has it, else
// the program. Callers that follow the program's lookup order pass this module on.
HMODULE FindResourceHandle(LPCSTR name, LPCSTR type);
// The bytes from `p` to the end of the resource that holds it, in the program's table or the
// resource handle's; 0 when `p` lies in neither (memory the caller built).
size_t ResourceExtent(const void* p);
// LoadString in that order: the resource handle's string when it has a non-empty one, else the
// program's.
int LoadResourceString(UINT id, LPSTR buffer, int size);

} // namespace platform::resource
