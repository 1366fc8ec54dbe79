#pragma once

// Reads codes most significant bit first from a byte range it never reads past. Reading beyond
// the end yields zero bits and marks the reader overrun, which the caller reports as a
// damaged file once the section is done.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fif {

class CBitReader {
public:
    CBitReader(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    // The next `length` bits (at most 24) without consuming them.
    uint32_t Peek(int length)
    {
        if (m_count < length)
            Refill();
        return static_cast<uint32_t>(m_acc >> (64 - length));
    }
    void Skip(int length)
    {
        m_acc <<= length;
        m_count -= length;
    }
    uint32_t Get(int length)
    {
        const uint32_t v = Peek(length);
        Skip(length);
        return v;
    }
    // Bits taken are the bytes brought in (zeros past the end included) less those still held.
    bool Overrun() const
    {
        return static_cast<uint64_t>(m_pos) * 8 - static_cast<uint64_t>(m_count)
            > static_cast<uint64_t>(m_size) * 8;
    }

private:
    void Refill()
    {
        // Whole 64-bit loads while eight bytes remain; byte by byte (then zeros) at the end.
        if (m_pos + 8 <= m_size) {
            uint64_t word;
            std::memcpy(&word, m_data + m_pos, 8);
            word = __builtin_bswap64(word);
            const int take = (63 - m_count) >> 3;
            m_acc |= (word >> (64 - 8 * take)) << (64 - 8 * take - m_count);
            m_pos += static_cast<size_t>(take);
            m_count += 8 * take;
            return;
        }
        while (m_count <= 56) {
            const uint64_t byte = m_pos < m_size ? m_data[m_pos] : 0;
            ++m_pos;
            m_acc |= byte << (56 - m_count);
            m_count += 8;
        }
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    uint64_t m_acc = 0;
    int m_count = 0;
};

} // namespace fif
