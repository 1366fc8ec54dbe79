/*
 * Holds the two halves of working with a palette: finding the entry nearest to a colour, and
 * choosing the colours of a new palette. The constructor sorts the usable entries by green, and
 * Nearest searches them whenever Map meets a cell that is not yet cached. ChooseColours needs no
 * mapper: it counts pixels in 32 x 32 x 32 cells, splits boxes of cells until there are enough,
 * and averages each box. Both halves use the same cell layout of five bits per channel.
 */
#include "fif/CPaletteMapper.h"

#include <algorithm>

namespace fif {

CPaletteMapper::CPaletteMapper(const Rgb* entries, const bool* usable, int count)
    : m_cache(1 << 15, kUnknown)
{
    // The original index travels with each entry, since sorting loses its position and Nearest
    // must return it.
    for (int i = 0; i < count; ++i)
        if (usable[i])
            m_byGreen.push_back({ entries[i].r, entries[i].g, entries[i].b, i });
    std::stable_sort(m_byGreen.begin(), m_byGreen.end(),
        [](const Entry& a, const Entry& b) { return a.g < b.g; });
}

uint16_t CPaletteMapper::Nearest(int r, int g, int b) const
{
    // With no usable entry the answer is index 0.
    if (m_byGreen.empty())
        return 0;
    const auto start = std::lower_bound(
        m_byGreen.begin(), m_byGreen.end(), g, [](const Entry& e, int v) { return e.g < v; });
    int best = 0;
    // Larger than any real distance, which for 8-bit channels is at most 3 * 255 * 255 = 195075.
    int bestDist = 1 << 30;
    auto consider = [&](const Entry& e) {
        const int dr = e.r - r, dg = e.g - g, db = e.b - b;
        const int d = dr * dr + dg * dg + db * db;
        // Ties go to the lower index, so the result does not depend on the order of the walk.
        if (d < bestDist || (d == bestDist && e.index < best)) {
            bestDist = d;
            best = e.index;
        }
    };
    // The green difference squared can never exceed the full distance, so it bounds what may
    // follow. With a best of 25 and g = 100, an entry of green 105 is still tried and 106 ends the
    // walk. Equality must stay in, or a tie with a lower index would be missed.
    for (auto it = start; it != m_byGreen.end() && (it->g - g) * (it->g - g) <= bestDist; ++it)
        consider(*it);
    for (auto it = start; it != m_byGreen.begin();) {
        --it;
        if ((g - it->g) * (g - it->g) > bestDist)
            break;
        consider(*it);
    }
    return static_cast<uint16_t>(best);
}

namespace {

// The count is of pixels, not of cells.
struct Box {
    int lo[3];
    int hi[3]; // inclusive cell bounds per channel
    uint64_t count;
};

// Sums keep the full 8-bit values, so averages are finer than the cells.
struct Histogram {
    std::vector<uint32_t> count;
    std::vector<uint64_t> sum[3];
    static int Cell(int r, int g, int b) { return (r << 10) | (g << 5) | b; }
};

// Shrinks a box to the cells it really holds and counts them.
void Shrink(const Histogram& h, Box& box)
{
    // The bounds start inverted so that the first occupied cell sets both ends.
    int lo[3] = { 31, 31, 31 }, hi[3] = { 0, 0, 0 };
    box.count = 0;
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                const uint32_t n = h.count[Histogram::Cell(r, g, b)];
                if (n == 0)
                    continue;
                box.count += n;
                const int v[3] = { r, g, b };
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], v[k]);
                    hi[k] = std::max(hi[k], v[k]);
                }
            }
    if (box.count == 0)
        return;
    for (int k = 0; k < 3; ++k) {
        box.lo[k] = lo[k];
        box.hi[k] = hi[k];
    }
}

// Splits a box across its longest side where half its pixels lie on either side.
bool Split(const Histogram& h, Box& box, Box& other)
{
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (box.hi[k] - box.lo[k] > box.hi[axis] - box.lo[axis])
            axis = k;
    if (box.hi[axis] == box.lo[axis])
        return false;
    std::vector<uint64_t> slab(32, 0);
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                const int v[3] = { r, g, b };
                slab[v[axis]] += h.count[Histogram::Cell(r, g, b)];
            }
    uint64_t seen = 0;
    int cut = box.lo[axis];
    // The loop stops short of the last slab, which leaves at least one for the other box. Slabs of
    // 5, 1, 1, 1 are cut after the first, since 5 * 2 >= 8.
    for (int v = box.lo[axis]; v < box.hi[axis]; ++v) {
        seen += slab[v];
        cut = v;
        if (seen * 2 >= box.count)
            break;
    }
    other = box;
    box.hi[axis] = cut;
    other.lo[axis] = cut + 1;
    // The box was tight before the cut, so its end slabs hold pixels and neither half comes out
    // empty.
    Shrink(h, box);
    Shrink(h, other);
    return true;
}

} // namespace

std::vector<Rgb> ChooseColours(const uint8_t* rgb, size_t pixels, int count)
{
    Histogram h;
    h.count.assign(1 << 15, 0);
    for (auto& s : h.sum)
        s.assign(1 << 15, 0);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = rgb + 3 * i;
        const int cell = Histogram::Cell(p[0] >> 3, p[1] >> 3, p[2] >> 3);
        ++h.count[cell];
        for (int k = 0; k < 3; ++k)
            h.sum[k][cell] += p[k];
    }
    std::vector<Box> boxes { { { 0, 0, 0 }, { 31, 31, 31 }, 0 } };
    Shrink(h, boxes[0]);
    if (boxes[0].count == 0 || count <= 0)
        return {};
    while (static_cast<int>(boxes.size()) < count) {
        // The box with most pixels times the longest side goes next.
        int pick = -1;
        uint64_t weight = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            const int side = std::max({ b.hi[0] - b.lo[0], b.hi[1] - b.lo[1], b.hi[2] - b.lo[2] });
            // A box of a single cell has side 0 and is never picked; when only such boxes remain,
            // the result has fewer than `count` colours.
            if (side > 0 && b.count * side > weight) {
                weight = b.count * side;
                pick = static_cast<int>(i);
            }
        }
        Box other {};
        if (pick < 0 || !Split(h, boxes[pick], other))
            break;
        boxes.push_back(other);
    }
    std::vector<Rgb> colours;
    for (const Box& box : boxes) {
        // The average is of real pixel values, rounded down: reds 10 and 13 share a cell and give
        // 11.
        uint64_t n = 0, s[3] = { 0, 0, 0 };
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                    const int cell = Histogram::Cell(r, g, b);
                    n += h.count[cell];
                    for (int k = 0; k < 3; ++k)
                        s[k] += h.sum[k][cell];
                }
        if (n > 0)
            colours.push_back({ static_cast<uint8_t>(s[0] / n), static_cast<uint8_t>(s[1] / n),
                static_cast<uint8_t>(s[2] / n) });
    }
    return colours;
}

} // namespace fif
