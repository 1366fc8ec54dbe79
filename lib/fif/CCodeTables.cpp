/*
 * Turns symbol counts into prefix codes and carries those codes to and from bytes. Only code
 * lengths are stored, and SetLengths takes them both after a build and after a parse. Write and
 * Parse visit sets and alphabets in the same order with nothing in the stream to mark them, so a
 * change to one must be matched in the other.
 */
#include "fif/CCodeTables.h"

namespace fif {

CodeStatistics::CodeStatistics()
{
    // Counters are indexed by symbol without growing, so each vector needs its full size from the
    // start.
    for (auto& set : counts)
        for (int a = 0; a < kAlphaCount; ++a)
            set[a].assign(kAlphabetSize[a], 0);
}

void CodeStatistics::Add(const CodeStatistics& other)
{
    for (int s = 0; s < kTableSets; ++s)
        for (int a = 0; a < kAlphaCount; ++a)
            for (int k = 0; k < kAlphabetSize[a]; ++k)
                counts[s][a][k] += other.counts[s][a][k];
}

CCodeTables CCodeTables::Build(const CodeStatistics& stats, bool everySymbol)
{
    CCodeTables tables;
    for (int s = 0; s < kTableSets; ++s)
        for (int a = 0; a < kAlphaCount; ++a) {
            // Scaling works on a copy: a count of 0 becomes 1 and 3 becomes 13, so unseen symbols
            // gain a small weight while seen ones nearly keep their proportions.
            std::vector<uint32_t> counts = stats.counts[s][a];
            if (everySymbol)
                for (uint32_t& c : counts)
                    c = c * 4 + 1;
            tables.m_codes[s][a].SetLengths(CHuffmanCode::LengthsFor(counts));
        }
    return tables;
}

// Per alphabet: a 16-bit count n of lengths that follow, then n lengths of 4 bits, two to a
// byte, the first in the high half; symbols from n on have no code.
bool CCodeTables::Parse(CByteReader& in)
{
    for (int s = 0; s < kTableSets; ++s)
        for (int a = 0; a < kAlphaCount; ++a) {
            const uint32_t n = in.Read16();
            if (!in.Ok() || n > static_cast<uint32_t>(kAlphabetSize[a]))
                return false;
            const uint8_t* packed = in.ReadBytes((n + 1) / 2);
            if (!packed)
                return false;
            std::vector<uint8_t> lengths(kAlphabetSize[a], 0);
            for (uint32_t k = 0; k < n; ++k)
                lengths[k] = (k & 1) ? (packed[k / 2] & 15) : (packed[k / 2] >> 4);
            // On failure the codes already read stay replaced, leaving a mixture.
            if (!m_codes[s][a].SetLengths(lengths))
                return false;
        }
    return true;
}

void CCodeTables::Write(std::vector<uint8_t>& out) const
{
    for (int s = 0; s < kTableSets; ++s)
        for (int a = 0; a < kAlphaCount; ++a) {
            const std::vector<uint8_t>& lengths = m_codes[s][a].Lengths();
            size_t n = lengths.size();
            // Lengths 3, 0, 2, 0, 0 give n = 3 and bytes 0x30, 0x20; Parse restores the dropped
            // zeros.
            while (n > 0 && lengths[n - 1] == 0)
                --n;
            out.push_back(static_cast<uint8_t>(n & 0xff));
            out.push_back(static_cast<uint8_t>(n >> 8));
            for (size_t k = 0; k < n; k += 2) {
                const uint8_t hi = lengths[k];
                const uint8_t lo = k + 1 < n ? lengths[k + 1] : 0;
                out.push_back(static_cast<uint8_t>((hi << 4) | lo));
            }
        }
}

} // namespace fif
