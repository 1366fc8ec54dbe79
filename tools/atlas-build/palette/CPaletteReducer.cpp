/*
 * Maps colours to palette indices, trying an exact entry first and searching for the closest only
 * when that fails, and remembers each answer by its packed colour. Reduce sends every pixel down
 * the same path. The cache is filled without a lock, so an instance serves one thread at a time.
 */
#include "palette/CPaletteReducer.h"

#include <limits>

namespace atlasbuild::palette {

CPaletteReducer::CPaletteReducer(int transparentIndex)
    : m_transparent(transparentIndex)
{
}

uint8_t CPaletteReducer::Map(Rgb c)
{
    const uint32_t key = (c.r << 16) | (c.g << 8) | c.b;
    if (auto it = m_cache.find(key); it != m_cache.end())
        return it->second;
    // With 0 as the transparent index, black finds entry 0, is turned away and gets 231, (4, 6,
    // 12), from Nearest.
    const int exact = ExactIndex(c);
    const uint8_t index
        = exact >= 0 && exact != m_transparent ? static_cast<uint8_t>(exact) : Nearest(c);
    m_cache.emplace(key, index);
    return index;
}

uint8_t CPaletteReducer::Map(Rgb c, uint8_t alpha)
{
    if (m_transparent != kOpaque && alpha < 128)
        return static_cast<uint8_t>(m_transparent);
    return Map(c);
}

IndexedImage CPaletteReducer::Reduce(std::span<const uint8_t> rgba, int width, int height)
{
    IndexedImage out(width, height);
    if (rgba.size() < out.pixels.size() * 4)
        return IndexedImage();
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const uint8_t* p = rgba.data() + i * 4;
        out.pixels[i] = Map(Rgb { p[0], p[1], p[2] }, p[3]);
    }
    return out;
}

// The "red mean" weighting: cheap, and much closer to what the eye sees than plain RGB distance,
// which matters for the dark navy shades where most of the skin lives.
uint8_t CPaletteReducer::Nearest(Rgb c) const
{
    const auto& palette = ProgramPalette();
    long best = std::numeric_limits<long>::max();
    int bestIndex = 0;
    for (int i = 0; i < kPaletteSize; ++i) {
        if (i == m_transparent)
            continue;
        const Rgb& p = palette[i];
        const long rm = (c.r + p.r) / 2;
        const long dr = c.r - p.r, dg = c.g - p.g, db = c.b - p.b;
        // Red weighs from 2 to just under 3 as the mean red rises, blue the other way round; ties
        // keep the lowest index.
        const long d = ((512 + rm) * dr * dr >> 8) + 4 * dg * dg + ((767 - rm) * db * db >> 8);
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    return static_cast<uint8_t>(bestIndex);
}

} // namespace atlasbuild::palette
