/*
 * Decides how each searched block is coded by weighing squared error against lambda times bits.
 * The bit prices come from Estimate or, once code tables exist, from From. Choose then works from
 * the finest level up to the roots, because the price of a split is the sum of the best prices of
 * the children. It reads only the fits and grid of the analysed plane, and At gives back the
 * choices.
 */
#include "fif/CPartition.h"

#include "fif/FifFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fif {

CodeCosts CodeCosts::Estimate()
{
    CodeCosts c;
    for (auto& set : c.bits) {
        for (int a = 0; a < kAlphaCount; ++a)
            set[a].assign(kAlphabetSize[a], 0);
        // The price grows with the folded difference from the prediction: 2 bits for symbol 0, 5
        // bits for symbol 3.
        for (int s = 0; s < kAlphabetSize[kAlphaMean]; ++s)
            set[kAlphaMean][s] = 2.0f + 1.5f * std::log2(1.0f + s);
        for (int s = 0; s < kAlphabetSize[kAlphaScale]; ++s)
            set[kAlphaScale][s] = 4.0f;
        std::fill(set[kAlphaOffset].begin(), set[kAlphaOffset].end(), 4.0f);
        std::fill(set[kAlphaIsometry].begin(), set[kAlphaIsometry].end(), 3.0f);
    }
    return c;
}

CodeCosts CodeCosts::From(const CCodeTables& tables)
{
    CodeCosts c;
    for (int s = 0; s < kTableSets; ++s)
        for (int a = 0; a < kAlphaCount; ++a) {
            const std::vector<uint8_t>& lengths = tables.Code(s, a).Lengths();
            c.bits[s][a].assign(kAlphabetSize[a], 0);
            // A symbol without a code cannot be written: make it cost more than any choice.
            for (int k = 0; k < kAlphabetSize[a]; ++k)
                c.bits[s][a][k]
                    = k < static_cast<int>(lengths.size()) && lengths[k] ? lengths[k] : 1e6f;
        }
    return c;
}

void CPartition::Choose(
    const CPlaneAnalysis& plane, int tableSet, double lambda, const CodeCosts& costs)
{
    const auto& bits = costs.bits[tableSet];
    const int levels = plane.GetGeometry().levels;
    m_choice.assign(levels, {});
    m_gridW.assign(levels, 0);
    std::vector<std::vector<double>> cost(levels);
    for (int level = levels - 1; level >= 0; --level) {
        const int gw = plane.GridWidth(level), gh = plane.GridHeight(level);
        const int radius = plane.GetGeometry().radius[level];
        // Blocks of the last level cannot split, so no split flag is charged there.
        const float splitBit = level < levels - 1 ? 1.0f : 0.0f;
        m_gridW[level] = gw;
        m_choice[level].assign(static_cast<size_t>(gw) * gh, kBlockAbsent);
        cost[level].assign(static_cast<size_t>(gw) * gh, 0);
        int previousRoot = 128;
        for (int gy = 0; gy < gh; ++gy)
            for (int gx = 0; gx < gw; ++gx) {
                const BlockFit& f = plane.Fit(level, gx, gy);
                const size_t at = static_cast<size_t>(gy) * gw + gx;
                // Blocks never searched stay kBlockAbsent at cost 0.
                if (!f.searched)
                    continue;
                // A root is predicted from the searched root before it in row order, starting at
                // 128, and a deeper block from its parent's mean.
                const int predicted
                    = level == 0 ? previousRoot : plane.Fit(level - 1, gx / 2, gy / 2).mean;
                previousRoot = f.mean;
                const float meanBits = bits[kAlphaMean][FoldSigned(f.mean - predicted)] + splitBit;
                // Contrast runs from -kScaleSteps to kScaleSteps and is shifted to start at 0, so
                // index kScaleSteps is contrast zero, the mark of a flat block.
                double best = f.flatError + lambda * (meanBits + bits[kAlphaScale][kScaleSteps]);
                uint8_t choice = kBlockMean;
                if (f.scale != 0) {
                    const double t = f.error
                        + lambda
                            * (meanBits + bits[kAlphaScale][f.scale + kScaleSteps]
                                + bits[kAlphaIsometry][f.iso] + bits[kAlphaOffset][f.dx + radius]
                                + bits[kAlphaOffset][f.dy + radius]);
                    if (t < best)
                        best = t, choice = kBlockTransform;
                }
                // Analyse searches the children of a block all together or not at all, so the
                // first one answers for its siblings.
                if (level < levels - 1 && plane.Fit(level + 1, 2 * gx, 2 * gy).searched) {
                    // A split block still pays for its mean, from which its children are
                    // predicted, but for no contrast, isometry or offset.
                    double split = lambda * meanBits;
                    for (int k = 0; k < 4; ++k) {
                        const int cx = 2 * gx + (k & 1), cy = 2 * gy + (k >> 1);
                        // Blocks at the right or bottom edge may have fewer than four children
                        // inside the grid.
                        if (cx < plane.GridWidth(level + 1) && cy < plane.GridHeight(level + 1))
                            split += cost[level
                                + 1][static_cast<size_t>(cy) * plane.GridWidth(level + 1) + cx];
                    }
                    // Comparisons are strict, so on equal cost the mean wins over a transform and
                    // either wins over a split.
                    if (split < best)
                        best = split, choice = kBlockSplit;
                }
                m_choice[level][at] = choice;
                cost[level][at] = best;
            }
    }
}

} // namespace fif
