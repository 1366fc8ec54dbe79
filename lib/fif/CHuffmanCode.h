#pragma once

// A canonical prefix code over a small alphabet, limited to kMaxCodeLength bits so that one
// table look-up decodes every symbol.

#include "fif/CBitReader.h"
#include "fif/CBitWriter.h"
#include "fif/FifFormat.h"

#include <cstdint>
#include <vector>

namespace fif {

class CHuffmanCode {
public:
    // Code lengths for the given symbol counts; symbols never seen get no code.
    static std::vector<uint8_t> LengthsFor(const std::vector<uint32_t>& counts);

    // False when the lengths do not form a prefix code (or one is too long).
    bool SetLengths(const std::vector<uint8_t>& lengths);
    const std::vector<uint8_t>& Lengths() const { return m_lengths; }

    bool CanEncode(int symbol) const
    {
        return symbol >= 0 && symbol < static_cast<int>(m_lengths.size()) && m_lengths[symbol] > 0;
    }
    void Encode(CBitWriter& out, int symbol) const { out.Put(m_codes[symbol], m_lengths[symbol]); }
    int CostBits(int symbol) const { return m_lengths[symbol]; }

    // The next symbol, or kNoSymbol (beyond every alphabet) for bits that are no code; the
    // caller's range check of the symbol catches it without a branch of its own here.
    static constexpr int kNoSymbol = 4095;
    int Decode(CBitReader& in) const
    {
        const uint16_t e = m_table[in.Peek(kMaxCodeLength)];
        in.Skip(e & 15);
        return e >> 4;
    }

private:
    std::vector<uint8_t> m_lengths;
    std::vector<uint16_t> m_codes;
    std::vector<uint16_t>
        m_table; // symbol << 4 | length, indexed by the next 12 bits; kNoSymbol << 4 for none
};

} // namespace fif
