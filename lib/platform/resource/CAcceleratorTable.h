#pragma once

#include "platform/Win32Types.h"
#include "platform/resource/WinResource.h"

#include <vector>

namespace platform::resource {

// An accelerator table behind an HACCEL. Every table lives in one registry until it is
// destroyed, so a handle can be checked before use and tables loaded from resources (which
// programs never destroy) are released at exit.
class CAcceleratorTable {
public:
    static HACCEL Create(std::vector<ACCEL> entries);
    static CAcceleratorTable* FromHandle(HACCEL handle);
    static bool Destroy(HACCEL handle);

    // The table in the resource's form: 8-byte entries (flags, key, command, padding), the last
    // one flagged 0x80. Empty when the data holds no complete entry.
    static std::vector<ACCEL> Parse(const unsigned char* data, size_t size);

    const std::vector<ACCEL>& Entries() const { return m_entries; }
    // The command of the entry a key or character message matches, or -1.
    int Match(UINT message, WPARAM key, bool shift, bool control, bool alt) const;

private:
    explicit CAcceleratorTable(std::vector<ACCEL> entries)
        : m_entries(std::move(entries))
    {
    }

    std::vector<ACCEL> m_entries;
};

} // namespace platform::resource
