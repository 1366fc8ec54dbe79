#pragma once

// Little-endian fields from a byte range, never past its end: a read that does not fit marks
// the reader failed and yields zeros, so a parser checks once after a group of fields.

#include <cstddef>
#include <cstdint>

namespace fif {

class CByteReader {
public:
    CByteReader(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    uint32_t Read8() { return Take(1) ? m_data[m_pos - 1] : 0; }
    uint32_t Read16()
    {
        if (!Take(2))
            return 0;
        return m_data[m_pos - 2] | (m_data[m_pos - 1] << 8);
    }
    uint32_t Read32()
    {
        const uint32_t lo = Read16();
        return lo | (Read16() << 16);
    }
    // A pointer to the next `n` bytes, or null when fewer remain.
    const uint8_t* ReadBytes(size_t n) { return Take(n) ? m_data + m_pos - n : nullptr; }

    bool Ok() const { return m_ok; }
    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_size - m_pos; }

private:
    bool Take(size_t n)
    {
        if (!m_ok || n > m_size - m_pos) {
            m_ok = false;
            return false;
        }
        m_pos += n;
        return true;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace fif
