/*
 * Turns the bytes of a picture file into a checked outline: geometry, code tables or the name and
 * id of a shared table, and one byte range per code section. Parse runs a single reader through
 * the header and then the sections, so each stage starts where the previous one stopped. Section
 * contents are not decoded here.
 */
#include "fif/CFifImage.h"

#include <cstring>

namespace fif {

bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..")
        return false;
    for (char c : name) {
        // Where char is signed, a byte such as 0xC3 would compare as -61 and be refused as a
        // control character; unsigned, it passes.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

bool CFifImage::Parse(const uint8_t* data, size_t size)
{
    if (!data)
        return false;
    CByteReader in(data, size);
    // ParseSections needs the channel and level counts ParseHeader sets. Members are filled before
    // they are checked, so after a false result the object may hold partial values.
    return ParseHeader(in) && ParseSections(in);
}

// FORMAT.md "Header".
bool CFifImage::ParseHeader(CByteReader& in)
{
    const uint8_t* magic = in.ReadBytes(4);
    if (!magic || std::memcmp(magic, kFifMagic, 4) != 0)
        return false;
    const uint32_t version = in.Read8();
    const uint32_t flags = in.Read8();
    m_width = static_cast<int>(in.Read16());
    m_height = static_cast<int>(in.Read16());
    const uint32_t bits = in.Read8();
    m_levels = static_cast<int>(in.Read8());
    m_rootLog2 = static_cast<int>(in.Read8());
    const uint32_t nameLength = in.Read8();
    for (int& r : m_radius)
        r = static_cast<int>(in.Read8());
    if (!in.Ok() || version != kVersion || (flags & ~uint32_t { kFlagSharedTables }) != 0)
        return false;
    if (m_width < 1 || m_height < 1 || m_width > kMaxStoredSide || m_height > kMaxStoredSide)
        return false;
    if (bits != 8 && bits != 24)
        return false;
    m_channels = bits == 24 ? 3 : 1;
    // The smallest block is at least 2 x 2, which bounds the nodes a picture can hold.
    if (m_rootLog2 < kMinRootLog2 || m_rootLog2 > kMaxRootLog2 || m_levels < 1
        || m_levels > kMaxLevels || m_rootLog2 - (m_levels - 1) < 1)
        return false;
    // Entries past the last used level are checked too.
    for (int r : m_radius)
        if (r > kMaxRadius)
            return false;
    m_shared = (flags & kFlagSharedTables) != 0;
    const uint8_t* name = in.ReadBytes(nameLength);
    if (!name)
        return false;
    m_tableName.assign(reinterpret_cast<const char*>(name), nameLength);
    // The flag and the name must agree: both present or both absent.
    if (m_shared != !m_tableName.empty() || (m_shared && !IsPlainFileName(m_tableName)))
        return false;
    if (m_shared) {
        m_sharedId = in.Read32();
        return in.Ok();
    }
    return m_tables.Parse(in);
}

// FORMAT.md "Sections": a directory of 32-bit lengths, channel by channel, level by level
// and part by part, then the sections back to back; together they must fit in the file.
bool CFifImage::ParseSections(CByteReader& in)
{
    // Five levels in colour give 3 * 5 * 2 = 30 lengths, 120 bytes.
    std::array<std::array<std::array<uint32_t, 2>, kMaxLevels>, 3> lengths {};
    for (int c = 0; c < m_channels; ++c)
        for (int l = 0; l < m_levels; ++l)
            for (uint32_t& n : lengths[c][l])
                n = in.Read32();
    if (!in.Ok())
        return false;
    for (int c = 0; c < m_channels; ++c)
        for (int l = 0; l < m_levels; ++l)
            for (int part = 0; part < 2; ++part) {
                const uint32_t n = lengths[c][l][part];
                const uint8_t* bytes = in.ReadBytes(n);
                if (!bytes)
                    return false;
                // Only the pointer is kept, so the file's bytes must outlive the decoding.
                m_sections[c][l][part] = { bytes, n };
            }
    return true;
}

} // namespace fif
