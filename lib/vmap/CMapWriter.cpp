/*
 * Flattens a map model into a single byte image and saves it to disk. BuildTables turns the nested
 * model into flat arrays that refer to each other by index, and Serialise lays these out one after
 * another as tagged sections. The section table follows the last section, and the header goes in
 * last because it holds offsets and sizes known only then. WriteFile puts the finished bytes in a
 * temporary file and renames it into place.
 */
#include "vmap/CMapWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

namespace vmap {

namespace {

struct Tables {
    std::string strings;
    std::vector<LevelRecord> levels;
    std::vector<LayerRecord> layers;
    std::vector<ClassRecord> classes;
    std::vector<FeatureRecord> features;
    std::vector<PartRecord> parts;
    std::vector<Vertex> vertices;
    std::vector<PointRecord> points;
};

// The text is stored without a terminator, so the length in the reference is the only mark of its
// end. Equal texts are stored again each time.
StringRef AddString(std::string& pool, const std::string& text)
{
    StringRef ref { static_cast<uint32_t>(pool.size()), static_cast<uint32_t>(text.size()) };
    pool += text;
    return ref;
}

// Appends the parts and vertices but leaves adding the returned record to the caller. The first
// part's index is read before any part is pushed, so a feature's parts form one unbroken run.
FeatureRecord AddFeature(Tables& t, const MapFeature& f)
{
    FeatureRecord rec { f.cls, f.code, static_cast<uint32_t>(t.parts.size()), 0, 0, 0, 0, 0 };
    float west = std::numeric_limits<float>::max(), south = west;
    float east = -west, north = -west;
    for (const auto& part : f.parts) {
        if (part.size() < 2)
            continue;
        t.parts.push_back(
            { static_cast<uint32_t>(t.vertices.size()), static_cast<uint32_t>(part.size()) });
        for (const Vertex& v : part) {
            west = std::min(west, v.lon);
            east = std::max(east, v.lon);
            south = std::min(south, v.lat);
            north = std::max(north, v.lat);
            t.vertices.push_back(v);
        }
        ++rec.partCount;
    }
    // With no vertex seen, the box would still hold its inverted starting limits.
    if (rec.partCount == 0)
        west = east = south = north = 0;
    rec.west = west;
    rec.south = south;
    rec.east = east;
    rec.north = north;
    return rec;
}

void AddLevel(Tables& t, const MapLevel& level)
{
    // Starting indices are taken before this level adds anything: if earlier levels left 10
    // features and this one adds 3, the record says first 10, count 3.
    LevelRecord rec { level.extent, static_cast<uint32_t>(t.features.size()), 0,
        static_cast<uint32_t>(t.points.size()), 0 };
    std::vector<const MapFeature*> features;
    for (const auto& f : level.features)
        features.push_back(&f);
    // Pointers are sorted, so the model stays untouched; the stable sort keeps the model's order
    // within a class.
    std::stable_sort(features.begin(), features.end(),
        [](const MapFeature* a, const MapFeature* b) { return a->cls < b->cls; });
    for (const MapFeature* f : features) {
        FeatureRecord fr = AddFeature(t, *f);
        // Such a feature has added no parts or vertices, so skipping it leaves nothing stray in
        // the tables.
        if (fr.partCount == 0)
            continue;
        t.features.push_back(fr);
        ++rec.featureCount;
    }
    std::vector<const MapPoint*> points;
    for (const auto& p : level.points)
        points.push_back(&p);
    // By class, then from west to east, so a view finds its points by longitude.
    std::stable_sort(points.begin(), points.end(), [](const MapPoint* a, const MapPoint* b) {
        return a->cls != b->cls ? a->cls < b->cls : a->lon < b->lon;
    });
    for (const MapPoint* p : points) {
        t.points.push_back(
            { p->cls, p->code, p->lon, p->lat, AddString(t.strings, p->text), p->rank, 0 });
        ++rec.pointCount;
    }
    t.levels.push_back(rec);
}

// Classes keep the model's order, because features and points name their class by its position.
Tables BuildTables(const MapModel& model)
{
    Tables t;
    for (const auto& name : model.layers)
        t.layers.push_back({ AddString(t.strings, name) });
    for (const auto& c : model.classes) {
        t.classes.push_back({ AddString(t.strings, c.name), c.layer, static_cast<uint8_t>(c.kind),
            c.legendStyle, c.listed ? uint8_t(1) : uint8_t(0), c.visible ? uint8_t(1) : uint8_t(0),
            c.lineWidth, c.textSize, c.fillColour, c.lineColour, c.symbol, c.flags });
    }
    for (const auto& level : model.levels)
        AddLevel(t, level);
    return t;
}

template <typename T>
void Append(std::vector<unsigned char>& out, std::vector<SectionRecord>& table, uint32_t tag,
    const T* data, size_t count)
{
    // Sections start on multiples of 8: after one ending at byte 101, three zeros bring the next
    // to 104. The padding counts towards no section.
    while (out.size() % 8 != 0)
        out.push_back(0);
    table.push_back({ tag, static_cast<uint32_t>(sizeof(T)), out.size(), count });
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

} // namespace

std::vector<unsigned char> CMapWriter::Serialise(const MapModel& model)
{
    Tables t = BuildTables(model);
    // Room for the header comes first, so section offsets count from the start of the file.
    std::vector<unsigned char> out(sizeof(FileHeader), 0);
    std::vector<SectionRecord> table;
    Append(out, table, kTagStrings, t.strings.data(), t.strings.size());
    Append(out, table, kTagLevels, t.levels.data(), t.levels.size());
    Append(out, table, kTagLayers, t.layers.data(), t.layers.size());
    Append(out, table, kTagClasses, t.classes.data(), t.classes.size());
    Append(out, table, kTagFeatures, t.features.data(), t.features.size());
    Append(out, table, kTagParts, t.parts.data(), t.parts.size());
    Append(out, table, kTagVertices, t.vertices.data(), t.vertices.size());
    Append(out, table, kTagPoints, t.points.data(), t.points.size());
    while (out.size() % 8 != 0)
        out.push_back(0);
    FileHeader header {};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.version = kVersion;
    header.headerSize = sizeof(FileHeader);
    header.sectionCount = static_cast<uint32_t>(table.size());
    header.sectionTableOffset = out.size();
    const auto* tableBytes = reinterpret_cast<const unsigned char*>(table.data());
    out.insert(out.end(), tableBytes, tableBytes + table.size() * sizeof(SectionRecord));
    header.fileSize = out.size();
    std::memcpy(out.data(), &header, sizeof(header));
    return out;
}

bool CMapWriter::WriteFile(const MapModel& model, const std::string& path)
{
    std::vector<unsigned char> bytes = Serialise(model);
    std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered data, so a write error may show only here. The close stands first
    // so that it also runs after a short write.
    ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (ok)
        std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace vmap
