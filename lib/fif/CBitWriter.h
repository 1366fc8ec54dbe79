#pragma once

// Writes codes most significant bit first into a growing byte buffer.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fif {

class CBitWriter {
public:
    void Put(uint32_t code, int length);
    // Pads the last byte with zero bits and hands over the bytes.
    std::vector<uint8_t> Finish();
    size_t BitCount() const { return m_bytes.size() * 8 + static_cast<size_t>(m_used); }

private:
    std::vector<uint8_t> m_bytes;
    uint64_t m_acc = 0;
    int m_used = 0;
};

} // namespace fif
