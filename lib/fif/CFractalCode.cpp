#include "fif/CFractalCode.h"

#include <algorithm>

namespace fif {

bool CFractalCode::Parse(const CFifImage& image, int channel, int levelsToRead, int detailLevels,
    const CCodeTables& tables)
{
    m_levels.clear();
    m_finestMeans.clear();
    const CHuffmanCode* codes = &tables.Code(channel == 0 ? 0 : 1, 0);
    levelsToRead = std::clamp(levelsToRead, 1, image.Levels());
    // Details are stored for leaves only; a level whose children are not read does not know
    // its leaves, so its blocks show their means.
    m_detailLevels = std::clamp(
        detailLevels, 0, levelsToRead < image.Levels() ? levelsToRead - 1 : levelsToRead);
    m_levelsToRead = levelsToRead;
    for (int level = 0; level < levelsToRead; ++level)
        if (!ParseStructure(image, channel, level, codes))
            return false;
    for (int level = 0; level < m_detailLevels; ++level)
        if (!ParseDetails(image, channel, level, codes))
            return false;
    return true;
}

// FORMAT.md "Sections", part 0. Level 0: the mean of every root block in raster order, each
// coded as the difference from the previous root's. Level l > 0: for each block of level
// l - 1 in order, a split bit, and for a split block the means of its children (top-left,
// top-right, bottom-left, bottom-right, leaving out children outside the plane) as
// differences from the parent's mean; the last of four full-size children from the mean
// that keeps their sum (LastChildPrediction).
bool CFractalCode::ParseStructure(
    const CFifImage& image, int channel, int level, const CHuffmanCode* codes)
{
    const Section& section = image.CodeSection(channel, level, 0);
    CBitReader in(section.data, section.size);
    const int planeW = image.PlaneWidth(channel);
    const int planeH = image.PlaneHeight(channel);
    const int size = image.BlockSize(level);
    const CHuffmanCode& means = codes[kAlphaMean];
    // The finest level of a reduced decode keeps only its means: its blocks are placed from
    // their parents' positions, and building each one would cost more than painting it.
    const bool meansOnly = level > 0 && level == m_levelsToRead - 1 && level >= m_detailLevels;
    // Blocks are gathered in a local vector, so the bit reader stays in registers.
    std::vector<RangeBlock> blocks;
    auto readMean = [&](int predicted) {
        // No code unfolds far below zero, so the range check covers it.
        const int mean = predicted + UnfoldSigned(means.Decode(in));
        return static_cast<unsigned>(mean) <= 255u ? mean : -1;
    };
    // Written field by field in place: a block built aside and copied in costs a stalled
    // load of the copy's overlapping halves per block.
    auto makeBlock = [&](int x, int y, int mean) {
        RangeBlock& b = blocks.emplace_back();
        b.x = static_cast<uint16_t>(x);
        b.y = static_cast<uint16_t>(y);
        b.w = static_cast<uint16_t>(std::min(size, planeW - x));
        b.h = static_cast<uint16_t>(std::min(size, planeH - y));
        b.mean = static_cast<uint8_t>(mean);
    };
    if (level == 0) {
        blocks.reserve(
            static_cast<size_t>((planeW + size - 1) / size) * ((planeH + size - 1) / size));
        int predicted = 128;
        for (int y = 0; y < planeH; y += size)
            for (int x = 0; x < planeW; x += size) {
                const int mean = readMean(predicted);
                if (mean < 0 || in.Overrun())
                    return false;
                makeBlock(x, y, mean);
                predicted = mean;
            }
        m_levels.push_back(std::move(blocks));
        return true;
    }
    std::vector<RangeBlock>& parents = m_levels.back();
    // Sized for every parent split, written through an index and cut to size at the end.
    size_t finest = 0;
    if (meansOnly)
        m_finestMeans.resize(4 * parents.size());
    else
        blocks.reserve(4 * parents.size());
    for (RangeBlock& parent : parents) {
        parent.split = in.Get(1) != 0;
        if (!parent.split)
            continue;
        const bool full = parent.x + 2 * size <= planeW && parent.y + 2 * size <= planeH;
        if (full && meansOnly) {
            // The common case read without placing anything.
            const int m0 = readMean(parent.mean), m1 = readMean(parent.mean),
                      m2 = readMean(parent.mean);
            const int m3 = readMean(LastChildPrediction(parent.mean, m0 + m1 + m2));
            if ((m0 | m1 | m2 | m3) < 0)
                return false;
            uint8_t* out = &m_finestMeans[finest];
            out[0] = static_cast<uint8_t>(m0);
            out[1] = static_cast<uint8_t>(m1);
            out[2] = static_cast<uint8_t>(m2);
            out[3] = static_cast<uint8_t>(m3);
            finest += 4;
        } else {
            int sum = 0;
            for (int k = 0; k < 4; ++k) {
                const int x = parent.x + (k & 1) * size;
                const int y = parent.y + (k >> 1) * size;
                if (x >= planeW || y >= planeH)
                    continue;
                const int mean = readMean(
                    full && k == 3 ? LastChildPrediction(parent.mean, sum) : parent.mean);
                if (mean < 0)
                    return false;
                sum += mean;
                if (meansOnly)
                    m_finestMeans[finest++] = static_cast<uint8_t>(mean);
                else
                    makeBlock(x, y, mean);
            }
        }
        // A damaged section must not grow blocks from bits that are not there.
        if (in.Overrun())
            return false;
    }
    m_finestMeans.resize(finest);
    m_levels.push_back(std::move(blocks));
    return true;
}

// FORMAT.md "Sections", part 1: for each block of the level that is not split, in order, its
// contrast, and for a non-zero contrast its isometry and the two domain offsets.
bool CFractalCode::ParseDetails(
    const CFifImage& image, int channel, int level, const CHuffmanCode* codes)
{
    const Section& section = image.CodeSection(channel, level, 1);
    CBitReader in(section.data, section.size);
    const int radius = image.Radius(level);
    for (RangeBlock& b : m_levels[level]) {
        if (b.split)
            continue;
        const int scale = codes[kAlphaScale].Decode(in);
        if (scale >= kAlphabetSize[kAlphaScale])
            return false;
        b.scale = static_cast<int8_t>(scale - kScaleSteps);
        if (b.scale == 0)
            continue;
        const int iso = codes[kAlphaIsometry].Decode(in);
        const int ox = codes[kAlphaOffset].Decode(in);
        const int oy = codes[kAlphaOffset].Decode(in);
        if (iso >= kAlphabetSize[kAlphaIsometry] || ox > 2 * radius || oy > 2 * radius
            || in.Overrun())
            return false;
        b.iso = static_cast<uint8_t>(iso);
        b.dx = static_cast<int8_t>(ox - radius);
        b.dy = static_cast<int8_t>(oy - radius);
    }
    return !in.Overrun();
}

} // namespace fif
