#pragma once

// The fractal code of one channel: the quadtree of range blocks, level by level, each block
// with its brightness (mean), contrast, isometry and domain offset. Blocks of one level are
// kept in stream order; a block that was split is marked so.

#include "fif/CCodeTables.h"
#include "fif/CFifImage.h"

#include <cstdint>
#include <vector>

namespace fif {

struct RangeBlock {
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t w = 0;
    uint16_t h = 0;
    uint8_t mean = 0;
    int8_t scale = 0; // contrast in steps of 1 / kScaleSteps
    uint8_t iso = 0;
    int8_t dx = 0;
    int8_t dy = 0;
    bool split = false;
};

class CFractalCode {
public:
    // Reads levels 0 .. levelsToRead - 1 of a channel, the whole transforms of the first
    // `detailLevels` of them and only the means of the rest. Blocks of the last level read
    // count as leaves whatever the file says of their children.
    [[nodiscard]] bool Parse(const CFifImage& image, int channel, int levelsToRead,
        int detailLevels, const CCodeTables& tables);

    int LevelsRead() const { return static_cast<int>(m_levels.size()); }
    int DetailLevels() const { return m_detailLevels; }
    const std::vector<RangeBlock>& Level(int level) const { return m_levels[level]; }
    // When the last level read (below the root level) shows only means, its blocks are not
    // built: Level() of it is empty and these are its means in stream order, the children
    // of the split blocks of the level above.
    bool FinestMeansOnly() const { return LevelsRead() > 1 && LevelsRead() - 1 >= m_detailLevels; }
    const std::vector<uint8_t>& FinestMeans() const { return m_finestMeans; }

private:
    bool ParseStructure(const CFifImage& image, int channel, int level, const CHuffmanCode* codes);
    bool ParseDetails(const CFifImage& image, int channel, int level, const CHuffmanCode* codes);

    std::vector<std::vector<RangeBlock>> m_levels;
    int m_detailLevels = 0;
    int m_levelsToRead = 0;
    std::vector<uint8_t> m_finestMeans;
};

} // namespace fif
