/*
 * Decodes a big-endian placemark cache into Placemark values. DecodePlacemarkCache checks the
 * leading number, passes over the version and then reads records until the bytes run out, as no
 * record count is read. ReadPlacemark fixes the order of the fields, and CReader holds the one
 * position that each read moves forward. A read that does not fit returns false, and that result
 * travels up through every level to the caller.
 */
#include "content/Sources.h"

#include <cstring>

namespace atlasbuild::content {
namespace {

constexpr uint32_t kMagic = 0x31415926;

class CReader {
public:
    explicit CReader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    bool AtEnd() const { return m_pos >= m_bytes.size(); }
    bool Unsigned(int size, uint64_t& value)
    {
        // The position never passes the end, so the subtraction cannot wrap. The test comes before
        // any byte is taken, so a failed read leaves the position and the value as they were.
        if (m_bytes.size() - m_pos < static_cast<size_t>(size))
            return false;
        value = 0;
        // The most significant byte comes first: 01 02 gives 1, then 1 * 256 + 2 = 258.
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<unsigned char>(m_bytes[m_pos++]);
        return true;
    }
    bool Double(double& value)
    {
        uint64_t bits = 0;
        if (!Unsigned(8, bits))
            return false;
        // Copying the bits reinterprets them as a double without breaking the aliasing rules.
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    // A UTF-16BE string with its byte length in front (all ones for a null string), as UTF-8.
    bool String(std::string& out)
    {
        uint64_t length = 0;
        out.clear();
        if (!Unsigned(4, length))
            return false;
        if (length == 0xFFFFFFFF)
            return true;
        // UTF-16 units take two bytes, so an odd length is refused. The comparison with what is
        // left also keeps the loop and the later step of the position inside the buffer.
        if (length % 2 != 0 || length > m_bytes.size() - m_pos)
            return false;
        for (size_t i = 0; i < length; i += 2) {
            uint32_t unit = (static_cast<unsigned char>(m_bytes[m_pos + i]) << 8)
                | static_cast<unsigned char>(m_bytes[m_pos + i + 1]);
            // Characters above U+FFFF are stored as two units: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = U+1F600. The second unit must still lie within the string's own
            // length.
            if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < length) {
                uint32_t low = (static_cast<unsigned char>(m_bytes[m_pos + i + 2]) << 8)
                    | static_cast<unsigned char>(m_bytes[m_pos + i + 3]);
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
            AppendUtf8(out, unit);
        }
        m_pos += length;
        return true;
    }

private:
    static void AppendUtf8(std::string& out, uint32_t cp)
    {
        // Each branch writes all but the last byte, which the line at the end adds for every form
        // longer than one byte. U+00E9 becomes C3 here and A9 there.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            return;
        }
        if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | ((cp >> 18) & 0x07));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }

    std::string_view m_bytes;
    size_t m_pos = 0;
};

bool ReadPlacemark(CReader& reader, Placemark& mark)
{
    std::string state;
    uint64_t population = 0;
    uint64_t ignored = 0;
    double radiansLon = 0;
    double radiansLat = 0;
    // The order of these reads is the layout of a record. The state and the last two numbers are
    // not kept, but must be read to reach the next record; the first failure stops the chain.
    bool read = reader.String(mark.name) && reader.Double(radiansLon) && reader.Double(radiansLat)
        && reader.Double(mark.altitude) && reader.String(mark.role)
        && reader.String(mark.description) && reader.String(mark.country) && reader.String(state)
        && reader.Double(mark.area) && reader.Unsigned(8, population) && reader.Unsigned(2, ignored)
        && reader.Unsigned(1, ignored);
    constexpr double kDegrees = 57.29577951308232;
    // The cache holds radians, Placemark degrees. After a failed read these values mean nothing,
    // and the caller drops the mark.
    mark.lon = radiansLon * kDegrees;
    mark.lat = radiansLat * kDegrees;
    mark.population = static_cast<int64_t>(population);
    return read;
}

} // namespace

bool DecodePlacemarkCache(std::string_view bytes, std::vector<Placemark>& placemarks)
{
    CReader reader(bytes);
    uint64_t magic = 0;
    uint64_t version = 0;
    if (!reader.Unsigned(4, magic) || magic != kMagic || !reader.Unsigned(4, version))
        return false;
    // The end is tested only between records, so bytes that stop inside one give false. The
    // records decoded before that stay in placemarks, which is appended to and not cleared.
    while (!reader.AtEnd()) {
        Placemark mark;
        if (!ReadPlacemark(reader, mark))
            return false;
        placemarks.push_back(std::move(mark));
    }
    return true;
}

} // namespace atlasbuild::content
