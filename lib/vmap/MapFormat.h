#pragma once

// The records of the map data file, exactly as they lie on disk (little-endian, no padding
// beyond what is shown). FORMAT.md describes the layout and the rules the reader checks; the
// reader hands out pointers straight into the mapped file, so these structs are the file.

#include <bit>
#include <cstdint>

namespace vmap {

static_assert(std::endian::native == std::endian::little, "the map file is little-endian");

inline constexpr char kMagic[8] = { 'K', 'W', 'A', 'V', 'M', 'A', 'P', 0 };
inline constexpr uint32_t kVersion = 1;

constexpr uint32_t MakeTag(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a))
        | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8
        | static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16
        | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

inline constexpr uint32_t kTagStrings = MakeTag('S', 'T', 'R', 'S');
inline constexpr uint32_t kTagLevels = MakeTag('L', 'E', 'V', 'L');
inline constexpr uint32_t kTagLayers = MakeTag('L', 'A', 'Y', 'R');
inline constexpr uint32_t kTagClasses = MakeTag('C', 'L', 'A', 'S');
inline constexpr uint32_t kTagFeatures = MakeTag('F', 'E', 'A', 'T');
inline constexpr uint32_t kTagParts = MakeTag('P', 'A', 'R', 'T');
inline constexpr uint32_t kTagVertices = MakeTag('V', 'E', 'R', 'T');
inline constexpr uint32_t kTagPoints = MakeTag('P', 'N', 'T', 'S');

struct FileHeader {
    char magic[8];
    uint32_t version;
    uint32_t headerSize;
    uint64_t fileSize;
    uint32_t sectionCount;
    uint32_t flags;
    uint64_t sectionTableOffset;
    uint8_t reserved[24];
};
static_assert(sizeof(FileHeader) == 64);

struct SectionRecord {
    uint32_t tag;
    uint32_t recordSize;
    uint64_t offset;
    uint64_t count;
};
static_assert(sizeof(SectionRecord) == 24);

// A text in the string section: cp1252 bytes, no terminator.
struct StringRef {
    uint32_t offset;
    uint32_t length;
};

struct LevelRecord {
    double extent; // kilometres across the view's width at which the level starts
    uint32_t firstFeature;
    uint32_t featureCount;
    uint32_t firstPoint;
    uint32_t pointCount;
};
static_assert(sizeof(LevelRecord) == 24);

struct LayerRecord {
    StringRef name;
};
static_assert(sizeof(LayerRecord) == 8);

// How a class is drawn; its features live in FEAT (areas, lines) or PNTS (symbols, texts).
enum class ClassKind : uint8_t { Area = 0, Line = 1, Symbol = 2, Text = 3 };

struct ClassRecord {
    StringRef name;
    uint16_t layer;
    uint8_t kind; // ClassKind
    uint8_t legendStyle; // 0 area, 1 line, 2 symbol, 3 text
    uint8_t listed;
    uint8_t visible;
    uint8_t lineWidth; // pixels, lines and area outlines; 0 = no outline
    uint8_t textSize; // pixel height of labels
    uint32_t fillColour; // RGB as 0x00BBGGRR, 0 = none
    uint32_t lineColour;
    uint16_t symbol; // index into the symbol strip
    uint16_t flags; // kClassFlag*
};
static_assert(sizeof(ClassRecord) == 28);

inline constexpr uint16_t kClassFlagBoldText = 1; // labels drawn with the bold face
inline constexpr uint16_t kClassFlagLegend = 2; // offered in the legend when drawn
inline constexpr uint16_t kClassFlagDashed = 4; // lines drawn dashed
inline constexpr uint16_t kClassFlagBeside = 8; // labels set beside a symbol at the point
inline constexpr uint16_t kClassFlagYield = 16; // symbols that haloed labels may cover
// Labels of areas and seas: set on their point or not at all, over their own place's symbols.
inline constexpr uint16_t kClassFlagCentred = 32;

struct FeatureRecord {
    uint32_t cls;
    uint32_t code;
    uint32_t firstPart;
    uint32_t partCount;
    float west, south, east, north;
};
static_assert(sizeof(FeatureRecord) == 32);

struct PartRecord {
    uint32_t firstVertex;
    uint32_t vertexCount;
};
static_assert(sizeof(PartRecord) == 8);

struct Vertex {
    float lon;
    float lat;
};
static_assert(sizeof(Vertex) == 8);

// A symbol or a text label at one place. rank orders labels: lower ranks are placed first; a
// symbol's rank is its place's, and labels ranked before it may cover it.
struct PointRecord {
    uint32_t cls;
    uint32_t code;
    float lon;
    float lat;
    StringRef text;
    uint16_t rank;
    uint16_t reserved;
};
static_assert(sizeof(PointRecord) == 28);

} // namespace vmap
