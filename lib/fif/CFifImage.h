#pragma once

// The parsed outline of a FIF file: its header, the transform table it names and the byte
// ranges of its code sections. Parsing checks every size and range, so later stages can
// trust the geometry; the section contents are checked while they are decoded.

#include "fif/CCodeTables.h"
#include "fif/FifFormat.h"

#include <array>
#include <cstdint>
#include <string>

namespace fif {

struct Section {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

class CFifImage {
public:
    [[nodiscard]] bool Parse(const uint8_t* data, size_t size);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_channels == 3 ? 24 : 8; }
    int Channels() const { return m_channels; }
    int Levels() const { return m_levels; }
    int RootSize() const { return 1 << m_rootLog2; }
    int BlockSize(int level) const { return RootSize() >> level; }
    int Radius(int level) const { return m_radius[level]; }

    // The plane of a channel: luma at the picture's size, chroma at half of it rounded up.
    int PlaneWidth(int channel) const { return channel == 0 ? m_width : HalfUp(m_width); }
    int PlaneHeight(int channel) const { return channel == 0 ? m_height : HalfUp(m_height); }

    const std::string& TableName() const { return m_tableName; }
    bool UsesSharedTables() const { return m_shared; }
    uint32_t SharedTableId() const { return m_sharedId; }
    const CCodeTables& OwnTables() const { return m_tables; }

    // Part 0 of a level holds its split bits and means, part 1 the rest of its transforms, so
    // a decoder that needs only the means of a level reads only part 0.
    const Section& CodeSection(int channel, int level, int part) const
    {
        return m_sections[channel][level][part];
    }

private:
    bool ParseHeader(CByteReader& in);
    bool ParseSections(CByteReader& in);

    int m_width = 0;
    int m_height = 0;
    int m_channels = 0;
    int m_levels = 0;
    int m_rootLog2 = 0;
    std::array<int, kMaxLevels> m_radius {};
    std::string m_tableName;
    bool m_shared = false;
    uint32_t m_sharedId = 0;
    CCodeTables m_tables;
    std::array<std::array<std::array<Section, 2>, kMaxLevels>, 3> m_sections {};
};

// A table name is a plain file name: printable, without folders, so a picture can name a
// table beside it and nothing else.
bool IsPlainFileName(const std::string& name);

} // namespace fif
