#pragma once

// The encoder's search for one plane: for every block of every quadtree level, the domain,
// isometry, contrast and mean that fit it best, with the error left. Choosing a partition
// from these fits is cheap, so a picture is searched once and then coded at any quality.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fif {

struct BlockFit {
    uint8_t mean = 0;
    int8_t scale = 0;
    uint8_t iso = 0;
    int8_t dx = 0;
    int8_t dy = 0;
    float error = 0; // sum of squared differences of the block against its transform
    float flatError = 0; // the same against its mean alone
    bool searched = false;
};

class CPlaneAnalysis {
public:
    struct Geometry {
        int rootLog2;
        int levels;
        int radius[8];
    };

    // Searches every block whose parent may be split: one whose error exceeds `threshold`
    // (a sum of squares). Coding that can never split a block below it needs no others.
    void Analyse(const uint8_t* plane, int w, int h, const Geometry& geometry, double threshold);
    // Lets go of the pixels and tables the search needed; the fits stay.
    void Compact();

    int Width() const { return m_w; }
    int Height() const { return m_h; }
    int GridWidth(int level) const { return (m_w + BlockSize(level) - 1) / BlockSize(level); }
    int GridHeight(int level) const { return (m_h + BlockSize(level) - 1) / BlockSize(level); }
    int BlockSize(int level) const { return (1 << m_geometry.rootLog2) >> level; }
    const Geometry& GetGeometry() const { return m_geometry; }
    const BlockFit& Fit(int level, int gx, int gy) const
    {
        return m_fits[level][static_cast<size_t>(gy) * GridWidth(level) + gx];
    }

private:
    struct Range;
    BlockFit FitBlock(int x, int y, int w, int h, int level) const;
    void SearchRegion(
        const Range& r, bool swapped, int level, BlockFit& best, double& bestErr) const;
    int64_t HalfSum(const std::vector<int64_t>& table, int u, int v, int w, int h) const;

    int m_w = 0;
    int m_h = 0;
    int m_halfW = 0;
    int m_halfH = 0;
    Geometry m_geometry {};
    std::vector<uint8_t> m_plane;
    std::vector<uint8_t> m_half;
    std::vector<int64_t> m_sum; // summed-area tables of the half-size plane
    std::vector<int64_t> m_sumSq; // and of its squares
    std::vector<std::vector<BlockFit>> m_fits;
};

} // namespace fif
