#include "fif/CTransformTable.h"

#include "fif/FifFormat.h"

#include <cstring>

namespace fif {

uint32_t HashBytes(const uint8_t* data, size_t size)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return h;
}

CTransformTable::CTransformTable(CCodeTables tables)
    : m_tables(std::move(tables))
{
    std::vector<uint8_t> bytes;
    m_tables.Write(bytes);
    m_id = HashBytes(bytes.data(), bytes.size());
}

// FORMAT.md "Transform-table file": magic, version, reserved byte, then the code tables;
// the identity is not stored but recomputed, so a damaged table cannot pass for another.
bool CTransformTable::Parse(const uint8_t* data, size_t size)
{
    CByteReader in(data, size);
    const uint8_t* magic = in.ReadBytes(4);
    if (!magic || std::memcmp(magic, kFttMagic, 4) != 0)
        return false;
    const uint32_t version = in.Read8();
    in.Read8();
    if (!in.Ok() || version != kVersion)
        return false;
    const size_t start = in.Position();
    CCodeTables tables;
    if (!tables.Parse(in))
        return false;
    m_tables = std::move(tables);
    m_id = HashBytes(data + start, in.Position() - start);
    return true;
}

std::vector<uint8_t> CTransformTable::Serialise() const
{
    std::vector<uint8_t> out(kFttMagic, kFttMagic + 4);
    out.push_back(kVersion);
    out.push_back(0);
    m_tables.Write(out);
    return out;
}

} // namespace fif
