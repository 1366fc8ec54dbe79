#pragma once

// Writes a map data file from a map held in memory. The data builder fills the model; tests
// make small maps the same way, so every file the reader sees came through this one writer.

#include "vmap/MapFormat.h"

#include <string>
#include <vector>

namespace vmap {

struct MapClass {
    std::string name;
    uint16_t layer = 0;
    ClassKind kind = ClassKind::Area;
    uint8_t legendStyle = 0;
    bool listed = true;
    bool visible = true;
    uint8_t lineWidth = 1;
    uint8_t textSize = 11;
    uint32_t fillColour = 0;
    uint32_t lineColour = 0;
    uint16_t symbol = 0;
    uint16_t flags = 0;
};

struct MapFeature {
    uint32_t cls = 0;
    uint32_t code = 0;
    std::vector<std::vector<Vertex>> parts;
};

struct MapPoint {
    uint32_t cls = 0;
    uint32_t code = 0;
    float lon = 0;
    float lat = 0;
    std::string text;
    uint16_t rank = 0;
};

struct MapLevel {
    double extent = 0;
    std::vector<MapFeature> features;
    std::vector<MapPoint> points;
};

struct MapModel {
    std::vector<std::string> layers;
    std::vector<MapClass> classes;
    std::vector<MapLevel> levels; // closest first
};

class CMapWriter {
public:
    // The file's bytes; features and points of each level are put in class order.
    static std::vector<unsigned char> Serialise(const MapModel& model);
    // Writes beside the target and renames, so a reader never sees half a file.
    [[nodiscard]] static bool WriteFile(const MapModel& model, const std::string& path);
};

} // namespace vmap
