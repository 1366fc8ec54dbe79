/*
 * Decodes a binary file of map features into paths in degrees. Load reads the file whole and Parse
 * takes it apart through CReader, which checks each read against the bytes left. ReadPath and
 * ReadNodes handle one path, and Parse joins neighbouring records with the same id into one
 * feature. On a false return the features may hold what was decoded so far, so callers must go by
 * the result.
 */
#include "map/CPn2File.h"

#include <fstream>
#include <iterator>

namespace atlasbuild::map {

namespace {

constexpr double kUnit = 1.0 / 120.0; // degrees per stored step
// The record kind that holds several parts, each with a kind, an id and a path of its own.
constexpr uint8_t kMulti = 4;

// Takes big-endian values from the front of the bytes. A read that fails leaves both the position
// and the caller's variable as they were.
class CReader {
public:
    explicit CReader(std::span<const uint8_t> bytes)
        : m_bytes(bytes)
    {
    }
    bool U8(uint8_t& v)
    {
        return Take(1, [&](const uint8_t* p) { v = p[0]; });
    }
    bool I8(int8_t& v)
    {
        return Take(1, [&](const uint8_t* p) { v = static_cast<int8_t>(p[0]); });
    }
    bool I16(int16_t& v)
    {
        // The bytes FF 88 give -120, which as a coordinate is -1 degree.
        return Take(2, [&](const uint8_t* p) { v = static_cast<int16_t>(p[0] << 8 | p[1]); });
    }
    bool U32(uint32_t& v)
    {
        return Take(4, [&](const uint8_t* p) {
            v = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        });
    }
    size_t Left() const { return m_bytes.size() - m_at; }

private:
    template <typename F> bool Take(size_t n, F&& f)
    {
        if (Left() < n)
            return false;
        f(m_bytes.data() + m_at);
        m_at += n;
        return true;
    }
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

// Each absolute node is followed by steps relative to it.
bool ReadNodes(CReader& r, uint32_t count, Path& path)
{
    // Every node takes at least six bytes, which bounds a lying count before reserving.
    if (count > r.Left() / 6)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        int16_t lat = 0, lon = 0, steps = 0;
        // A negative step count would skip the loop below and pass for a node without steps, so it
        // is refused.
        if (!r.I16(lat) || !r.I16(lon) || !r.I16(steps) || steps < 0)
            return false;
        path.push_back({ lon * kUnit, lat * kUnit });
        for (int16_t s = 0; s < steps; ++s) {
            int8_t dlat = 0, dlon = 0;
            if (!r.I8(dlat) || !r.I8(dlon))
                return false;
            // Steps count from the node, not from the step before: longitude 1200 with steps 5 and
            // 7 gives 1205 and 1207, or about 10.042 and 10.058 degrees.
            path.push_back({ (lon + dlon) * kUnit, (lat + dlat) * kUnit });
        }
    }
    return true;
}

// Path and kind are added together and only after the path was read in full, so a feature's
// `paths` and `kinds` stay the same length.
bool ReadPath(CReader& r, uint8_t kind, CPn2File::Feature& feature)
{
    uint32_t count = 0;
    Path path;
    if (kind > CPn2File::kInner || !r.U32(count) || !ReadNodes(r, count, path))
        return false;
    feature.paths.push_back(std::move(path));
    feature.kinds.push_back(static_cast<CPn2File::PathKind>(kind));
    return true;
}

} // namespace

bool CPn2File::Load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return Parse(bytes);
}

bool CPn2File::Parse(std::span<const uint8_t> bytes)
{
    m_features.clear();
    CReader r(bytes);
    uint8_t version = 0, hasColour = 0;
    uint32_t records = 0;
    if (!r.U8(version) || version != 2 || !r.U32(records) || !r.U8(hasColour))
        return false;
    // The record count counts paths, those inside multi-geometries included.
    uint32_t paths = 0;
    while (paths < records) {
        uint8_t kind = 0, colour = 0;
        uint32_t id = 0;
        if (!r.U8(kind) || !r.U32(id))
            return false;
        // Only the record just before is compared, so an id that returns after another one starts
        // a new feature. The colour byte is present only where a feature starts; it is read to
        // keep the position right and not stored.
        if (m_features.empty() || m_features.back().id != id) {
            if (hasColour && !r.U8(colour))
                return false;
            m_features.push_back({ id, {}, {} });
        }
        Feature& feature = m_features.back();
        if (kind != kMulti) {
            if (!ReadPath(r, kind, feature))
                return false;
            ++paths;
            continue;
        }
        uint8_t parts = 0;
        if (!r.U8(parts))
            return false;
        for (uint8_t p = 0; p < parts; ++p) {
            uint8_t partKind = 0;
            uint32_t partId = 0;
            // A part's own id is read to get past it; the path goes to the enclosing record's
            // feature.
            if (!r.U8(partKind) || !r.U32(partId) || !ReadPath(r, partKind, feature))
                return false;
            ++paths;
        }
        // A multi-geometry without parts adds no path and would not move the count on, so it is
        // taken as malformed.
        if (parts == 0)
            return false;
    }
    // Bytes left over after the last path mean that the count and the content disagree.
    return r.Left() == 0;
}

} // namespace atlasbuild::map
