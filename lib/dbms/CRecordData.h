#pragma once

// One record of the content database as stored: numbered fields, each a list of text items.
// On disk a record is one blob (little-endian): u16 field count, then per field a u16 item
// count followed by each item as a u16 length and its bytes. The blob comes from a file, so
// decoding checks every length against the bytes that are really there.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dbms {

// Field number → its items, as the data builder hands them over.
using FieldList = std::vector<std::vector<std::string>>;

class CRecordData {
public:
    static constexpr size_t kMaxItems = 32767; // item indexes are signed 16-bit
    static constexpr size_t kMaxItemLength = 65535;
    static constexpr size_t kMaxFields = 65535;

    // The blob for fields; false when a count or a length does not fit its 16 bits.
    [[nodiscard]] static bool Encode(const FieldList& fields, std::string& blob);

    // Takes blob over; false (leaving the record empty) when it is not a well-formed record.
    [[nodiscard]] bool Decode(std::string blob);

    size_t FieldCount() const { return m_fieldFirst.empty() ? 0 : m_fieldFirst.size() - 1; }
    // 0 for a field the record does not have.
    int16_t ItemCount(uint32_t field) const;
    // Empty for an item that does not exist.
    std::string_view Item(uint32_t field, int item) const;

private:
    struct ItemRef {
        uint32_t offset;
        uint16_t length;
    };

    bool Parse();
    void Clear();

    std::string m_blob;
    std::vector<uint32_t> m_fieldFirst; // index of each field's first item; one extra at the end
    std::vector<ItemRef> m_items;
};

} // namespace dbms
