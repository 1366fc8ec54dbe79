#pragma once

// The video command strings, one small operation each, all taking the device name (the clip's
// path). A "bool" result is true when the interface answered 0.

#include "engines/Mci.h"
#include "framework/CString.h"

namespace multimedia {

// Sends `command`; with a window, " notify" is appended and the window is told when it ends.
// The answer lands in the shared result buffer (MciResult).
BOOL MciSend(const CString& command, HWND window);
// The answer of the last command sent.
LPCSTR MciResult();

CString MciOpen(const CString& path);
BOOL MciClose(const CString& device);
BOOL MciWindow(const CString& device, HWND window);
BOOL MciSetVideoPalette(const CString& device, HPALETTE palette);
BOOL MciGetSourceRect(const CString& device, RECT& rect);
BOOL MciPutDestination(const CString& device, const RECT& rect);
BOOL MciPutSource(const CString& device, const RECT& rect);
BOOL MciRealize(const CString& device);
BOOL MciUpdate(const CString& device, HDC dc, const RECT& rect);
BOOL MciSignal(const CString& device, HWND window, UINT interval);
BOOL MciPlay(const CString& device, HWND window, UINT flags);
BOOL MciStop(const CString& device);
BOOL MciSeekToStart(const CString& device);
BOOL MciSeekTo(const CString& device, DWORD position);
DWORD MciGetLength(const CString& device);
DWORD MciGetPosition(const CString& device);
BOOL MciSetVolume(const CString& device, UINT volume);

} // namespace multimedia
