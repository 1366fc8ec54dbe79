#pragma once

// The transcript beside a sound clip: a Windows-1252 text file read as text, line ends
// shrunk to single newlines. A transcript that cannot be read is an empty text.

#include "framework/CString.h"

#include <cstddef>

class CTranscriptFile {
public:
    // More than this is never shown in a floater's text box, so no more is read.
    static constexpr size_t kMaxBytes = 64 * 1024;

    // The transcript file's name for a sound file name: ".wav" at its end (any letter case)
    // becomes ".txt", any other name has ".txt" added.
    static CString NameFor(const CString& soundName);
    static CString Read(LPCSTR path);
    // The text of the file's bytes: CR LF pairs become LF, the text ends at a NUL byte or after
    // kMaxBytes bytes.
    static CString FromBytes(const char* data, size_t size);
};
