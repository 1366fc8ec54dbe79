#pragma once

// A transform-table (FTT) file: code tables shared by many pictures, so that each picture
// need not carry its own. Pictures name the file and record its identity, so a picture never
// decodes against a table it was not written with.

#include "fif/CCodeTables.h"

#include <cstdint>
#include <vector>

namespace fif {

class CTransformTable {
public:
    CTransformTable() = default;
    explicit CTransformTable(CCodeTables tables);

    [[nodiscard]] bool Parse(const uint8_t* data, size_t size);
    std::vector<uint8_t> Serialise() const;

    uint32_t Id() const { return m_id; }
    const CCodeTables& Tables() const { return m_tables; }

private:
    CCodeTables m_tables;
    uint32_t m_id = 0;
};

// FNV-1a over a byte range; a table's identity is that of its stored code tables.
uint32_t HashBytes(const uint8_t* data, size_t size);

} // namespace fif
