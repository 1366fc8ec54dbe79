#pragma once

// Turns the RGB colours of the map's classes into indices of the palette the engine draws
// with, once per colour rather than once per pixel.

#include <cstdint>
#include <unordered_map>

namespace vmap {

class CPaletteMatcher {
public:
    // entries: 0x00BBGGRR values; with no palette every colour matches index 0.
    void SetPalette(const uint32_t* entries, int count);
    bool HasPalette() const { return m_count > 0; }
    uint8_t Match(uint32_t rgb) const;
    uint32_t Entry(uint8_t index) const { return m_entries[index]; }

private:
    uint32_t m_entries[256] = {};
    int m_count = 0;
    mutable std::unordered_map<uint32_t, uint8_t> m_cache;
};

} // namespace vmap
