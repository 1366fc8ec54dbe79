/*
 * Builds a length-limited prefix code in two separate steps. LengthsFor turns symbol counts into
 * code lengths without touching any object, and SetLengths turns lengths into the words that
 * Encode writes and the flat table that Decode reads. The words follow from the lengths alone, so
 * two sides holding the same lengths hold the same code. SetLengths must have succeeded before
 * Encode or Decode, which index the tables unchecked.
 */
#include "fif/CHuffmanCode.h"

#include <algorithm>
#include <numeric>
#include <queue>

namespace fif {

namespace {

// Plain Huffman code lengths for the symbols with a count; 0 for the rest.
std::vector<int> UnlimitedLengths(const std::vector<uint32_t>& counts)
{
    // A left of -1 marks a leaf, whose right then holds the symbol instead of a child index.
    struct Node {
        uint64_t weight;
        int left;
        int right;
    };
    std::vector<Node> nodes;
    using Entry = std::pair<uint64_t, int>;
    // Entries compare by weight and then by node index, so equal counts always give the same tree.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for (size_t s = 0; s < counts.size(); ++s)
        if (counts[s] > 0) {
            nodes.push_back({ counts[s], -1, static_cast<int>(s) });
            queue.push({ counts[s], static_cast<int>(nodes.size() - 1) });
        }
    std::vector<int> lengths(counts.size(), 0);
    // A lone symbol would sit at depth 0, which means no code, so it gets one bit.
    if (nodes.size() == 1) {
        lengths[nodes[0].right] = 1;
        return lengths;
    }
    while (queue.size() > 1) {
        const Entry a = queue.top();
        queue.pop();
        const Entry b = queue.top();
        queue.pop();
        nodes.push_back({ a.first + b.first, a.second, b.second });
        queue.push({ a.first + b.first, static_cast<int>(nodes.size() - 1) });
    }
    // Depth-first walk from the root giving each leaf its depth.
    std::vector<std::pair<int, int>> stack;
    if (!queue.empty())
        stack.push_back({ queue.top().second, 0 });
    while (!stack.empty()) {
        const auto [index, depth] = stack.back();
        stack.pop_back();
        const Node& n = nodes[index];
        if (n.left < 0) {
            lengths[n.right] = depth;
            continue;
        }
        stack.push_back({ n.left, depth + 1 });
        stack.push_back({ n.right, depth + 1 });
    }
    return lengths;
}

} // namespace

std::vector<uint8_t> CHuffmanCode::LengthsFor(const std::vector<uint32_t>& counts)
{
    const std::vector<int> raw = UnlimitedLengths(counts);
    // Count codes per length, then move over-long codes up the way baseline JPEG does, which
    // keeps the code complete while bounding its longest word.
    std::vector<int> perLength(64, 0);
    for (int l : raw)
        if (l > 0)
            ++perLength[l];
    for (int i = 63; i > kMaxCodeLength; --i)
        while (perLength[i] > 0) {
            // Of two codes of length i, one takes their parent's place at i - 1 and the other
            // pairs with a code of length j, both ending at j + 1. With i = 14 and j = 10 the
            // Kraft sum loses 2/2^14 + 1/2^10 and gains 1/2^13 + 2/2^11, the same amount.
            int j = i - 2;
            while (perLength[j] == 0)
                --j;
            perLength[i] -= 2;
            perLength[i - 1] += 1;
            perLength[j + 1] += 2;
            perLength[j] -= 1;
        }
    // The most frequent symbols take the shortest lengths.
    std::vector<int> order;
    for (size_t s = 0; s < counts.size(); ++s)
        if (counts[s] > 0)
            order.push_back(static_cast<int>(s));
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return counts[a] > counts[b]; });
    std::vector<uint8_t> lengths(counts.size(), 0);
    size_t next = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l)
        for (int k = 0; k < perLength[l] && next < order.size(); ++k)
            lengths[order[next++]] = static_cast<uint8_t>(l);
    return lengths;
}

bool CHuffmanCode::SetLengths(const std::vector<uint8_t>& lengths)
{
    // Kraft sum in units of 2^-kMaxCodeLength: more than one whole is no prefix code.
    uint32_t kraft = 0;
    for (uint8_t l : lengths) {
        if (l > kMaxCodeLength)
            return false;
        if (l > 0)
            kraft += 1u << (kMaxCodeLength - l);
    }
    if (kraft > (1u << kMaxCodeLength))
        return false;
    // Nothing is stored until both checks pass, so a refused set leaves the former code in place.
    m_lengths = lengths;
    m_codes.assign(lengths.size(), 0);
    // Unfilled slots carry length 0, so Decode consumes no bits on them.
    m_table.assign(1u << kMaxCodeLength, static_cast<uint16_t>(kNoSymbol << 4));
    uint32_t code = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l) {
        for (size_t s = 0; s < lengths.size(); ++s) {
            if (lengths[s] != l)
                continue;
            m_codes[s] = static_cast<uint16_t>(code);
            // A word owns every slot that starts with it: lengths 1, 2, 2 give the words 0, 10,
            // 11, and 10 fills the third quarter of the table.
            const uint32_t first = code << (kMaxCodeLength - l);
            const uint32_t span = 1u << (kMaxCodeLength - l);
            for (uint32_t k = 0; k < span; ++k)
                m_table[first + k] = static_cast<uint16_t>((s << 4) | static_cast<uint32_t>(l));
            ++code;
        }
        code <<= 1;
    }
    return true;
}

} // namespace fif
