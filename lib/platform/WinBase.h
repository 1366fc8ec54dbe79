#pragma once

// Kernel services of the Win32-like API: the clock, profile files, dynamic libraries,
// processes and files with Windows-style paths.

#include "platform/Win32Types.h"

#include <string>

// ---------------------------------------------------------------------------------------------
// Clock and errors
// ---------------------------------------------------------------------------------------------
// Milliseconds since the platform started; the headless backend's clock is advanced by tests.
DWORD GetTickCount();
DWORD timeGetTime();
void Sleep(DWORD ms);
DWORD GetLastError();
void SetLastError(DWORD error);
void OutputDebugString(LPCSTR text);
DWORD GetCurrentThreadId();

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_NO_ASSOCIATION = 1155; // no program to open a document with

// ---------------------------------------------------------------------------------------------
// Profile files. A file name without a directory is looked up in the Windows directory; the
// system profile is "win.ini" there. Reads of an absent file or key give the default; a write
// replaces the file atomically (a crash leaves the old file or the new one, never a torn one).
// ---------------------------------------------------------------------------------------------
DWORD GetPrivateProfileString(
    LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size, LPCSTR fileName);
// A value that does not begin with a number reads as 0; a key that is absent gives the default.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// A null key deletes the section; a null value deletes the key.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName);
DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

// ---------------------------------------------------------------------------------------------
// Dynamic libraries. A decorated export name ("_Name@8") is looked up as written and then
// undecorated ("Name"), since an ELF library cannot carry the decorated form.
// ---------------------------------------------------------------------------------------------
HMODULE LoadLibrary(LPCSTR fileName);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// The program itself for a null name.
HMODULE GetModuleHandle(LPCSTR moduleName);
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);

// ---------------------------------------------------------------------------------------------
// Processes. WinExec answers above 31 on success, as documented; the command line is split into
// arguments like a shell would without running one, so no text in it is ever interpreted.
// ---------------------------------------------------------------------------------------------
UINT WinExec(LPCSTR commandLine, UINT cmdShow);

// ---------------------------------------------------------------------------------------------
// Files and paths. Every path may use '\' as its separator; a path that does not exist as
// written is matched component by component without regard to letter case.
// ---------------------------------------------------------------------------------------------
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
DWORD GetFileAttributes(LPCSTR path);

using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;
constexpr int OFS_MAXPATHNAME = 128;
struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    WORD Reserved1;
    WORD Reserved2;
    CHAR szPathName[OFS_MAXPATHNAME];
};
using LPOFSTRUCT = OFSTRUCT*;
constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
constexpr UINT OF_PARSE = 0x0100;
constexpr UINT OF_DELETE = 0x0200;
constexpr UINT OF_CREATE = 0x1000;
constexpr UINT OF_EXIST = 0x4000;
// With OF_EXIST nothing stays open: the answer is a non-negative value when the file exists and
// HFILE_ERROR when it does not. Other modes open the file; close it with _lclose.
HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT ofs, UINT style);
HFILE _lclose(HFILE file);

DWORD GetCurrentDirectory(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectory(LPCSTR path);
// The user's settings folder, "$XDG_CONFIG_HOME/kestrel-atlas" (~/.config when unset), without
// a trailing separator; it is created on first write.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);
DWORD GetTempPath(DWORD size, LPSTR buffer);
BOOL DeleteFile(LPCSTR path);
BOOL CreateDirectory(LPCSTR path, LPVOID security);

int lstrlen(LPCSTR text);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
LPSTR lstrcpy(LPSTR dst, LPCSTR src);
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size);
LPSTR lstrcat(LPSTR dst, LPCSTR src);

namespace platform {

// The host path for a Windows-style one: '\' becomes '/', and when the path does not exist as
// written each component is matched without regard to letter case. A path whose last component
// does not exist keeps that component as written (so a file can be created there).
std::string ResolvePath(const char* windowsPath);

} // namespace platform
