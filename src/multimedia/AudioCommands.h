#pragma once

// The sound command strings, one small operation each, all taking the device name (the clip's
// path). Each does nothing and fails when the device is empty.

#include "framework/CString.h"
#include "platform/Win32Types.h"

namespace multimedia {

// Whether a clip's file name ends in ".wav", in any letter case.
bool HasWaveExtension(const CString& name);
// A clip's file name with ".wav" appended unless it already ends in it.
CString WithWaveExtension(const CString& name);

// The path when the clip opened, else empty; nothing is sent for an empty path.
CString AudioOpen(const CString& path);
BOOL AudioStop(const CString& device);
BOOL AudioClose(const CString& device);
// Plays from `from` to `to` milliseconds; a `to` of 0 plays on to the clip's end. With a
// window, it is told by MM_MCINOTIFY how the play ended.
BOOL AudioPlay(const CString& device, DWORD from, DWORD to, HWND window);
// The position in the clip's time format; 0 on failure.
DWORD AudioGetPosition(const CString& device);

} // namespace multimedia
