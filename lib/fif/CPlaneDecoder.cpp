#include "fif/CPlaneDecoder.h"

#include "fif/PlaneOps.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace fif {

void CPlaneDecoder::Prepare(
    const CFractalCode& code, const CFifImage& image, int channel, int outW, int outH)
{
    m_w = outW;
    m_h = outH;
    m_storedW = image.PlaneWidth(channel);
    m_storedH = image.PlaneHeight(channel);
    m_halfW = HalfUp(m_w);
    m_halfH = HalfUp(m_h);
    m_jobs.clear();
    // Below half size a domain is rounded to the nearest pixel: reading between pixels gains
    // 0.3 to 0.5 dB there for a tenth more time, where at half size it gains 1.2 to 2.4 dB
    // for a seventh.
    m_readBetween = 2 * m_w >= m_storedW && 2 * m_h >= m_storedH;
    const CGridScale sx(m_w, m_storedW);
    const CGridScale sy(m_h, m_storedH);
    const int last = code.LevelsRead() - 1;
    size_t detailBlocks = 0;
    for (int level = 0; level < code.DetailLevels(); ++level)
        detailBlocks += code.Level(level).size();
    m_jobs.reserve(detailBlocks);
    // Every pixel belongs to one leaf and is written below; the half plane and the sums are
    // written whole by each decimation, except the sums' first row and column.
    m_pixels.resize(static_cast<size_t>(m_w) * m_h);
    m_half.resize(static_cast<size_t>(m_halfW) * m_halfH);
    m_sums.resize(static_cast<size_t>(m_halfW + 1) * (m_halfH + 1));
    std::fill_n(m_sums.begin(), m_halfW + 1, 0u);
    for (int y = 1; y <= m_halfH; ++y)
        m_sums[static_cast<size_t>(y) * (m_halfW + 1)] = 0;
    // Blocks of the detail levels are iterated; finer blocks (a pixel or so on the output)
    // show their mean, which is exactly the mean of the stored pixels they cover.
    for (int level = 0; level <= last; ++level)
        for (const RangeBlock& b : code.Level(level)) {
            if (b.split && level != last)
                continue;
            if (level < code.DetailLevels())
                AddLeaf(b, image.BlockSize(level), sx, sy);
            else
                FillMean(sx(b.x), sy(b.y), sx(b.x + b.w), sy(b.y + b.h), b.mean);
        }
    if (code.FinestMeansOnly())
        PaintFinestMeans(code, image.BlockSize(last), sx, sy);
    // The iteration starts from the block means, which the code keeps exactly; the contracted
    // detail converges onto them in a few rounds.
    for (const Job& j : m_jobs)
        FillMean(j.x, j.y, j.x + j.w, j.y + j.h, j.mean);
}

// The children of the split blocks one level up, in stream order, each painted with its mean
// between output edges looked up per block column and row.
void CPlaneDecoder::PaintFinestMeans(
    const CFractalCode& code, int size, const CGridScale& sx, const CGridScale& sy)
{
    const int columns = (m_storedW + size - 1) / size;
    const int rows = (m_storedH + size - 1) / size;
    std::vector<int> xs(columns + 1), ys(rows + 1);
    for (int c = 0; c <= columns; ++c)
        xs[c] = sx(std::min(c * size, m_storedW));
    for (int r = 0; r <= rows; ++r)
        ys[r] = sy(std::min(r * size, m_storedH));
    const std::vector<uint8_t>& means = code.FinestMeans();
    const int shift
        = std::countr_zero(static_cast<unsigned>(size)); // block sizes are powers of two
    size_t next = 0;
    for (const RangeBlock& parent : code.Level(code.LevelsRead() - 2)) {
        if (!parent.split)
            continue;
        const int c0 = parent.x >> shift, r0 = parent.y >> shift;
        // Four children of one output pixel each: the parent's 2 x 2 pixels.
        if (c0 + 1 < columns && r0 + 1 < rows && xs[c0 + 2] - xs[c0] == 2
            && ys[r0 + 2] - ys[r0] == 2 && xs[c0 + 1] - xs[c0] == 1 && ys[r0 + 1] - ys[r0] == 1) {
            uint8_t* p = &m_pixels[static_cast<size_t>(ys[r0]) * m_w + xs[c0]];
            p[0] = means[next];
            p[1] = means[next + 1];
            p[m_w] = means[next + 2];
            p[m_w + 1] = means[next + 3];
            next += 4;
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            const int c = c0 + (k & 1), r = r0 + (k >> 1);
            if (c >= columns || r >= rows)
                continue;
            // The parser stored exactly one mean per child it placed. Most cover one pixel.
            const int mean = means[next++];
            if (xs[c + 1] - xs[c] == 1 && ys[r + 1] - ys[r] == 1)
                m_pixels[static_cast<size_t>(ys[r]) * m_w + xs[c]] = static_cast<uint8_t>(mean);
            else
                FillMean(xs[c], ys[r], xs[c + 1], ys[r + 1], mean);
        }
    }
}

void CPlaneDecoder::FillMean(int x0, int y0, int x1, int y1, int mean)
{
    // Most blocks of a reduced picture cover a single output pixel or two square.
    if (x1 - x0 == 1 && y1 - y0 == 1) {
        m_pixels[static_cast<size_t>(y0) * m_w + x0] = static_cast<uint8_t>(mean);
        return;
    }
    if (x1 - x0 == 2 && y1 - y0 == 2) {
        const uint16_t pair = static_cast<uint16_t>(0x0101u * static_cast<uint8_t>(mean));
        uint8_t* top = &m_pixels[static_cast<size_t>(y0) * m_w + x0];
        std::memcpy(top, &pair, 2);
        std::memcpy(top + m_w, &pair, 2);
        return;
    }
    // Blocks are a few pixels wide: whole-word stores beat a call to memset per row, which
    // the compiler makes of a plain loop.
    const uint64_t word = 0x0101010101010101ULL * static_cast<uint8_t>(mean);
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = &m_pixels[static_cast<size_t>(y) * m_w + x0];
        int x = 0;
        for (; x + 8 <= n; x += 8)
            std::memcpy(row + x, &word, 8);
        if (x + 4 <= n) {
            std::memcpy(row + x, &word, 4);
            x += 4;
        }
        if (x + 2 <= n) {
            std::memcpy(row + x, &word, 2);
            x += 2;
        }
        if (x < n)
            row[x] = static_cast<uint8_t>(mean);
    }
}

void CPlaneDecoder::AddLeaf(
    const RangeBlock& b, int blockSize, const CGridScale& sx, const CGridScale& sy)
{
    const int storedW = m_storedW;
    const int storedH = m_storedH;
    const int x = sx(b.x), y = sy(b.y);
    const int w = sx(b.x + b.w) - x, h = sy(b.y + b.h) - y;
    if (w <= 0 || h <= 0)
        return;
    // A flat block is its mean whatever the iteration does.
    if (b.scale == 0) {
        FillMean(x, y, x + w, y + h, b.mean);
        return;
    }
    // Built in place: the job is large and there is one per detail block.
    Job& j = m_jobs.emplace_back();
    j.x = x;
    j.y = y;
    j.w = w;
    j.h = h;
    j.mean = b.mean;
    j.iso = b.iso;
    j.scale = b.scale * (256 / kScaleSteps);
    const bool swaps = IsometrySwaps(b.iso);
    const int sdw = swaps ? b.h : b.w;
    const int sdh = swaps ? b.w : b.h;
    const DomainOrigin o = PlaceDomain(
        b.x, b.y, b.w, b.h, blockSize, b.dx, b.dy, sdw, sdh, HalfUp(storedW), HalfUp(storedH));
    j.dw = swaps ? j.h : j.w;
    j.dh = swaps ? j.w : j.h;
    // The half-size plane scales with the output just as the full one does, rounded to the
    // nearest pixel; where pixels are read between, a domain half a pixel off the grid is read
    // between them if its neighbours are there. The choice is a select, not a branch: which
    // way each block goes follows no pattern.
    int u = sx(o.u), v = sy(o.v);
    int betweenU = 0, betweenV = 0;
    if (m_readBetween) {
        const int u2 = sx.Halves(o.u), v2 = sy.Halves(o.v);
        betweenU = (u2 & 1) & static_cast<int>((u2 >> 1) + j.dw + 1 <= m_halfW);
        betweenV = (v2 & 1) & static_cast<int>((v2 >> 1) + j.dh + 1 <= m_halfH);
        u = betweenU ? u2 >> 1 : u;
        v = betweenV ? v2 >> 1 : v;
    }
    j.u = std::clamp(u, 0, std::max(0, m_halfW - j.dw));
    j.v = std::clamp(v, 0, std::max(0, m_halfH - j.dh));
    const int areaW = std::min(j.dw, m_halfW - j.u);
    const int areaH = std::min(j.dh, m_halfH - j.v);
    j.inverseArea = 1.0f / static_cast<float>(areaW * areaH);
    const int stride = m_halfW + 1;
    j.sumTop = j.v * stride + j.u;
    j.sumBottom = j.sumTop + areaH * stride;
    j.sumWidth = areaW;
    j.fits = areaW == j.dw && areaH == j.dh;
    j.nextU = betweenU & static_cast<int>(j.fits);
    j.nextV = (betweenV & static_cast<int>(j.fits)) * m_halfW;
    // Walk the domain with strides chosen by the isometry (FifFormat.h MapIsometry).
    const int p0 = (j.iso & 1) ? j.dw - 1 : 0;
    const int q0 = (j.iso & 2) ? j.dh - 1 : 0;
    const int dp = (j.iso & 1) ? -1 : 1;
    const int dq = (j.iso & 2) ? -m_halfW : m_halfW;
    j.stepI = swaps ? dq : dp;
    j.stepJ = swaps ? dp : dq;
    j.start = (j.v + q0) * m_halfW + j.u + p0;
}

void CPlaneDecoder::Run(int iterations)
{
    if (m_jobs.empty())
        return;
    for (int it = 0; it < iterations; ++it) {
        Decimate();
        for (const Job& j : m_jobs)
            ApplyJob(j);
    }
}

// The half-size plane (2 x 2 means, the last row and column repeated on odd sizes) and its
// summed-area table, from which each domain's mean is read in constant time.
void CPlaneDecoder::Decimate()
{
    DecimatePlane(m_pixels.data(), m_w, m_h, m_half.data());
    const size_t stride = static_cast<size_t>(m_halfW) + 1;
    for (int y = 0; y < m_halfH; ++y) {
        uint32_t row = 0;
        const uint8_t* in = &m_half[static_cast<size_t>(y) * m_halfW];
        uint32_t* above = &m_sums[static_cast<size_t>(y) * stride];
        uint32_t* here = above + stride;
        for (int x = 0; x < m_halfW; ++x) {
            row += in[x];
            here[x + 1] = above[x + 1] + row;
        }
    }
}

// The sum of the half plane over a job's domain moved `offset` pixels along the sums table.
int64_t CPlaneDecoder::DomainSum(const Job& j, int offset) const
{
    const uint32_t* sums = m_sums.data() + offset;
    return static_cast<int64_t>(sums[j.sumBottom + j.sumWidth]) - sums[j.sumBottom]
        - sums[j.sumTop + j.sumWidth] + sums[j.sumTop];
}

// A domain between pixels: each sample the sum of four neighbours, so the arithmetic runs in
// 1/1024 where ApplyJob's runs in 1/256.
constexpr int kDirectSumPixels = 16;
void CPlaneDecoder::ApplyBetween(const Job& j)
{
    const int across = j.nextU, down = j.nextV;
    const uint8_t* half = m_half.data();
    auto sample = [&](int x, int y) {
        const uint8_t* s = half + j.start + static_cast<ptrdiff_t>(y) * j.stepJ
            + static_cast<ptrdiff_t>(x) * j.stepI;
        return s[0] + s[across] + s[down] + s[across + down];
    };
    // Most such blocks are two pixels square: their samples are summed directly, larger ones'
    // through the sums table, one wider than the half plane.
    int64_t sum4 = 0;
    if (j.w * j.h <= kDirectSumPixels) {
        for (int y = 0; y < j.h; ++y)
            for (int x = 0; x < j.w; ++x)
                sum4 += sample(x, y);
    } else {
        const int downSums = down ? m_halfW + 1 : 0;
        sum4 = DomainSum(j, 0) + DomainSum(j, across) + DomainSum(j, downSums)
            + DomainSum(j, across + downSums);
    }
    const int bias = j.mean * 1024 + 512
        - static_cast<int>(static_cast<float>(j.scale * sum4) * j.inverseArea);
    for (int y = 0; y < j.h; ++y) {
        uint8_t* out = &m_pixels[static_cast<size_t>(j.y + y) * m_w + j.x];
        for (int x = 0; x < j.w; ++x) {
            const int v = (j.scale * sample(x, y) + bias) >> 10;
            out[x] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    }
}

void CPlaneDecoder::ApplyJob(const Job& j)
{
    if (j.nextU | j.nextV) {
        ApplyBetween(j);
        return;
    }
    const int64_t sum = DomainSum(j, 0);
    // out = mean + scale * (d - domainMean), in 1/256 with rounding.
    const int bias
        = j.mean * 256 + 128 - static_cast<int>(static_cast<float>(j.scale * sum) * j.inverseArea);
    const uint8_t* half = m_half.data();
    for (int y = 0; y < j.h; ++y) {
        uint8_t* out = &m_pixels[static_cast<size_t>(j.y + y) * m_w + j.x];
        if (j.fits) {
            const uint8_t* d = half + j.start + static_cast<ptrdiff_t>(y) * j.stepJ;
            for (int x = 0; x < j.w; ++x) {
                const int v = (j.scale * d[static_cast<ptrdiff_t>(x) * j.stepI] + bias) >> 8;
                out[x] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
            }
            continue;
        }
        // A domain wider than the whole half-size plane (a tiny output) is read with clamping.
        const int dw = std::min(j.dw, m_halfW - j.u);
        const int dh = std::min(j.dh, m_halfH - j.v);
        const uint8_t* base = half + static_cast<size_t>(j.v) * m_halfW + j.u;
        for (int x = 0; x < j.w; ++x) {
            const BlockPoint pq = MapIsometry(j.iso, x, y, j.w, j.h);
            const int v = (j.scale
                                  * base[static_cast<size_t>(std::min(pq.q, dh - 1)) * m_halfW
                                      + std::min(pq.p, dw - 1)]
                              + bias)
                >> 8;
            out[x] = static_cast<uint8_t>(std::clamp(v, 0, 255));
        }
    }
}

} // namespace fif
