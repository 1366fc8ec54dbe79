#pragma once

// Maps colours to the nearest entry of a palette. Answers are remembered per 15-bit colour
// cell, so a picture costs one search per distinct cell rather than per pixel; the search
// itself walks the entries in green order outwards and stops once no nearer one can follow.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fif {

struct Rgb {
    uint8_t r, g, b;
};

class CPaletteMapper {
public:
    // `usable[i]` false leaves entry i out (for example a free entry not given a colour).
    CPaletteMapper(const Rgb* entries, const bool* usable, int count);

    uint8_t Map(int r, int g, int b)
    {
        const int cell = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        uint16_t& c = m_cache[cell];
        if (c == kUnknown)
            c = Nearest((r & ~7) | 4, (g & ~7) | 4, (b & ~7) | 4);
        return static_cast<uint8_t>(c);
    }

private:
    static constexpr uint16_t kUnknown = 0xffff;
    uint16_t Nearest(int r, int g, int b) const;

    struct Entry {
        int r, g, b, index;
    };
    std::vector<Entry> m_byGreen;
    std::vector<uint16_t> m_cache;
};

// Chooses `count` colours that represent a picture well (median cut over 15-bit cells).
std::vector<Rgb> ChooseColours(const uint8_t* rgb, size_t pixels, int count);

} // namespace fif
