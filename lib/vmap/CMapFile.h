#pragma once

// A map data file, memory-mapped read-only and validated as a whole when opened, so that the
// renderer can index every record without checking again. A file that breaks any rule of
// FORMAT.md is refused; nothing of it is kept.

#include "vmap/MapFormat.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vmap {

class CMapFile {
public:
    CMapFile() = default;
    ~CMapFile();
    CMapFile(const CMapFile&) = delete;
    CMapFile& operator=(const CMapFile&) = delete;

    // Maps and validates the file; false (and the object stays closed) on any error.
    [[nodiscard]] bool Open(const std::string& path);
    // Validates bytes the caller keeps alive for the object's lifetime (tests, fuzzing).
    [[nodiscard]] bool Attach(const void* data, size_t size);
    void Close();
    bool IsOpen() const { return m_data != nullptr; }
    // Which rule the last refused file broke, for people inspecting it.
    const char* Error() const { return m_error; }

    std::span<const LevelRecord> Levels() const { return m_levels; }
    std::span<const LayerRecord> Layers() const { return m_layers; }
    std::span<const ClassRecord> Classes() const { return m_classes; }
    std::span<const FeatureRecord> Features() const { return m_features; }
    std::span<const PartRecord> Parts() const { return m_parts; }
    std::span<const Vertex> Vertices() const { return m_vertices; }
    std::span<const PointRecord> Points() const { return m_points; }

    std::string_view Text(StringRef ref) const { return { m_strings + ref.offset, ref.length }; }
    std::span<const FeatureRecord> LevelFeatures(size_t level) const;
    std::span<const PointRecord> LevelPoints(size_t level) const;
    size_t FileSize() const { return m_size; }
    // The level a view of that extent is drawn with: the last whose extent is not above it, and
    // the closest level for anything closer still.
    size_t LevelFor(double extent) const;

private:
    bool Validate();
    bool MapSections();
    bool CheckStrings() const;
    bool CheckLevels() const;
    bool CheckClasses() const;
    bool CheckFeatures() const;
    bool CheckParts() const; // ranges; the vertices themselves are checked in pieces
    bool CheckFeatureGeometry(size_t first, size_t last) const;
    bool CheckLooseVertices() const;
    size_t FeaturePiece(size_t k) const;
    bool CheckPoints() const;
    bool CheckRef(StringRef ref) const;

    const char* m_error = "";
    const unsigned char* m_data = nullptr;
    size_t m_size = 0;
    void* m_mapping = nullptr; // what munmap gets back; null for attached bytes
    const char* m_strings = nullptr;
    size_t m_stringBytes = 0;
    std::span<const LevelRecord> m_levels;
    std::span<const LayerRecord> m_layers;
    std::span<const ClassRecord> m_classes;
    std::span<const FeatureRecord> m_features;
    std::span<const PartRecord> m_parts;
    std::span<const Vertex> m_vertices;
    std::span<const PointRecord> m_points;
};

} // namespace vmap
