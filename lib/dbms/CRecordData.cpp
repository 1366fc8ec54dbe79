/*
 * Converts records between field lists and packed blobs. Encode writes each count or length ahead
 * of what it describes; Decode takes a blob over and Parse indexes it without copying item text.
 * ItemCount and Item then answer from that index, which Decode clears again if parsing fails.
 */
#include "dbms/CRecordData.h"

namespace dbms {
namespace {

// Low byte first: 300 is written as 0x2C, 0x01. Higher bits are dropped, so Encode checks the
// limits before each call.
void PutU16(std::string& out, size_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Reads a u16 at pos and moves past it; false when fewer than two bytes remain.
bool GetU16(std::string_view in, size_t& pos, uint32_t& value)
{
    // pos never passes the end of the blob, so this subtraction cannot wrap.
    if (in.size() - pos < 2)
        return false;
    value = static_cast<unsigned char>(in[pos]) | (static_cast<unsigned char>(in[pos + 1]) << 8);
    pos += 2;
    return true;
}

} // namespace

// On false, blob may hold the part written before the limit was hit.
bool CRecordData::Encode(const FieldList& fields, std::string& blob)
{
    blob.clear();
    if (fields.size() > kMaxFields)
        return false;
    PutU16(blob, fields.size());
    for (const auto& items : fields) {
        if (items.size() > kMaxItems)
            return false;
        PutU16(blob, items.size());
        for (const auto& item : items) {
            if (item.size() > kMaxItemLength)
                return false;
            PutU16(blob, item.size());
            blob += item;
        }
    }
    return true;
}

bool CRecordData::Decode(std::string blob)
{
    Clear();
    m_blob = std::move(blob);
    if (Parse())
        return true;
    Clear();
    return false;
}

bool CRecordData::Parse()
{
    std::string_view in(m_blob);
    size_t pos = 0;
    uint32_t fieldCount = 0;
    if (!GetU16(in, pos, fieldCount))
        return false;
    m_fieldFirst.reserve(fieldCount + 1);
    for (uint32_t field = 0; field < fieldCount; ++field) {
        uint32_t itemCount = 0;
        if (!GetU16(in, pos, itemCount) || itemCount > kMaxItems)
            return false;
        // Fields with 2, 0 and 3 items give starts 0, 2, 2 and a closing 5, so a field's count is
        // the next start minus its own.
        m_fieldFirst.push_back(static_cast<uint32_t>(m_items.size()));
        for (uint32_t item = 0; item < itemCount; ++item) {
            uint32_t length = 0;
            if (!GetU16(in, pos, length) || in.size() - pos < length)
                return false;
            m_items.push_back({ static_cast<uint32_t>(pos), static_cast<uint16_t>(length) });
            pos += length;
        }
    }
    // Bytes left over after the last field make the blob malformed.
    if (pos != in.size())
        return false;
    m_fieldFirst.push_back(static_cast<uint32_t>(m_items.size()));
    return true;
}

int16_t CRecordData::ItemCount(uint32_t field) const
{
    if (field >= FieldCount())
        return 0;
    return static_cast<int16_t>(m_fieldFirst[field + 1] - m_fieldFirst[field]);
}

std::string_view CRecordData::Item(uint32_t field, int item) const
{
    if (item < 0 || item >= ItemCount(field))
        return {};
    const ItemRef& ref = m_items[m_fieldFirst[field] + item];
    // The view points into m_blob and lasts until the record is decoded again or destroyed.
    return std::string_view(m_blob).substr(ref.offset, ref.length);
}

void CRecordData::Clear()
{
    m_blob.clear();
    m_fieldFirst.clear();
    m_items.clear();
}

} // namespace dbms
