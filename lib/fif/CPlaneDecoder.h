#pragma once

// Builds one channel's plane at the output size by iterating its fractal code: every range
// block, scaled to the output grid, is replaced by its contracted domain from the half-size
// image of the previous iteration. The work follows the output pixels and the blocks read,
// never the stored size.

#include "fif/CFractalCode.h"

#include <cstdint>
#include <vector>

namespace fif {

// Maps stored coordinates to the output grid, rounding to the nearest output pixel edge, by
// a 32.32 fixed-point factor (a division per block edge would cost more than the block).
class CGridScale {
public:
    CGridScale(int out, int stored)
        : m_factor((static_cast<uint64_t>(out) << 32) / static_cast<uint64_t>(stored))
    {
    }
    int operator()(int v) const
    {
        return static_cast<int>((static_cast<uint64_t>(v) * m_factor + (1ULL << 31)) >> 32);
    }
    // The same in half output pixels.
    int Halves(int v) const
    {
        return static_cast<int>((2 * static_cast<uint64_t>(v) * m_factor + (1ULL << 31)) >> 32);
    }

private:
    uint64_t m_factor;
};

class CPlaneDecoder {
public:
    // `storedW` x `storedH` is the plane's stored size; the blocks of `code` use it.
    void Prepare(const CFractalCode& code, const CFifImage& image, int channel, int outW, int outH);
    void Run(int iterations);

    int Width() const { return m_w; }
    int Height() const { return m_h; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    std::vector<uint8_t> TakePixels() { return std::move(m_pixels); }

private:
    // One range block in output coordinates, ready to iterate.
    struct Job {
        int x, y, w, h; // range block in the output plane
        int scale; // contrast in 1/256
        int mean;
        float inverseArea; // of the domain block as read
        int sumTop, sumBottom, sumWidth; // the domain's corners in the summed-area table
        int start; // offset in the half plane of the domain pixel for range (0, 0)
        int stepI, stepJ; // offsets along a range row and down the range's rows
        bool fits; // the domain lies wholly inside the half plane
        // A domain that falls between the output's half-plane pixels (on a reduced picture)
        // is read between them: each sample the mean of its pixel, the next one across
        // (nextU = 1), the next one down (nextV = the half plane's width) and the one
        // diagonally between; 0 where the domain falls on the pixels in that direction.
        int nextU, nextV;
        uint8_t iso;
        int u, v, dw, dh; // the domain block, for the clamped path
    };

    void AddLeaf(const RangeBlock& b, int blockSize, const CGridScale& sx, const CGridScale& sy);
    void PaintFinestMeans(
        const CFractalCode& code, int size, const CGridScale& sx, const CGridScale& sy);
    void FillMean(int x0, int y0, int x1, int y1, int mean);
    void Decimate();
    void ApplyJob(const Job& job);
    void ApplyBetween(const Job& job);
    int64_t DomainSum(const Job& job, int offset) const;

    int m_w = 0;
    int m_h = 0;
    int m_storedW = 0;
    int m_storedH = 0;
    int m_halfW = 0;
    int m_halfH = 0;
    std::vector<Job> m_jobs;
    bool m_readBetween = false; // domains half a pixel off the grid read between pixels
    std::vector<uint8_t> m_pixels;
    std::vector<uint8_t> m_half;
    std::vector<uint32_t> m_sums; // summed-area table of m_half, (halfW + 1) x (halfH + 1)
};

} // namespace fif
