/*
 * Decodes a run of length-prefixed Protocol Buffers messages, one per city, into rows.
 * DecodeCityPbf cuts each message from the outer reader and calls ReadField until it is used up,
 * with CReader checking bounds so that truncated input ends in false. Coordinates are stored as
 * differences from the previous city, so one CDeltas spans the whole stream and messages must be
 * decoded in order.
 */
#include "content/Sources.h"

namespace atlasbuild::content {
namespace {

// A cursor over borrowed bytes, which must outlive it. The position never passes the end, and the
// subtraction in Bytes relies on that.
class CReader {
public:
    explicit CReader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    bool AtEnd() const { return m_pos >= m_bytes.size(); }
    // Seven bits per byte, lowest group first, with the high bit set while more follow: AC 02
    // gives 44 + (2 << 7) = 300. Fails at the end of the data or after ten bytes without a last
    // one.
    bool Varint(uint64_t& value)
    {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (AtEnd())
                return false;
            auto byte = static_cast<unsigned char>(m_bytes[m_pos++]);
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                return true;
        }
        return false;
    }
    bool Bytes(uint64_t length, std::string_view& out)
    {
        // Compared with what remains, since adding a huge length to the position could wrap round
        // and pass.
        if (length > m_bytes.size() - m_pos)
            return false;
        out = m_bytes.substr(m_pos, length);
        m_pos += length;
        return true;
    }
    bool Skip(uint64_t length)
    {
        std::string_view ignored;
        return Bytes(length, ignored);
    }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

// Undoes the coding that keeps small negative numbers short: 0, 1, 2, 3 become 0, -1, 1, -2.
int64_t ZigZag(uint64_t value)
{
    return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
}

// Coordinates are running sums of deltas; a damaged stream may make them overflow, so they
// wrap instead (the city is then dropped as lying off the globe).
struct CDeltas {
    uint64_t lon = 0;
    uint64_t lat = 0;

    static double Add(uint64_t& sum, uint64_t zigzag)
    {
        // Stored values 300000 and then 99999 are steps of +150000 and -50000, giving 1.5 and then
        // 1.0 degrees.
        sum += static_cast<uint64_t>(ZigZag(zigzag));
        return static_cast<double>(static_cast<int64_t>(sum)) / 1e5;
    }
};

bool ReadField(CReader& reader, CityRow& city, CDeltas& deltas)
{
    uint64_t key = 0;
    if (!reader.Varint(key))
        return false;
    // The low three bits tell how the value is stored and the rest is the field number: 0x12 is
    // field 2, a length-prefixed text. Fields with other numbers are still consumed, so the reader
    // stays aligned.
    uint64_t tag = key >> 3;
    switch (key & 7) {
    case 0: {
        uint64_t value = 0;
        if (!reader.Varint(value))
            return false;
        if (tag == 1)
            city.geonameId = ZigZag(value);
        else if (tag == 9)
            city.population = static_cast<int64_t>(value & 0x7FFFFFFFFFFFull);
        else if (tag == 10)
            city.lon = CDeltas::Add(deltas.lon, value);
        else if (tag == 11)
            city.lat = CDeltas::Add(deltas.lat, value);
        return true;
    }
    case 2: {
        uint64_t length = 0;
        std::string_view text;
        if (!reader.Varint(length) || !reader.Bytes(length, text))
            return false;
        if (tag == 2)
            city.name = text;
        else if (tag == 3)
            city.country = text;
        else if (tag == 7)
            city.featureCode = text;
        else if (tag == 8)
            city.admin1 = text;
        return true;
    }
    case 1:
        return reader.Skip(8);
    case 5:
        return reader.Skip(4);
    default:
        return false;
    }
}

} // namespace

bool DecodeCityPbf(std::string_view bytes, std::vector<CityRow>& cities)
{
    CReader stream(bytes);
    CDeltas deltas;
    while (!stream.AtEnd()) {
        uint64_t length = 0;
        std::string_view message;
        if (!stream.Varint(length) || !stream.Bytes(length, message))
            return false;
        CReader reader(message);
        CityRow city;
        while (!reader.AtEnd())
            if (!ReadField(reader, city, deltas))
                return false;
        // A dropped city has already moved the running sums, so the cities after it keep their
        // right positions.
        if (!city.name.empty() && city.lon >= -180 && city.lon <= 180 && city.lat >= -90
            && city.lat <= 90)
            cities.push_back(std::move(city));
    }
    return true;
}

} // namespace atlasbuild::content
