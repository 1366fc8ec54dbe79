#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// Little-endian builder of resource data.
class CByteWriter {
public:
    void U8(uint32_t v) { m_bytes.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v)
    {
        U16(v);
        U16(v >> 16);
    }
    void Bytes(const std::string& s) { m_bytes.insert(m_bytes.end(), s.begin(), s.end()); }
    // A zero-terminated Windows-1252 string.
    void Sz(const std::string& s)
    {
        Bytes(s);
        U8(0);
    }
    // The "string or ordinal" of templates: 0xFFFF and a number, or a zero-terminated string.
    void Ordinal(uint16_t id)
    {
        U16(0xFFFF);
        U16(id);
    }
    void AlignTo(size_t n)
    {
        while (m_bytes.size() % n)
            U8(0);
    }
    size_t Size() const { return m_bytes.size(); }
    std::vector<uint8_t>& Data() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace rc
