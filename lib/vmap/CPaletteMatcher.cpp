#include "vmap/CPaletteMatcher.h"

#include <algorithm>

namespace vmap {

void CPaletteMatcher::SetPalette(const uint32_t* entries, int count)
{
    m_count = std::clamp(count, 0, 256);
    for (int i = 0; i < m_count; ++i)
        m_entries[i] = entries[i] & 0xffffff;
    m_cache.clear();
}

// Nearest by squared distance; the first of equally near entries wins, so exact palette
// colours always map to their own index.
uint8_t CPaletteMatcher::Match(uint32_t rgb) const
{
    rgb &= 0xffffff;
    auto it = m_cache.find(rgb);
    if (it != m_cache.end())
        return it->second;
    int r = rgb & 0xff, g = (rgb >> 8) & 0xff, b = (rgb >> 16) & 0xff;
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < m_count; ++i) {
        uint32_t e = m_entries[i];
        long dr = r - int(e & 0xff), dg = g - int((e >> 8) & 0xff), db = b - int((e >> 16) & 0xff);
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    m_cache.emplace(rgb, static_cast<uint8_t>(best));
    return static_cast<uint8_t>(best);
}

} // namespace vmap
