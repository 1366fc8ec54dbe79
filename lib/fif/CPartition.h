#pragma once

// Which blocks of a plane's quadtree the code splits, and which leaves keep only their mean:
// the choice that costs least in squared error plus lambda times the bits it takes, made
// bottom-up over the searched blocks.

#include "fif/CCodeTables.h"
#include "fif/CPlaneAnalysis.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fif {

enum BlockChoice : uint8_t { kBlockAbsent = 0, kBlockTransform, kBlockMean, kBlockSplit };

// Bits each symbol costs, per table set and alphabet.
struct CodeCosts {
    std::array<std::array<std::vector<float>, kAlphaCount>, kTableSets> bits;

    // Rough costs for a first choice, before any table exists.
    static CodeCosts Estimate();
    static CodeCosts From(const CCodeTables& tables);
};

class CPartition {
public:
    void Choose(const CPlaneAnalysis& plane, int tableSet, double lambda, const CodeCosts& costs);
    BlockChoice At(int level, int gx, int gy) const
    {
        return static_cast<BlockChoice>(
            m_choice[level][static_cast<size_t>(gy) * m_gridW[level] + gx]);
    }

private:
    std::vector<std::vector<uint8_t>> m_choice;
    std::vector<int> m_gridW;
};

} // namespace fif
