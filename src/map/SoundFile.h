#pragma once

// Sound clips played to their end while the caller waits, through the media command strings.

#include "framework/CString.h"

namespace map {

// Plays the whole file when from and to are both 0, else that range in milliseconds; false
// when the file cannot be opened.
BOOL PlaySoundFile(const CString& path, DWORD from, DWORD to);

} // namespace map
