#pragma once

// The prefix codes a picture's fractal code is written with: one set for luma and one for
// both chroma channels, each with a code per alphabet (FORMAT.md "Code tables"). A picture
// carries its own set or takes a shared one from a transform-table file.

#include "fif/CByteReader.h"
#include "fif/CHuffmanCode.h"
#include "fif/FifFormat.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fif {

// Symbol counts gathered while choosing a picture's code, per table set and alphabet.
struct CodeStatistics {
    std::array<std::array<std::vector<uint32_t>, kAlphaCount>, kTableSets> counts;

    CodeStatistics();
    void Add(const CodeStatistics& other);
};

class CCodeTables {
public:
    // Codes fitted to the counts; with `everySymbol` each symbol gets a code even if unseen,
    // as a table shared by pictures that were not counted must.
    static CCodeTables Build(const CodeStatistics& stats, bool everySymbol);

    [[nodiscard]] bool Parse(CByteReader& in);
    void Write(std::vector<uint8_t>& out) const;

    const CHuffmanCode& Code(int set, int alphabet) const { return m_codes[set][alphabet]; }

private:
    std::array<std::array<CHuffmanCode, kAlphaCount>, kTableSets> m_codes;
};

} // namespace fif
