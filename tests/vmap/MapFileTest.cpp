/*
 * Checks that the map file reader accepts what CMapWriter produces and refuses bytes that break a
 * rule of the format. A model from TestMaps.h is serialised and copied into Bytes, whose accessors
 * hand out references into the records, so a test can change one value in place and then attach
 * the result. The tests that damage records take a fresh copy for each case, which ties a refusal
 * to one fault. Values exactly at a limit are expected to be accepted, so a reader that refused
 * too much would fail as well.
 */
#include "TestMaps.h"
#include "vmap/CMapFile.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace vmap;

// Keeps the bytes 8-aligned, as a mapping is.
struct Bytes {
    // Whole doubles give the alignment, so the byte count is rounded up: 13 bytes take (13 + 7) /
    // 8 = 2 doubles, which is 16 bytes of room. The exact length is kept apart in size, and that
    // is what the tests hand to Attach.
    std::vector<double> storage;
    size_t size = 0;
    explicit Bytes(const std::vector<unsigned char>& b)
        : storage((b.size() + 7) / 8)
        , size(b.size())
    {
        // An empty vector may return a null pointer from data(), which memcpy must not be given
        // even for zero bytes. The truncation test gets here with its first size, 0.
        if (!b.empty())
            std::memcpy(storage.data(), b.data(), b.size());
    }
    unsigned char* Data() { return reinterpret_cast<unsigned char*>(storage.data()); }
    // Finds a section through the header and table inside the copy, so both must still be readable
    // when it is called. The first match wins. Once a tag has been overwritten, looking for the
    // old one ends in the exception.
    SectionRecord& Section(uint32_t tag)
    {
        auto* h = reinterpret_cast<FileHeader*>(Data());
        auto* table = reinterpret_cast<SectionRecord*>(Data() + h->sectionTableOffset);
        for (uint32_t i = 0; i < h->sectionCount; ++i)
            if (table[i].tag == tag)
                return table[i];
        throw std::runtime_error("no section");
    }
    // The caller keeps index below the section's count and names the T that is stored under the
    // tag, since the bytes are reinterpreted as they lie. The reference points into storage, so an
    // assignment through it changes the copy itself.
    template <typename T> T& Record(uint32_t tag, size_t index)
    {
        return reinterpret_cast<T*>(Data() + Section(tag).offset)[index];
    }
    FileHeader& Header() { return *reinterpret_cast<FileHeader*>(Data()); }
    // Every feature's box made as large as vertices may lie, so that only the vertices' own
    // limits decide.
    void WidenBoxes()
    {
        for (size_t i = 0; i < Section(kTagFeatures).count; ++i) {
            auto& f = Record<FeatureRecord>(kTagFeatures, i);
            f.west = -360;
            f.east = 360;
            f.south = -90;
            f.north = 90;
        }
    }
};

TEST(MapFile, OpensWhatTheWriterWrote)
{
    Bytes bytes(CMapWriter::Serialise(vmaptest::TwoIslands()));
    CMapFile file;
    ASSERT_TRUE(file.Attach(bytes.Data(), bytes.size));
    ASSERT_EQ(file.Levels().size(), 3u);
    EXPECT_EQ(file.Levels()[2].extent, 40000.0);
    EXPECT_EQ(file.Text(file.Layers()[0].name), "Physical");
    EXPECT_EQ(file.Text(file.Classes()[vmaptest::kCityName].name), "City Names");
    // Features come back in class order whatever order the model had them in.
    auto features = file.LevelFeatures(1);
    // Stops the test on a wrong count, because the lines below index into features.
    ASSERT_EQ(features.size(), 6u);
    for (size_t i = 1; i < features.size(); ++i)
        EXPECT_LE(features[i - 1].cls, features[i].cls);
    EXPECT_EQ(features[0].code, 1200u);
    EXPECT_FLOAT_EQ(features[0].west, -5.0f);
    EXPECT_EQ(file.Text(file.LevelPoints(0)[1].text), "Port");
}

TEST(MapFile, OpensFromDiskAndRefusesMissingFiles)
{
    auto path = std::filesystem::temp_directory_path() / "vmap-open-test.map";
    ASSERT_TRUE(CMapWriter::WriteFile(vmaptest::TwoIslands(), path.string()));
    CMapFile file;
    EXPECT_TRUE(file.Open(path.string()));
    EXPECT_EQ(file.FileSize(), std::filesystem::file_size(path));
    // This Open is made on an object that already holds a good file, so the failure must also drop
    // that file: IsOpen has to turn false.
    EXPECT_FALSE(file.Open(path.string() + ".missing"));
    EXPECT_FALSE(file.IsOpen());
    // Windows will not delete a file that is still mapped, and this form of remove throws on an
    // error, so it comes after the failed Open has left the object closed.
    std::filesystem::remove(path);
}

TEST(MapFile, RefusesEveryTruncation)
{
    auto good = CMapWriter::Serialise(vmaptest::TwoIslands());
    // Runs from no bytes at all to a file that lacks just its last byte. What remains is correct
    // in itself, so the missing length has to give each prefix away.
    for (size_t size = 0; size < good.size(); ++size) {
        Bytes bytes(std::vector<unsigned char>(good.begin(), good.begin() + size));
        CMapFile file;
        EXPECT_FALSE(file.Attach(bytes.Data(), bytes.size)) << "size " << size;
    }
}

TEST(MapFile, RefusesBrokenRecords)
{
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Some values are large enough to wrap in plain arithmetic. Part 0 has 4 vertices, so a
    // firstVertex of ~0u - 1 = 4294967294 would end at 2 in a 32-bit sum and seem to be in range.
    // A count of ~0ull / 4 = 2^62 - 1 passes 2^64 when multiplied by any record size above 4. The
    // text in what is printed on failure to name the entry.
    const Case cases[] = {
        { "magic", [](Bytes& b) { b.Data()[0] = 'X'; } },
        { "version", [](Bytes& b) { reinterpret_cast<FileHeader*>(b.Data())->version = 2; } },
        { "file size", [](Bytes& b) { reinterpret_cast<FileHeader*>(b.Data())->fileSize += 8; } },
        { "section past the end", [](Bytes& b) { b.Section(kTagVertices).count += 1000; } },
        { "section count overflow", [](Bytes& b) { b.Section(kTagParts).count = ~0ull / 4; } },
        { "unaligned section", [](Bytes& b) { b.Section(kTagLevels).offset += 4; } },
        { "record size", [](Bytes& b) { b.Section(kTagClasses).recordSize = 24; } },
        { "missing section",
            [](Bytes& b) { b.Section(kTagPoints).tag = MakeTag('X', 'X', 'X', 'X'); } },
        { "duplicate section", [](Bytes& b) { b.Section(kTagParts).tag = kTagVertices; } },
        { "level order", [](Bytes& b) { b.Record<LevelRecord>(kTagLevels, 1).extent = 100; } },
        { "level extent", [](Bytes& b) { b.Record<LevelRecord>(kTagLevels, 0).extent = -1; } },
        { "level features",
            [](Bytes& b) { b.Record<LevelRecord>(kTagLevels, 2).featureCount += 1; } },
        { "level points", [](Bytes& b) { b.Record<LevelRecord>(kTagLevels, 0).firstPoint = ~0u; } },
        { "layer name", [](Bytes& b) { b.Record<LayerRecord>(kTagLayers, 0).name.length = ~0u; } },
        { "class layer", [](Bytes& b) { b.Record<ClassRecord>(kTagClasses, 1).layer = 3; } },
        { "class kind", [](Bytes& b) { b.Record<ClassRecord>(kTagClasses, 1).kind = 4; } },
        { "legend style", [](Bytes& b) { b.Record<ClassRecord>(kTagClasses, 1).legendStyle = 9; } },
        { "feature class", [](Bytes& b) { b.Record<FeatureRecord>(kTagFeatures, 0).cls = 99; } },
        { "feature order", [](Bytes& b) { b.Record<FeatureRecord>(kTagFeatures, 0).cls = 2; } },
        { "feature of a symbol class",
            [](Bytes& b) { b.Record<FeatureRecord>(kTagFeatures, 5).cls = 3; } },
        { "feature parts",
            [](Bytes& b) { b.Record<FeatureRecord>(kTagFeatures, 0).partCount = ~0u; } },
        { "feature box", [nan](Bytes& b) { b.Record<FeatureRecord>(kTagFeatures, 0).west = nan; } },
        { "part vertices",
            [](Bytes& b) { b.Record<PartRecord>(kTagParts, 0).firstVertex = ~0u - 1; } },
        { "part of one vertex",
            [](Bytes& b) { b.Record<PartRecord>(kTagParts, 0).vertexCount = 1; } },
        { "vertex", [nan](Bytes& b) { b.Record<Vertex>(kTagVertices, 3).lat = nan; } },
        { "vertex range", [](Bytes& b) { b.Record<Vertex>(kTagVertices, 3).lon = 1e6f; } },
        { "first vertex infinite",
            [](Bytes& b) { b.Record<Vertex>(kTagVertices, 0).lon = -INFINITY; } },
        { "vertex below the pole",
            [](Bytes& b) { b.Record<Vertex>(kTagVertices, 2).lat = -90.01f; } },
        { "last vertex",
            [](Bytes& b) {
                // The position comes from the section's own count, so this still reaches the final
                // vertex if the test model grows.
                b.Record<Vertex>(kTagVertices, b.Section(kTagVertices).count - 1).lat = 91;
            } },
        { "next to last vertex",
            [](Bytes& b) {
                b.Record<Vertex>(kTagVertices, b.Section(kTagVertices).count - 2).lon = 360.5f;
            } },
        { "point class", [](Bytes& b) { b.Record<PointRecord>(kTagPoints, 0).cls = 0; } },
        { "point text", [](Bytes& b) { b.Record<PointRecord>(kTagPoints, 1).text.offset = ~0u; } },
        { "point place", [](Bytes& b) { b.Record<PointRecord>(kTagPoints, 1).lat = 91; } },
        { "header flags", [](Bytes& b) { b.Header().flags = 1; } },
        { "first reserved byte", [](Bytes& b) { b.Header().reserved[0] = 1; } },
        { "last reserved byte", [](Bytes& b) { b.Header().reserved[23] = 0x80; } },
        // Parts that share vertices, features that share parts: a small file could ask for
        // any amount of drawing.
        { "part overlapping the one before",
            [](Bytes& b) { b.Record<PartRecord>(kTagParts, 1).firstVertex -= 1; } },
        { "part before the one before",
            [](Bytes& b) { b.Record<PartRecord>(kTagParts, 2).firstVertex = 0; } },
        { "feature sharing the parts before",
            [](Bytes& b) { b.Record<FeatureRecord>(kTagFeatures, 1).firstPart = 0; } },
        { "feature box west of its vertices",
            [](Bytes& b) { b.Record<FeatureRecord>(kTagFeatures, 0).west = -4.5f; } },
        { "feature box short of its northmost vertex",
            [](Bytes& b) { b.Record<FeatureRecord>(kTagFeatures, 1).north = 4.99f; } },
        { "feature box elsewhere",
            [](Bytes& b) {
                auto& f = b.Record<FeatureRecord>(kTagFeatures, 2);
                // Both edges move together, so the box keeps its width and west stays below east.
                // The entry is about the vertices, which are left outside.
                f.west += 100;
                f.east += 100;
            } },
    };
    auto good = CMapWriter::Serialise(vmaptest::TwoIslands());
    for (const Case& c : cases) {
        // A new copy for each entry keeps the damage from piling up; otherwise the spoiled magic
        // of the first entry would be enough to have all later ones refused.
        Bytes bytes(good);
        c.damage(bytes);
        CMapFile file;
        EXPECT_FALSE(file.Attach(bytes.Data(), bytes.size)) << c.what;
        EXPECT_FALSE(file.IsOpen()) << c.what;
    }
}

// Every coordinate counts, wherever it lies in the section (the last one of an odd count too),
// and the limits themselves are allowed.
TEST(MapFile, ChecksEveryCoordinateAtTheLimits)
{
    struct Case {
        float lon, lat;
        bool accepted;
    };
    // Near 360 a float moves in steps of about 0.00003, and near 90 of about 0.000008, so
    // 360.0001f and -90.0001f are real values just past the limits and do not round back onto
    // them. Comparisons with NaN are false, so a check written as lon > 360 would let one through;
    // it is tried with either sign.
    const Case cases[] = {
        { 360, 90, true },
        { -360, -90, true },
        { -0.0f, 0, true },
        { 360.0001f, 0, false },
        { 0, -90.0001f, false },
        { INFINITY, 0, false },
        { 0, -INFINITY, false },
        { std::nanf(""), 0, false },
        { 0, -std::nanf(""), false },
    };
    MapModel model = vmaptest::TwoIslands();
    model.levels[0].features[4].parts[0].push_back({ 5, 3 }); // an odd number of vertices
    auto good = CMapWriter::Serialise(model);
    // The temporary Bytes lives until the end of the statement, long enough for the count to be
    // copied out. Keeping the reference that Section returns would leave it dangling.
    const size_t count = Bytes(good).Section(kTagVertices).count;
    // Guards the setup: if the test model itself came to have an odd count, the added vertex would
    // make it even and the odd tail would go untested.
    ASSERT_EQ(count % 2, 1u);
    for (const Case& c : cases)
        for (size_t index : { size_t(0), size_t(1), count - 2, count - 1 }) {
            Bytes bytes(good);
            // Without wider boxes a vertex moved to 360 would lie outside its feature's box, and
            // the cases marked as accepted would be refused for that reason.
            bytes.WidenBoxes();
            bytes.Record<Vertex>(kTagVertices, index) = { c.lon, c.lat };
            CMapFile file;
            EXPECT_EQ(file.Attach(bytes.Data(), bytes.size), c.accepted)
                << c.lon << ", " << c.lat << " at vertex " << index;
        }
}

// Vertices that no part takes in may be left over, but they keep to the limits like any
// other, at the start, between parts and at the end of the section.
TEST(MapFile, VerticesNoPartTakesStillKeepToTheLimits)
{
    auto good = CMapWriter::Serialise(vmaptest::TwoIslands());
    const size_t parts = Bytes(good).Section(kTagParts).count;
    const size_t count = Bytes(good).Section(kTagVertices).count;
    struct Case {
        const char* what;
        size_t part; // the part that gives up a vertex
        bool first; // its first vertex, else its last
        size_t vertex;
    } cases[] = {
        { "at the start", 0, true, 0 },
        { "between parts", 0, false, 3 },
        { "at the end", parts - 1, false, count - 1 },
    };
    for (const Case& c : cases) {
        Bytes bytes(good);
        auto& part = bytes.Record<PartRecord>(kTagParts, c.part);
        // Giving up the first vertex moves the start and shortens the count, so part 0 goes from
        // vertices 0 to 3 down to 1 to 3. Giving up the last shortens the count alone, leaving 0
        // to 2 and vertex 3 unused before the next part. The feature's box is not touched and
        // still contains what remains.
        part.firstVertex += c.first ? 1 : 0;
        part.vertexCount -= 1;
        CMapFile file;
        // Accepting the file with its unused vertex shows that the gap itself is allowed, so the
        // refusals below come from the latitude. No feature's box can catch that latitude, as no
        // part takes the vertex in.
        EXPECT_TRUE(file.Attach(bytes.Data(), bytes.size)) << c.what << ": " << file.Error();
        bytes.Record<Vertex>(kTagVertices, c.vertex).lat = 91;
        EXPECT_FALSE(file.Attach(bytes.Data(), bytes.size)) << c.what;
        bytes.Record<Vertex>(kTagVertices, c.vertex).lat = std::nanf("");
        EXPECT_FALSE(file.Attach(bytes.Data(), bytes.size)) << c.what;
    }
}

// A file of several megabytes is checked in pieces, on several threads where it can: a bad
// vertex on either side of any piece boundary is still found.
TEST(MapFile, LargeFilesAreCheckedInEveryPiece)
{
    MapModel model = vmaptest::TwoIslands();
    // At two floats each, 600001 vertices come to 4800008 bytes, above the 4194304 that the size
    // check below asks for.
    std::vector<Vertex> line(600001);
    for (size_t i = 0; i < line.size(); ++i)
        line[i] = { -180.0f + 360.0f * float(i) / float(line.size()), 10.0f };
    auto& features = model.levels[0].features; // in class order: after the river, before the last
    features.insert(features.begin() + 5, { vmaptest::kRiver, 0, { line } });
    auto good = CMapWriter::Serialise(model);
    ASSERT_GT(good.size(), 4u << 20);
    const size_t count = Bytes(good).Section(kTagVertices).count;
    CMapFile file;
    Bytes intact(good);
    EXPECT_TRUE(file.Attach(intact.Data(), intact.size)) << file.Error();
    // The indices fall at both ends, on either side of the first quarter, and at the middle and
    // third quarter. For a count of 800 they would be 0, 199, 200, 400, 401, 600, 798 and 799.
    for (size_t index : { size_t(0), count / 4 - 1, count / 4, count / 2, count / 2 + 1,
             count * 3 / 4, count - 2, count - 1 }) {
        Bytes bytes(good);
        bytes.Record<Vertex>(kTagVertices, index).lat = std::nanf("");
        EXPECT_FALSE(file.Attach(bytes.Data(), bytes.size)) << "vertex " << index;
        // The exact text shows that the refusal came from the check of the vertices and not from
        // an earlier one, so a change of wording in the reader has to be made here too.
        EXPECT_STREQ(file.Error(), "bad feature parts, boxes or vertices");
    }
}

} // namespace
