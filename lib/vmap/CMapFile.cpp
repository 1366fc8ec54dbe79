#include "vmap/CMapFile.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vmap {

namespace {

constexpr uint32_t kMaxSections = 64;
constexpr size_t kMaxLevels = 64;
// Vertices are degrees; the builder keeps them within a turn either side of the date line,
// so every shifted copy a wrapped view draws stays small enough to project.
constexpr float kMaxLongitude = 360.0f;
constexpr float kMaxLatitude = 90.0f;

bool InRange(uint64_t first, uint64_t count, uint64_t total)
{
    return (first <= total) & (count <= total - first);
}

// A float's magnitude orders like its bits with the sign cleared, and NaN and infinities sort
// above every finite value, so range checks over whole sections are integer comparisons
// without branches.
uint32_t Magnitude(float v)
{
    return std::bit_cast<uint32_t>(v) & 0x7fffffffu;
}

constexpr uint32_t kInfinityBits = 0x7f800000u;
const uint32_t kLongitudeBits = std::bit_cast<uint32_t>(kMaxLongitude);
const uint32_t kLatitudeBits = std::bit_cast<uint32_t>(kMaxLatitude);

bool FiniteBox(const FeatureRecord& f)
{
    return (Magnitude(f.west) < kInfinityBits) & (Magnitude(f.east) < kInfinityBits)
        & (Magnitude(f.south) < kInfinityBits) & (Magnitude(f.north) < kInfinityBits)
        & (f.west <= f.east) & (f.south <= f.north);
}

bool ValidLonLat(float lon, float lat)
{
    return (Magnitude(lon) <= kLongitudeBits) & (Magnitude(lat) <= kLatitudeBits);
}

// The vertex section is most of the file, so its check is what opening costs: four
// coordinates (two vertices) go through a vector register at a time, four registers a step,
// without early exits.
// Magnitudes and limits stay below 2^31, so the lanes compare as signed numbers, which the
// vector unit does in one instruction.
using Lanes = int32_t __attribute__((vector_size(16)));
using FloatLanes = float __attribute__((vector_size(16)));

bool VerticesInRange(std::span<const Vertex> vertices)
{
    const auto lon = static_cast<int32_t>(kLongitudeBits),
               lat = static_cast<int32_t>(kLatitudeBits);
    const Lanes limit = { lon, lat, lon, lat };
    const Lanes magnitude = { 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff };
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(vertices.data());
    auto over = [&](size_t pair) {
        Lanes v;
        std::memcpy(&v, bytes + pair * sizeof(Lanes), sizeof(Lanes));
        return (v & magnitude) > limit;
    };
    Lanes a = {}, b = {}, c = {}, d = {};
    const size_t pairs = vertices.size() / 2;
    size_t i = 0;
    for (; i + 4 <= pairs; i += 4) {
        a |= over(i);
        b |= over(i + 1);
        c |= over(i + 2);
        d |= over(i + 3);
    }
    for (; i < pairs; ++i)
        a |= over(i);
    a |= b | c | d;
    bool valid = (a[0] | a[1] | a[2] | a[3]) == 0;
    if (vertices.size() % 2)
        valid = valid && ValidLonLat(vertices.back().lon, vertices.back().lat);
    return valid;
}

constexpr size_t kVertexPieces = 4;
// Files from this size are checked on up to this many threads.
constexpr size_t kThreadsFrom = 4u << 20;
constexpr unsigned kMaxThreads = 4;

// Runs every check once, on up to `threads` threads counting this one.
void RunChecks(std::span<const std::function<bool()>> checks, bool* passed, unsigned threads)
{
    std::atomic<size_t> next { 0 };
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < checks.size();)
            passed[i] = checks[i]();
    };
    threads = std::min(threads, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    try {
        for (unsigned t = 1; t < threads; ++t)
            helpers.emplace_back(work);
    } catch (...) {
        // No thread to spare: this one does the rest.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

// Each section of the file and the size of one of its records.
struct SectionRecordSize {
    uint32_t tag;
    uint32_t recordSize;
};

constexpr SectionRecordSize kSections[] = {
    { kTagStrings, 1 },
    { kTagLevels, sizeof(LevelRecord) },
    { kTagLayers, sizeof(LayerRecord) },
    { kTagClasses, sizeof(ClassRecord) },
    { kTagFeatures, sizeof(FeatureRecord) },
    { kTagParts, sizeof(PartRecord) },
    { kTagVertices, sizeof(Vertex) },
    { kTagPoints, sizeof(PointRecord) },
};

} // namespace

CMapFile::~CMapFile()
{
    Close();
}

void CMapFile::Close()
{
    if (m_mapping)
        munmap(m_mapping, m_size);
    m_mapping = nullptr;
    m_data = nullptr;
    m_size = 0;
    m_strings = nullptr;
    m_stringBytes = 0;
    m_levels = {};
    m_layers = {};
    m_classes = {};
    m_features = {};
    m_parts = {};
    m_vertices = {};
    m_points = {};
}

bool CMapFile::Open(const std::string& path)
{
    Close();
    m_error = "cannot open the file";
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 1) {
        ::close(fd);
        return false;
    }
    size_t size = static_cast<size_t>(st.st_size);
    void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapping == MAP_FAILED)
        return false;
    m_mapping = mapping;
    m_data = static_cast<const unsigned char*>(mapping);
    m_size = size;
    if (!Validate()) {
        const char* error = m_error;
        Close();
        m_error = error;
        return false;
    }
    return true;
}

bool CMapFile::Attach(const void* data, size_t size)
{
    Close();
    if (!data || reinterpret_cast<uintptr_t>(data) % alignof(double) != 0)
        return false;
    m_data = static_cast<const unsigned char*>(data);
    m_size = size;
    if (!Validate()) {
        const char* error = m_error;
        Close();
        m_error = error;
        return false;
    }
    return true;
}

// Levels and classes come first: the other checks index them. Those others read the bulk of
// the file and depend on nothing but them, so a large file has them shared out among a few
// threads (the vertices in several pieces); a small one, or one where no thread can be
// started, runs the same pieces here, one after the other.
bool CMapFile::Validate()
{
    if (!MapSections()) {
        m_error = "bad header or section table";
        return false;
    }
    if (!CheckLevels()) {
        m_error = "bad zoom levels";
        return false;
    }
    if (!CheckClasses()) {
        m_error = "bad layers or classes";
        return false;
    }
    const std::function<bool()> checks[] = {
        [this] { return CheckFeatures(); },
        [this] { return CheckParts(); },
        [this] { return CheckLooseVertices(); },
        [this] { return CheckFeatureGeometry(FeaturePiece(0), FeaturePiece(1)); },
        [this] { return CheckFeatureGeometry(FeaturePiece(1), FeaturePiece(2)); },
        [this] { return CheckFeatureGeometry(FeaturePiece(2), FeaturePiece(3)); },
        [this] { return CheckFeatureGeometry(FeaturePiece(3), FeaturePiece(4)); },
        [this] { return CheckPoints(); },
    };
    static_assert(kVertexPieces == 4);
    const char* const errors[] = { "bad features", "bad parts or vertices", "bad parts or vertices",
        "bad feature parts, boxes or vertices", "bad feature parts, boxes or vertices",
        "bad feature parts, boxes or vertices", "bad feature parts, boxes or vertices",
        "bad points" };
    bool passed[std::size(checks)] = {};
    RunChecks(checks, passed, m_size >= kThreadsFrom ? kMaxThreads : 1);
    for (size_t i = 0; i < std::size(checks); ++i)
        if (!passed[i]) {
            m_error = errors[i];
            return false;
        }
    m_error = "";
    return true;
}

// Header and section table: every section must lie inside the file, aligned, with the record
// size this version defines; each known section appears exactly once.
bool CMapFile::MapSections()
{
    if (m_size < sizeof(FileHeader))
        return false;
    const auto* header = reinterpret_cast<const FileHeader*>(m_data);
    for (size_t i = 0; i < sizeof(kMagic); ++i)
        if (header->magic[i] != kMagic[i])
            return false;
    if (header->version != kVersion || header->headerSize != sizeof(FileHeader)
        || header->fileSize != m_size || header->flags != 0
        || std::any_of(std::begin(header->reserved), std::end(header->reserved),
            [](uint8_t b) { return b != 0; })
        || header->sectionCount > kMaxSections || header->sectionTableOffset % 8 != 0
        || !InRange(header->sectionTableOffset,
            uint64_t(header->sectionCount) * sizeof(SectionRecord), m_size))
        return false;
    const auto* table = reinterpret_cast<const SectionRecord*>(m_data + header->sectionTableOffset);
    const void* found[std::size(kSections)] = {};
    uint64_t counts[std::size(kSections)] = {};
    for (uint32_t s = 0; s < header->sectionCount; ++s) {
        const SectionRecord& sec = table[s];
        for (size_t k = 0; k < std::size(kSections); ++k) {
            if (sec.tag != kSections[k].tag)
                continue;
            if (found[k] || sec.recordSize != kSections[k].recordSize || sec.offset % 8 != 0
                || sec.count > m_size || !InRange(sec.offset, sec.count * sec.recordSize, m_size))
                return false;
            found[k] = m_data + sec.offset;
            counts[k] = sec.count;
        }
    }
    for (const void* p : found)
        if (!p)
            return false;
    m_strings = static_cast<const char*>(found[0]);
    m_stringBytes = counts[0];
    m_levels = { static_cast<const LevelRecord*>(found[1]), counts[1] };
    m_layers = { static_cast<const LayerRecord*>(found[2]), counts[2] };
    m_classes = { static_cast<const ClassRecord*>(found[3]), counts[3] };
    m_features = { static_cast<const FeatureRecord*>(found[4]), counts[4] };
    m_parts = { static_cast<const PartRecord*>(found[5]), counts[5] };
    m_vertices = { static_cast<const Vertex*>(found[6]), counts[6] };
    m_points = { static_cast<const PointRecord*>(found[7]), counts[7] };
    return m_layers.size() <= 0xffff && m_classes.size() <= 0xffff;
}

bool CMapFile::CheckRef(StringRef ref) const
{
    return InRange(ref.offset, ref.length, m_stringBytes);
}

// Levels run from the closest (smallest extent) to the whole world.
bool CMapFile::CheckLevels() const
{
    if (m_levels.empty() || m_levels.size() > kMaxLevels)
        return false;
    double previous = 0.0;
    for (const LevelRecord& level : m_levels) {
        if (!std::isfinite(level.extent) || level.extent <= previous
            || !InRange(level.firstFeature, level.featureCount, m_features.size())
            || !InRange(level.firstPoint, level.pointCount, m_points.size()))
            return false;
        previous = level.extent;
    }
    return true;
}

bool CMapFile::CheckClasses() const
{
    for (const LayerRecord& layer : m_layers)
        if (!CheckRef(layer.name))
            return false;
    for (const ClassRecord& c : m_classes)
        if (!CheckRef(c.name) || c.layer >= m_layers.size() || c.kind > 3 || c.legendStyle > 3)
            return false;
    return true;
}

// Inside a level, features come in class order: the class order is the drawing order. Points
// also come in class order, and inside a class from west to east. A class's kind is looked up
// where the class changes, as the order makes the rest of its run the same class.
bool CMapFile::CheckFeatures() const
{
    const size_t classes = m_classes.size(), parts = m_parts.size();
    for (size_t l = 0; l < m_levels.size(); ++l) {
        uint32_t previous = ~0u;
        for (const FeatureRecord& f : LevelFeatures(l)) {
            bool valid = (f.cls < classes) & (f.cls >= previous || previous == ~0u) & FiniteBox(f)
                & InRange(f.firstPart, f.partCount, parts);
            if (!valid)
                return false;
            if (f.cls == previous)
                continue;
            auto kind = static_cast<ClassKind>(m_classes[f.cls].kind);
            if (kind != ClassKind::Area && kind != ClassKind::Line)
                return false;
            previous = f.cls;
        }
    }
    return true;
}

// Parts follow one another through the vertices without sharing any, so all the parts
// together never ask for more vertices than the file holds.
bool CMapFile::CheckParts() const
{
    const size_t vertices = m_vertices.size();
    bool valid = true;
    uint64_t end = 0;
    for (const PartRecord& p : m_parts) {
        valid &= (p.vertexCount >= 2) & InRange(p.firstVertex, p.vertexCount, vertices)
            & (p.firstVertex >= end);
        end = uint64_t(p.firstVertex) + p.vertexCount;
    }
    return valid;
}

// Features likewise follow one another through the parts, and every vertex of a feature lies
// in its box, which is what drawing relies on to pass over features outside the view. The
// vertices' own limits are checked in the same pass, as this is where opening spends its time.
// Checks its own ranges, as it runs beside the check of the parts.
bool CMapFile::CheckFeatureGeometry(size_t first, size_t last) const
{
    const size_t parts = m_parts.size(), vertices = m_vertices.size();
    uint64_t end = 0;
    if (first > 0)
        end = uint64_t(m_features[first - 1].firstPart) + m_features[first - 1].partCount;
    const auto lon = static_cast<int32_t>(kLongitudeBits),
               lat = static_cast<int32_t>(kLatitudeBits);
    const Lanes limit = { lon, lat, lon, lat };
    const Lanes magnitude = { 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff };
    Lanes bad = {};
    bool valid = true;
    for (const FeatureRecord& f : m_features.subspan(first, last - first)) {
        if (!InRange(f.firstPart, f.partCount, parts) || f.firstPart < end)
            return false;
        end = uint64_t(f.firstPart) + f.partCount;
        const FloatLanes low = { f.west, f.south, f.west, f.south };
        const FloatLanes high = { f.east, f.north, f.east, f.north };
        for (const PartRecord& p : m_parts.subspan(f.firstPart, f.partCount)) {
            if (!InRange(p.firstVertex, p.vertexCount, vertices))
                return false;
            const unsigned char* bytes
                = reinterpret_cast<const unsigned char*>(m_vertices.data() + p.firstVertex);
            const size_t pairs = p.vertexCount / 2;
            for (size_t i = 0; i < pairs; ++i) {
                FloatLanes v;
                Lanes bits;
                std::memcpy(&v, bytes + i * sizeof(FloatLanes), sizeof(FloatLanes));
                std::memcpy(&bits, &v, sizeof(bits));
                bad |= (v < low) | (v > high) | ((bits & magnitude) > limit);
            }
            if (p.vertexCount % 2) {
                const Vertex& v = m_vertices[p.firstVertex + p.vertexCount - 1];
                valid &= ValidLonLat(v.lon, v.lat) & (v.lon >= f.west) & (v.lon <= f.east)
                    & (v.lat >= f.south) & (v.lat <= f.north);
            }
        }
    }
    return valid && (bad[0] | bad[1] | bad[2] | bad[3]) == 0;
}

// The vertices no feature draws (the writer leaves none) still keep to the limits. In a file
// whose features and parts follow one another, they are the gaps between the features' parts.
bool CMapFile::CheckLooseVertices() const
{
    const size_t parts = m_parts.size(), vertices = m_vertices.size();
    uint64_t covered = 0;
    bool valid = true;
    for (const FeatureRecord& f : m_features) {
        if (!InRange(f.firstPart, f.partCount, parts))
            return false;
        for (const PartRecord& p : m_parts.subspan(f.firstPart, f.partCount)) {
            if (!InRange(p.firstVertex, p.vertexCount, vertices))
                return false;
            if (p.firstVertex > covered)
                valid &= VerticesInRange(m_vertices.subspan(covered, p.firstVertex - covered));
            covered = std::max<uint64_t>(covered, uint64_t(p.firstVertex) + p.vertexCount);
        }
    }
    return valid && VerticesInRange(m_vertices.subspan(covered));
}

// Where the k-th of the pieces the features are checked in begins: about an equal share of
// the vertices each, as the closer levels have many more of them per feature.
size_t CMapFile::FeaturePiece(size_t k) const
{
    if (k >= kVertexPieces)
        return m_features.size();
    const uint64_t share = m_vertices.size() * k / kVertexPieces;
    const auto begins = [this, share](const FeatureRecord& f) {
        return f.firstPart < m_parts.size() && m_parts[f.firstPart].firstVertex < share;
    };
    return static_cast<size_t>(
        std::partition_point(m_features.begin(), m_features.end(), begins) - m_features.begin());
}

bool CMapFile::CheckPoints() const
{
    const size_t classes = m_classes.size();
    for (size_t l = 0; l < m_levels.size(); ++l) {
        uint32_t previous = ~0u;
        float previousLon = -kMaxLongitude;
        for (const PointRecord& p : LevelPoints(l)) {
            bool same = p.cls == previous;
            bool valid = (p.cls < classes) & (p.cls >= previous || previous == ~0u)
                & CheckRef(p.text) & ValidLonLat(p.lon, p.lat) & !(same & (p.lon < previousLon));
            if (!valid)
                return false;
            previousLon = p.lon;
            if (same)
                continue;
            auto kind = static_cast<ClassKind>(m_classes[p.cls].kind);
            if (kind != ClassKind::Symbol && kind != ClassKind::Text)
                return false;
            previous = p.cls;
        }
    }
    return true;
}

std::span<const FeatureRecord> CMapFile::LevelFeatures(size_t level) const
{
    if (level >= m_levels.size())
        return {};
    return m_features.subspan(m_levels[level].firstFeature, m_levels[level].featureCount);
}

std::span<const PointRecord> CMapFile::LevelPoints(size_t level) const
{
    if (level >= m_levels.size())
        return {};
    return m_points.subspan(m_levels[level].firstPoint, m_levels[level].pointCount);
}

size_t CMapFile::LevelFor(double extent) const
{
    size_t level = 0;
    for (size_t i = 1; i < m_levels.size(); ++i)
        if (m_levels[i].extent <= extent)
            level = i;
    return level;
}

} // namespace vmap
