/*
 * Finds for each range block the domain, isometry and contrast that reproduce it with the least
 * squared error. Analyse halves the plane, builds tables of sums over it, and fits blocks from the
 * coarsest level down, going deeper only where the parent's error is above the threshold. FitBlock
 * measures one block and lays out its pixels for each isometry, and SearchRegion compares those
 * with the domains of the window. Domains are taken from the halved plane at the range's own pixel
 * count, so each covers about four times its area. Compact drops the working planes once the fits
 * are done.
 */
#include "fif/CPlaneAnalysis.h"

#include "fif/FifFormat.h"
#include "fif/PlaneOps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fif {

namespace {

// One row of a candidate's dot product. Rows of the common block widths have a fixed length,
// which lets the compiler unroll and vectorise them; this loop is most of the encoder's time.
template <int N> inline int RowDot(const int16_t* r, const uint8_t* d)
{
    // An int is wide enough: 32 products of 8-bit values stay near 2 million. BlockDot adds the
    // rows up in 64 bits.
    int acc = 0;
    for (int i = 0; i < N; ++i)
        acc += r[i] * d[i];
    return acc;
}

int64_t BlockDot(const int16_t* r, const uint8_t* d, int dw, int dh, int stride)
{
    int64_t dot = 0;
    // The range is packed with dw values to a row, while the domain steps by the full width of the
    // half plane.
    for (int q = 0; q < dh; ++q, r += dw, d += stride) {
        switch (dw) {
        case 2:
            dot += RowDot<2>(r, d);
            break;
        case 4:
            dot += RowDot<4>(r, d);
            break;
        case 8:
            dot += RowDot<8>(r, d);
            break;
        case 16:
            dot += RowDot<16>(r, d);
            break;
        case 32:
            dot += RowDot<32>(r, d);
            break;
        default:
            for (int i = 0; i < dw; ++i)
                dot += r[i] * d[i];
        }
    }
    return dot;
}

} // namespace

// A range block gathered for the search: its pixels permuted by each isometry into the
// domain's layout, so that every candidate is one straight dot product with the half plane.
struct CPlaneAnalysis::Range {
    // The variance here is the sum of squared deviations over the block, not divided by n, so it
    // compares directly with the squared errors.
    int x {}, y {}, w {}, h {}, n {};
    double sum {}, variance {};
    std::array<std::vector<int16_t>, 8> permuted;
    std::array<double, 4> quadrant {}; // means of the four quadrants, minus the block mean
    bool preselect {};
};

void CPlaneAnalysis::Analyse(
    const uint8_t* plane, int w, int h, const Geometry& geometry, double threshold)
{
    m_w = w;
    m_h = h;
    m_geometry = geometry;
    m_plane.assign(plane, plane + static_cast<size_t>(w) * h);
    m_halfW = HalfUp(w);
    m_halfH = HalfUp(h);
    m_half.assign(static_cast<size_t>(m_halfW) * m_halfH, 0);
    DecimatePlane(plane, w, h, m_half.data());
    // The tables have an extra row and column of zeros at the top and left, so HalfSum needs no
    // edge tests.
    const size_t stride = static_cast<size_t>(m_halfW) + 1;
    m_sum.assign(stride * (m_halfH + 1), 0);
    m_sumSq.assign(stride * (m_halfH + 1), 0);
    for (int y = 0; y < m_halfH; ++y) {
        int64_t row = 0;
        int64_t rowSq = 0;
        for (int x = 0; x < m_halfW; ++x) {
            const int64_t v = m_half[static_cast<size_t>(y) * m_halfW + x];
            row += v;
            rowSq += v * v;
            // Each entry is the sum of everything above and to the left: the running sum of this
            // row plus the entry one row up. For rows 1 2 and 3 4 the last entry is 3 + 7 = 10.
            m_sum[(y + 1) * stride + x + 1] = m_sum[y * stride + x + 1] + row;
            m_sumSq[(y + 1) * stride + x + 1] = m_sumSq[y * stride + x + 1] + rowSq;
        }
    }
    m_fits.assign(geometry.levels, {});
    for (int level = 0; level < geometry.levels; ++level) {
        const int size = BlockSize(level);
        std::vector<BlockFit>& fits = m_fits[level];
        fits.resize(static_cast<size_t>(GridWidth(level)) * GridHeight(level));
        for (int gy = 0; gy < GridHeight(level); ++gy)
            for (int gx = 0; gx < GridWidth(level); ++gx) {
                const int x = gx * size;
                const int y = gy * size;
                if (level > 0) {
                    const BlockFit& parent = Fit(level - 1, gx / 2, gy / 2);
                    // The error is a total for the block, not per pixel, and so is the threshold.
                    // Blocks passed over here keep `searched` unset, and so do all their
                    // descendants, since an unsearched parent also stops the descent.
                    if (!parent.searched || parent.error <= threshold)
                        continue;
                }
                BlockFit& fit = fits[static_cast<size_t>(gy) * GridWidth(level) + gx];
                // Blocks on the right and bottom edges are cut to what lies inside the plane, so
                // they may be neither square nor full size.
                fit = FitBlock(x, y, std::min(size, w - x), std::min(size, h - y), level);
                fit.searched = true;
            }
    }
}

// Frees the pixels and sum tables but keeps the fits and geometry. FitBlock and SearchRegion
// cannot run again until Analyse refills them.
void CPlaneAnalysis::Compact()
{
    m_plane = {};
    m_half = {};
    m_sum = {};
    m_sumSq = {};
}

int64_t CPlaneAnalysis::HalfSum(const std::vector<int64_t>& table, int u, int v, int w, int h) const
{
    const size_t stride = static_cast<size_t>(m_halfW) + 1;
    const int64_t* top = &table[static_cast<size_t>(v) * stride + u];
    const int64_t* bottom = top + static_cast<size_t>(h) * stride;
    // Taking off the parts left of and above the block removes their shared corner twice, so it is
    // added back. In the table for rows 1 2 and 3 4, the right column is 10 - 4 - 0 + 0 = 6.
    return bottom[w] - bottom[0] - top[w] + top[0];
}

BlockFit CPlaneAnalysis::FitBlock(int x, int y, int w, int h, int level) const
{
    Range r {};
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    r.n = w * h;
    double sumSq = 0;
    std::array<double, 4> quadSum {};
    std::array<int, 4> quadCount {};
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const double v = m_plane[static_cast<size_t>(y + j) * m_w + x + i];
            r.sum += v;
            sumSq += v * v;
            // With an odd side the right or lower quadrants get the extra column or row, and
            // SearchRegion must cut its domains the same way.
            const int q = (i >= w / 2 ? 1 : 0) + (j >= h / 2 ? 2 : 0);
            quadSum[q] += v;
            ++quadCount[q];
        }
    // The sum of squares less the squared sum over n: pixels 1 and 3 give 10 - 16 / 2 = 2.
    r.variance = sumSq - r.sum * r.sum / r.n;
    const double mean = r.sum / r.n;
    r.preselect = w >= 4 && h >= 4;
    for (int q = 0; q < 4; ++q)
        r.quadrant[q] = quadCount[q] ? quadSum[q] / quadCount[q] - mean : 0;

    BlockFit best;
    best.mean = static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(mean)), 0, 255));
    // The stored mean is a whole number, and rounding adds its own error: 16 pixels of mean 10.5
    // stored as 11 add 16 * 0.25 = 4. It is the same for a flat block and a transform, so it joins
    // both errors after the search.
    const double meanError = r.n * (best.mean - mean) * (best.mean - mean);
    // The search starts from the error of a flat block, so a domain is kept only if it beats that.
    double bestErr = r.variance;
    // A nearly flat block has little to gain from a domain and skips the search.
    if (r.variance > 0.5 * r.n) {
        for (int iso = 0; iso < 8; ++iso) {
            const bool swaps = IsometrySwaps(iso);
            const int dw = swaps ? h : w;
            std::vector<int16_t>& p = r.permuted[iso];
            p.assign(r.n, 0);
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    const BlockPoint pq = MapIsometry(iso, i, j, w, h);
                    // The range is permuted rather than the domain, so this work is done once per
                    // isometry instead of once per candidate.
                    p[static_cast<size_t>(pq.q) * dw + pq.p]
                        = m_plane[static_cast<size_t>(y + j) * m_w + x + i];
                }
        }
        // A square block tries all eight isometries in this one call. Otherwise those that swap
        // the sides need a domain of the other shape, hence the second call.
        SearchRegion(r, false, level, best, bestErr);
        if (w != h)
            SearchRegion(r, true, level, best, bestErr);
    }
    best.error = static_cast<float>(bestErr + meanError);
    best.flatError = static_cast<float>(r.variance + meanError);
    return best;
}

// Tries every domain of the search window for the isometries whose domain is laid out
// `swapped` (or, for a square block, all eight at once).
void CPlaneAnalysis::SearchRegion(
    const Range& r, bool swapped, int level, BlockFit& best, double& bestErr) const
{
    const int dw = swapped ? r.h : r.w;
    const int dh = swapped ? r.w : r.h;
    // A domain larger than the half plane has no valid position, and the best fit so far stands.
    if (dw > m_halfW || dh > m_halfH)
        return;
    const bool square = r.w == r.h;
    int isos[8];
    int isoCount = 0;
    for (int iso = 0; iso < 8; ++iso)
        if (square || IsometrySwaps(iso) == swapped)
            isos[isoCount++] = iso;
    const int radius = m_geometry.radius[level];
    const int size = BlockSize(level);
    // For the quadrant test: the range's quadrant means as each isometry lays them over the
    // domain's quadrants, and the reciprocal areas of the domain's quadrants.
    const int hw = dw / 2;
    const int hh = dh / 2;
    double quadrants[8][4] = {};
    double inverseArea[4] = {};
    if (r.preselect) {
        for (int k = 0; k < isoCount; ++k)
            for (int q = 0; q < 4; ++q) {
                // Treating the quadrants as a block of 2 x 2 pixels sends them where the same
                // isometry sends the pixels of the range.
                const BlockPoint pq = MapIsometry(isos[k], q & 1, q >> 1, 2, 2);
                quadrants[k][pq.q * 2 + pq.p] = r.quadrant[q];
            }
        // Preselection requires sides of at least 4, so no quadrant is empty and no division is by
        // zero.
        inverseArea[0] = 1.0 / (hw * hh);
        inverseArea[1] = 1.0 / ((dw - hw) * hh);
        inverseArea[2] = 1.0 / (hw * (dh - hh));
        inverseArea[3] = 1.0 / ((dw - hw) * (dh - hh));
    }
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const DomainOrigin o
                = PlaceDomain(r.x, r.y, r.w, r.h, size, dx, dy, dw, dh, m_halfW, m_halfH);
            const double sd = static_cast<double>(HalfSum(m_sum, o.u, o.v, dw, dh));
            const double sd2 = static_cast<double>(HalfSum(m_sumSq, o.u, o.v, dw, dh));
            const double vd = sd2 - sd * sd / r.n;
            // A flat domain carries no detail to scale, and this test also keeps the division by
            // vd below from reaching zero.
            if (vd < 0.5 * r.n)
                continue;
            // On larger blocks the quadrant means pick the two isometries worth a full dot
            // product: the best-matching one for a positive contrast and for a negative one.
            int tryIsos[8];
            int tryCount = 0;
            if (r.preselect) {
                const double dmean = sd / r.n;
                const double dq[4] = {
                    static_cast<double>(HalfSum(m_sum, o.u, o.v, hw, hh)) * inverseArea[0] - dmean,
                    static_cast<double>(HalfSum(m_sum, o.u + hw, o.v, dw - hw, hh)) * inverseArea[1]
                        - dmean,
                    static_cast<double>(HalfSum(m_sum, o.u, o.v + hh, hw, dh - hh)) * inverseArea[2]
                        - dmean,
                    static_cast<double>(HalfSum(m_sum, o.u + hw, o.v + hh, dw - hw, dh - hh))
                            * inverseArea[3]
                        - dmean
                };
                int bestPos = -1;
                int bestNeg = -1;
                double maxCorr = -1e300;
                double minCorr = 1e300;
                for (int k = 0; k < isoCount; ++k) {
                    const double* rq = quadrants[k];
                    // This coarse match only ranks the isometries; the exact error further down
                    // still decides whether one is kept.
                    const double corr
                        = rq[0] * dq[0] + rq[1] * dq[1] + rq[2] * dq[2] + rq[3] * dq[3];
                    if (corr > maxCorr) {
                        maxCorr = corr;
                        bestPos = isos[k];
                    }
                    if (corr < minCorr) {
                        minCorr = corr;
                        bestNeg = isos[k];
                    }
                }
                tryIsos[tryCount++] = bestPos;
                // Both picks can be the same isometry when all of them match equally, and one
                // trial is then enough.
                if (bestNeg != bestPos)
                    tryIsos[tryCount++] = bestNeg;
            } else {
                for (int k = 0; k < isoCount; ++k)
                    tryIsos[tryCount++] = isos[k];
            }
            for (int k = 0; k < tryCount; ++k) {
                const int iso = tryIsos[k];
                const int64_t dot = BlockDot(r.permuted[iso].data(),
                    &m_half[static_cast<size_t>(o.v) * m_halfW + o.u], dw, dh, m_halfW);
                // The covariance times n. Isometries only move pixels, so r.sum and sd hold for
                // all of them and only the dot product changes.
                const double c = static_cast<double>(dot) - r.sum * sd / r.n;
                const double steps = c / vd * kScaleSteps;
                // The best contrast is c / vd, taken in steps, rounded to the nearest and held
                // within -1 to 1. The cast truncates, so the half is added away from zero: -2.6
                // becomes -3.1 and then -3.
                const int scale = std::clamp(
                    static_cast<int>(steps + (steps < 0 ? -0.5 : 0.5)), -kScaleSteps, kScaleSteps);
                // Contrast zero is the flat block, whose error bestErr started from.
                if (scale == 0)
                    continue;
                const double a = static_cast<double>(scale) / kScaleSteps;
                // This is the error at the rounded contrast, not at the ideal one. With variance
                // 100, c = 80 and vd = 100, a contrast of 0.5 leaves 100 - 80 + 25 = 45.
                const double err = r.variance - 2 * a * c + a * a * vd;
                // On equal error the candidate found first stays.
                if (err < bestErr) {
                    bestErr = err;
                    best.scale = static_cast<int8_t>(scale);
                    best.iso = static_cast<uint8_t>(iso);
                    // The offsets are stored in 8 signed bits, so the radius of a level must not
                    // exceed 127.
                    best.dx = static_cast<int8_t>(dx);
                    best.dy = static_cast<int8_t>(dy);
                }
            }
        }
}

} // namespace fif
