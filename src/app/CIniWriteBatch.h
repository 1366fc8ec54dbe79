#pragma once

// Gathers the settings helpers' writes while it lives and saves them to the user's settings file
// in one replacement, so that an exit cut short leaves the old settings or the new ones, never a
// mixture. Reads meanwhile see the file as it was last saved.

#include "platform/Windows.h"
#include "platform/system/CProfileFile.h"

class CIniWriteBatch {
public:
    // The user's file as it stands now, or as an enclosing batch holds it.
    CIniWriteBatch();
    // A batch that was not committed saves nothing.
    ~CIniWriteBatch();
    CIniWriteBatch(const CIniWriteBatch&) = delete;
    CIniWriteBatch& operator=(const CIniWriteBatch&) = delete;

    // The innermost open batch, which the settings helpers write into; none outside one.
    static CIniWriteBatch* Current();

    // As the profile function: no key removes the section, no text removes the key. False
    // without a section.
    bool Write(LPCSTR section, LPCSTR key, LPCSTR text);
    // Saves what was gathered (an inner batch hands it to the enclosing one as well); false
    // when the file was not replaced, with the reason on stderr.
    [[nodiscard]] bool Commit();

private:
    platform::CProfileFile m_file;
    CIniWriteBatch* m_outer;
};
