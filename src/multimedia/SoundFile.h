#pragma once

// Sound clips played to their end while the caller waits, through the media command strings.

#include "framework/CString.h"

class CAtlasDataBase;

namespace multimedia {

// Plays the whole file when from and to are both 0, else that range in milliseconds, and
// returns once it has played; false when the file cannot be opened. The interface takes no
// input meanwhile (what arrives waits in the queue), but windows are still painted, so the
// program never looks hung.
BOOL PlaySoundAndWait(const CString& path, DWORD from, DWORD to);

// Plays, waiting, the clip a row names: field 12's file (".wav" added when missing) in the
// audio folder, from field 13 for field 14 milliseconds (both 0: the whole file).
BOOL PlayRowClip(CAtlasDataBase& database, int row);

} // namespace multimedia
